// The worksheet's handlers that size the summary-statistics grid and keep
// it following the k box.

#include <QLabel>
#include <QLineEdit>

#include "input_rules.h"
#include "silent_messages.h"
#include "summary_grid.h"
#include "user_messages.h"
#include "worksheet_form.h"
#include "worksheet_texts.h"

namespace {

// The largest k the grid follows: 13 rows.
constexpr int kMaximumGridPredictors = 12;
constexpr const char* kGridLimitMessage = "Maximum size of grid is 12 rows.";
// The worksheet's outer width: the 792-pixel client area and a 4-pixel
// border on each side.
constexpr int kOuterWidth = 800;

}  // namespace

int TfrmTemplate::gridRowCount() const {
    return m_grid->gridRowCount();
}

void TfrmTemplate::SizeGrid() {
    constexpr int W = SummaryGrid::kDefaultColumnWidth;
    constexpr int H = SummaryGrid::kDefaultRowHeight;
    const int C = m_configuration.GridColumnCount;
    const int R = gridRowCount();

    int width = (W + 1) * C + 3;
    int height = (H + 1) * R + 4;
    if (R >= 6) height = H * 6 + 10;  // at most six rows show; the rest scroll
    if (R > 6) width += 17;           // room for the vertical scroll bar
    const int left = (kOuterWidth - width) / 2;
    m_grid->setGeometry(left, m_grid->y(), width, height);

    m_lblGridColumnsTitle->show();
    m_lblGridColumnsTitle->setGeometry(left, 0, width, m_lblGridColumnsTitle->height());
    m_lblGridColumnsTitle->setText({});

    QLabel* lblCol1 = m_lblCols[0];
    const int headingTop = m_grid->y() - lblCol1->height();
    m_lblGridColumnsTitle->move(left, headingTop - m_lblGridColumnsTitle->height());
    m_lblItems->move(left, headingTop);
    for (int n = 1; n <= 6; ++n) {
        QLabel* heading = m_lblCols[static_cast<std::size_t>(n - 1)];
        heading->move(left + n * W + n + 2, headingTop);
        heading->setVisible(C >= n + 1);
    }
    m_lblItems->show();

    for (int r = 0; r < R; ++r) m_grid->setCell(0, r, QString::number(r + 1));

    m_lblItems->setText(QString::fromUtf8(kVarNoLabel));
    m_lblCols[0]->setText(QString::fromUtf8(kVariableNameLabel));
    m_lblCols[1]->setText(QString::fromUtf8(kMeanLabel));
    m_lblCols[2]->setText(QString::fromUtf8(kSDLabel));
    m_lblCols[3]->setText(QString::fromUtf8(kCaseScoreLabel));
}

void TfrmTemplate::txtInput1Change() {
    QLineEdit* box = inputBox(1);
    const std::string text = box->text().toStdString();
    if (ParseNumber(text, m_messages) == 0) return;  // also an empty box: the grid stays
    const auto k = ConvertWholeNumber(text);
    if (!k) {
        m_messages.ShowError("'" + text + "' is not a valid whole number.");
        return;
    }
    if (*k > kMaximumGridPredictors) {
        // Reached without a key release only by pasting with the mouse;
        // the grid never grows beyond 13 rows.
        m_messages.ShowWarning(kGridLimitMessage);
        box->setText(QString::number(kMaximumGridPredictors));
        box->selectAll();
        return;
    }
    if (*k < 0) return;  // no sensible row count; the analysis refuses such a k
    m_grid->setGridRowCount(*k + 1);
    SizeGrid();
}

void TfrmTemplate::txtInput1KeyUp() {
    QLineEdit* box = inputBox(1);
    // The change handler has already reported an unreadable text.
    SilentMessages silent;
    if (ParseNumber(box->text().toStdString(), silent) > kMaximumGridPredictors) {
        m_messages.ShowWarning(kGridLimitMessage);
        box->setText(QString::number(kMaximumGridPredictors));
        box->selectAll();
    }
}

void TfrmTemplate::txtInput1Exit() {
    if (!m_grid->isHidden()) m_grid->setCurrentGridCell(1, 0);
}

void TfrmTemplate::grdDataExit() {
    m_grid->setCurrentGridCell(1, 0);
}

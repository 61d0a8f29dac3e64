#include "equation_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

#include "accessible_names.h"
#include "equation_captions.h"
#include "equation_entries.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "summary_grid.h"
#include "ui_fonts.h"

namespace {

// Where the grid's top edge stands in the main panel: a little lower than
// on the summary-statistics page, below the note on the accuracy.
constexpr int kGridTop = 212;

// The object names of the frame's controls on this page.
PageFrame::Names equationNames() {
    return {QStringLiteral("equationPage"),         QStringLiteral("EquationDescripFld"),
            QStringLiteral("EquationNotesStrip"),   QStringLiteral("lblEquationComments"),
            QStringLiteral("memoEquationComments"), QStringLiteral("EquationMainPanel"),
            QStringLiteral("EquationInterval"),     QStringLiteral("cmdEquationCompute"),
            QStringLiteral("btnEquationClearData"), QStringLiteral("EquationExitBtn")};
}

}  // namespace

EquationPage::EquationPage(UserMessages& messages, QWidget* parent)
    : PageFrame(equationNames(), parent) {
    descripFld->setPlainText(QString::fromUtf8(kEquationDescription));
    buildMainPanel(messages);
    chainTabOrder(std::vector<QLineEdit*>(boxes.begin(), boxes.end()));
}

void EquationPage::buildMainPanel(UserMessages& messages) {
    using FormHelpers::makeLabel;
    QWidget* panel = mainPanel;

    lblAccuracyHint = makeLabel(panel, QString::fromUtf8(kAccuracyHint), QRect(8, 126, 292, 52),
                                QStringLiteral("lblAccuracyHint"));
    lblAccuracyHint->setWordWrap(true);

    // The boxes stand in one column on the right, as k and N do on the
    // summary-statistics page, a little closer together.
    const char* const captions[kBoxCount] = {kPredictorCountLabel, kEquationSampleSizeLabel,
                                             kInterceptLabel, kStandardErrorLabel, kRSquaredLabel};
    const char* const names[kBoxCount] = {"txtEquationK", "txtEquationN", "txtIntercept",
                                          "txtStandardError", "txtRSquared"};
    const QFont bold = UiFonts::defaultBold();
    for (int n = 0; n < kBoxCount; ++n) {
        const int top = 10 + n * 28;
        const auto index = static_cast<std::size_t>(n);
        labels[index] =
            makeLabel(panel, QString::fromUtf8(captions[n]), QRect(312, top + 4, 370, 17),
                      QStringLiteral("lbl%1").arg(QLatin1String(names[n] + 3)));
        boxes[index] = new QLineEdit(panel);
        boxes[index]->setObjectName(QLatin1String(names[n]));
        boxes[index]->setGeometry(688, top, 56, 24);
        boxes[index]->setFont(bold);
        AccessibleNames::nameByLabel(labels[index], boxes[index]);
    }

    grid = new SummaryGrid(messages, panel, kGridColumns);
    grid->setObjectName(QStringLiteral("grdEquation"));
    grid->move(0, kGridTop);
    // The criterion's row has no coefficient and no mean.
    grid->setCellFixed(2, 0);
    grid->setCellFixed(3, 0);
    const char* const headingTexts[kGridColumns] = {
        kVarNoLabel, kVariableNameLabel, kCoefficientLabel, kMeanLabel, kSDLabel, kCaseScoreLabel};
    grid->setColumnHeadings(
        std::vector<std::string>(headingTexts + 1, headingTexts + kGridColumns));
    grid->setAccessibleName(QStringLiteral("The published equation's variables"));
    grid->setColumnDescription(kEquationCoefficientColumn,
                               QString::fromUtf8(kCoefficientDescription));
    // The criterion's SD is wanted only with R squared: until R squared is
    // entered, Tab passes from the criterion's name to its case's score.
    QLineEdit* rSquared = box(RSquaredBox);
    grid->setTabSkip([rSquared](int column, int row) {
        return row == 0 && column == kEquationSDColumn && rSquared->text().trimmed().isEmpty();
    });
    for (int n = 0; n < kGridColumns; ++n) {
        QLabel* heading = makeLabel(panel, QString::fromUtf8(headingTexts[n]), QRect(0, 0, 53, 33),
                                    QStringLiteral("lblEquationCol%1").arg(n));
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        if (n == kEquationCoefficientColumn) {
            heading->setToolTip(QString::fromUtf8(kCoefficientDescription));
            heading->setAccessibleDescription(QString::fromUtf8(kCoefficientDescription));
        }
        headings[static_cast<std::size_t>(n)] = heading;
    }
}

void EquationPage::placeGrid() {
    int headingTop = 0;
    placeGridAndHeadings(std::vector<QLabel*>(headings.begin(), headings.end()), kGridColumns,
                         kGridTop, headingTop);
    for (int r = 0; r < grid->gridRowCount(); ++r) grid->setCell(0, r, QString::number(r + 1));
}

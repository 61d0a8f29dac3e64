/*
 * Builds the controls of the summary-statistics page and lays out its grid with the title and
 * column headings. The constructor fills the main panel before it chains the tab order, because
 * the chain needs the input boxes to exist. The grid's labels are created without a real position,
 * so placeGrid has to run before they stand over their columns.
 */
#include "worksheet_page.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "form_helpers.h"
#include "summary_grid.h"
#include "ui_fonts.h"

namespace {

// The object names of the frame's controls on this page.
PageFrame::Names summaryNames() {
    // Matched by position, so the order must stay that of the members of PageFrame::Names.
    return {QStringLiteral("page"),         QStringLiteral("DescripFld"),
            QStringLiteral("NotesStrip"),   QStringLiteral("lblComments"),
            QStringLiteral("memoComments"), QStringLiteral("MainPanel"),
            QStringLiteral("RadioGroup1"),  QStringLiteral("cmdCompute"),
            QStringLiteral("btnclearData"), QStringLiteral("ExitBtn")};
}

}  // namespace

WorksheetPage::WorksheetPage(UserMessages& messages, QWidget* parent)
    : PageFrame(summaryNames(), parent) {
    buildMainPanel(messages);
    grid->setAccessibleName(QStringLiteral("Summary statistics of the variables"));
    chainTabOrder(std::vector<QLineEdit*>(inputs.begin(), inputs.end()));
}

void WorksheetPage::buildMainPanel(UserMessages& messages) {
    using FormHelpers::makeLabel;
    QWidget* panel = mainPanel;

    const QFont bold = UiFonts::defaultBold();
    for (int n = 1; n <= 8; ++n) {
        // Boxes 1 and 2 at their design places; the template's hidden boxes
        // 3 to 8 below them.
        const int top = n <= 2 ? 24 + (n - 1) * 40 : 104 + (n - 3) * 40;
        // The label is 17 high and the box 24, so starting 4 lower puts it about midway beside the
        // box.
        QLabel* label =
            makeLabel(panel, {}, QRect(312, top + 4, 370, 17), QStringLiteral("Label%1").arg(n));
        auto* input = new QLineEdit(panel);
        input->setObjectName(QStringLiteral("txtInput%1").arg(n));
        input->setGeometry(688, top, 56, 24);
        input->setFont(bold);
        labels[static_cast<std::size_t>(n - 1)] = label;
        inputs[static_cast<std::size_t>(n - 1)] = input;
    }

    grid = new SummaryGrid(messages, panel);
    // Of this size only the height of 25 lasts: placeGrid sets a new place and width but reads the
    // height back.
    lblGridColumnsTitle =
        makeLabel(panel, {}, QRect(0, 0, 241, 25), QStringLiteral("lblGridColumnsTitle"));
    lblGridColumnsTitle->setAlignment(Qt::AlignCenter);
    lblItems = makeLabel(panel, {}, QRect(0, 0, 53, 33), QStringLiteral("lblItems"));
    for (int n = 1; n <= 6; ++n)
        lblCols[static_cast<std::size_t>(n - 1)] =
            makeLabel(panel, {}, QRect(0, 0, 53, 33), QStringLiteral("lblCol%1").arg(n));
    lblItems->setAlignment(Qt::AlignCenter);
    lblItems->setWordWrap(true);
    for (QLabel* heading : lblCols) {
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
    }
}

void WorksheetPage::placeGrid(int columnCount) {
    const auto heading = [this](int n) {
        return n == 0 ? lblItems : lblCols[static_cast<std::size_t>(n - 1)];
    };
    std::vector<QLabel*> headings;
    for (int n = 0; n < SummaryGrid::kColumnCount; ++n) headings.push_back(heading(n));
    int headingTop = 0;
    // Passing the grid's own y keeps its top edge in place; headingTop comes back as the line on
    // which the title's bottom edge is set.
    const QRect placed = placeGridAndHeadings(headings, columnCount, grid->y(), headingTop);
    // The title above the headings.
    lblGridColumnsTitle->setGeometry(placed.x(), headingTop - lblGridColumnsTitle->height(),
                                     placed.width(), lblGridColumnsTitle->height());
    lblGridColumnsTitle->show();
    // With 5 columns, headings 0 to 4 show (5 >= 4 + 1) and headings 5 and 6 are hidden.
    for (int n = 0; n <= 6; ++n) heading(n)->setVisible(n == 0 || columnCount >= n + 1);
}

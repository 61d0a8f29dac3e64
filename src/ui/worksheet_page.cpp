/*
 * Creates the page's controls once, in the constructor, and afterwards only moves and resizes the
 * grid with its title and headings. The constructor calls buildMainPanel part-way through, because
 * its later steps, the grid's accessible name and the tab chain, use the grid, radio buttons and
 * input boxes made there. placeGrid reads the row count, column widths and heading texts as they
 * stand when it is called, so it has to run again after one of them changes.
 */
#include "worksheet_page.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "form_helpers.h"
#include "program_texts.h"
#include "summary_grid.h"
#include "ui_fonts.h"

WorksheetPage::WorksheetPage(UserMessages& messages, QWidget* parent) : QWidget(parent) {
    using FormHelpers::makeLabel;
    using FormHelpers::makePanel;
    setObjectName(QStringLiteral("page"));
    setFixedSize(kWidth, kHeight);

    descripFld = new QPlainTextEdit(this);
    descripFld->setObjectName(QStringLiteral("DescripFld"));
    descripFld->setGeometry(12, 7, 768, 94);
    descripFld->setReadOnly(true);
    descripFld->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    descripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descripFld->setAccessibleName(QStringLiteral("Description"));

    makePanel(this, QRect(12, 106, 768, 33), false, QStringLiteral("NotesStrip"));
    lblComments = makeLabel(this, QString::fromUtf8(kNotesCaption), QRect(22, 110, 88, 25),
                            QStringLiteral("lblComments"));

    mainPanel = makePanel(this, QRect(12, 143, 768, 346), false, QStringLiteral("MainPanel"));
    // Needs mainPanel to be set, as it is the parent of what gets built, and must come before the
    // lines below that use grid, radioButtons and inputs, which are null until then.
    buildMainPanel(messages);

    // The notes box stands on the page above both panels, so that it can
    // grow over the main panel while it has the focus.
    memoComments = new QPlainTextEdit(this);
    memoComments->setObjectName(QStringLiteral("memoComments"));
    // Lies inside the notes strip: 110 to 135 within 106 to 139 downwards, and its right edge at
    // 778 is 2 pixels short of the strip's 780.
    memoComments->setGeometry(112, 110, 666, kNotesHeight);
    memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this, Tab would insert a tab character into the notes and the keyboard could not
    // move on along the chain below.
    memoComments->setTabChangesFocus(true);
    memoComments->document()->setDocumentMargin(2);
    grid->setAccessibleName(QStringLiteral("Summary statistics of the variables"));

    const QFont bold = UiFonts::defaultBold();
    cmdCompute = new QPushButton(this);
    cmdCompute->setObjectName(QStringLiteral("cmdCompute"));
    cmdCompute->setGeometry(28, 506, 165, 37);
    btnclearData = new QPushButton(QStringLiteral("Clear Data "), this);
    btnclearData->setObjectName(QStringLiteral("btnclearData"));
    btnclearData->setGeometry(220, 506, 161, 37);
    exitBtn = new QPushButton(QStringLiteral("Exit"), this);
    exitBtn->setObjectName(QStringLiteral("ExitBtn"));
    exitBtn->setGeometry(603, 506, 161, 37);
    exitBtn->setToolTip(QStringLiteral("End the program (Ctrl+Q)"));
    for (QPushButton* button : {cmdCompute, btnclearData, exitBtn}) {
        button->setFont(bold);
        // Enter presses the focused button.
        button->setAutoDefault(true);
    }

    // Tab order: notes, interval, k, N, grid, buttons.
    QWidget* previous = memoComments;
    // Links a widget to the one chained before it and then remembers it, so the order of the calls
    // below is the tab order.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QAbstractButton* radio : radioButtons->buttons()) chain(radio);
    // The chain takes in all eight boxes; Qt passes over a hidden one when Tab is pressed, so the
    // order holds however many are shown.
    for (QLineEdit* input : inputs) chain(input);
    chain(grid);
    chain(cmdCompute);
    chain(btnclearData);
    chain(exitBtn);
}

// Coordinates in here are relative to mainPanel, not to the page: box 1 at top 24 stands at 143 +
// 24 = 167 on the page.
void WorksheetPage::buildMainPanel(UserMessages& messages) {
    using FormHelpers::makeLabel;
    QWidget* panel = mainPanel;

    radioGroup =
        FormHelpers::makeIntervalChoice(panel, QStringLiteral("RadioGroup1"), radioButtons);

    const QFont bold = UiFonts::defaultBold();
    // Boxes follow one another at 40 pixels: box 2 at 64, box 3 at 104 and box 8 at 304, which
    // ends at 328 and so still fits the panel's height of 346.
    for (int n = 1; n <= 8; ++n) {
        // Boxes 1 and 2 at their design places; the template's hidden boxes
        // 3 to 8 below them.
        const int top = n <= 2 ? 24 + (n - 1) * 40 : 104 + (n - 3) * 40;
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
    // Only the height of 25 lasts; placeGrid reads it back and replaces the position and the
    // width.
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
        // Wrapping lets a long heading grow in height at its column's width, which placeGrid
        // measures; unwrapped it would be cut off.
        heading->setWordWrap(true);
    }
}

void WorksheetPage::placeGrid(int columnCount) {
    // The worksheet's outer width in its design: the 792-pixel client area
    // and a 4-pixel border on each side.
    constexpr int kOuterWidth = 800;
    const int C = columnCount;
    const int R = grid->gridRowCount();
    const int H = grid->verticalHeader()->defaultSectionSize();
    // Five columns of 75 pixels give 3 + 5 * 76 = 383, which puts the left edge at (800 - 383) / 2
    // = 208.
    int width = 3;
    for (int c = 0; c < C; ++c) width += grid->fittedColumnWidth(c) + 1;
    int height = (H + 1) * R + 4;
    // At exactly six rows both formulas agree, 130 pixels for a row height of 20, so the cap sets
    // in without a jump. Six rows fit without scrolling, which is why the extra width below starts
    // only at seven.
    if (R >= 6) height = H * 6 + 10;  // at most six rows show; the rest scroll
    if (R > 6)                        // room for the scroll bar: 17 pixels, or what the style draws
        width += std::max(17, grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // A large font can make the grid wider than 800; it then starts at the panel's left edge
    // instead of losing its first columns beyond it.
    const int left = std::max(0, (kOuterWidth - width) / 2);
    grid->setGeometry(left, grid->y(), width, height);

    // Headings over their columns, as wide as they, wrapped onto as many
    // lines as they need, standing on the grid's top edge; the title above.
    const auto heading = [this](int n) {
        return n == 0 ? lblItems : lblCols[static_cast<std::size_t>(n - 1)];
    };
    // The headings share the height of the tallest, at least 33, so that their tops line up.
    int headingHeight = 33;
    for (int n = 0; n < std::min(C, SummaryGrid::kColumnCount); ++n)
        headingHeight =
            std::max(headingHeight, heading(n)->heightForWidth(grid->fittedColumnWidth(n)));
    // Taller headings grow upwards, pushing the title up, while the grid stays put: with the
    // grid's top at 150, headings of 33 start at 117 and the title at 92.
    const int headingTop = grid->y() - headingHeight;
    lblGridColumnsTitle->setGeometry(left, headingTop - lblGridColumnsTitle->height(), width,
                                     lblGridColumnsTitle->height());
    lblGridColumnsTitle->show();
    const int frame = grid->frameWidth();
    for (int n = 0; n <= 6; ++n) {
        // Column positions count from the viewport, which begins inside the grid's frame, so the
        // frame width is added to reach panel coordinates.
        if (n < SummaryGrid::kColumnCount)
            heading(n)->setGeometry(left + frame + grid->columnViewportPosition(n), headingTop,
                                    grid->fittedColumnWidth(n), headingHeight);
        // The number column's heading stays visible; with five columns, headings 1 to 4 show and 5
        // and 6 are hidden.
        heading(n)->setVisible(n == 0 || C >= n + 1);
    }
}

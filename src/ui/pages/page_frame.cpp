/*
 * Builds the controls that the worksheet pages share at fixed pixel positions, then offers helpers
 * to lay out, chain and hand over what a page adds. The constructor leaves grid null, so a page
 * has to create and assign its grid before it calls placeGridAndHeadings, chainTabOrder or
 * runControls. The helpers keep no state of their own: they work through the public control
 * pointers. Qt's parent-child tree owns the controls, so the pointers stay usable as long as the
 * page lives.
 */
#include "page_frame.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

#include "accessible_names.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "summary_grid.h"
#include "ui_fonts.h"

PageFrame::PageFrame(const Names& names, QWidget* parent) : QWidget(parent) {
    using FormHelpers::makeLabel;
    using FormHelpers::makePanel;
    setObjectName(names.Page);
    setFixedSize(kWidth, kHeight);

    descripFld = new QPlainTextEdit(this);
    descripFld->setObjectName(names.Description);
    descripFld->setGeometry(12, 7, 768, 94);
    descripFld->setReadOnly(true);
    descripFld->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    descripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descripFld->setAccessibleName(QStringLiteral("Description"));

    // The strip is made before the caption and the notes box because later siblings stack above
    // earlier ones; made after them, it would lie over both.
    makePanel(this, QRect(12, 106, 768, 33), false, names.NotesStrip);
    lblComments = makeLabel(this, QString::fromUtf8(kNotesCaption), QRect(22, 110, 88, 25),
                            names.NotesCaption);

    mainPanel = makePanel(this, QRect(12, 143, 768, 346), false, names.MainPanel);
    // radioButtons is null until this call fills it in, so the default choice can be checked only
    // afterwards.
    radioGroup = FormHelpers::makeIntervalChoice(mainPanel, names.Interval, radioButtons);
    radioButtons->button(0)->setChecked(true);

    // The notes box stands on the page above both panels, so that it can
    // grow over the main panel while it has the focus.
    memoComments = new QPlainTextEdit(this);
    memoComments->setObjectName(names.Notes);
    memoComments->setGeometry(112, 110, 666, kNotesHeight);
    // With the bar permanently shown, the text wraps at the same width whether or not it
    // overflows.
    memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab has to move the focus on rather than type a tab character, or the order set by
    // chainTabOrder would stop here.
    memoComments->setTabChangesFocus(true);
    memoComments->document()->setDocumentMargin(2);
    AccessibleNames::nameByLabel(lblComments, memoComments);

    const QFont bold = UiFonts::defaultBold();
    cmdCompute = new QPushButton(QStringLiteral("Continue"), this);
    cmdCompute->setObjectName(names.Compute);
    cmdCompute->setGeometry(28, 506, 165, 37);
    btnclearData = new QPushButton(QStringLiteral("Clear Data "), this);
    btnclearData->setObjectName(names.ClearData);
    btnclearData->setGeometry(220, 506, 161, 37);
    exitBtn = new QPushButton(QStringLiteral("Exit"), this);
    exitBtn->setObjectName(names.Exit);
    exitBtn->setGeometry(603, 506, 161, 37);
    exitBtn->setToolTip(QStringLiteral("End the program (Ctrl+Q)"));
    for (QPushButton* button : {cmdCompute, btnclearData, exitBtn}) {
        button->setFont(bold);
        // Enter presses the focused button.
        button->setAutoDefault(true);
    }
}

// The new area has no parent, so the caller must give it one or delete it; setWidget makes the
// area the page's owner.
QScrollArea* PageFrame::inScrollArea(const QString& name) {
    auto* scroller = new QScrollArea;
    scroller->setObjectName(name);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(this);
    return scroller;
}

RunControls PageFrame::runControls(QScrollArea* scroller) const {
    RunControls controls;
    controls.Grid = grid;
    controls.Notes = memoComments;
    controls.NotesCaption = lblComments;
    controls.Interval = radioButtons;
    controls.Compute = cmdCompute;
    controls.ClearData = btnclearData;
    controls.Scroller = scroller;
    return controls;
}

// Each call links one pair, and previous then moves on, so the widgets must be chained in the
// order wanted.
void PageFrame::chainTabOrder(const std::vector<QLineEdit*>& boxes) {
    QWidget* previous = memoComments;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QAbstractButton* radio : radioButtons->buttons()) chain(radio);
    for (QLineEdit* box : boxes) chain(box);
    chain(grid);
    chain(cmdCompute);
    chain(btnclearData);
    chain(exitBtn);
}

QRect PageFrame::placeGridAndHeadings(const std::vector<QLabel*>& headings, int columnCount,
                                      int top, int& headingTop) {
    // The worksheet's outer width in its design: the 792-pixel client area
    // and a 4-pixel border on each side.
    constexpr int kOuterWidth = 800;
    const int C = columnCount;
    const int R = grid->gridRowCount();
    const int H = grid->verticalHeader()->defaultSectionSize();
    int width = 3;
    for (int c = 0; c < C; ++c) width += grid->fittedColumnWidth(c) + 1;
    // With 20-pixel rows, three rows give 21 * 3 + 4 = 67. At six rows both formulas give 130, so
    // the height doesn't jump where the cap starts.
    int height = (H + 1) * R + 4;
    if (R >= 6) height = H * 6 + 10;  // at most six rows show; the rest scroll
    if (R > 6)                        // room for the scroll bar: 17 pixels, or what the style draws
        width += std::max(17, grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // Five 75-pixel columns without a scroll bar give 3 + 5 * 76 = 383, hence left = 208. A grid
    // wider than 800 starts at 0 instead of a negative position.
    const int left = std::max(0, (kOuterWidth - width) / 2);
    grid->setGeometry(left, top, width, height);

    // Headings over their columns, as wide as they, wrapped onto as many
    // lines as they need, standing on the grid's top edge.
    const int shown = std::min(C, static_cast<int>(headings.size()));
    // All headings share the tallest one's height, so this pass must finish before any is placed.
    // If the tallest needs 48 and top is 120, they start at 72.
    int headingHeight = 33;
    for (int n = 0; n < shown; ++n)
        headingHeight = std::max(
            headingHeight,
            headings[static_cast<std::size_t>(n)]->heightForWidth(grid->fittedColumnWidth(n)));
    headingTop = top - headingHeight;
    // Column positions count from the viewport, inside the frame, so left and the frame width are
    // added. This needs labels and grid to have the same parent.
    const int frame = grid->frameWidth();
    for (int n = 0; n < shown; ++n)
        headings[static_cast<std::size_t>(n)]->setGeometry(
            left + frame + grid->columnViewportPosition(n), headingTop, grid->fittedColumnWidth(n),
            headingHeight);
    return grid->geometry();
}

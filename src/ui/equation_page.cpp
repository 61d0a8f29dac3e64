/*
 * Builds the page on which a published equation is entered and fits its grid to the rows in use.
 * The constructor makes the description, notes and buttons, and has buildMainPanel make the
 * interval choice, the boxes and the grid with its headings. All these widgets are children of the
 * page or its panel, so Qt deletes them with it. The headings get no real position while they are
 * built: placeGrid sets them above the grid, so it has to run after construction and again
 * whenever the row count or a column width changes.
 */
#include "equation_page.h"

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
constexpr int kNotesHeight = 25;

}  // namespace

EquationPage::EquationPage(UserMessages& messages, QWidget* parent) : QWidget(parent) {
    using FormHelpers::makeLabel;
    using FormHelpers::makePanel;
    setObjectName(QStringLiteral("equationPage"));
    // Every position below is a fixed pixel value with no layout behind it, so the page must not
    // be resized.
    setFixedSize(kWidth, kHeight);

    descripFld = new QPlainTextEdit(this);
    descripFld->setObjectName(QStringLiteral("EquationDescripFld"));
    descripFld->setGeometry(12, 7, 768, 94);
    descripFld->setReadOnly(true);
    descripFld->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    descripFld->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    descripFld->setPlainText(QString::fromUtf8(kEquationDescription));
    descripFld->setAccessibleName(QStringLiteral("Description"));

    makePanel(this, QRect(12, 106, 768, 33), false, QStringLiteral("EquationNotesStrip"));
    lblComments = makeLabel(this, QString::fromUtf8(kNotesCaption), QRect(22, 110, 88, 25),
                            QStringLiteral("lblEquationComments"));
    memoComments = new QPlainTextEdit(this);
    memoComments->setObjectName(QStringLiteral("memoEquationComments"));
    memoComments->setGeometry(112, 110, 666, kNotesHeight);
    memoComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without this the Tab key would type a tab character into the notes and the tab order set
    // below would stop here.
    memoComments->setTabChangesFocus(true);
    // Qt's default margin of 4 pixels would take more of the box's 25-pixel height away from the
    // line of text.
    memoComments->document()->setDocumentMargin(2);
    AccessibleNames::nameByLabel(lblComments, memoComments);

    mainPanel =
        makePanel(this, QRect(12, 143, 768, 346), false, QStringLiteral("EquationMainPanel"));
    // Needs mainPanel, and must come before the tab order is set, which uses the radio buttons,
    // boxes and grid created in it.
    buildMainPanel(messages);

    const QFont bold = UiFonts::defaultBold();
    cmdCompute = new QPushButton(QStringLiteral("Continue"), this);
    cmdCompute->setObjectName(QStringLiteral("cmdEquationCompute"));
    cmdCompute->setGeometry(28, 506, 165, 37);
    btnclearData = new QPushButton(QStringLiteral("Clear Data "), this);
    btnclearData->setObjectName(QStringLiteral("btnEquationClearData"));
    btnclearData->setGeometry(220, 506, 161, 37);
    exitBtn = new QPushButton(QStringLiteral("Exit"), this);
    exitBtn->setObjectName(QStringLiteral("EquationExitBtn"));
    exitBtn->setGeometry(603, 506, 161, 37);
    exitBtn->setToolTip(QStringLiteral("End the program (Ctrl+Q)"));
    for (QPushButton* button : {cmdCompute, btnclearData, exitBtn}) {
        button->setFont(bold);
        button->setAutoDefault(true);  // Enter presses the focused button
    }

    // Tab order: notes, interval, the boxes from the top, grid, buttons.
    QWidget* previous = memoComments;
    // setTabOrder links just two widgets, so previous carries the end of the chain from one call
    // to the next; the calls below must stay in the order the user is to follow.
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QAbstractButton* radio : radioButtons->buttons()) chain(radio);
    for (QLineEdit* input : boxes) chain(input);
    chain(grid);
    chain(cmdCompute);
    chain(btnclearData);
    chain(exitBtn);
}

void EquationPage::buildMainPanel(UserMessages& messages) {
    using FormHelpers::makeLabel;
    QWidget* panel = mainPanel;

    radioGroup =
        FormHelpers::makeIntervalChoice(panel, QStringLiteral("EquationInterval"), radioButtons);
    radioButtons->button(0)->setChecked(true);

    lblAccuracyHint = makeLabel(panel, QString::fromUtf8(kAccuracyHint), QRect(8, 126, 292, 52),
                                QStringLiteral("lblAccuracyHint"));
    lblAccuracyHint->setWordWrap(true);

    // The boxes stand in one column on the right, as k and N do on the
    // summary-statistics page, a little closer together.
    const char* const captions[kBoxCount] = {kPredictorCountLabel, kEquationSampleSizeLabel,
                                             kInterceptLabel, kStandardErrorLabel, kRSquaredLabel};
    // Entry n belongs to caption n above and to boxes[n], so a box added or moved must change at
    // the same place in both lists.
    const char* const names[kBoxCount] = {"txtEquationK", "txtEquationN", "txtIntercept",
                                          "txtStandardError", "txtRSquared"};
    const QFont bold = UiFonts::defaultBold();
    for (int n = 0; n < kBoxCount; ++n) {
        // The tops run 10, 38, 66, 94, 122; the last box, 24 pixels high, ends at 146, clear of
        // the grid at 212.
        const int top = 10 + n * 28;
        const auto index = static_cast<std::size_t>(n);
        // Adding 3 skips the "txt" prefix, so the label of "txtIntercept" is named "lblIntercept".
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
    // The first text is left out: column 0 only holds the row numbers that placeGrid writes.
    grid->setColumnHeadings(
        std::vector<std::string>(headingTexts + 1, headingTexts + kGridColumns));
    grid->setAccessibleName(QStringLiteral("The published equation's variables"));
    grid->setColumnDescription(kEquationCoefficientColumn,
                               QString::fromUtf8(kCoefficientDescription));
    // The criterion's SD is wanted only with R squared: until R squared is
    // entered, Tab passes from the criterion's name to its case's score.
    QLineEdit* rSquared = box(RSquaredBox);
    // The box is read each time the grid asks, so the skip ends as soon as something is typed
    // there; blanks alone still count as empty. Columns and rows count from 0 here, row 0 being
    // the criterion's.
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

// Works from the grid's current row count and fitted column widths: first the size, then the
// centred position, then the row numbers, and last the headings, which depend on where the grid
// ended up.
void EquationPage::placeGrid() {
    // The page's outer width in its design, as the summary grid is centred.
    constexpr int kOuterWidth = 800;
    const int R = grid->gridRowCount();
    const int H = grid->verticalHeader()->defaultSectionSize();
    // Each column adds its fitted width and 1 pixel for the grid line to a starting allowance of
    // 3.
    int width = 3;
    for (int c = 0; c < kGridColumns; ++c) width += grid->fittedColumnWidth(c) + 1;
    int height = (H + 1) * R + 4;
    // Both formulas agree at six rows: with H = 20, 21 * 6 + 4 and 20 * 6 + 10 are both 130. From
    // there on the height stays the same.
    if (R >= 6) height = H * 6 + 10;  // at most six rows show; the rest scroll
    // Only a grid with more than six rows scrolls, so only then is room added for the scroll bar,
    // at least 17 pixels; without it the bar would cover part of the last column.
    if (R > 6) width += std::max(17, grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    // A width of 600 gives a left edge of 100; a grid wider than 800 starts at 0 instead of at a
    // negative position.
    const int left = std::max(0, (kOuterWidth - width) / 2);
    grid->setGeometry(left, kGridTop, width, height);
    // Renumbers all rows on each call, so rows added since the last one get their numbers: row 0
    // shows "1".
    for (int r = 0; r < R; ++r) grid->setCell(0, r, QString::number(r + 1));

    int headingHeight = 33;
    // All headings share the height of the tallest wrapped one, never below 33. They grow upwards,
    // their bottom edge staying on the grid's top: 33 pixels start at 179, 50 at 162.
    for (int n = 0; n < kGridColumns; ++n)
        headingHeight = std::max(
            headingHeight,
            headings[static_cast<std::size_t>(n)]->heightForWidth(grid->fittedColumnWidth(n)));
    // Column positions are counted from the viewport, which lies inside the frame, so the frame's
    // width is added to bring each heading exactly over its column.
    const int frame = grid->frameWidth();
    for (int n = 0; n < kGridColumns; ++n)
        headings[static_cast<std::size_t>(n)]->setGeometry(
            left + frame + grid->columnViewportPosition(n), kGridTop - headingHeight,
            grid->fittedColumnWidth(n), headingHeight);
}

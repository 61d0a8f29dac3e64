/*
 * Runs the worksheet page that takes summary statistics: it fills the controls at start-up, copies
 * entries between them and the session's data, and gives a run the labels, matrix request and
 * report it needs. The constructor builds and wires the page; start() must follow, since it loads
 * the previous entries and only then sets up undo. Entries reach the controls through showEntries
 * and are gathered again by currentEntries or liveEntries. Focus moves arrive through one
 * application-wide signal, which is turned into enter and exit steps for the k box, the grid and
 * the notes. m_configuration decides whether the grid is shown and how many input boxes are live.
 */
#include "summary_worksheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>

#include "accessible_names.h"
#include "citation.h"
#include "desktop_texts.h"
#include "entry_history.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "run_controller.h"
#include "summary_grid.h"
#include "user_messages.h"
#include "worksheet_boxes.h"
#include "worksheet_captions.h"
#include "worksheet_page.h"
#include "worksheet_texts.h"

namespace {

// Height of the notes while they are being edited and hold more than one paragraph;
// memoCommentsExit puts back WorksheetPage::kNotesHeight.
constexpr int kNotesOpenHeight = 70;
// The description gets a vertical scroll bar above this many characters.
constexpr int kDescriptionScrollLength = 550;

}  // namespace

QString SummaryWorksheet::descriptionText() {
    return QString::fromUtf8(kDescriptionCitation) + QString::fromUtf8(kDescriptionBody);
}

SummaryWorksheet::SummaryWorksheet(const QString& dataFilePath, UserMessages& messages,
                                   QObject* parent)
    : QObject(parent),
      SessionRunSource(FormHelpers::toFilePath(dataFilePath), messages),
      m_messages(messages) {
    // The controls stand at their design places on a page of the design
    // size; the page scrolls when the window is smaller than it.
    m_page = new WorksheetPage(m_messages);
    m_scroller = m_page->inScrollArea(QStringLiteral("pageScroller"));

    // The run path and the key rules the pages share; the notes' own
    // behaviour here.
    RunControls controls = m_page->runControls(m_scroller);
    // Box 1 holds k and is handed over separately from boxes 2 to 8, because a change of k also
    // affects the grid's rows.
    controls.KBox = inputBox(1);
    for (int n = 2; n <= 8; ++n) controls.NumberBoxes.push_back(inputBox(n));
    m_run = new RunController(*this, controls, m_messages, this);
    // Connected before start() fills the description, so that filling it already sets the scroll
    // bar policy.
    connect(m_page->descripFld, &QPlainTextEdit::textChanged, this, [this] { DescripFldChange(); });
    // The text widget has no signal for a key release, so the notes' releases are caught in
    // eventFilter.
    m_page->memoComments->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &SummaryWorksheet::onFocusChanged);
}

SummaryWorksheet::~SummaryWorksheet() {
    // The page's controls lose the focus while they are destroyed, after
    // this object has stopped being a SummaryWorksheet; the application's
    // focus signal must no longer reach onFocusChanged by then.
    disconnect(qApp, &QApplication::focusChanged, this, &SummaryWorksheet::onFocusChanged);
}

void SummaryWorksheet::start() {
    // An error while the page is filled (a malformed saved file) is
    // reported, and start-up goes on.
    guarded([this] { FormCreate(); });
    // Undo and Redo over the entries, from what start-up loaded on.
    m_history = new EntryHistory(m_scroller);
    // Undo covers the live boxes only, the same ones that LoadPreviousData leaves visible.
    for (int n = 1; n <= m_configuration.LiveInputCount; ++n) m_history->addBox(inputBox(n));
    m_history->addNotes(m_page->memoComments);
    m_history->addGrid(m_page->grid);
}

QLineEdit* SummaryWorksheet::inputBox(int n) const {
    return m_page->inputBox(n);
}

QLabel* SummaryWorksheet::inputLabel(int n) const {
    return m_page->inputLabel(n);
}

bool SummaryWorksheet::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

// ---- Start and showing --------------------------------------------------------

void SummaryWorksheet::FormCreate() {
    m_page->memoComments->clear();
    m_page->cmdCompute->setText(QStringLiteral("Continue"));
    for (QLineEdit* input : m_page->inputs) input->clear();
    m_page->lblGridColumnsTitle->hide();
    for (QLabel* heading : m_page->lblCols) heading->hide();
    m_page->lblItems->hide();
    m_page->descripFld->setPlainText(descriptionText());
    // Boxes and labels are numbered from 1, the caption array from 0: box 1 takes
    // kInputCaptions[0].
    for (int n = 1; n <= 8; ++n) {
        inputLabel(n)->setText(QString::fromUtf8(kInputCaptions[n - 1]));
        AccessibleNames::nameByLabel(inputLabel(n), inputBox(n));
    }
    AccessibleNames::nameByLabel(m_page->lblComments, m_page->memoComments);
    m_page->radioButtons->button(0)->setChecked(true);
    // Set before the grid and the loading below, which both read it.
    m_configuration = WorksheetConfiguration{};
    m_page->grid->setGridRowCount(4);
    if (m_configuration.HasGrid) {
        m_page->grid->show();
        m_page->grid->move(m_page->grid->x(), 200);
    } else {
        m_page->grid->hide();
    }
    // Comes last, because the loaded entries go into the boxes and the grid that were cleared and
    // set up above.
    LoadPreviousData();
}

void SummaryWorksheet::LoadPreviousData() {
    const SummaryFileLoad load = m_session.Load();
    showEntries(load.Entries, load.GridRowCount);
    for (int n = 1; n <= 8; ++n) {
        const bool live = n <= m_configuration.LiveInputCount;
        inputBox(n)->setVisible(live);
        inputLabel(n)->setVisible(live);
    }
}

// Replaces what the boxes and the grid hold with the given entries and shows gridRows rows. On the
// first call, from FormCreate, there is no history yet, hence the null test at the end.
void SummaryWorksheet::showEntries(const WorksheetEntries& entries, int gridRows) {
    {
        // The entries' k sizes the grid below, as they say; the k box's
        // change handler is not to resize it first.
        const QSignalBlocker blocker(inputBox(1));
        inputBox(1)->setText(QString::fromStdString(entries.PredictorCountText));
    }
    inputBox(2)->setText(QString::fromStdString(entries.SampleSizeText));
    if (m_configuration.HasGrid) {
        SummaryGrid* grid = m_page->grid;
        // Text still being typed goes into its cell now, ahead of the new texts, so that it cannot
        // overwrite one of them later.
        grid->commitEditor();
        // Rows held beyond the entries are overwritten too, since hidden rows keep their texts.
        // With 6 rows held and 4 in the entries, rows 4 and 5 are also written; otherwise their
        // old texts would return when the row count grows.
        const int rows = std::max(grid->storedRowCount(), static_cast<int>(entries.Grid.size()));
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c <= 4; ++c)
                grid->setCell(c, r, QString::fromStdString(entries.RowOrEmpty(r).Cell(c)));
        grid->setGridRowCount(gridRows);
        SizeGrid();
    }
    // Entries that a file gave are where undoing stops.
    if (m_history != nullptr) m_history->reset();
}

void SummaryWorksheet::clearNotes() {
    m_page->memoComments->clear();
}

// Although const, this changes the grid: the open editor's text is committed before the entries
// are read. Use liveEntries where typing must not be disturbed.
WorksheetEntries SummaryWorksheet::currentEntries() const {
    m_page->grid->commitEditor();
    return liveEntries();
}

// Hidden rows are gathered as well as shown ones. Column 0 is left out because SizeGrid generates
// its numbers, and the matrix comes from the session, as the page does not hold it.
WorksheetEntries SummaryWorksheet::liveEntries() const {
    WorksheetEntries entries;
    entries.PredictorCountText = inputBox(1)->text().toStdString();
    entries.SampleSizeText = inputBox(2)->text().toStdString();
    for (int r = 0; r < m_page->grid->storedRowCount(); ++r) {
        GridRow row;
        for (int c = 1; c <= 4; ++c) row.Cell(c) = m_page->grid->liveCell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_session.StoredMatrix();
    return entries;
}

void SummaryWorksheet::DescripFldChange() {
    // A text of exactly 550 characters still has no scroll bar; the 551st brings it.
    m_page->descripFld->setVerticalScrollBarPolicy(m_page->descripFld->toPlainText().size() >
                                                           kDescriptionScrollLength
                                                       ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
}

void SummaryWorksheet::FormShow() {
    if (inputBox(1)->text().isEmpty()) {
        inputBox(1)->setFocus();
        return;
    }
    m_page->window()->raise();
    m_page->window()->activateWindow();
    const int s = m_configuration.SavedInputCount;
    // The focus goes to the box after the last saved one: with s = 2 it is box 3, or box 2 when
    // box 3 is hidden. The upper limit of 7 keeps s + 1 within the eight boxes.
    if (s >= 1 && s <= 7) {
        // isHidden tells whether the box itself was hidden, so the test also works while the
        // window is not yet on screen.
        if (!inputBox(s + 1)->isHidden())
            inputBox(s + 1)->setFocus();
        else
            inputBox(s)->setFocus();
    }
}

void SummaryWorksheet::FormActivate() {
    if (m_page->grid->isHidden()) return;
    // Rows count from 0, so this is the Mean of the first variable.
    if (m_configuration.GridColumnCount > 0)
        m_page->grid->setCurrentGridCell(2, 0);
    else if (gridRowCount() > 0)
        m_page->grid->setCurrentGridCell(1, 1);
}

// ---- The notes ----------------------------------------------------------------

void SummaryWorksheet::memoCommentsEnter() {
    // Blocks are paragraphs, so one long paragraph that merely wraps does not enlarge the notes.
    // The enlarged box is raised to lie above any neighbouring control it overlaps.
    if (m_page->memoComments->document()->blockCount() > 1) {
        m_page->memoComments->resize(m_page->memoComments->width(), kNotesOpenHeight);
        m_page->memoComments->raise();
    }
}

void SummaryWorksheet::memoCommentsKeyUp(int key) {
    // Enter enlarges the notes whatever the paragraph count is at its release.
    if (m_page->memoComments->document()->blockCount() > 1 || key == Qt::Key_Return ||
        key == Qt::Key_Enter) {
        m_page->memoComments->resize(m_page->memoComments->width(), kNotesOpenHeight);
        m_page->memoComments->raise();
    }
}

void SummaryWorksheet::memoCommentsExit() {
    m_page->memoComments->resize(m_page->memoComments->width(), WorksheetPage::kNotesHeight);
}

// ---- The grid and the k box -------------------------------------------------

int SummaryWorksheet::gridRowCount() const {
    return m_page->grid->gridRowCount();
}

// Writes the headings, places the grid and numbers the shown rows. Call it after any change of the
// row count, because only rows shown at that moment get a number.
void SummaryWorksheet::SizeGrid() {
    // Captions first: the headings are as high as their wrapped captions.
    m_page->lblItems->setText(QString::fromUtf8(kVarNoLabel));
    // lblItems heads column 0, so lblCols[0] belongs to grid column 1, and so on up.
    m_page->lblCols[0]->setText(QString::fromUtf8(kVariableNameLabel));
    m_page->lblCols[1]->setText(QString::fromUtf8(kMeanLabel));
    m_page->lblCols[2]->setText(QString::fromUtf8(kSDLabel));
    m_page->lblCols[3]->setText(QString::fromUtf8(kCaseScoreLabel));
    m_page->lblGridColumnsTitle->setText({});
    m_page->placeGrid(m_configuration.GridColumnCount);
    for (int r = 0; r < gridRowCount(); ++r) m_page->grid->setCell(0, r, QString::number(r + 1));
}

void SummaryWorksheet::showGridRows(int rows) {
    m_page->grid->setGridRowCount(rows);
    SizeGrid();
}

void SummaryWorksheet::txtInput1Change() {
    m_run->kBoxChange();
}

void SummaryWorksheet::txtInput1KeyUp() {
    m_run->kBoxKeyUp();
}

// Setting the current cell does not take the focus, so the control the user moved to keeps it.
void SummaryWorksheet::txtInput1Exit() {
    if (!m_page->grid->isHidden()) m_page->grid->setCurrentGridCell(1, 0);
}

void SummaryWorksheet::grdDataExit() {
    m_page->grid->setCurrentGridCell(1, 0);
}

void SummaryWorksheet::onFocusChanged(QWidget* old, QWidget* now) {
    // Moving to another window (a message box, another form) is not
    // leaving a control; only moves within the worksheet are.
    if (now == nullptr || now->window() != m_page->window()) return;
    // A cell's editor is a child of the grid, so moving between the grid and its editor does not
    // count as leaving.
    const auto inGrid = [this](QWidget* widget) {
        return widget != nullptr && (widget == m_page->grid || m_page->grid->isAncestorOf(widget));
    };
    // Exit steps run before the enter step: going from the k box to the notes resets the grid's
    // current cell first, then enlarges the notes if needed.
    guarded([&] {
        if (old == inputBox(1) && now != old) txtInput1Exit();
        if (inGrid(old) && !inGrid(now)) grdDataExit();
        if (old == m_page->memoComments && now != old) memoCommentsExit();
        if (now == m_page->memoComments && old != now) memoCommentsEnter();
    });
}

bool SummaryWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page->memoComments && event->type() == QEvent::KeyRelease)
        guarded([&] { memoCommentsKeyUp(static_cast<QKeyEvent*>(event)->key()); });
    // The event is passed on, so the notes still handle the key release themselves.
    return QObject::eventFilter(watched, event);
}

// ---- The run ----------------------------------------------------------------

FieldLabels SummaryWorksheet::fieldLabels() const {
    FieldLabels labels;
    labels.PredictorCount = inputLabel(1)->text().toStdString();
    labels.SampleSize = inputLabel(2)->text().toStdString();
    labels.VarNo = m_page->lblItems->text().toStdString();
    labels.SD = m_page->lblCols[2]->text().toStdString();
    return labels;
}

EntryTarget SummaryWorksheet::target(const EntryLocation& entry) const {
    if (entry.Field == EntryField::GridCell) return EntryTarget::Cell(entry.Column, entry.Row);
    if (entry.Field == EntryField::PredictorCountBox) return {inputBox(1)};
    if (entry.Field == EntryField::SampleSizeBox) return {inputBox(2)};
    return {};  // nothing on the page to point at
}

const char* SummaryWorksheet::clearQuestion() const {
    return kClearDataQuestion;
}

std::optional<MatrixRequest> SummaryWorksheet::matrixRequest() const {
    // The correlations of all k + 1 variables, the criterion's included.
    MatrixRequest request;
    // With k = 3 the matrix has size 4, and its names come from column 1 of rows 0 to 3. cell()
    // does not see text in an open editor, so a name being typed counts only once committed.
    request.Size = m_session.PredictorCount() + 1;
    request.Shown = m_session.MatrixToShow();
    request.Caption = QStringLiteral("Enter Correlation Matrix");
    for (int i = 1; i <= request.Size; ++i) request.Names << m_page->grid->cell(1, i - 1);
    return request;
}

// Needs a finished analysis, as it reports the statistics and outcome of the last one. Only the
// data file's name is passed on, without its folder.
void SummaryWorksheet::appendReport(TfrmTemplateResults& viewer, const std::string& notesCaption) {
    viewer.appendReport(kProgramTitle, notesCaption, lastAnalysis().Statistics,
                        lastAnalysis().Outcome, session().OpenFile().filename().string());
}

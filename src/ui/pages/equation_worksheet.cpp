/*
 * Runs the published-equation page: it moves entries between the page's widgets and an
 * EquationEntries value, and answers the questions a shared run asks of its page. At construction
 * the page is reset, filled from the saved equation and only then handed to the RunController and
 * the EntryHistory. Handlers for the k box, Continue and Clear Data forward to the controller,
 * which uses this object as its source of labels, targets, matrix request and report. The
 * predictors' correlations are not on the page; they come from the session each time they are
 * needed.
 */
#include "equation_worksheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "correlation_matrix_form.h"
#include "desktop_texts.h"
#include "entry_history.h"
#include "equation_captions.h"
#include "equation_page.h"
#include "form_helpers.h"
#include "input_rules.h"
#include "numeric_key_filter.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "run_controller.h"
#include "summary_grid.h"
#include "user_messages.h"
#include "worksheet_boxes.h"

namespace {

// The grid's rows before a k is known.
constexpr int kDefaultRows = 4;

// The equation file beside the summary-statistics file.
std::filesystem::path equationFilePath(const QString& dataFilePath) {
    // Only the directory of dataFilePath is used: for "/work/study.txt" the result is
    // kEquationDataFileName inside "/work".
    return FormHelpers::toFilePath(
        QFileInfo(dataFilePath).dir().filePath(QString::fromUtf8(kEquationDataFileName)));
}

}  // namespace

EquationWorksheet::EquationWorksheet(const QString& dataFilePath, UserMessages& messages,
                                     QObject* parent)
    : QObject(parent),
      SessionRunSource(equationFilePath(dataFilePath), messages),
      m_messages(messages) {
    m_page = new EquationPage(messages);
    m_scroller = m_page->inScrollArea(QStringLiteral("equationScroller"));

    // The equation's numbers are taken in full, not in six characters.
    for (int n = EquationPage::NBox; n < EquationPage::kBoxCount; ++n)
        NumericKeys::setFullNumbers(m_page->box(static_cast<EquationPage::Box>(n)));
    m_page->grid->setFullNumbers(true);

    // A fresh page: the default names, four rows (k = 3 once typed); then
    // what the saved equation holds. A malformed file is reported, and
    // start-up goes on.
    resetPage();
    // If loading throws before showEntries runs, the page keeps the defaults that resetPage has
    // just put there.
    guarded([this] { loadSavedEquation(); });
    m_page->placeGrid();

    RunControls controls = m_page->runControls(m_scroller);
    // The k box goes in a field of its own, so the loop over the number boxes starts at NBox.
    controls.KBox = m_page->box(EquationPage::KBox);
    for (int n = EquationPage::NBox; n < EquationPage::kBoxCount; ++n)
        controls.NumberBoxes.push_back(m_page->box(static_cast<EquationPage::Box>(n)));
    // m_run is null until here, while run(), txtKChange, txtKKeyUp and the two click handlers
    // dereference it, so none of them may be reached earlier in the constructor.
    m_run = new RunController(*this, controls, m_messages, this);

    // Attached after the page has been filled, so the defaults and the saved equation are already
    // in the fields when the history receives them.
    m_history = new EntryHistory(m_scroller);
    for (QLineEdit* box : m_page->boxes) m_history->addBox(box);
    m_history->addNotes(m_page->memoComments);
    m_history->addGrid(m_page->grid);
}

void EquationWorksheet::loadSavedEquation() {
    const EquationFileLoad load = m_session.Load();
    if (load.FileFound) showEntries(load.Entries);
}

// Resets the widgets only; correlations held by m_session are left as they are.
void EquationWorksheet::resetPage() {
    for (QLineEdit* box : m_page->boxes) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_page->memoComments->clear();
    SummaryGrid* grid = m_page->grid;
    // A cell still being edited is committed before the cells are overwritten, so that its text is
    // cleared with the rest.
    grid->commitEditor();
    // Covers the stored rows, not just those on show, so old entries cannot reappear when the grid
    // grows again. The maximum makes sure that all the default names are written even when fewer
    // rows are stored.
    const int rows = std::max(grid->storedRowCount(), kDefaultNameRows);
    for (int r = 0; r < rows; ++r)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            grid->setCell(c, r,
                          c == kEquationNameColumn && r < kDefaultNameRows
                              ? QString::fromStdString(DefaultVariableName(r))
                              : QString());
    grid->setGridRowCount(kDefaultRows);
    m_page->placeGrid();
}

void EquationWorksheet::showEntries(const EquationEntries& entries) {
    // In the order of the boxes, from the top.
    const std::string* const texts[EquationPage::kBoxCount] = {
        &entries.PredictorCountText, &entries.SampleSizeText, &entries.InterceptText,
        &entries.StandardErrorText, &entries.RSquaredText};
    // Entry n of texts goes to the box with Box value n, so both lists must keep the same order: n
    // = 4 puts RSquaredText into RSquaredBox.
    for (int n = 0; n < EquationPage::kBoxCount; ++n) {
        // The file's k sizes the grid below; the k box's change handler is
        // not to resize it (or report it) first.
        QLineEdit* box = m_page->box(static_cast<EquationPage::Box>(n));
        const QSignalBlocker blocker(box);
        box->setText(QString::fromStdString(*texts[n]));
    }
    // Rows beyond entries.Grid keep their present cells; a caller that wants them fresh calls
    // resetPage first, as the constructor does.
    for (int r = 0; r < static_cast<int>(entries.Grid.size()); ++r)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            m_page->grid->setCell(
                c, r, QString::fromStdString(entries.Grid[static_cast<std::size_t>(r)].Cell(c)));
    // The extra row is the criterion's: k = 3 gives 4 rows and k = 0 gives 1. A larger k is cut to
    // kMaximumGridPredictors before the 1 is added; text that does not convert, or a negative k,
    // leaves the row count alone.
    if (const auto k = ConvertWholeNumber(entries.PredictorCountText); k && *k >= 0)
        m_page->grid->setGridRowCount(std::min(*k, WorksheetBoxes::kMaximumGridPredictors) + 1);
    m_page->placeGrid();
}

bool EquationWorksheet::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

// Although const, this changes the grid by committing the open cell editor; use liveEntries where
// the user's typing must not be disturbed.
EquationEntries EquationWorksheet::currentEntries() const {
    m_page->grid->commitEditor();
    return liveEntries();
}

EquationEntries EquationWorksheet::liveEntries() const {
    SummaryGrid* grid = m_page->grid;
    EquationEntries entries;
    entries.PredictorCountText = m_page->box(EquationPage::KBox)->text().toStdString();
    entries.SampleSizeText = m_page->box(EquationPage::NBox)->text().toStdString();
    entries.InterceptText = m_page->box(EquationPage::InterceptBox)->text().toStdString();
    entries.StandardErrorText = m_page->box(EquationPage::StandardErrorBox)->text().toStdString();
    entries.RSquaredText = m_page->box(EquationPage::RSquaredBox)->text().toStdString();
    // Goes by stored rows rather than the shown row count, so entries in rows that a smaller k has
    // hidden are still returned.
    for (int r = 0; r < grid->storedRowCount(); ++r) {
        EquationRow row;
        // Starts at the name column because column 0 holds just the row number, which placeGrid
        // writes.
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            row.Cell(c) = grid->liveCell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_session.MatrixToShow();
    return entries;
}

void EquationWorksheet::focusFirstEntry() {
    QLineEdit* k = m_page->box(EquationPage::KBox);
    // The text is not trimmed, so a k box holding only blanks counts as filled and the N box gets
    // the focus.
    QLineEdit* target = k->text().isEmpty() ? k : m_page->box(EquationPage::NBox);
    target->setFocus();
    m_scroller->ensureWidgetVisible(target, 8, 8);
}

// ---- The k box and the numeric boxes ---------------------------------------

void EquationWorksheet::txtKChange() {
    m_run->kBoxChange();
}

void EquationWorksheet::txtKKeyUp() {
    m_run->kBoxKeyUp();
}

void EquationWorksheet::showGridRows(int rows) {
    m_page->grid->setGridRowCount(rows);
    // Needed after a change in the row count: placeGrid sizes and centres the grid again and
    // numbers its rows.
    m_page->placeGrid();
}

void EquationWorksheet::btnclearDataClick() {
    m_run->btnclearDataClick();
}

void EquationWorksheet::cmdComputeClick() {
    m_run->cmdComputeClick();
}

// ---- The run ----------------------------------------------------------------

EquationFieldLabels EquationWorksheet::fieldLabels() const {
    // Read from the labels and headings on the page, so messages name a field just as the user
    // sees it.
    EquationFieldLabels labels;
    labels.PredictorCount = m_page->boxLabel(EquationPage::KBox)->text().toStdString();
    labels.SampleSize = m_page->boxLabel(EquationPage::NBox)->text().toStdString();
    labels.Intercept = m_page->boxLabel(EquationPage::InterceptBox)->text().toStdString();
    labels.StandardError = m_page->boxLabel(EquationPage::StandardErrorBox)->text().toStdString();
    labels.RSquared = m_page->boxLabel(EquationPage::RSquaredBox)->text().toStdString();
    labels.VarNo = m_page->headings[0]->text().toStdString();
    labels.SD = m_page->headings[kEquationSDColumn]->text().toStdString();
    return labels;
}

EntryTarget EquationWorksheet::target(const EquationLocation& entry) const {
    // The box each box check stops at.
    static constexpr std::pair<EquationField, EquationPage::Box> kBoxes[] = {
        {EquationField::PredictorCountBox, EquationPage::KBox},
        {EquationField::SampleSizeBox, EquationPage::NBox},
        {EquationField::InterceptBox, EquationPage::InterceptBox},
        {EquationField::StandardErrorBox, EquationPage::StandardErrorBox},
        {EquationField::RSquaredBox, EquationPage::RSquaredBox}};
    // A grid location carries its own column and row; a box location is looked up in kBoxes, and a
    // field missing from that table gives an empty target.
    if (entry.Field == EquationField::GridCell) return EntryTarget::Cell(entry.Column, entry.Row);
    for (const auto& [field, box] : kBoxes)
        if (entry.Field == field) return {m_page->box(box)};
    return {};  // nothing on the page to point at
}

const char* EquationWorksheet::clearQuestion() const {
    return kClearEquationQuestion;
}

std::optional<MatrixRequest> EquationWorksheet::matrixRequest() const {
    // Two or more predictors: their correlations, headed by their names.
    // One predictor has none to ask for.
    const int k = m_session.PredictorCount();
    if (k < 2) return std::nullopt;
    MatrixRequest request;
    request.Size = k;
    request.Shown = m_session.MatrixToShow();
    request.Caption = QString::fromUtf8(kPredictorMatrixCaption);
    // Row 0 is the criterion, so predictor i stands in row i: k = 3 takes the names from rows 1, 2
    // and 3.
    for (int i = 1; i <= k; ++i) request.Names << m_page->grid->cell(kEquationNameColumn, i);
    return request;
}

void EquationWorksheet::appendReport(TfrmTemplateResults& viewer, const std::string& notesCaption) {
    // Takes the equation and outcome from lastAnalysis(), so an analysis must have been made
    // first. The open file is passed by name, without its directory.
    viewer.appendEquationReport(kProgramTitle, notesCaption, lastAnalysis().Equation,
                                lastAnalysis().Outcome, session().OpenFile().filename().string());
}

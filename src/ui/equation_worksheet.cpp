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
#include "summary_grid.h"
#include "text_lines.h"
#include "user_messages.h"
#include "wait_cursor.h"
#include "worksheet_boxes.h"
#include "worksheet_form.h"

namespace {

// The grid's rows before a k is known.
constexpr int kDefaultRows = 4;

// The equation file beside the summary-statistics file.
std::filesystem::path equationFilePath(const QString& dataFilePath) {
    return FormHelpers::toFilePath(
        QFileInfo(dataFilePath).dir().filePath(QString::fromUtf8(kEquationDataFileName)));
}

}  // namespace

EquationWorksheet::EquationWorksheet(TfrmTemplate* form, UserMessages& messages)
    : QObject(form),
      m_form(form),
      m_messages(messages),
      m_session(equationFilePath(form->dataFilePath()), messages) {
    m_page = new EquationPage(messages);
    m_scroller = new QScrollArea;
    m_scroller->setObjectName(QStringLiteral("equationScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_scroller->setWidget(m_page);

    // The equation's numbers are taken in full, not in six characters.
    for (int n = EquationPage::NBox; n < EquationPage::kBoxCount; ++n)
        NumericKeys::setFullNumbers(m_page->box(static_cast<EquationPage::Box>(n)));
    m_page->grid->setFullNumbers(true);

    // A fresh page: the default names, four rows (k = 3 once typed); then
    // what the saved equation holds. A malformed file is reported, and
    // start-up goes on.
    resetPage();
    guarded([this] { loadSavedEquation(); });
    m_page->placeGrid();

    for (QLineEdit* box : m_page->boxes) box->installEventFilter(this);
    connect(m_page->box(EquationPage::KBox), &QLineEdit::textChanged, this,
            [this] { guarded([this] { txtKChange(); }); });
    connect(m_page->memoComments, &QPlainTextEdit::textChanged, this,
            [this] { limitNotesLength(); });
    connect(m_page->cmdCompute, &QPushButton::clicked, this, [this] { cmdComputeClick(); });
    connect(m_page->btnclearData, &QPushButton::clicked, this, [this] { btnclearDataClick(); });
    connect(m_page->exitBtn, &QPushButton::clicked, m_form, [this] { m_form->ExitBtnClick(); });
    connect(qApp, &QApplication::focusChanged, this, &EquationWorksheet::onFocusChanged);

    m_history = new EntryHistory(m_scroller);
    for (QLineEdit* box : m_page->boxes) m_history->addBox(box);
    m_history->addNotes(m_page->memoComments);
    m_history->addGrid(m_page->grid);
}

void EquationWorksheet::loadSavedEquation() {
    const EquationFileLoad load = m_session.Load();
    if (load.FileFound) showEntries(load.Entries);
}

void EquationWorksheet::resetPage() {
    for (QLineEdit* box : m_page->boxes) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_page->memoComments->clear();
    SummaryGrid* grid = m_page->grid;
    grid->commitEditor();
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
    for (int n = 0; n < EquationPage::kBoxCount; ++n) {
        // The file's k sizes the grid below; the k box's change handler is
        // not to resize it (or report it) first.
        QLineEdit* box = m_page->box(static_cast<EquationPage::Box>(n));
        const QSignalBlocker blocker(box);
        box->setText(QString::fromStdString(*texts[n]));
    }
    for (int r = 0; r < static_cast<int>(entries.Grid.size()); ++r)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            m_page->grid->setCell(
                c, r, QString::fromStdString(entries.Grid[static_cast<std::size_t>(r)].Cell(c)));
    if (const auto k = ConvertWholeNumber(entries.PredictorCountText); k && *k >= 0)
        m_page->grid->setGridRowCount(std::min(*k, WorksheetBoxes::kMaximumGridPredictors) + 1);
    m_page->placeGrid();
}

bool EquationWorksheet::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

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
    for (int r = 0; r < grid->storedRowCount(); ++r) {
        EquationRow row;
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            row.Cell(c) = grid->liveCell(c, r).toStdString();
        entries.Grid.push_back(row);
    }
    entries.Matrix = m_session.MatrixToShow();
    return entries;
}

void EquationWorksheet::focusFirstEntry() {
    QLineEdit* k = m_page->box(EquationPage::KBox);
    QLineEdit* target = k->text().isEmpty() ? k : m_page->box(EquationPage::NBox);
    target->setFocus();
    m_scroller->ensureWidgetVisible(target, 8, 8);
}

void EquationWorksheet::onFocusChanged(QWidget* old, QWidget* now) {
    // A control that takes the focus is scrolled into view; not when the
    // window itself becomes active (from no focus).
    if (old != nullptr && now != nullptr && m_page->isAncestorOf(now))
        m_scroller->ensureWidgetVisible(now, 8, 8);
}

void EquationWorksheet::limitNotesLength() {
    WorksheetBoxes::limitNotesLength(m_page->memoComments);
}

// ---- The k box and the numeric boxes ---------------------------------------

void EquationWorksheet::txtKChange() {
    const std::optional<int> k =
        WorksheetBoxes::predictorCountForGrid(m_page->box(EquationPage::KBox), m_messages);
    if (!k) return;
    m_page->grid->setGridRowCount(*k + 1);
    m_page->placeGrid();
}

void EquationWorksheet::txtKKeyUp() {
    WorksheetBoxes::capPredictorCount(m_page->box(EquationPage::KBox), m_messages);
}

bool EquationWorksheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    bool handled = false;
    if (watched == m_page->box(EquationPage::KBox)) {
        if (type == QEvent::KeyRelease) guarded([this] { txtKKeyUp(); });
        return QObject::eventFilter(watched, event);
    }
    for (int n = EquationPage::NBox; n < EquationPage::kBoxCount; ++n) {
        QLineEdit* input = m_page->box(static_cast<EquationPage::Box>(n));
        if (watched != input) continue;
        // Typed keys through the key filter, pasted and dropped text
        // through the same rules, and the six-character cut.
        guarded([&] { handled = NumericKeys::filterNumericBox(event, input, m_messages); });
    }
    return handled || QObject::eventFilter(watched, event);
}

// ---- Clear Data -------------------------------------------------------------

void EquationWorksheet::btnclearDataClick() {
    guarded([this] {
        // The entries are the user's work: asked first.
        if (!m_messages.AskConfirmation(kClearEquationQuestion)) return;
        for (QLineEdit* box : m_page->boxes) box->clear();
        m_page->memoComments->clear();
        m_session.Clear();  // the stored correlations and the saved file
        SummaryGrid* grid = m_page->grid;
        grid->commitEditor();
        for (int r = 0; r < grid->storedRowCount(); ++r)
            for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
                grid->setCell(c, r, {});
        for (int r = 0; r < kDefaultRows; ++r)
            grid->setCell(1, r, QString::fromStdString(DefaultVariableName(r)));
        m_page->box(EquationPage::KBox)->setFocus();
    });
}

// ---- The compute command ----------------------------------------------------

EquationFieldLabels EquationWorksheet::fieldLabels() const {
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

void EquationWorksheet::pointAt(const EquationLocation& entry, bool focus) {
    QLineEdit* box = nullptr;
    switch (entry.Field) {
        case EquationField::PredictorCountBox:
            box = m_page->box(EquationPage::KBox);
            break;
        case EquationField::SampleSizeBox:
            box = m_page->box(EquationPage::NBox);
            break;
        case EquationField::InterceptBox:
            box = m_page->box(EquationPage::InterceptBox);
            break;
        case EquationField::StandardErrorBox:
            box = m_page->box(EquationPage::StandardErrorBox);
            break;
        case EquationField::RSquaredBox:
            box = m_page->box(EquationPage::RSquaredBox);
            break;
        case EquationField::GridCell:
            if (focus)
                m_page->grid->focusGridCell(entry.Column, entry.Row);
            else
                m_page->grid->setCurrentGridCell(entry.Column, entry.Row);
            m_scroller->ensureWidgetVisible(m_page->grid, 8, 8);
            return;
        case EquationField::None:
        case EquationField::MatrixCell:
            return;
    }
    box->setFocus();
    box->selectAll();
}

void EquationWorksheet::cmdComputeClick() {
    WaitCursor cursor;
    QLineEdit* kBox = m_page->box(EquationPage::KBox);
    try {
        // The entries are checked first, in their fixed order. The faulty
        // entry is highlighted while its message is up, and has the focus
        // afterwards; the run ends there.
        const EquationEntries entries = currentEntries();
        const EquationFieldLabels labels = fieldLabels();
        pointAt(EquationSession::LocateFault(entries, labels), false);
        if (!m_session.CheckEntries(entries, labels)) {
            pointAt(m_session.Fault(), true);
            return;
        }
        const int k = m_session.PredictorCount();

        // Two or more predictors: their correlations on the matrix form,
        // which opens on those accepted last (or the identity), headed by
        // the predictors' names. One predictor has none to ask for.
        if (k >= 2) {
            QStringList names;
            for (int i = 1; i <= k; ++i) names << m_page->grid->cell(kEquationNameColumn, i);
            m_form->hide();
            const std::optional<DoubleMatrix> accepted = EditMatrixBlock(
                m_session.MatrixToShow(), k, QString::fromUtf8(kPredictorMatrixCaption), m_form,
                m_messages, names);
            if (!accepted) {
                MatrixReturnRequested = false;
                m_form->show();
                return;
            }
            m_session.AcceptMatrix(*accepted);
        }

        // The equation is saved for the next case; a file that cannot be
        // written ends the run with the worksheet on screen.
        if (!m_session.Save(entries)) {
            m_form->show();
            return;
        }

        // The hourglass while the analysis runs, with the worksheet
        // repainted once so that it does not stay blank meanwhile.
        cursor.set();
        m_form->show();
        QCoreApplication::processEvents();

        const EquationSession::Analysis analysis =
            m_session.Analyse(static_cast<IntervalKind>(m_page->radioButtons->checkedId()),
                              SplitTextLines(m_page->memoComments->toPlainText().toStdString()));
        if (analysis.Outcome.NotPositiveDefinite) {
            m_messages.ShowError(kNotPositiveDefiniteMessage);
            cursor.restore();
            kBox->setFocus();
            return;
        }

        // The report goes into the viewer, which replaces the worksheet on
        // screen; written first, so that a report that cannot be written
        // leaves the viewer as it was.
        TfrmTemplateResults* viewer = m_form->resultsViewer();
        viewer->appendEquationReport(kProgramTitle, m_page->lblComments->text().toStdString(),
                                     analysis.Equation, analysis.Outcome);
        cursor.restore();
        viewer->setWindowTitle(QStringLiteral("Results viewer: ") +
                               QString::fromUtf8(kProgramTitle));
        viewer->show();
        m_form->hide();
    } catch (const std::exception& error) {
        // An analysis that raised an error: the default cursor, the
        // worksheet on screen with the focus on the k box, and the error.
        cursor.restore();
        m_form->show();
        kBox->setFocus();
        m_messages.ShowError(error.what());
        kBox->setFocus();
    }
}

#include "run_controller.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include "desktop_texts.h"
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

namespace {

// The grid rows whose names Clear Data puts back.
constexpr int kClearedNameRows = 4;

}  // namespace

RunController::RunController(RunSource& source, RunControls controls, UserMessages& messages,
                             QObject* parent)
    : QObject(parent), m_source(source), m_controls(std::move(controls)), m_messages(messages) {
    m_controls.KBox->installEventFilter(this);
    for (QLineEdit* box : m_controls.NumberBoxes) box->installEventFilter(this);
    connect(m_controls.KBox, &QLineEdit::textChanged, this,
            [this] { guarded([this] { kBoxChange(); }); });
    connect(m_controls.Notes, &QPlainTextEdit::textChanged, this,
            [this] { WorksheetBoxes::limitNotesLength(m_controls.Notes); });
    connect(m_controls.Compute, &QPushButton::clicked, this, [this] { cmdComputeClick(); });
    connect(m_controls.ClearData, &QPushButton::clicked, this, [this] { btnclearDataClick(); });
    connect(qApp, &QApplication::focusChanged, this, &RunController::onFocusChanged);
}

RunController::~RunController() {
    disconnect(qApp, &QApplication::focusChanged, this, &RunController::onFocusChanged);
}

bool RunController::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

QWidget* RunController::window() const {
    return m_controls.Compute->window();
}

void RunController::onFocusChanged(QWidget* old, QWidget* now) {
    // A control that takes the focus is scrolled into view; not when the
    // window itself becomes active (from no focus), so that a page opened
    // too large for the screen starts at its top-left corner.
    QWidget* page = m_controls.Scroller->widget();
    if (old != nullptr && now != nullptr && page != nullptr && page->isAncestorOf(now))
        m_controls.Scroller->ensureWidgetVisible(now, 8, 8);
}

// ---- The k box and the numeric boxes ---------------------------------------

void RunController::kBoxChange() {
    const std::optional<int> k = WorksheetBoxes::predictorCountForGrid(m_controls.KBox, m_messages);
    if (k) m_source.showGridRows(*k + 1);
}

void RunController::kBoxKeyUp() {
    WorksheetBoxes::capPredictorCount(m_controls.KBox, m_messages);
}

bool RunController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.KBox) {
        if (event->type() == QEvent::KeyRelease) guarded([this] { kBoxKeyUp(); });
        return QObject::eventFilter(watched, event);
    }
    bool handled = false;
    for (QLineEdit* box : m_controls.NumberBoxes) {
        if (watched != box) continue;
        // Typed keys through the key filter, pasted and dropped text
        // through the same rules, and the six-character cut.
        guarded([&] { handled = NumericKeys::filterNumericBox(event, box, m_messages); });
    }
    return handled || QObject::eventFilter(watched, event);
}

// ---- Clear Data -------------------------------------------------------------

void RunController::btnclearDataClick() {
    guarded([this] {
        // The entries and the saved file are the user's work: asked first.
        if (!m_messages.AskConfirmation(m_source.clearQuestion())) return;
        m_controls.KBox->clear();
        for (QLineEdit* box : m_controls.NumberBoxes) box->clear();
        m_controls.Notes->clear();
        m_source.clearSession();
        SummaryGrid* grid = m_controls.Grid;
        grid->commitEditor();
        // Every row held, the hidden ones too: the cleared sample's values
        // must not come back when k is raised again.
        for (int r = 0; r < grid->storedRowCount(); ++r)
            for (int c = 1; c < grid->columnCount(); ++c) grid->setCell(c, r, {});
        for (int r = 0; r < kClearedNameRows; ++r)
            grid->setCell(1, r, QString::fromStdString(DefaultVariableName(r)));
        m_controls.KBox->setFocus();
    });
}

// ---- Continue ---------------------------------------------------------------

void RunController::pointAt(const EntryTarget& target, bool focus) {
    if (target.Box != nullptr) {
        target.Box->setFocus();
        target.Box->selectAll();
    } else if (target.IsCell()) {
        if (focus)
            m_controls.Grid->focusGridCell(target.Column, target.Row);
        else
            m_controls.Grid->setCurrentGridCell(target.Column, target.Row);
        m_controls.Scroller->ensureWidgetVisible(m_controls.Grid, 8, 8);
    }
}

void RunController::cmdComputeClick() {
    WaitCursor cursor;
    QWidget* worksheet = window();
    try {
        // The entries are checked first, in their fixed order. The faulty
        // entry is highlighted while its message is up, and has the focus
        // afterwards; the run ends there.
        m_source.takeEntries();
        pointAt(m_source.locateFault(), false);
        if (!m_source.checkEntries()) {
            pointAt(m_source.checkFault(), true);
            return;
        }

        // The matrix form, when the run needs a matrix, opens on the stored
        // one (read from the file or accepted earlier) or the identity,
        // headed by the variables' names.
        if (const std::optional<MatrixRequest> request = m_source.matrixRequest()) {
            worksheet->hide();
            const std::optional<DoubleMatrix> accepted =
                EditMatrixBlock(request->Shown, request->Size, request->Caption, worksheet,
                                m_messages, request->Names);
            if (!accepted) {
                // Back to the worksheet: the run ends there.
                MatrixReturnRequested = false;
                worksheet->show();
                return;
            }
            m_source.acceptMatrix(*accepted);
            emit matrixAccepted();
        }

        // The entries (and the accepted matrix) are saved for the next
        // case; a file that cannot be written ends the run with the
        // worksheet on screen.
        if (!m_source.saveEntries()) {
            worksheet->show();
            return;
        }

        // The hourglass while the analysis runs, and the worksheet repainted
        // once so that it does not stay blank meanwhile.
        cursor.set();
        worksheet->show();
        QCoreApplication::processEvents();

        const bool positiveDefinite =
            m_source.analyse(static_cast<IntervalKind>(m_controls.Interval->checkedId()),
                             SplitTextLines(m_controls.Notes->toPlainText().toStdString()));
        // A matrix that is not positive definite: the message, then the
        // default cursor and the focus on the k box.
        if (!positiveDefinite) {
            m_messages.ShowError(kNotPositiveDefiniteMessage);
            cursor.restore();
            m_controls.KBox->setFocus();
            return;
        }

        // The report goes into the viewer, which replaces the worksheet on
        // screen. The report is written first, so that a report that cannot
        // be written leaves the viewer as it was.
        m_source.appendReport(*m_viewer, m_controls.NotesCaption->text().toStdString());
        cursor.restore();
        m_viewer->setWindowTitle(QStringLiteral("Results viewer: ") +
                                 QString::fromUtf8(kProgramTitle));
        m_viewer->show();
        worksheet->hide();
    } catch (const std::exception& error) {
        // An analysis that raised an error: the default cursor, the
        // worksheet on screen with the focus on the k box, and the error's
        // text in an error box.
        cursor.restore();
        worksheet->show();
        m_controls.KBox->setFocus();
        m_messages.ShowError(error.what());
        m_controls.KBox->setFocus();
    }
}

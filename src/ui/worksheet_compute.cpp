// The compute command: checks the worksheet's entries, lets the user
// confirm the correlation matrix, saves the statistics, runs the analysis
// and shows its report in the results viewer.

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

#include "correlation_matrix_form.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "run_analysis.h"
#include "run_preparation.h"
#include "summary_grid.h"
#include "user_messages.h"
#include "worksheet_form.h"

namespace {

// The hourglass for the length of the computation; restored however the
// run ends.
class WaitCursor {
public:
    void set() {
        if (m_set) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
    void restore() {
        if (!m_set) return;
        QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }
    ~WaitCursor() { restore(); }

private:
    bool m_set = false;
};

}  // namespace

void TfrmTemplate::cmdComputeClick() {
    WaitCursor cursor;
    try {
        const WorksheetEntries entries = currentEntries();

        // The entries are checked first: k, N, k against N, then the grid
        // column by column; the first failure moves the focus to its box or
        // cell and ends the run.
        FieldLabels labels;
        labels.PredictorCount = inputLabel(1)->text().toStdString();
        labels.SampleSize = inputLabel(2)->text().toStdString();
        labels.VarNo = m_lblItems->text().toStdString();
        labels.SD = m_lblCols[2]->text().toStdString();
        RunPreparation run(labels);
        if (!run.CheckEntries(entries, m_messages)) {
            const EntryLocation& fault = run.Fault();
            if (fault.Field == EntryField::GridCell)
                m_grid->focusGridCell(fault.Column, fault.Row);
            else
                inputBox(fault.Field == EntryField::SampleSizeBox ? 2 : 1)->setFocus();
            return;
        }
        const int k = run.PredictorCount();
        const int variables = k + 1;

        // The correlation matrix form opens on the stored matrix (read from
        // the file or accepted earlier), otherwise on the identity.
        auto buffer = std::make_unique<CorrelationMatrixBuffer>();
        for (int i = 1; i <= variables; ++i)
            for (int j = 1; j <= variables; ++j)
                (*buffer)(i, j) =
                    (m_dataLoaded || m_matrixEntered) ? m_storedMatrix(i, j) : (i == j ? 1.0 : 0.0);
        QStringList names;
        for (int r = 0; r < variables; ++r) names << m_grid->cell(1, r);
        hide();
        EditCorrelationMatrix(*buffer, MatrixDimensions{variables, variables},
                              QStringLiteral("Enter Correlation Matrix"), this, true, m_messages,
                              names);
        if (MatrixReturnRequested) {
            MatrixReturnRequested = false;
            buffer.reset();
            show();
            return;
        }
        for (int i = 1; i <= variables; ++i)
            for (int j = 1; j <= variables; ++j) m_storedMatrix(i, j) = (*buffer)(i, j);
        m_matrixEntered = true;
        buffer.reset();

        // The accepted matrix and the entries are saved for the next case;
        // a file that cannot be written ends the run with the worksheet on
        // screen.
        if (!SaveCurrentData(variables)) {
            show();
            return;
        }

        // The hourglass while the analysis runs, and the worksheet repainted
        // once so that it does not stay blank meanwhile.
        cursor.set();
        show();
        QCoreApplication::processEvents();

        // The analysis record from the checked entries, the stored matrix,
        // the interval choice and the notes, and the analysis itself.
        const SummaryStatistics stats = run.BuildStatistics(
            m_storedMatrix, static_cast<IntervalKind>(m_radioButtons->checkedId()),
            TfrmTemplateResults::splitLines(m_memoComments->toPlainText()));
        const AnalysisOutcome outcome = RunAnalysis(stats, m_messages);

        // A matrix that is not positive definite: the message, then the
        // default cursor and the focus on the k box.
        if (outcome.NotPositiveDefinite) {
            m_messages.ShowError(kNotPositiveDefiniteMessage);
            cursor.restore();
            inputBox(1)->setFocus();
            return;
        }

        // The report goes into the viewer, which replaces the worksheet on
        // screen. The report is written first, so that a report that cannot
        // be written leaves the viewer as it was.
        m_viewer->appendReport(kProgramTitle, m_lblComments->text().toStdString(), stats, outcome);
        cursor.restore();
        m_viewer->setWindowTitle(QStringLiteral("Results viewer: ") +
                                 QString::fromUtf8(kProgramTitle));
        m_viewer->show();
        hide();
    } catch (const std::exception& error) {
        // An analysis that raised an error: the default cursor, the
        // worksheet on screen with the focus on the k box, and the error's
        // text in an error box.
        cursor.restore();
        show();
        inputBox(1)->setFocus();
        m_messages.ShowError(error.what());
        inputBox(1)->setFocus();
    }
}

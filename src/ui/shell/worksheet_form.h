#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "summary_worksheet.h"
#include "worksheet_entries.h"
#include "worksheet_session.h"

class QMenuBar;
class TfrmTemplateResults;
class UndoActions;
class WorksheetFileMenu;
class WorksheetPages;
class UserMessages;

// The worksheet TfrmTemplate, the program's main window: a shell of the
// menu bar (File, Edit, Worksheet, Help), the stack of the two pages
// (summary statistics, SummaryWorksheet; a published equation,
// EquationWorksheet; WorksheetPages), Exit and closing, and the window's
// placement. The pages run Continue and Clear Data themselves; the
// handlers below reach the summary-statistics page, the form's own.
class TfrmTemplate : public QWidget {
    Q_OBJECT

public:
    // dataFilePath: where the saved summary statistics are read, written
    // and deleted; the equation file stands beside it.
    TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent = nullptr);
    ~TfrmTemplate() override;

    // The viewer Continue fills and shows, on both pages.
    void setResultsViewer(TfrmTemplateResults* viewer);
    TfrmTemplateResults* resultsViewer() const { return m_viewer; }
    // The summary-statistics and published-equation pages.
    WorksheetPages* pages() const { return m_pages; }
    SummaryWorksheet& summary() const { return *m_summary; }
    // What Exit does after a Yes (ends the application by default).
    void setTerminateAction(std::function<void()> action) { m_terminate = std::move(action); }

    // The summary-statistics page's state.
    const WorksheetConfiguration& configuration() const { return m_summary->configuration(); }
    int gridRowCount() const { return m_summary->gridRowCount(); }
    bool dataLoaded() const { return m_summary->session().DataLoaded(); }
    bool matrixEntered() const { return m_summary->session().MatrixEntered(); }
    const DoubleMatrix& storedMatrix() const { return m_summary->session().StoredMatrix(); }
    WorksheetSession& session() { return m_summary->session(); }
    const QString& dataFilePath() const { return m_dataFilePath; }
    WorksheetEntries currentEntries() const { return m_summary->currentEntries(); }
    WorksheetEntries liveEntries() const { return m_summary->liveEntries(); }
    void showEntries(const WorksheetEntries& entries, int gridRows) {
        m_summary->showEntries(entries, gridRows);
    }

    // The File menu; opens a file of either kind (the command line's
    // file, a dropped file), asking first when changes would be dropped.
    WorksheetFileMenu& fileMenu() { return *m_files; }
    // Undo and Redo of the entries of the page that shows.
    UndoActions& undoActions() { return *m_undo; }

    // The form's handlers (the summary-statistics page's, and Exit).
    void FormShow() { m_summary->FormShow(); }
    void FormActivate() { m_summary->FormActivate(); }
    void LoadPreviousData() { m_summary->LoadPreviousData(); }
    void SizeGrid() { m_summary->SizeGrid(); }
    void DescripFldChange() { m_summary->DescripFldChange(); }
    void cmdComputeClick();
    void btnclearDataClick();
    void ExitBtnClick();
    void txtInput1Change() { m_summary->txtInput1Change(); }
    void txtInput1KeyUp() { m_summary->txtInput1KeyUp(); }
    void txtInput1Exit() { m_summary->txtInput1Exit(); }
    void grdDataExit() { m_summary->grdDataExit(); }
    void memoCommentsEnter() { m_summary->memoCommentsEnter(); }
    void memoCommentsKeyUp(int key) { m_summary->memoCommentsKeyUp(key); }
    void memoCommentsExit() { m_summary->memoCommentsExit(); }

    // The description text: the citation sentence followed by the fixed text.
    static QString descriptionText() { return SummaryWorksheet::descriptionText(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildWindow();
    // Asks Exit's question (naming unsaved reports); true on Yes.
    bool confirmExit();
    bool guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QString m_dataFilePath;
    SummaryWorksheet* m_summary = nullptr;
    TfrmTemplateResults* m_viewer = nullptr;
    std::function<void()> m_terminate;
    bool m_placed = false;

    QMenuBar* m_menuBar = nullptr;
    WorksheetFileMenu* m_files = nullptr;
    WorksheetPages* m_pages = nullptr;
    UndoActions* m_undo = nullptr;
};

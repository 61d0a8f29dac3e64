#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "run_preparation.h"
#include "worksheet_entries.h"
#include "worksheet_session.h"

class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollArea;
class EntryHistory;
class TfrmTemplateResults;
class UndoActions;
class WorksheetFileMenu;
class WorksheetPage;
class WorksheetPages;
class UserMessages;

// The worksheet's template settings, fixed at start-up.
struct WorksheetConfiguration {
    int LiveInputCount = 2;   // input boxes 1..n shown
    int SavedInputCount = 2;  // input boxes 1..n saved, and the focus rule of FormShow
    bool HasGrid = true;
    bool HasMatrix = true;
    int GridColumnCount = 5;  // the number column included
};

// The worksheet TfrmTemplate, the program's main form: the description,
// the user's notes, the interval choice, the k and N boxes, the summary-
// statistics grid, and the Continue (compute), Clear Data and Exit
// buttons, under a menu bar with the File menu (WorksheetFileMenu) and the
// help. Its state between analyses (the saved file, the open file, the
// stored matrix) and the stages of a run live in a WorksheetSession; the
// form copies its controls into the session's entries and shows what the
// session decides.
//
// The controls stand at their design places on a 792 x 585 page
// (WorksheetPage), which scrolls when the screen is too small to show it
// whole.
class TfrmTemplate : public QWidget {
    Q_OBJECT

public:
    // dataFilePath: where the saved summary statistics are read, written
    // and deleted.
    TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent = nullptr);
    ~TfrmTemplate() override;

    // The viewer the compute command fills and shows.
    void setResultsViewer(TfrmTemplateResults* viewer);
    TfrmTemplateResults* resultsViewer() const { return m_viewer; }
    // The summary-statistics and published-equation pages.
    WorksheetPages* pages() const { return m_pages; }
    // What Exit does after a Yes (ends the application by default).
    void setTerminateAction(std::function<void()> action) { m_terminate = std::move(action); }

    // Worksheet state shared with the compute command and the saved file.
    const WorksheetConfiguration& configuration() const { return m_configuration; }
    int gridRowCount() const;
    bool dataLoaded() const { return m_session.DataLoaded(); }
    bool matrixEntered() const { return m_session.MatrixEntered(); }
    const DoubleMatrix& storedMatrix() const { return m_session.StoredMatrix(); }
    WorksheetSession& session() { return m_session; }
    const QString& dataFilePath() const { return m_dataFilePath; }
    // The entries as they stand: box texts, every grid row, StoredMatrix.
    WorksheetEntries currentEntries() const;
    // The same, with the text being typed in a grid cell, without
    // committing it.
    WorksheetEntries liveEntries() const;
    // Puts entries into the boxes and the grid (every other grid row
    // emptied) and gives the grid gridRows rows.
    void showEntries(const WorksheetEntries& entries, int gridRows);

    // The File menu; opens a file of summary statistics (the command
    // line's file, a dropped file), asking first when changes to the open
    // file would be dropped.
    WorksheetFileMenu& fileMenu() { return *m_files; }
    // Undo and Redo of the entries of the page that shows.
    UndoActions& undoActions() { return *m_undo; }

    // The form's handlers.
    void FormShow();
    void FormActivate();
    void LoadPreviousData();
    void SizeGrid();
    void DescripFldChange();
    void cmdComputeClick();
    void btnclearDataClick();
    void ExitBtnClick();
    void txtInput1Change();
    void txtInput1KeyUp();
    void txtInput1Exit();
    void grdDataExit();
    void memoCommentsEnter();
    void memoCommentsKeyUp(int key);
    void memoCommentsExit();

    // The description text: the citation sentence followed by the fixed text.
    static QString descriptionText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class WorksheetFileMenu;

    void FormCreate();
    void buildForm();
    void buildMenus();
    void onFocusChanged(QWidget* old, QWidget* now);
    void limitNotesLength();
    // Asks Exit's question (naming unsaved reports); true on Yes.
    bool confirmExit();
    // The labels that name the fields in the run's messages.
    FieldLabels fieldLabels() const;
    // Highlights a faulty entry: a box focused with its text selected, or
    // the grid cell made current (and edited when focus is true).
    void pointAt(const EntryLocation& entry, bool focus);
    QLineEdit* inputBox(int n) const;
    QLabel* inputLabel(int n) const;
    bool guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QString m_dataFilePath;
    WorksheetSession m_session;
    TfrmTemplateResults* m_viewer = nullptr;
    std::function<void()> m_terminate;
    WorksheetConfiguration m_configuration;
    bool m_placed = false;

    QMenuBar* m_menuBar = nullptr;
    WorksheetFileMenu* m_files = nullptr;
    QScrollArea* m_scroller = nullptr;
    WorksheetPage* m_page = nullptr;
    WorksheetPages* m_pages = nullptr;
    EntryHistory* m_history = nullptr;
    UndoActions* m_undo = nullptr;
};

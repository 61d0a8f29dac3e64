#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "run_preparation.h"
#include "session_run_source.h"
#include "worksheet_entries.h"
#include "worksheet_session.h"

class EntryHistory;
class QLabel;
class QLineEdit;
class QScrollArea;
class RunController;
class UserMessages;
class WorksheetPage;

// The worksheet's template settings, fixed at start-up.
struct WorksheetConfiguration {
    int LiveInputCount = 2;   // input boxes 1..n shown
    int SavedInputCount = 2;  // input boxes 1..n saved, and the focus rule of FormShow
    bool HasGrid = true;
    bool HasMatrix = true;
    int GridColumnCount = 5;  // the number column included
};

// The worksheet's summary-statistics page: the description, the user's
// notes, the interval choice, the k and N boxes and the summary-statistics
// grid with Continue, Clear Data and Exit (WorksheetPage, in a scroll
// area), as a RunSource of the shared run path. Its state between
// analyses (the saved file, the open file, the stored matrix) lives in a
// WorksheetSession; the page's controls are copied into the session's
// entries, and show what the session decides.
class SummaryWorksheet
    : public QObject,
      public SessionRunSource<WorksheetSession, WorksheetEntries, FieldLabels, EntryLocation> {
    Q_OBJECT

public:
    // dataFilePath: where the saved summary statistics are read, written
    // and deleted.
    SummaryWorksheet(const QString& dataFilePath, UserMessages& messages,
                     QObject* parent = nullptr);
    ~SummaryWorksheet() override;

    // Fills the page from the saved file (errors are reported and the page
    // stays as it is); then the undo history starts.
    void start();

    // The scroll area that holds the page.
    QScrollArea* content() const { return m_scroller; }
    WorksheetPage* page() const { return m_page; }
    EntryHistory* history() const { return m_history; }
    RunController& run() const override { return *m_run; }
    const WorksheetConfiguration& configuration() const { return m_configuration; }
    int gridRowCount() const;

    // The entries as they stand: box texts, every grid row, StoredMatrix.
    WorksheetEntries currentEntries() const override;
    // The same, with the text being typed in a grid cell, without
    // committing it.
    WorksheetEntries liveEntries() const;
    // Empties the user's notes.
    void clearNotes();
    // Puts entries into the boxes and the grid (every other grid row
    // emptied) and gives the grid gridRows rows.
    void showEntries(const WorksheetEntries& entries, int gridRows);
    // The labels that name the fields in the run's messages.
    FieldLabels fieldLabels() const override;

    // The page's handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void LoadPreviousData();
    void SizeGrid();
    void DescripFldChange();
    void txtInput1Change();
    void txtInput1KeyUp();
    void txtInput1Exit();
    void grdDataExit();
    void memoCommentsEnter();
    void memoCommentsKeyUp(int key);
    void memoCommentsExit();

    // The description text: the citation sentence followed by the fixed text.
    static QString descriptionText();

    // RunSource.
    const char* clearQuestion() const override;
    std::optional<MatrixRequest> matrixRequest() const override;
    void appendReport(TfrmTemplateResults& viewer, const std::string& notesCaption) override;
    void showGridRows(int rows) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    EntryTarget target(const EntryLocation& entry) const override;
    QLineEdit* inputBox(int n) const;
    QLabel* inputLabel(int n) const;
    bool guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    WorksheetConfiguration m_configuration;
    WorksheetPage* m_page = nullptr;
    QScrollArea* m_scroller = nullptr;
    EntryHistory* m_history = nullptr;
    RunController* m_run = nullptr;
};

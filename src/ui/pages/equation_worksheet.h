#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "equation_entries.h"
#include "equation_preparation.h"
#include "equation_session.h"
#include "session_run_source.h"

class EntryHistory;
class EquationPage;
class QScrollArea;
class QString;
class QWidget;
class RunController;
class UserMessages;

// The behaviour of the worksheet's published-equation page: the key rules
// of its boxes and grid (the k box resizes the grid as on the summary-
// statistics page; the other boxes and the grid's numbers take numeric
// keys and numbers in full, NumericKeys::setFullNumbers),
// and, as a RunSource of the shared run path (RunController), Clear Data
// and Continue: the checks in their fixed order, the matrix form for the
// predictors' correlations when there are two or more, the analysis, and
// the equation's report. The page stands in a scroll
// area, as the summary-statistics page does; the state between runs lives
// in an EquationSession, whose equation file (kEquationDataFileName) stands
// beside the summary-statistics file and is read when the page is built.
class EquationWorksheet : public QObject,
                          public SessionRunSource<EquationSession, EquationEntries,
                                                  EquationFieldLabels, EquationLocation> {
    Q_OBJECT

public:
    // dataFilePath: the summary-statistics file, beside which the
    // equation file stands.
    EquationWorksheet(const QString& dataFilePath, UserMessages& messages,
                      QObject* parent = nullptr);

    // The scroll area that holds the page.
    QScrollArea* content() const { return m_scroller; }
    EquationPage* page() const { return m_page; }
    // The undo history of the page's entries.
    EntryHistory* history() const { return m_history; }
    RunController& run() const override { return *m_run; }

    // The entries as they stand: box texts, every grid row, the stored
    // correlations.
    EquationEntries currentEntries() const override;
    // The same, with the text being typed in a grid cell, without
    // committing it.
    EquationEntries liveEntries() const;
    // A fresh page: empty boxes and notes, the default names, four rows.
    void resetPage();
    // Puts entries into the boxes and the grid rows they hold, and gives
    // the grid k + 1 rows when their k is a whole number.
    void showEntries(const EquationEntries& entries);
    // The focus rule of the worksheet's showing: the k box when it is
    // empty, otherwise the N box.
    void focusFirstEntry();

    // The page's handlers.
    void cmdComputeClick();
    void btnclearDataClick();
    void txtKChange();
    void txtKKeyUp();

    // The captions that name the fields in messages.
    EquationFieldLabels fieldLabels() const override;

    // RunSource.
    const char* clearQuestion() const override;
    std::optional<MatrixRequest> matrixRequest() const override;
    void appendReport(TfrmTemplateResults& viewer, const std::string& notesCaption) override;
    void showGridRows(int rows) override;

private:
    // Fills the page from the saved equation file, when there is one: all
    // it holds that could be read, also when it is damaged (what it does
    // not hold stays empty, for the checks to name).
    void loadSavedEquation();
    EntryTarget target(const EquationLocation& entry) const override;
    bool guarded(const std::function<void()>& command);

    UserMessages& m_messages;
    QScrollArea* m_scroller = nullptr;
    EquationPage* m_page = nullptr;
    EntryHistory* m_history = nullptr;
    RunController* m_run = nullptr;
};

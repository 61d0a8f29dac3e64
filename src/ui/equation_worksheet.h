#pragma once

#include <QObject>

#include <functional>

#include "equation_entries.h"
#include "equation_preparation.h"
#include "equation_session.h"

class EntryHistory;
class EquationPage;
class QScrollArea;
class QWidget;
class TfrmTemplate;
class UserMessages;

// The behaviour of the worksheet's published-equation page: the key rules
// of its boxes and grid (the k box resizes the grid as on the summary-
// statistics page; the other boxes and the grid's numbers take numeric
// keys and numbers in full, NumericKeys::setFullNumbers),
// Clear Data, and the compute command: the checks in their fixed order
// with the faulty entry highlighted, the matrix form for the predictors'
// correlations when there are two or more, the analysis, and the report
// appended to the worksheet's results viewer. The page stands in a scroll
// area, as the summary-statistics page does; the state between runs lives
// in an EquationSession, whose equation file (kEquationDataFileName) stands
// beside the summary-statistics file and is read when the page is built.
class EquationWorksheet : public QObject {
    Q_OBJECT

public:
    // form: the worksheet that holds the page, is hidden while the matrix
    // form or the viewer is up, and whose Exit the page's Exit runs.
    EquationWorksheet(TfrmTemplate* form, UserMessages& messages);

    // The scroll area that holds the page.
    QScrollArea* content() const { return m_scroller; }
    EquationPage* page() const { return m_page; }
    // The undo history of the page's entries.
    EntryHistory* history() const { return m_history; }
    EquationSession& session() { return m_session; }

    // The entries as they stand: box texts, every grid row, the stored
    // correlations.
    EquationEntries currentEntries() const;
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
    EquationFieldLabels fieldLabels() const;
    // Highlights a faulty entry: a box focused with its text selected, or
    // the grid cell made current (and edited when focus is true).
    void pointAt(const EquationLocation& entry, bool focus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the page from the saved equation file, when there is one: all
    // it holds that could be read, also when it is damaged (what it does
    // not hold stays empty, for the checks to name).
    void loadSavedEquation();
    void onFocusChanged(QWidget* old, QWidget* now);
    void limitNotesLength();
    bool guarded(const std::function<void()>& command);

    TfrmTemplate* m_form;
    UserMessages& m_messages;
    EquationSession m_session;
    QScrollArea* m_scroller = nullptr;
    EquationPage* m_page = nullptr;
    EntryHistory* m_history = nullptr;
};

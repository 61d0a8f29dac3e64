#pragma once

#include <QObject>
#include <QStackedWidget>

class EquationWorksheet;
class QAction;
class QMenuBar;
class QWidget;
class SummaryWorksheet;

// The worksheet's two pages, of which one is shown: the summary statistics
// (SummaryWorksheet) and a published equation (EquationWorksheet),
// chosen in the menu "Worksheet". Switching keeps every entry of both
// pages. Whenever the worksheet is shown again (after the matrix form or
// the results viewer) with the equation page up, the focus goes there.
class WorksheetPages : public QObject {
    Q_OBJECT

public:
    // window: the worksheet window that shows the pages.
    WorksheetPages(QWidget* window, SummaryWorksheet* summary, EquationWorksheet* equation);

    // Adds the "Worksheet" menu to menuBar.
    void addMenu(QMenuBar* menuBar);
    // The stack of the two pages, the summary page first; the window puts
    // it below its menu bar.
    QWidget* stack() const { return m_stack; }

    void showSummaryPage();
    void showEquationPage();
    bool equationPageShown() const;

    SummaryWorksheet* summary() const { return m_summary; }
    EquationWorksheet* equation() const { return m_equation; }

signals:
    // Another page shows (the title is to name its file).
    void shownPageChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    SummaryWorksheet* m_summary;
    EquationWorksheet* m_equation;
    QStackedWidget* m_stack = nullptr;
    QAction* m_summaryItem = nullptr;
    QAction* m_equationItem = nullptr;
};

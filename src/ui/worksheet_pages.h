#pragma once

#include <QObject>

class EquationWorksheet;
class QAction;
class QMenuBar;
class QStackedWidget;
class QWidget;
class TfrmTemplate;
class UserMessages;

// The worksheet's two pages, of which one is shown: the summary statistics
// (the form's own page) and a published equation (EquationWorksheet),
// chosen in the menu "Worksheet". Switching keeps every entry of both
// pages. Whenever the worksheet is shown again (after the matrix form or
// the results viewer) with the equation page up, the focus goes there.
class WorksheetPages : public QObject {
    Q_OBJECT

public:
    // Adds the "Worksheet" menu to menuBar.
    WorksheetPages(TfrmTemplate* form, QMenuBar* menuBar, UserMessages& messages);

    // The stack of the two pages, the summary page's content first; the
    // form puts it below its menu bar.
    QWidget* stack(QWidget* summaryContent);

    void showSummaryPage();
    void showEquationPage();
    bool equationPageShown() const;

    EquationWorksheet* equation() const { return m_equation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmTemplate* m_form;
    EquationWorksheet* m_equation = nullptr;
    QStackedWidget* m_stack = nullptr;
    QAction* m_summaryItem = nullptr;
    QAction* m_equationItem = nullptr;
};

/*
 * Switches between the summary page and the equation page in one stacked widget, keeping the
 * menu's check mark, the window title and the keyboard focus in step with the page that shows. The
 * constructor makes the equation worksheet and the menu, but there is nothing to switch until
 * stack() has been called. The menu items and direct callers go through the same two show methods.
 * An event filter on the form corrects the focus when the form is shown again.
 */
#include "worksheet_pages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>

#include "equation_captions.h"
#include "equation_page.h"
#include "equation_worksheet.h"
#include "worksheet_file_menu.h"
#include "worksheet_form.h"

WorksheetPages::WorksheetPages(TfrmTemplate* form, QMenuBar* menuBar, UserMessages& messages)
    : QObject(form), m_form(form) {
    m_equation = new EquationWorksheet(form, messages);

    QMenu* menu = menuBar->addMenu(QString::fromUtf8(kWorksheetMenu));
    menu->setObjectName(QStringLiteral("mnuWorksheet"));
    auto* choice = new QActionGroup(menu);
    choice->setExclusive(true);
    m_summaryItem = menu->addAction(QString::fromUtf8(kSummaryPageItem));
    m_summaryItem->setObjectName(QStringLiteral("actSummaryPage"));
    m_equationItem = menu->addAction(QString::fromUtf8(kEquationPageItem));
    m_equationItem->setObjectName(QStringLiteral("actEquationPage"));
    for (QAction* item : {m_summaryItem, m_equationItem}) {
        item->setCheckable(true);
        choice->addAction(item);
    }
    m_summaryItem->setChecked(true);
    // The triggered signal comes from choosing the item, not from setChecked, so the show methods
    // can set the check mark without calling themselves again.
    connect(m_summaryItem, &QAction::triggered, this, [this] { showSummaryPage(); });
    connect(m_equationItem, &QAction::triggered, this, [this] { showEquationPage(); });

    form->installEventFilter(this);
}

QWidget* WorksheetPages::stack(QWidget* summaryContent) {
    m_stack = new QStackedWidget(m_form);
    m_stack->setObjectName(QStringLiteral("worksheetPages"));
    // Has to be added first, since showSummaryPage selects this page by index 0.
    m_stack->addWidget(summaryContent);
    m_stack->addWidget(m_equation->content());
    return m_stack;
}

// Answers false before the stack exists, so the summary page counts as the one shown.
bool WorksheetPages::equationPageShown() const {
    return m_stack != nullptr && m_stack->currentWidget() == m_equation->content();
}

void WorksheetPages::showSummaryPage() {
    // Set before the early return, so the mark is right even when the page is already up.
    m_summaryItem->setChecked(true);
    if (!equationPageShown()) return;
    m_stack->setCurrentIndex(0);
    // The title names the file of the page that shows.
    m_form->fileMenu().updateTitle();
    // Where the form's own showing puts the focus.
    m_form->FormShow();
    m_form->FormActivate();
}

void WorksheetPages::showEquationPage() {
    m_equationItem->setChecked(true);
    // The null test is needed on its own, because equationPageShown() is also false without a
    // stack.
    if (m_stack == nullptr || equationPageShown()) return;
    m_stack->setCurrentWidget(m_equation->content());
    m_form->fileMenu().updateTitle();
    // Comes after the switch, as an entry on a page that is not showing cannot take the focus.
    m_equation->focusFirstEntry();
}

bool WorksheetPages::eventFilter(QObject* watched, QEvent* event) {
    // The form's showing focuses its own page's boxes; with the equation
    // page up, its first entry takes the focus once that has run, unless
    // the focus is on the page already.
    if (watched == m_form && event->type() == QEvent::Show && !event->spontaneous() &&
        equationPageShown()) {
        // The filter runs before the form handles its own show event, so a zero timer puts this
        // off until control is back in the event loop. The page is tested again because it may
        // have been switched in between. Show events from the window system, such as restoring a
        // minimized window, do not get here and leave the focus alone.
        QTimer::singleShot(0, this, [this] {
            if (!equationPageShown()) return;
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || !m_equation->page()->isAncestorOf(focused))
                m_equation->focusFirstEntry();
        });
    }
    // Passes the event on, so the form still receives its show event.
    return QObject::eventFilter(watched, event);
}

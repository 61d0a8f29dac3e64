/*
 * Holds the summary page and the equation page in one stack and switches between them from an
 * exclusive pair of menu items. A switch checks the item, changes the stack, emits
 * shownPageChanged and then sets the focus, in that order, so directly connected listeners run
 * before the focus moves. An event filter on the window returns the focus to the equation page
 * when the window is shown again.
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
#include "summary_worksheet.h"

WorksheetPages::WorksheetPages(QWidget* window, SummaryWorksheet* summary,
                               EquationWorksheet* equation)
    : QObject(window), m_window(window), m_summary(summary), m_equation(equation) {
    m_stack = new QStackedWidget(window);
    m_stack->setObjectName(QStringLiteral("worksheetPages"));
    // The order matters: showSummaryPage selects the summary page by index 0.
    m_stack->addWidget(summary->content());
    m_stack->addWidget(equation->content());
    window->installEventFilter(this);
}

void WorksheetPages::addMenu(QMenuBar* menuBar) {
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
    // Checking an item in code emits toggled but not triggered, so neither this nor the show
    // methods start a second switch.
    m_summaryItem->setChecked(true);
    connect(m_summaryItem, &QAction::triggered, this, [this] { showSummaryPage(); });
    connect(m_equationItem, &QAction::triggered, this, [this] { showEquationPage(); });
}

bool WorksheetPages::equationPageShown() const {
    return m_stack->currentWidget() == m_equation->content();
}

void WorksheetPages::showSummaryPage() {
    // Runs even when the page is already up, so that the check mark agrees with the stack; the
    // item is null until addMenu has run.
    if (m_summaryItem != nullptr) m_summaryItem->setChecked(true);
    if (!equationPageShown()) return;
    m_stack->setCurrentIndex(0);
    // The title names the file of the page that shows.
    emit shownPageChanged();
    // Where the worksheet's own showing puts the focus.
    m_summary->FormShow();
    m_summary->FormActivate();
}

void WorksheetPages::showEquationPage() {
    if (m_equationItem != nullptr) m_equationItem->setChecked(true);
    if (equationPageShown()) return;
    m_stack->setCurrentWidget(m_equation->content());
    emit shownPageChanged();
    m_equation->focusFirstEntry();
}

bool WorksheetPages::eventFilter(QObject* watched, QEvent* event) {
    // The form's showing focuses its own page's boxes; with the equation
    // page up, its first entry takes the focus once that has run, unless
    // the focus is on the page already.
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous() &&
        equationPageShown()) {
        // The filter runs before the window handles the event, so a zero timer waits until the
        // window's show handler has placed the focus. The page may change in between, which is why
        // it is tested again.
        QTimer::singleShot(0, this, [this] {
            if (!equationPageShown()) return;
            QWidget* focused = QApplication::focusWidget();
            if (focused == nullptr || !m_equation->page()->isAncestorOf(focused))
                m_equation->focusFirstEntry();
        });
    }
    return QObject::eventFilter(watched, event);
}

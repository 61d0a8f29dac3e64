#include "worksheet_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "desktop_texts.h"
#include "edit_menu.h"
#include "entry_history.h"
#include "equation_page.h"
#include "equation_worksheet.h"
#include "form_helpers.h"
#include "help_window.h"
#include "program_texts.h"
#include "results_viewer.h"
#include "run_controller.h"
#include "summary_grid.h"
#include "undo_actions.h"
#include "user_messages.h"
#include "window_placement.h"
#include "worksheet_file_menu.h"
#include "worksheet_page.h"
#include "worksheet_pages.h"

TfrmTemplate::TfrmTemplate(UserMessages& messages, const QString& dataFilePath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_messages(messages),
      m_dataFilePath(dataFilePath),
      m_terminate([] { QCoreApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmTemplate"));
    FormHelpers::drawFocusAlways(this);
    m_summary = new SummaryWorksheet(dataFilePath, messages, this);
    buildWindow();
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    // The summary page is filled from its saved file once the title
    // follows its changes; the equation page has read its own by now.
    m_summary->start();
    // What start-up put on the pages is what their changes count from.
    m_files->markStarted();

    // Undo and Redo over the entries of each page, from what start-up
    // loaded on.
    m_undo->addHistory(m_summary->history());
    m_undo->addHistory(m_pages->equation()->history());
}

TfrmTemplate::~TfrmTemplate() = default;

bool TfrmTemplate::guarded(const std::function<void()>& command) {
    return FormHelpers::runGuarded(m_messages, command);
}

// ---- Building the window ------------------------------------------------------

void TfrmTemplate::setResultsViewer(TfrmTemplateResults* viewer) {
    m_viewer = viewer;
    m_summary->run().setResultsViewer(viewer);
    m_pages->equation()->run().setResultsViewer(viewer);
    // The viewer's Exit asks about the worksheet's changes as well.
    if (m_viewer != nullptr)
        m_viewer->setExitCheck(
            [this](bool unsavedReports) { return m_files->mayExit(unsavedReports); });
}

void TfrmTemplate::buildMenus() {
    m_menuBar = new QMenuBar(this);
    // Exit, the File menu's last item, with its shortcut; and F10 for the
    // menu bar.
    auto* exit = new QAction(QStringLiteral("E&xit"), this);
    exit->setObjectName(QStringLiteral("actExit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, [this] { ExitBtnClick(); });
    addAction(exit);
    auto* equation = new EquationWorksheet(m_dataFilePath, m_messages, this);
    m_pages = new WorksheetPages(this, m_summary, equation);
    m_files = new WorksheetFileMenu(*this, *m_summary, *m_pages, m_messages, m_menuBar, exit);
    m_undo = new UndoActions(this);
    new EditMenu(this, m_menuBar, *m_undo);
    m_pages->addMenu(m_menuBar);
    DesktopHelp::addHelpMenu(m_menuBar, this);
    auto* menus = new QAction(this);
    menus->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menus, &QAction::triggered, this,
            [this] { m_menuBar->setActiveAction(m_menuBar->actions().value(0)); });
    addAction(menus);
}

void TfrmTemplate::buildWindow() {
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_pages->stack());
    const int menuHeight = m_menuBar->sizeHint().height();
    setMaximumSize(WorksheetPage::kWidth, WorksheetPage::kHeight + menuHeight);
    setMinimumSize(240, menuHeight + 120);
    resize(maximumSize());
    WindowPlacement::manage(
        this, [this] { return WindowPlacement::sizeShowingPage(this, m_summary->content()); });

    // The title's mark follows every change to what a file holds, on
    // either page; the title names the file of the page that shows.
    WorksheetPage* summary = m_summary->page();
    for (int n = 1; n <= 2; ++n)
        connect(summary->inputBox(n), &QLineEdit::textChanged, m_files,
                &WorksheetFileMenu::updateTitle);
    connect(summary->grid, &SummaryGrid::textsChanged, m_files, &WorksheetFileMenu::updateTitle);
    EquationPage* equation = m_pages->equation()->page();
    for (QLineEdit* box : equation->boxes)
        connect(box, &QLineEdit::textChanged, m_files, &WorksheetFileMenu::updateTitle);
    connect(equation->grid, &SummaryGrid::textsChanged, m_files, &WorksheetFileMenu::updateTitle);
    for (RunController* run : {&m_summary->run(), &m_pages->equation()->run()})
        connect(run, &RunController::matrixAccepted, m_files, &WorksheetFileMenu::updateTitle);
    connect(m_pages, &WorksheetPages::shownPageChanged, m_files, &WorksheetFileMenu::updateTitle);

    // Exit on either page.
    for (QPushButton* button : {summary->exitBtn, equation->exitBtn})
        connect(button, &QPushButton::clicked, this, [this] { ExitBtnClick(); });
}

// ---- Showing, closing -----------------------------------------------------------

void TfrmTemplate::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // restored by the window system, not shown by the program
    // The first showing is placed by WindowPlacement, its page at the
    // top-left corner; at later ones, once the page has its scroll bars,
    // the focused control is brought into view.
    if (std::exchange(m_placed, true))
        QTimer::singleShot(0, this, [this] {
            if (QWidget* f = focusWidget(); f != nullptr && m_summary->page()->isAncestorOf(f))
                m_summary->content()->ensureWidgetVisible(f, 8, 8);
        });
    guarded([this] {
        FormShow();
        FormActivate();
    });
}

bool TfrmTemplate::confirmExit() {
    return m_files->mayExit(m_viewer != nullptr && m_viewer->hasUnsavedReports());
}

void TfrmTemplate::closeEvent(QCloseEvent* event) {
    // Closing the worksheet is Exit, with its question.
    bool yes = false;
    guarded([&] { yes = confirmExit(); });
    if (!yes) {
        event->ignore();
        return;
    }
    event->accept();
    m_terminate();
}

void TfrmTemplate::ExitBtnClick() {
    guarded([this] {
        if (confirmExit()) m_terminate();
    });
}

void TfrmTemplate::cmdComputeClick() {
    m_summary->run().cmdComputeClick();
}

void TfrmTemplate::btnclearDataClick() {
    m_summary->run().btnclearDataClick();
}

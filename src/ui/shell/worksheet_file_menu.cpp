/*
 * Runs the commands that start, open and save a worksheet page, and keeps the window title in step
 * with them. A command that would replace a page first asks through m_questions, then lets the
 * page's session read or write the file, fills the controls and takes a new baseline with
 * markUnchanged. Whether a page has changes is found by comparing its present fingerprint with
 * that baseline, so the baseline must be taken after the controls are filled. While they are being
 * filled, m_updatingTitle holds the title still. Dropped files arrive through an application-wide
 * event filter and join the same path in openFile.
 */
#include "worksheet_file_menu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <vector>

#include "equation_file.h"
#include "equation_session.h"
#include "equation_worksheet.h"
#include "form_helpers.h"
#include "program_texts.h"
#include "recent_files.h"
#include "summary_worksheet.h"
#include "user_messages.h"
#include "worksheet_pages.h"
#include "worksheet_session.h"

namespace {

// The names the values are stored under in the settings; renaming one leaves what users have
// already stored unread.
constexpr const char* kRecentFilesKey = "recentFiles";
constexpr const char* kLastFolderKey = "lastFolder";
constexpr const char* kProposedName = "summary statistics.txt";
constexpr const char* kProposedEquationName = "published equation.txt";

// The dialog for the page of kind: Open offers both kinds of file (the
// page's own first), Save As only the page's.
FormHelpers::FileDialogKind fileDialog(bool save, WorksheetFileMenu::FileKind kind) {
    const bool equation = kind == WorksheetFileMenu::FileKind::Equation;
    const QString what =
        equation ? QStringLiteral("Published Equation") : QStringLiteral("Summary Statistics");
    const QString own = QString::fromUtf8(equation ? WorksheetFileMenu::kEquationFileFilter
                                                   : WorksheetFileMenu::kFileFilter);
    const QString other = QString::fromUtf8(equation ? WorksheetFileMenu::kFileFilter
                                                     : WorksheetFileMenu::kEquationFileFilter);
    // For the equation page this gives "Save Published Equation As" with one filter, or "Open
    // Published Equation" with two, the equation filter first.
    return {save ? QStringLiteral("Save %1 As").arg(what) : QStringLiteral("Open %1").arg(what),
            save ? QStringList{own} : QStringList{own, other}, QStringLiteral("txt"), save};
}

// The standard shortcut, or the given one where the platform has none.
QKeySequence standardOr(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? fallback : bindings.first();
}

// The local file a drag brings, if any.
QString draggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    // The first local file wins and the rest are ignored: a drag of three files opens one.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// The settings hold a QStringList while the recent-list rules work on std::string; this and
// toStdList convert between them as UTF-8, so names outside ASCII survive the round trip.
QStringList toQStringList(const std::vector<std::string>& list) {
    QStringList result;
    for (const std::string& entry : list) result << QString::fromStdString(entry);
    return result;
}

std::vector<std::string> toStdList(const QStringList& list) {
    std::vector<std::string> result;
    for (const QString& entry : list) result.push_back(entry.toStdString());
    return result;
}

}  // namespace

WorksheetFileMenu::WorksheetFileMenu(QWidget& form, SummaryWorksheet& summary,
                                     WorksheetPages& pages, UserMessages& messages, QMenuBar* bar,
                                     QAction* exitAction)
    : QObject(&form),
      m_form(form),
      m_summary(summary),
      m_pages(pages),
      m_session(summary.session()),
      m_messages(messages),
      m_chooseOpenPath([this](QWidget* parent, const QString& folder) {
          // shownKind is asked when the dialog runs, not when the menu is built, so the dialog
          // follows the page that shows at that moment.
          return FormHelpers::runFileDialog(parent, fileDialog(false, shownKind()), folder);
      }),
      m_chooseSavePath([this](QWidget* parent, const QString& proposed) {
          return FormHelpers::runFileDialog(parent, fileDialog(true, shownKind()), proposed);
      }),
      m_questions(messages, [this](FileKind kind, bool askName) {
          // Saving as the answer to a question counts only when the page was written and no longer
          // differs from its baseline; a cancelled or failed save makes this false.
          return savePage(kind, askName) && !changed(kind);
      }) {
    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    // The items made here share one wiring: the shortcut, and the command run inside runGuarded so
    // that its errors go to m_messages. A new command should be added through this helper to get
    // the same handling.
    const auto add = [this](const char* name, const QString& text, const QKeySequence& shortcut,
                            void (WorksheetFileMenu::*command)()) {
        QAction* action = m_fileMenu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, [this, command] {
            FormHelpers::runGuarded(m_messages, [this, command] { (this->*command)(); });
        });
        return action;
    };
    add("actNew", QStringLiteral("&New"),
        standardOr(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)),
        &WorksheetFileMenu::newWorksheet);
    add("actOpen", QStringLiteral("&Open..."),
        standardOr(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)),
        &WorksheetFileMenu::openWithDialog);
    m_recentMenu = m_fileMenu->addMenu(QStringLiteral("Open &Recent"));
    m_recentMenu->setObjectName(QStringLiteral("mnuRecent"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &WorksheetFileMenu::rebuildRecentMenu);
    add("actSave", QStringLiteral("&Save"),
        standardOr(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)),
        &WorksheetFileMenu::save);
    add("actSaveAs", QStringLiteral("Save &As..."),
        standardOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        &WorksheetFileMenu::saveAsWithDialog);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(exitAction);
    // Filled here as well as on aboutToShow, so the submenu has its items before it is first
    // opened.
    rebuildRecentMenu();

    // A file dragged anywhere over the worksheet, its boxes and grid
    // included, is opened when dropped.
    m_form.setAcceptDrops(true);
    // Installed on the application because a drag event goes to the widget under the pointer, not
    // to the form; eventFilter then picks out the widgets of this window.
    qApp->installEventFilter(this);
}

WorksheetFileMenu::~WorksheetFileMenu() {
    // Taken off while the members still exist, rather than left to QObject's own destructor, which
    // runs after they are gone.
    qApp->removeEventFilter(this);
}

// Each call makes a new object on the same INI file. QSettings objects in one process that share a
// file see each other's changes at once, so callers need not pass one around.
std::unique_ptr<QSettings> WorksheetFileMenu::settings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Vornex"),
                                       QCoreApplication::applicationName());
}

QString WorksheetFileMenu::fileFromArguments(const QStringList& arguments) {
    bool options = true;
    // Starts at 1 to skip the program's name. With "-x a.txt" the result is "a.txt"; with "-- -x"
    // it is "-x", since "--" turns options off; a lone "-" is one character long and so counts as
    // a file name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) continue;
        return argument;
    }
    return {};
}

// ---- The open file and its changes --------------------------------------------

WorksheetFileMenu::FileKind WorksheetFileMenu::shownKind() const {
    return m_pages.equationPageShown() ? FileKind::Equation : FileKind::SummaryStatistics;
}

WorksheetFileMenu::FileKind WorksheetFileMenu::kindOf(const QString& path) {
    // Both kinds use the txt extension, so the kind comes from reading the file. A path not
    // recognised as an equation file is treated as summary statistics, and any trouble with it
    // then shows up when that session opens it.
    return IsEquationFile(FormHelpers::toFilePath(path)) ? FileKind::Equation
                                                         : FileKind::SummaryStatistics;
}

std::string WorksheetFileMenu::fingerprint(FileKind kind) const {
    if (kind == FileKind::Equation) return PageFingerprint(m_pages.equation()->liveEntries());
    return PageFingerprint(m_summary.liveEntries());
}

bool WorksheetFileMenu::changed(FileKind kind) const {
    const PageBaseline& baseline =
        kind == FileKind::Equation ? m_equationBaseline : m_summaryBaseline;
    // The fingerprint is worked out anew on each call, so no edit has to set a flag. Each page has
    // its own baseline, and saving one leaves the other's changes standing.
    return baseline.Changed(fingerprint(kind));
}

void WorksheetFileMenu::markUnchanged(FileKind kind) {
    PageBaseline& baseline = kind == FileKind::Equation ? m_equationBaseline : m_summaryBaseline;
    baseline.Set(fingerprint(kind));
}

// Call this once both pages hold their starting entries: whatever they show now becomes the state
// that counts as unchanged.
void WorksheetFileMenu::markStarted() {
    markUnchanged(FileKind::SummaryStatistics);
    markUnchanged(FileKind::Equation);
    updateTitle();
}

PageState WorksheetFileMenu::pageState(FileKind kind) const {
    // The path is empty for a page with no open file; updateTitle relies on that to tell an
    // untitled page.
    std::filesystem::path open = m_session.OpenFile();
    if (kind == FileKind::Equation) open = m_pages.equation()->session().OpenFile();
    return PageState{kind, changed(kind), open};
}

bool WorksheetFileMenu::mayDropChanges(DropCommand command, FileKind kind) {
    return m_questions.MayDrop(command, {pageState(kind)});
}

bool WorksheetFileMenu::mayExit(bool unsavedReports) {
    // Exit closes both pages, so both are passed on, including the one that is hidden; the other
    // commands ask about a single page.
    const std::vector<PageState> pages{pageState(FileKind::SummaryStatistics),
                                       pageState(FileKind::Equation)};
    return m_questions.MayExit(pages, unsavedReports);
}

void WorksheetFileMenu::updateTitle() {
    // Filling the controls from a file changes them many times over.
    if (m_updatingTitle) return;
    m_updatingTitle = true;
    const QString program = QString::fromUtf8(kProgramTitle);
    const PageState shown = pageState(shownKind());
    if (shown.File.empty()) {
        // An untitled worksheet carries the program's title, marked at the
        // front while it has changes (a long title cut short by the
        // window's width still shows the mark there).
        m_form.setWindowTitle(shown.Changed ? QStringLiteral("[*]") + program : program);
    } else {
        // Qt shows "[*]" as an asterisk while the window is modified and hides it otherwise:
        // "a.txt" appears as "a.txt* - " and the program's title when it has changes.
        const QString name = QFileInfo(FormHelpers::fromFilePath(shown.File)).fileName();
        m_form.setWindowTitle(name + QStringLiteral("[*] - ") + program);
    }
    // Set after the title, because Qt expects the "[*]" placeholder to be there when a window is
    // marked modified.
    m_form.setWindowModified(shown.Changed);
    m_updatingTitle = false;
}

// ---- The commands ---------------------------------------------------------------

void WorksheetFileMenu::newWorksheet() {
    const FileKind kind = shownKind();
    // The question comes before the session is touched; a refusal leaves the page, its open file
    // and its title as they were.
    if (!mayDropChanges(DropCommand::New, kind)) return;
    m_updatingTitle = true;
    if (kind == FileKind::Equation) {
        // New clears the page that shows: here the published equation.
        EquationWorksheet* equation = m_pages.equation();
        equation->session().New();
        equation->resetPage();
        // The baseline is taken from the page already reset, and the flag is dropped before
        // updateTitle, which would otherwise return at once.
        markUnchanged(kind);
        m_updatingTitle = false;
        updateTitle();
        equation->focusFirstEntry();
        return;
    }
    const WorksheetEntries fresh = m_session.New();
    // The second argument is the grid's row count, which openWithoutAsking takes from the loaded
    // file instead.
    m_summary.showEntries(fresh, 4);
    m_summary.clearNotes();
    markUnchanged(kind);
    m_updatingTitle = false;
    updateTitle();
    m_summary.FormShow();
}

void WorksheetFileMenu::openWithDialog() {
    const QString path = m_chooseOpenPath(&m_form, lastFolder());
    // An empty path means that no file was chosen.
    if (path.isEmpty()) return;
    // Asked once the file is chosen: only the page its kind replaces loses
    // its entries (the other page keeps its own).
    if (!mayDropChanges(DropCommand::Open, kindOf(path))) return;
    openWithoutAsking(path);
}

bool WorksheetFileMenu::openFile(const QString& path, DropCommand command) {
    // Stays false when the user keeps the changes, when the file cannot be loaded, or when an
    // error ends the guarded block early.
    bool opened = false;
    FormHelpers::runGuarded(m_messages, [&] {
        if (mayDropChanges(command, kindOf(path))) opened = openWithoutAsking(path);
    });
    return opened;
}

void WorksheetFileMenu::forgetRecent(const QString& absolute) {
    // A file that failed to open (gone, now a folder or a pipe, damaged)
    // leaves the recent list; its message has been shown.
    auto settings = WorksheetFileMenu::settings();
    settings->setValue(kRecentFilesKey, toQStringList(WithoutRecentFile(toStdList(recentFiles()),
                                                                        absolute.toStdString())));
    rebuildRecentMenu();
}

bool WorksheetFileMenu::openWithoutAsking(const QString& path) {
    // Made absolute first, since the path goes into the recent list and has to stay valid when the
    // program is next started from another folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (kindOf(absolute) == FileKind::Equation) return openEquation(absolute);
    // The file is loaded before any control changes, so a failed load leaves the page's entries on
    // show and only drops the path from the recent list.
    const auto load = m_session.Open(FormHelpers::toFilePath(absolute));
    if (!load) {
        forgetRecent(absolute);
        return false;
    }
    m_updatingTitle = true;
    m_summary.showEntries(load->Entries, load->GridRowCount);
    // A file of summary statistics is shown on their page, whichever page
    // was up.
    m_pages.showSummaryPage();
    // Taken after showEntries, so the baseline is what the page itself makes of the file; taken
    // earlier, the page would count as changed as soon as it opened.
    markUnchanged(FileKind::SummaryStatistics);
    m_updatingTitle = false;
    rememberFile(absolute);
    updateTitle();
    m_summary.FormShow();
    return true;
}

bool WorksheetFileMenu::openEquation(const QString& absolute) {
    EquationWorksheet* equation = m_pages.equation();
    const auto load = equation->session().Open(FormHelpers::toFilePath(absolute));
    if (!load) {
        forgetRecent(absolute);
        return false;
    }
    m_updatingTitle = true;
    // The reset has to come before showEntries: it is the call New uses to clear this page, and
    // the file's entries are then put on the cleared page.
    equation->resetPage();
    equation->showEntries(load->Entries);
    // An equation file is shown on the published-equation page.
    m_pages.showEquationPage();
    markUnchanged(FileKind::Equation);
    m_updatingTitle = false;
    rememberFile(absolute);
    updateTitle();
    equation->focusFirstEntry();
    return true;
}

void WorksheetFileMenu::save() {
    saveShownPage(false);
}

void WorksheetFileMenu::saveAsWithDialog() {
    saveShownPage(true);
}

void WorksheetFileMenu::saveShownPage(bool askName) {
    // The result is not needed for a menu command, since savePage deals with a failure itself; the
    // questions asked before changes are dropped do use it.
    savePage(shownKind(), askName);
}

bool WorksheetFileMenu::savePage(FileKind kind, bool askName) {
    if (kind == FileKind::Equation) return saveEquationAs(askName);
    const WorksheetEntries entries = m_summary.currentEntries();
    const QString open = FormHelpers::fromFilePath(m_session.OpenFile());
    // The name the dialog starts from: the open file, or the default name in the last folder for
    // an untitled page.
    const QString proposed =
        open.isEmpty() ? QDir(lastFolder()).filePath(QString::fromUtf8(kProposedName)) : open;
    QString chosen;
    // The session is handed a function for the path instead of the path itself. The function
    // leaves its answer in chosen, which is read again below once SaveAs has succeeded.
    const bool saved = m_session.SaveAs(entries, m_summary.fieldLabels(), [&] {
        // Save writes the open file; without one it asks for a name.
        chosen = !askName && !open.isEmpty() ? open : m_chooseSavePath(&m_form, proposed);
        // An empty answer is passed on as it is, so that SaveAs gets an empty path and not one
        // made absolute.
        if (!chosen.isEmpty()) chosen = QFileInfo(chosen).absoluteFilePath();
        return FormHelpers::toFilePath(chosen);
    });
    if (!saved) {
        // An entry that failed its check is pointed at, as Continue does.
        if (m_session.SaveFault().Field != EntryField::None)
            m_summary.pointAt(m_session.SaveFault(), true);
        return false;
    }
    rememberFile(chosen);
    // What was just written becomes the new baseline, which clears the mark when the title is
    // updated next.
    markUnchanged(FileKind::SummaryStatistics);
    updateTitle();
    return true;
}

bool WorksheetFileMenu::saveEquationAs(bool askName) {
    EquationWorksheet* equation = m_pages.equation();
    EquationSession& session = equation->session();
    const EquationEntries entries = equation->currentEntries();
    const QString open = FormHelpers::fromFilePath(session.OpenFile());
    const QString proposed =
        open.isEmpty() ? QDir(lastFolder()).filePath(QString::fromUtf8(kProposedEquationName))
                       : open;
    QString chosen;
    // The same steps as in savePage, on the equation page's own session, fields and baseline; a
    // change to one of the two usually belongs in the other.
    const bool saved = session.SaveAs(entries, equation->fieldLabels(), [&] {
        chosen = !askName && !open.isEmpty() ? open : m_chooseSavePath(&m_form, proposed);
        if (!chosen.isEmpty()) chosen = QFileInfo(chosen).absoluteFilePath();
        return FormHelpers::toFilePath(chosen);
    });
    if (!saved) {
        if (session.SaveFault().Field != EquationField::None)
            equation->pointAt(session.SaveFault(), true);
        return false;
    }
    rememberFile(chosen);
    markUnchanged(FileKind::Equation);
    updateTitle();
    return true;
}

// ---- Recent files and the last folder --------------------------------------------

QStringList WorksheetFileMenu::recentFiles() const {
    return toQStringList(
        RecentFilesShown(toStdList(settings()->value(kRecentFilesKey).toStringList())));
}

QString WorksheetFileMenu::lastFolder() const {
    const QString folder = settings()->value(kLastFolderKey).toString();
    // The stored folder may have been deleted or its drive removed since, so it is checked on each
    // use; the documents folder and then the home folder stand in for it.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// Callers pass an absolute path: it is stored as given, and its folder becomes the one the dialogs
// start in.
void WorksheetFileMenu::rememberFile(const QString& path) {
    auto settings = WorksheetFileMenu::settings();
    settings->setValue(kRecentFilesKey,
                       toQStringList(WithRecentFile(toStdList(recentFiles()), path.toStdString())));
    settings->setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    // Writes the settings to disk now, so the list does not depend on how the program ends.
    settings->sync();
    rebuildRecentMenu();
}

void WorksheetFileMenu::rebuildRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        // The number is also the item's access key: the first file gets "&1", so pressing 1 in the
        // open submenu opens it.
        QAction* action = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        connect(action, &QAction::triggered, this,
                [this, path] { openFile(path, DropCommand::OpenRecent); });
    }
    // A disabled line stands in for the list, so that the submenu is not empty.
    if (files.isEmpty())
        m_recentMenu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
}

// ---- Dropped files -----------------------------------------------------------------

bool WorksheetFileMenu::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter sees every event of the application, so the cheap test on the type comes first
    // and lets nearly all of them through.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets, and widgets in other windows such as dialogs, keep their own
    // handling of drags.
    if (widget == nullptr || widget->window() != &m_form)
        return QObject::eventFilter(watched, event);
    // QDragEnterEvent and QDragMoveEvent are drop events as well.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString file = draggedFile(drop->mimeData());
    // A drag without a local file, such as selected text, goes on to the widget under it, which
    // can still accept it.
    if (file.isEmpty()) return QObject::eventFilter(watched, event);
    // Copy is set whatever the source proposed: after a move, the source might remove the file
    // that was just dropped.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Opened once the drop has ended, so that its questions and
        // messages do not run inside the drag.
        QTimer::singleShot(0, this, [this, file] { openFile(file, DropCommand::Drop); });
    }
    // The event ends here; passed on, a text box could insert the file's address as text. Drag
    // enter and move are taken too, since Qt delivers a drop only where the drag was accepted.
    return true;
}

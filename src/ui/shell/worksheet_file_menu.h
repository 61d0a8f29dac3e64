#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_helpers.h"
#include "worksheet_changes.h"

class QAction;
class QMenu;
class QMenuBar;
class QSettings;
class QWidget;
class SummaryWorksheet;
class UserMessages;
class WorksheetPages;
class WorksheetSession;

// The worksheet's File menu: New, Open..., Open Recent, Save, Save As... and
// Exit, for both kinds of control data: files of summary statistics in the
// saved data file's format (control samples from several studies) and
// equation files (published regression equations), both of which the
// command line reads as well. A file is told by its first line: an
// equation file opens on the published-equation page, a file of summary
// statistics on the summary-statistics page. New clears, and Save As
// writes, the page that shows, in its own format. The saved data files
// are not touched here: they are still read at start and written at each
// run.
//
// The worksheet's title names the file open on the page that shows and
// carries a mark while that page would be saved differently from what it
// held when it was last opened, saved or started with, whether a file is
// open or not (worksheet_changes.h holds the rules); New, Open, Open
// Recent, a dropped file and Exit ask Save, Don't Save or Cancel before
// such changes are dropped (Save goes through Save As when the page has no
// file). A file dropped on the worksheet is opened. Open
// Recent lists the last eight files of either kind opened or saved, and
// the file dialogs start in the folder used last; both are kept with
// QSettings.
class WorksheetFileMenu : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kFileFilter = "Vornex summary statistics (*.txt)";
    static constexpr const char* kEquationFileFilter = "Vornex published equation (*.txt)";

    // The two kinds of file, one for each page.
    using FileKind = WorksheetPageKind;
    // The kind of the page that shows.
    FileKind shownKind() const;

    // Adds the File menu to bar; exitAction is its last item. form: the
    // worksheet window, whose title the menu keeps and on which files are
    // dropped; pages: the two pages it opens files on and saves.
    WorksheetFileMenu(QWidget& form, SummaryWorksheet& summary, WorksheetPages& pages,
                      UserMessages& messages, QMenuBar* bar, QAction* exitAction);
    ~WorksheetFileMenu() override;

    // The file to open, starting in a folder, and the name to save under,
    // proposing one; the defaults run the page's file dialog.
    void setOpenPathChooser(FormHelpers::PathChooser chooser) {
        m_chooseOpenPath = std::move(chooser);
    }
    void setSavePathChooser(FormHelpers::PathChooser chooser) {
        m_chooseSavePath = std::move(chooser);
    }

    // The commands.
    void newWorksheet();
    void openWithDialog();
    // Save writes the page that shows to its open file, or asks for a
    // name as Save As does when the page has none.
    void save();
    void saveAsWithDialog();
    // Opens path (the command line's file, a dropped or a recent file:
    // command), after asking when changes to the page it replaces would be
    // dropped; errors are shown, not raised. True when the file was opened.
    bool openFile(const QString& path, DropCommand command = DropCommand::Open);

    // What both pages show once the program has started (the saved data
    // files read, or fresh pages) is what their changes are counted from.
    void markStarted();
    // The title and its mark, after any change to the worksheet.
    void updateTitle();
    // True when the page of kind differs from what it was last opened,
    // saved or started with.
    bool changed(FileKind kind) const;
    // Exit's questions: the changed pages (Save, Don't Save, Cancel), then
    // the viewer's unsaved reports. True when the program may end.
    bool mayExit(bool unsavedReports);

    QStringList recentFiles() const;
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* recentMenu() const { return m_recentMenu; }

    // The file named on the command line: the first argument after the
    // program's name that is not an option ("-x", "--xyz"; after "--" every
    // argument counts); empty when there is none.
    static QString fileFromArguments(const QStringList& arguments);

    // The settings the menu keeps (an INI file in the user's configuration
    // folder; tests move it with QSettings::setPath).
    static std::unique_ptr<QSettings> settings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks, when the page of kind has unsaved changes, whether to drop
    // them before command; true when they may be dropped.
    bool mayDropChanges(DropCommand command, FileKind kind);
    // The page of kind as it stands, for the questions.
    PageState pageState(FileKind kind) const;
    std::string fingerprint(FileKind kind) const;
    // The page of kind now shows what its changes are counted from.
    void markUnchanged(FileKind kind);
    // The kind of the file at path, told by its first line.
    static FileKind kindOf(const QString& path);
    bool openWithoutAsking(const QString& path);
    bool openEquation(const QString& absolute);
    void saveShownPage(bool askName);
    // Saves the page of kind; true when it was saved.
    bool savePage(FileKind kind, bool askName);
    bool saveEquationAs(bool askName);
    void forgetRecent(const QString& absolute);
    void rememberFile(const QString& path);
    void rebuildRecentMenu();
    QString lastFolder() const;

    QWidget& m_form;
    SummaryWorksheet& m_summary;
    WorksheetPages& m_pages;
    WorksheetSession& m_session;
    UserMessages& m_messages;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    FormHelpers::PathChooser m_chooseOpenPath;
    FormHelpers::PathChooser m_chooseSavePath;
    bool m_updatingTitle = false;
    PageBaseline m_summaryBaseline;
    PageBaseline m_equationBaseline;
    ChangeQuestions m_questions;
};

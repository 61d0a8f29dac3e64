// Files of summary statistics on the worksheet: the File menu's New, Open,
// Save As and Open Recent, the title with the open file's name and its
// mark, the questions before unsaved changes are dropped, a damaged file
// that leaves the worksheet as it was, files dropped on the worksheet or
// named on the command line, and the saved data file going on as before.
// File dialogs are replaced by choosers that record where they start.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

#include <functional>
#include <utility>
#include <vector>

#include "correlation_matrix_form.h"
#include "data_file_lock.h"
#include "equation_captions.h"
#include "equation_page.h"
#include "form_helpers.h"
#include "matrix_cell.h"
#include "program_texts.h"
#include "shared_data_folder.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_file_menu.h"
#include "worksheet_pages.h"
#include "worksheet_texts.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// The example (k = 3, N = 120) with its correlations, as the program
// writes it.
const std::vector<std::string> kExampleLines = {
    "3",          "120",    "Memory", "50",        "10",    "31",     "Age",
    "45",         "16",     "62",     "Education", "13.5",  "3",      "16",
    "Vocabulary", "48",     "9.5",    "55",        "1.000", "-0.400", "1.000",
    "0.350",      "-0.200", "1.000",  "0.500",     "0.100", "0.450",  "1.000"};

// One predictor, N = 20, r = 0.5.
const std::vector<std::string> kOnePredictorLines = {
    "1",  "20", "Criterion", "100",   "15",    "85",   "Predictor 1",
    "50", "10", "60",        "1.000", "0.500", "1.000"};

const QString kTitle = QString::fromUtf8(kProgramTitle);

class WorksheetFilesTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        control = m_folder.filePath(QStringLiteral("control.txt"));
        WriteFileBytes(control, CrLfLines(kExampleLines));
    }

    // Starts the worksheet with choosers that hand out the queued paths.
    void StartWithChoosers() {
        Start();
        Files().setOpenPathChooser([this](QWidget*, const QString& start) {
            openStarts << start;
            return openPaths.isEmpty() ? QString() : openPaths.takeFirst();
        });
        Files().setSavePathChooser([this](QWidget*, const QString& proposed) {
            saveProposals << proposed;
            return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
        });
    }
    WorksheetFileMenu& Files() { return worksheet->fileMenu(); }
    QAction* Action(const char* name) { return worksheet->findChild<QAction*>(name); }
    void Trigger(const char* name) {
        QAction* action = Action(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        Settle();
    }
    void OpenByMenu(const QString& path) {
        openPaths << path;
        Trigger("actOpen");
    }
    // The grid's rows 0..rows-1, columns 1 to 4.
    std::vector<std::vector<QString>> GridRows(int rows) const {
        std::vector<std::vector<QString>> result;
        for (int r = 0; r < rows; ++r) {
            std::vector<QString> row;
            for (int c = 1; c <= 4; ++c) row.push_back(Grid()->cell(c, r));
            result.push_back(row);
        }
        return result;
    }
    // Types text over a grid cell's text, as the user would.
    void TypeInCell(int column, int row, const QString& text) {
        Grid()->focusGridCell(column, row);
        Settle();
        QLineEdit* editor = Grid()->activeEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        Settle();
    }
    QString TitleFor(const QString& name) const { return name + QStringLiteral("[*] - ") + kTitle; }
    // Drops a file on a widget as a file manager would.
    static void DropFile(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        data.setText(path);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted()) << target->objectName().toStdString();
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted()) << target->objectName().toStdString();
        Settle();
    }

    QString control;
    QStringList openPaths, savePaths, openStarts, saveProposals;
};

TEST_F(WorksheetFilesTest, OpenFillsTheWorksheetAndNamesTheFileInTheTitle) {
    StartWithChoosers();
    EXPECT_EQ(worksheet->windowTitle(), kTitle);
    OpenByMenu(control);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("control.txt")));
    EXPECT_FALSE(worksheet->isWindowModified());
    EXPECT_EQ(Box(1)->text(), "3");
    EXPECT_EQ(Box(2)->text(), "120");
    EXPECT_EQ(worksheet->gridRowCount(), 4);
    EXPECT_EQ(GridRows(4), (std::vector<std::vector<QString>>{{"Memory", "50", "10", "31"},
                                                              {"Age", "45", "16", "62"},
                                                              {"Education", "13.5", "3", "16"},
                                                              {"Vocabulary", "48", "9.5", "55"}}));

    // Typing marks the title at once; typing the old text back clears it.
    TypeInCell(2, 1, QStringLiteral("46"));
    EXPECT_TRUE(worksheet->isWindowModified());
    TypeInCell(2, 1, QStringLiteral("45"));
    EXPECT_FALSE(worksheet->isWindowModified());
    Box(2)->setText(QStringLiteral("121"));
    EXPECT_TRUE(worksheet->isWindowModified());
    Box(2)->setText(QStringLiteral("120"));
    EXPECT_FALSE(worksheet->isWindowModified());

    // The matrix form opens on the file's correlations.
    QString shown;
    OnMatrixForm([&](SqMatFrm& form) {
        shown = form.cell(3, 4)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shown, "0.450");
}

TEST_F(WorksheetFilesTest, OpenThenSaveAsRoundTripsByteForByte) {
    StartWithChoosers();
    OpenByMenu(control);
    const QString copy = m_folder.filePath(QStringLiteral("copy.txt"));
    savePaths << copy;
    Trigger("actSaveAs");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(saveProposals, QStringList({control}));
    EXPECT_EQ(ReadFileBytes(copy), CrLfLines(kExampleLines));
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("copy.txt")));

    // The saved copy opens and saves to the same bytes again; the dialogs
    // start in the folder used last.
    Trigger("actNew");
    const QString again = m_folder.filePath(QStringLiteral("again.txt"));
    OpenByMenu(copy);
    savePaths << again;
    Trigger("actSaveAs");
    EXPECT_EQ(ReadFileBytes(again), CrLfLines(kExampleLines));
    EXPECT_EQ(openStarts.value(1), QFileInfo(m_folder.path()).absoluteFilePath());
    EXPECT_EQ(Files().recentFiles(),
              QStringList({QFileInfo(again).absoluteFilePath(), QFileInfo(copy).absoluteFilePath(),
                           QFileInfo(control).absoluteFilePath()}));
    // Opening and saving files leaves the saved data file alone.
    EXPECT_FALSE(QFileInfo::exists(DataPath()));
}

// Save (Ctrl+S) writes the open file without a question and clears the
// title's mark; without an open file it asks for a name, as Save As does.
TEST_F(WorksheetFilesTest, SaveWritesTheOpenFileOrAsksForANameWithoutOne) {
    StartWithChoosers();
    const QString untitled = m_folder.filePath(QStringLiteral("untitled.txt"));
    FillExample();
    savePaths << untitled;
    // No matrix was entered yet: the save asks about that first.
    messages.answers = {true};
    QTest::keyClick(Box(2), Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(saveProposals.size(), 1);
    EXPECT_TRUE(ReadFileBytes(untitled).startsWith("3\r\n120\r\nMemory\r\n50\r\n"));
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("untitled.txt")));
    messages.Clear();

    OpenByMenu(control);
    Box(2)->setText(QStringLiteral("121"));
    Settle();
    EXPECT_TRUE(worksheet->isWindowModified());
    Trigger("actSave");
    EXPECT_EQ(saveProposals.size(), 1);  // no dialog
    EXPECT_FALSE(worksheet->isWindowModified());
    std::vector<std::string> changed = kExampleLines;
    changed[1] = "121";
    EXPECT_EQ(ReadFileBytes(control), CrLfLines(changed));
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(WorksheetFilesTest, ADamagedFileLeavesTheWorksheetExactlyAsItWas) {
    WriteFileBytes(DataPath(), CrLfLines(kOnePredictorLines));
    StartWithChoosers();
    Box(2)->setText(QStringLiteral("25"));
    const auto before = GridRows(2);
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 size;  // the file made this large (sparse); 0: as written
        bool asked;   // whether the changed summary page is asked about first
        const char* expected;
    };
    std::vector<std::string> badTriangle = kExampleLines;
    badTriangle[20] = "0.3x";
    const std::vector<std::string> cut(kExampleLines.begin(), kExampleLines.end() - 3);
    std::vector<std::string> longName = kExampleLines;
    longName[2] = std::string(400, 'N');
    QByteArray longEquationName =
        ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt"));
    longEquationName.replace("Fluency", QByteArray(400, 'F'));
    const Case cases[] = {
        {"a correlation that is no number", CrLfLines(badTriangle), 0, true,
         "line 21 holds \"0.3x\""},
        {"the last lines missing", CrLfLines(cut), 0, true,
         "it ends after line 25, but line 26 should hold"},
        // Refused by its size before it is read: a name line of 300 MB
        // once crashed the grid's painting.
        {"a file of 300 MiB", CrLfLines(kExampleLines), 300LL << 20, true,
         "it is 300 MiB (314572800 bytes), more than the 1 MiB such a file can be"},
        {"a name longer than any entry", CrLfLines(longName), 0, true,
         "line 3 holds \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...\", which is longer than the "
         "320 characters an entry can have"},
        {"an equation's name longer than any entry", longEquationName, 0, false,
         "line 7 holds \"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...\", which is longer than the "
         "320 characters an entry can have"},
    };
    const QString damaged = m_folder.filePath(QStringLiteral("damaged.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(damaged, c.bytes);
        if (c.size != 0) {
            ASSERT_TRUE(QFile::resize(damaged, c.size));
        }
        OpenByMenu(damaged);
        // The typed N is a change to the untitled worksheet: asked about
        // first (answered Yes, Don't Save), then the file is refused. An
        // equation file would replace the other page's entries: nothing
        // to ask.
        ASSERT_EQ(messages.entries.size(), c.asked ? 2u : 1u);
        EXPECT_EQ(messages.entries[0].kind, c.asked ? Kind::Confirmation : Kind::Error);
        EXPECT_EQ(messages.entries.back().kind, Kind::Error);
        const QString text = QString::fromStdString(messages.entries.back().text);
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.expected))) << text.toStdString();
        EXPECT_EQ(Box(1)->text(), "1");
        EXPECT_EQ(Box(2)->text(), "25");
        EXPECT_EQ(worksheet->gridRowCount(), 2);
        EXPECT_EQ(GridRows(2), before);
        EXPECT_EQ(Grid()->cell(1, 2), "");  // nothing put into hidden rows
        // Still untitled, and still changed.
        EXPECT_EQ(worksheet->windowTitle(), QStringLiteral("[*]") + kTitle);
        EXPECT_TRUE(worksheet->isWindowModified());
        EXPECT_TRUE(Files().recentFiles().isEmpty());
        messages.Clear();
    }
    // The matrix form still opens on the saved data file's correlation.
    QString shown;
    OnMatrixForm([&](SqMatFrm& form) {
        shown = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shown, "0.500");
}

TEST_F(WorksheetFilesTest, NewOpenAndExitAskBeforeDroppingChangesToTheFile) {
    StartWithChoosers();
    // An untitled worksheet is asked about as well, once typed into
    // (answered Yes: Don't Save).
    Box(2)->setText(QStringLiteral("99"));
    EXPECT_TRUE(worksheet->isWindowModified());
    EXPECT_EQ(worksheet->windowTitle(), QStringLiteral("[*]") + kTitle);
    OpenByMenu(control);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The changes to the summary statistics have not been "
                                       "saved to a file; they will be lost.\rOpen another file?"});
    messages.Clear();

    Box(2)->setText(QStringLiteral("121"));
    const std::string note =
        "The changes to \"control.txt\" have not been saved; they will be lost.\r";
    messages.answers = {false, false, false};
    Trigger("actNew");
    OpenByMenu(m_folder.filePath(QStringLiteral("other.txt")));
    Trigger("actExit");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Confirmation, note + "Start a new, empty worksheet?"},
                                  {Kind::Confirmation, note + "Open another file?"},
                                  {Kind::Confirmation, note + "Exit from program?"}}));
    EXPECT_EQ(terminated, 0);
    // The file is chosen first (its kind tells which page it replaces),
    // then the question; No keeps the entries.
    EXPECT_EQ(openStarts.size(), 2);
    EXPECT_EQ(Box(2)->text(), "121");
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("control.txt")));

    // The viewer's Exit asks the same.
    messages.Clear();
    messages.answers = {false};
    viewer->cmdExitClick();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{note + "Exit from program?"});
    EXPECT_EQ(terminated, 0);
    messages.Clear();

    // New, answered Yes: the worksheet as at a first start, no file open.
    messages.answers = {true};
    Trigger("actNew");
    EXPECT_EQ(worksheet->windowTitle(), kTitle);
    EXPECT_FALSE(worksheet->isWindowModified());
    EXPECT_EQ(Box(1)->text(), "");
    EXPECT_EQ(Box(2)->text(), "");
    EXPECT_EQ(worksheet->gridRowCount(), 4);
    EXPECT_EQ(GridRows(5), (std::vector<std::vector<QString>>{{"Criterion", "", "", ""},
                                                              {"Predictor 1", "", "", ""},
                                                              {"Predictor 2", "", "", ""},
                                                              {"Predictor 3", "", "", ""},
                                                              {"Predictor 4", "", "", ""}}));
    EXPECT_FALSE(worksheet->dataLoaded());
    // The control file itself is as it was.
    EXPECT_EQ(ReadFileBytes(control), CrLfLines(kExampleLines));
}

TEST_F(WorksheetFilesTest, SaveAsChecksTheEntriesAndPointsAtTheFaultyOne) {
    StartWithChoosers();
    OpenByMenu(control);
    Grid()->setCell(3, 2, QStringLiteral("0"));
    const QString target = m_folder.filePath(QStringLiteral("target.txt"));
    savePaths << target;
    Trigger("actSaveAs");
    EXPECT_TRUE(saveProposals.isEmpty()) << "the dialog came before the check";
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("Standard deviations must have a positive value."),
              std::string::npos);
    EXPECT_EQ(Grid()->currentRow(), 2);
    EXPECT_EQ(Grid()->currentColumn(), 3);
    EXPECT_TRUE(worksheet->isWindowModified());
}

TEST_F(WorksheetFilesTest, AFileDroppedOnTheWorksheetIsOpened) {
    StartWithChoosers();
    // On a numeric box, which takes dropped text only by its key rules.
    DropFile(Box(2), control);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Box(2)->text(), "120");
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("control.txt")));

    // On a label, which takes no drops itself.
    const QString other = m_folder.filePath(QStringLiteral("one.txt"));
    WriteFileBytes(other, CrLfLines(kOnePredictorLines));
    DropFile(worksheet->findChild<QLabel*>(QStringLiteral("Label1")), other);
    EXPECT_EQ(Box(1)->text(), "1");
    EXPECT_EQ(worksheet->gridRowCount(), 2);
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("one.txt")));
}

TEST_F(WorksheetFilesTest, OpenRecentListsTheLastFilesAndForgetsOnesThatAreGone) {
    StartWithChoosers();
    const QString other = m_folder.filePath(QStringLiteral("one.txt"));
    WriteFileBytes(other, CrLfLines(kOnePredictorLines));
    OpenByMenu(control);
    OpenByMenu(other);
    QMenu* recent = Files().recentMenu();
    emit recent->aboutToShow();
    QStringList texts;
    for (QAction* action : recent->actions()) texts << action->text();
    EXPECT_EQ(
        texts,
        QStringList({"&1 " + QDir::toNativeSeparators(QFileInfo(other).absoluteFilePath()),
                     "&2 " + QDir::toNativeSeparators(QFileInfo(control).absoluteFilePath())}));

    recent->actions().at(1)->trigger();
    Settle();
    EXPECT_EQ(Box(1)->text(), "3");
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("control.txt")));

    // A file that has gone is reported and leaves the list.
    ASSERT_TRUE(QFile::remove(other));
    emit recent->aboutToShow();
    recent->actions().at(1)->trigger();
    Settle();
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_EQ(Files().recentFiles(), QStringList({QFileInfo(control).absoluteFilePath()}));
    EXPECT_EQ(Box(1)->text(), "3");
}

// Whatever the settings file holds (20,000 entries, repeats, a file now a
// folder), the menu shows at most eight files, each once; an entry that
// fails to open is reported by its own name and leaves the list.
TEST_F(WorksheetFilesTest, OpenRecentShowsEightFilesOnceAndDropsOnesThatFail) {
    const QString folderEntry = m_folder.filePath(QStringLiteral("now a folder.txt"));
    ASSERT_TRUE(QDir().mkpath(folderEntry));
    // A named pipe is refused before it is opened (opening it would wait
    // for a writer). Run by ctest under its timeout.
    const QString pipeEntry = m_folder.filePath(QStringLiteral("now a pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeEntry).constData(), 0600), 0);
    QStringList stored = {folderEntry, pipeEntry, control, control,
                          QFileInfo(control).absoluteFilePath()};
    for (int i = 0; i < 20000; ++i) stored << QStringLiteral("/nowhere/%1.txt").arg(i);
    WorksheetFileMenu::settings()->setValue(QStringLiteral("recentFiles"), stored);
    StartWithChoosers();
    QMenu* recent = Files().recentMenu();
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 8);
    EXPECT_EQ(recent->actions().at(2)->text(), "&3 " + QDir::toNativeSeparators(control));
    EXPECT_EQ(recent->actions().at(3)->text(),
              "&4 " + QDir::toNativeSeparators(QStringLiteral("/nowhere/0.txt")));

    const std::pair<QString, std::string> failing[] = {
        {folderEntry, "Is a directory"},
        {pipeEntry, "it is a named pipe (FIFO), not a regular file"}};
    for (const auto& [entry, reason] : failing) {
        messages.Clear();
        ASSERT_EQ(recent->actions().at(0)->text(), "&1 " + QDir::toNativeSeparators(entry));
        recent->actions().at(0)->trigger();
        Settle();
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].text,
                  "The file \"" + entry.toStdString() + "\" could not be opened (" + reason + ").");
        EXPECT_FALSE(Files().recentFiles().contains(entry));
        emit recent->aboutToShow();
    }
    EXPECT_EQ(recent->actions().at(0)->text(), "&1 " + QDir::toNativeSeparators(control));
    EXPECT_LE(Files().recentFiles().size(), 8);
}

TEST_F(WorksheetFilesTest, TheCommandLineNamesTheFileToOpen) {
    const struct {
        QStringList arguments;
        QString file;
    } cases[] = {
        {{"vornex"}, ""},
        {{"vornex", "control.txt"}, "control.txt"},
        {{"vornex", "--verbose", "/data/a.txt", "b.txt"}, "/data/a.txt"},
        {{"vornex", "--", "-odd name.txt"}, "-odd name.txt"},
        {{"vornex", "-"}, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorksheetFileMenu::fileFromArguments(c.arguments), c.file)
            << c.arguments.join(' ').toStdString();

    // Opened after the saved data file was read at start.
    WriteFileBytes(DataPath(), CrLfLines(kOnePredictorLines));
    Start();
    EXPECT_TRUE(Files().openFile(control));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Box(1)->text(), "3");
    EXPECT_EQ(ReadFileBytes(DataPath()), CrLfLines(kOnePredictorLines));
}

TEST_F(WorksheetFilesTest, ARunWritesTheSavedDataFileAndMarksTheOpenFile) {
    StartWithChoosers();
    OpenByMenu(control);
    // A correlation changed on the matrix form.
    OnMatrixForm([&](SqMatFrm& form) {
        TypeCells(form, {{3, 4, "0.46"}});
        form.continueMatrix();
    });
    Compute();
    std::vector<std::string> changed = kExampleLines;
    changed[26] = "0.460";
    EXPECT_EQ(ReadFileBytes(DataPath()), CrLfLines(changed));
    EXPECT_EQ(ReadFileBytes(control), CrLfLines(kExampleLines));
    EXPECT_TRUE(worksheet->isWindowModified());
}

// ---- Equation files ----------------------------------------------------------

class EquationFilesTest : public WorksheetFilesTest {
protected:
    void SetUp() override {
        WorksheetFilesTest::SetUp();
        equationFile = m_folder.filePath(QStringLiteral("fluency.txt"));
        WriteFileBytes(equationFile,
                       ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt")));
    }
    QLineEdit* Intercept() const { return Find<QLineEdit>("txtIntercept"); }
    bool EquationShown() const { return worksheet->pages()->equationPageShown(); }
    void ShowSummary() {
        worksheet->pages()->showSummaryPage();
        Settle();
    }
    void ShowEquation() {
        worksheet->pages()->showEquationPage();
        Settle();
    }

    QString equationFile;
};

// Open, Open Recent, a dropped file and the command line all recognise an
// equation file by its first line and show it on the equation page, with
// its name in the title; the summary page keeps its entries.
TEST_F(EquationFilesTest, AnEquationFileByEveryRouteLandsOnTheEquationPage) {
    StartWithChoosers();
    OpenByMenu(control);
    const QString summaryTitle = TitleFor(QStringLiteral("control.txt"));
    const QString equationTitle = TitleFor(QStringLiteral("fluency.txt"));
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"Open", [&] { OpenByMenu(equationFile); }},
        {"Open Recent",
         [&] {
             QMenu* recent = Files().recentMenu();
             emit recent->aboutToShow();
             // Opening rebuilds the menu and deletes its actions, so the
             // entry is found first and triggered after the search.
             QAction* entry = nullptr;
             for (QAction* action : recent->actions())
                 if (action->text().endsWith(QDir::toNativeSeparators(equationFile)))
                     entry = action;
             ASSERT_NE(entry, nullptr);
             entry->trigger();
             Settle();
         }},
        {"drop", [&] { DropFile(Box(2), equationFile); }},
        {"command line", [&] { EXPECT_TRUE(Files().openFile(equationFile)); }},
    };
    for (const auto& [route, open] : routes) {
        SCOPED_TRACE(route);
        // A fresh equation page (New clears the page that shows), then the
        // summary page up.
        ShowEquation();
        Trigger("actNew");
        EXPECT_TRUE(Intercept()->text().isEmpty());
        ShowSummary();
        EXPECT_EQ(worksheet->windowTitle(), summaryTitle);
        open();
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_TRUE(EquationShown());
        EXPECT_EQ(Intercept()->text(), "28.4");
        EXPECT_EQ(Find<QLineEdit>("txtEquationK")->text(), "2");
        EXPECT_EQ(worksheet->windowTitle(), equationTitle);
        EXPECT_FALSE(worksheet->isWindowModified());
        // The summary page is as it was.
        EXPECT_EQ(Box(1)->text(), "3");
        EXPECT_EQ(Grid()->cell(1, 0), "Memory");
    }
    EXPECT_EQ(Files().recentFiles().value(0), QFileInfo(equationFile).absoluteFilePath());
}

// Save As writes the page that shows in its own format; each file reads
// back byte for byte, and the title follows the page.
TEST_F(EquationFilesTest, SaveAsOnEachPageWritesThatPagesFormat) {
    StartWithChoosers();
    OpenByMenu(control);
    OpenByMenu(equationFile);
    ASSERT_TRUE(EquationShown());
    const QString equationCopy = m_folder.filePath(QStringLiteral("equation copy.txt"));
    savePaths << equationCopy;
    Trigger("actSaveAs");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(saveProposals.value(0), equationFile);
    EXPECT_EQ(ReadFileBytes(equationCopy), ReadFileBytes(equationFile));
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("equation copy.txt")));

    // An entry changed marks the title; Save As checks it first.
    Intercept()->setText(QStringLiteral("x"));
    Settle();
    EXPECT_TRUE(worksheet->isWindowModified());
    savePaths << m_folder.filePath(QStringLiteral("never.txt"));
    Trigger("actSaveAs");
    EXPECT_FALSE(QFileInfo::exists(m_folder.filePath(QStringLiteral("never.txt"))));
    EXPECT_EQ(FocusWidget(), Intercept());
    ASSERT_EQ(messages.Count(Kind::Warning), 1u);
    messages.Clear();
    savePaths.clear();
    Intercept()->setText(QStringLiteral("28.4"));

    ShowSummary();
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("control.txt")));
    const QString summaryCopy = m_folder.filePath(QStringLiteral("summary copy.txt"));
    savePaths << summaryCopy;
    Trigger("actSaveAs");
    EXPECT_EQ(ReadFileBytes(summaryCopy), CrLfLines(kExampleLines));
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("summary copy.txt")));
    ShowEquation();
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("equation copy.txt")));
}

// On both pages: Save As onto a named pipe, Save of the open file after
// another program put a pipe in its place, and a run whose data file is
// one are refused at once with a message naming the file; they used to
// wait in open() for a reader, the windows no longer drawn, and then took
// the pipe for saved. Nothing is taken as saved. Run by ctest under its
// timeout.
TEST_F(EquationFilesTest, ANamedPipeAsSaveTargetOrDataFileIsRefusedAtOnceOnBothPages) {
    const QString equationData =
        QFileInfo(DataPath()).dir().filePath(QString::fromUtf8(kEquationDataFileName));
    for (const QString& data : {DataPath(), equationData})
        ASSERT_EQ(::mkfifo(QFile::encodeName(data).constData(), 0600), 0);
    StartWithChoosers();
    messages.Clear();  // the start's own messages about the pipes
    OpenByMenu(control);
    OpenByMenu(equationFile);
    ASSERT_TRUE(messages.entries.empty()) << messages.Texts().front();
    const QString pipe = m_folder.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::string reason = "it is a named pipe (FIFO), not a regular file";
    const auto expectRefused = [&](const QString& path) {
        ASSERT_EQ(messages.entries.size(), 1u);
        EXPECT_EQ(messages.entries[0].kind, Kind::Error);
        EXPECT_NE(messages.entries[0].text.find(path.toStdString()), std::string::npos)
            << messages.entries[0].text;
        EXPECT_NE(messages.entries[0].text.find(reason), std::string::npos)
            << messages.entries[0].text;
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        messages.Clear();
    };
    const struct {
        const char* page;
        bool equation;
        QString open;
    } pages[] = {{"summary", false, control}, {"equation", true, equationFile}};
    const QStringList recent = Files().recentFiles();
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        if (page.equation)
            ShowEquation();
        else
            ShowSummary();
        const QString title = TitleFor(QFileInfo(page.open).fileName());
        ASSERT_EQ(worksheet->windowTitle(), title);

        savePaths << pipe;
        Trigger("actSaveAs");
        expectRefused(pipe);
        EXPECT_EQ(worksheet->windowTitle(), title);

        const QByteArray content = ReadFileBytes(page.open);
        ASSERT_TRUE(QFile::remove(page.open));
        ASSERT_EQ(::mkfifo(QFile::encodeName(page.open).constData(), 0600), 0);
        Trigger("actSave");
        expectRefused(page.open);
        EXPECT_EQ(worksheet->windowTitle(), title);
        EXPECT_EQ(Files().recentFiles(), recent);
        ASSERT_TRUE(QFile::remove(page.open));
        WriteFileBytes(page.open, content);

        // A run saves the page's data file first.
        OnMatrixForm([](SqMatFrm& form) { form.continueMatrix(); });
        QTest::mouseClick(Find<QPushButton>(page.equation ? "cmdEquationCompute" : "cmdCompute"),
                          Qt::LeftButton);
        Settle();
        expectRefused(page.equation ? equationData : DataPath());
        EXPECT_TRUE(worksheet->isVisible());
        EXPECT_FALSE(viewer->isVisible());
    }
    EXPECT_TRUE(savePaths.isEmpty());
}

// A second desktop program on a data folder whose lock another holds:
// told so once its worksheet is up, it reads both pages' data files but
// never writes them, while its runs and Save As go on. The first program,
// which holds the lock, is told nothing and changes nothing.
TEST_F(EquationFilesTest, ASecondProgramOnALockedDataFolderLeavesTheDataFilesAlone) {
    const QString equationData =
        QFileInfo(DataPath()).dir().filePath(QString::fromUtf8(kEquationDataFileName));
    const QByteArray summaryBytes = CrLfLines(kOnePredictorLines);
    const QByteArray equationBytes = ReadFileBytes(equationFile);
    WriteFileBytes(DataPath(), summaryBytes);
    WriteFileBytes(equationData, equationBytes);
    const DataFileLock first(FormHelpers::toFilePath(DataPath()));
    ASSERT_TRUE(first.Held());
    StartWithChoosers();
    EXPECT_FALSE(leaveDataFilesToTheLockHolder(*worksheet, first, messages));
    const DataFileLock second(FormHelpers::toFilePath(DataPath()));
    ASSERT_TRUE(second.HeldElsewhere());
    EXPECT_TRUE(leaveDataFilesToTheLockHolder(*worksheet, second, messages));
    EXPECT_TRUE(messages.entries.empty());  // not before the worksheet is up
    Settle();
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Information, second.SharedMessage()}}));
    messages.Clear();
    // Both data files were read.
    EXPECT_EQ(Box(2)->text(), "20");
    ShowEquation();
    EXPECT_EQ(Intercept()->text(), "28.4");

    // Runs on both pages, with entries changed, reach the viewer and leave
    // the data files as they were.
    Intercept()->setText(QStringLiteral("30"));
    OnMatrixForm([](SqMatFrm& form) { form.continueMatrix(); });
    QTest::mouseClick(Find<QPushButton>("cmdEquationCompute"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(viewer->isVisible());
    viewer->cmdReturnClick();
    Settle();
    ShowSummary();
    Box(2)->setText(QStringLiteral("30"));
    OnMatrixForm([](SqMatFrm& form) { form.continueMatrix(); });
    Compute();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(messages.entries.empty()) << messages.Texts().front();
    EXPECT_EQ(ReadFileBytes(DataPath()), summaryBytes);
    EXPECT_EQ(ReadFileBytes(equationData), equationBytes);
    viewer->cmdReturnClick();
    Settle();

    // Entries of the user's own go to a file of another name.
    const QString own = m_folder.filePath(QStringLiteral("own.txt"));
    savePaths << own;
    Trigger("actSaveAs");
    EXPECT_TRUE(messages.entries.empty()) << messages.Texts().front();
    EXPECT_TRUE(ReadFileBytes(own).startsWith("1\r\n30\r\n"));
    EXPECT_EQ(ReadFileBytes(DataPath()), summaryBytes);
}

// New clears the page that shows, asking first when its file has unsaved
// changes; Open of a summary file while the equation page shows brings up
// the summary page and leaves the equation as it was.
TEST_F(EquationFilesTest, NewAndOpenWhileTheEquationPageShows) {
    StartWithChoosers();
    OpenByMenu(control);
    OpenByMenu(equationFile);
    ASSERT_TRUE(EquationShown());
    Intercept()->setText(QStringLiteral("30"));
    Settle();
    messages.answers = {false};
    Trigger("actNew");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Confirmation,
                                   "The changes to \"fluency.txt\" have not been saved; they "
                                   "will be lost.\rStart a new, empty worksheet?"}}));
    EXPECT_EQ(Intercept()->text(), "30");
    messages.Clear();
    messages.answers = {true};
    Trigger("actNew");
    EXPECT_TRUE(EquationShown());
    EXPECT_TRUE(Intercept()->text().isEmpty());
    EXPECT_TRUE(Find<QLineEdit>("txtEquationK")->text().isEmpty());
    auto* equationGrid = Find<SummaryGrid>("grdEquation");
    EXPECT_EQ(equationGrid->cell(1, 0), "Criterion");
    EXPECT_EQ(equationGrid->cell(1, 1), "Predictor 1");
    EXPECT_TRUE(equationGrid->cell(2, 1).isEmpty());
    EXPECT_EQ(worksheet->windowTitle(), kTitle);
    // The summary page and its file are untouched.
    EXPECT_EQ(Box(1)->text(), "3");

    Intercept()->setText(QStringLiteral("12.5"));
    messages.Clear();
    const QString other = m_folder.filePath(QStringLiteral("one.txt"));
    WriteFileBytes(other, CrLfLines(kOnePredictorLines));
    OpenByMenu(other);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(EquationShown());
    EXPECT_EQ(Box(1)->text(), "1");
    EXPECT_EQ(worksheet->windowTitle(), TitleFor(QStringLiteral("one.txt")));
    EXPECT_EQ(Intercept()->text(), "12.5");
}

}  // namespace

namespace {

// ---- Save, Don't Save or Cancel before changes are dropped --------------------

enum class DropCommand { New, Open, Recent, Drop };

struct DropCase {
    const char* name;
    DropCommand command;
    bool changed;
    UserMessages::SaveChoice choice;
    // No file of the user's open: the worksheet as start-up read it from
    // the saved data file.
    bool untitled = false;
};

class DropChangesTest : public WorksheetFilesTest,
                        public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropChangesTest, TheCommandAsksSaveDontSaveOrCancelWhenTheOpenFileChanged) {
    const DropCase& c = GetParam();
    if (c.untitled) WriteFileBytes(DataPath(), CrLfLines(kExampleLines));
    StartWithChoosers();
    std::vector<std::string> otherLines = kExampleLines;
    otherLines[1] = "99";
    const QString other = m_folder.filePath(QStringLiteral("other.txt"));
    WriteFileBytes(other, CrLfLines(otherLines));
    if (!c.untitled) OpenByMenu(control);
    const QString savedAs = m_folder.filePath(QStringLiteral("saved as.txt"));
    if (c.untitled) savePaths << savedAs;
    if (c.changed) Box(2)->setText(QStringLiteral("121"));
    Settle();
    messages.Clear();
    messages.saveChoices = {c.choice};

    switch (c.command) {
        case DropCommand::New:
            Trigger("actNew");
            break;
        case DropCommand::Open:
            OpenByMenu(other);
            break;
        case DropCommand::Recent:
            Files().openFile(other);
            Settle();
            break;
        case DropCommand::Drop:
            DropFile(worksheet.get(), other);
            break;
    }

    std::vector<std::string> savedLines = kExampleLines;
    savedLines[1] = "121";
    const QString afterCommand = c.command == DropCommand::New ? QString() : QStringLiteral("99");
    if (!c.changed) {
        // Nothing to lose: no question, the command goes ahead.
        EXPECT_TRUE(messages.entries.empty());
        EXPECT_EQ(Box(2)->text(), afterCommand);
        return;
    }
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, RecordingMessages::Kind::Confirmation);
    switch (c.choice) {
        case UserMessages::SaveChoice::Cancel:
            EXPECT_EQ(Box(2)->text(), "121");
            EXPECT_EQ(worksheet->windowTitle(), c.untitled
                                                    ? QStringLiteral("[*]") + kTitle
                                                    : TitleFor(QStringLiteral("control.txt")));
            EXPECT_EQ(ReadFileBytes(control), CrLfLines(kExampleLines));
            break;
        case UserMessages::SaveChoice::DontSave:
            EXPECT_EQ(Box(2)->text(), afterCommand);
            EXPECT_EQ(ReadFileBytes(control), CrLfLines(kExampleLines));
            break;
        case UserMessages::SaveChoice::Save:
            EXPECT_EQ(Box(2)->text(), afterCommand);
            if (c.untitled) {
                // No file yet: Save asks for a name, as Save As does.
                EXPECT_EQ(saveProposals.size(), 1);
                EXPECT_EQ(ReadFileBytes(savedAs), CrLfLines(savedLines));
            } else {
                EXPECT_EQ(ReadFileBytes(control), CrLfLines(savedLines));
                EXPECT_TRUE(saveProposals.isEmpty());  // the open file: no dialog
            }
            break;
    }
}

std::vector<DropCase> DropCases() {
    const struct {
        const char* name;
        DropCommand command;
    } commands[] = {{"New", DropCommand::New},
                    {"Open", DropCommand::Open},
                    {"Recent", DropCommand::Recent},
                    {"Drop", DropCommand::Drop}};
    const struct {
        const char* name;
        UserMessages::SaveChoice choice;
    } choices[] = {{"Save", UserMessages::SaveChoice::Save},
                   {"DontSave", UserMessages::SaveChoice::DontSave},
                   {"Cancel", UserMessages::SaveChoice::Cancel}};
    static std::vector<std::string> names;
    names.reserve(64);
    std::vector<DropCase> cases;
    for (bool untitled : {false, true}) {
        const std::string file = untitled ? "Untitled" : "";
        for (const auto& command : commands) {
            names.push_back(file + command.name + "Unchanged");
            cases.push_back({names.back().c_str(), command.command, false,
                             UserMessages::SaveChoice::Cancel, untitled});
            for (const auto& choice : choices) {
                names.push_back(file + command.name + "Changed" + choice.name);
                cases.push_back(
                    {names.back().c_str(), command.command, true, choice.choice, untitled});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, DropChangesTest, ::testing::ValuesIn(DropCases()),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

// Changes to an untitled worksheet count from what start-up loaded (the
// saved data file is no file of the user's): started and left untouched,
// Exit asks only its own question; typed into, New, the window manager's
// close and Exit ask Save, Don't Save or Cancel, and Save asks for a name.
TEST_F(WorksheetFilesTest, UntitledWorksheetCountsChangesFromWhatItStartedWith) {
    WriteFileBytes(DataPath(), CrLfLines(kExampleLines));
    StartWithChoosers();
    EXPECT_EQ(Box(2)->text(), "120");
    EXPECT_EQ(worksheet->windowTitle(), kTitle);
    EXPECT_FALSE(worksheet->isWindowModified());
    messages.answers = {false};
    Trigger("actExit");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Exit from program?"});
    messages.Clear();

    // Typed into and typed back: unchanged.
    Box(2)->setText(QStringLiteral("121"));
    EXPECT_TRUE(worksheet->isWindowModified());
    Box(2)->setText(QStringLiteral("120"));
    EXPECT_FALSE(worksheet->isWindowModified());

    // New with changes, answered Save: saved under a name asked for, then
    // a fresh worksheet.
    const std::string note =
        "The changes to the summary statistics have not been saved to a file; they will be "
        "lost.\r";
    Box(2)->setText(QStringLiteral("121"));
    const QString saved = m_folder.filePath(QStringLiteral("kept.txt"));
    savePaths << saved;
    messages.saveChoices = {UserMessages::SaveChoice::Save};
    Trigger("actNew");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{note + "Start a new, empty worksheet?"});
    EXPECT_EQ(saveProposals.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(Box(2)->text(), "");
    EXPECT_EQ(worksheet->windowTitle(), kTitle);
    EXPECT_FALSE(worksheet->isWindowModified());
    messages.Clear();

    // The window manager's close with changes, answered Cancel: the
    // program goes on with the entries; Exit answered Don't Save ends it
    // without a further question.
    TypeK("2");
    EXPECT_TRUE(worksheet->isWindowModified());
    messages.saveChoices = {UserMessages::SaveChoice::Cancel};
    CloseFromWindowManager(worksheet.get());
    Settle();
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(Box(1)->text(), "2");
    messages.saveChoices = {UserMessages::SaveChoice::DontSave};
    Trigger("actExit");
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{note + "Exit from program?", note + "Exit from program?"}));
    EXPECT_EQ(terminated, 1);
}

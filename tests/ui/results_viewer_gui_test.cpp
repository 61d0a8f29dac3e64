// The results viewer on its own: its layout, saving (file content byte for
// byte, CR LF line ends, the old file kept when a save fails), Print All
// and Print Selection, Save as PDF, Clear Results, Return to Worksheet
// and Exit. The save dialogs are replaced by a chooser that records what
// it was offered.

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "report_printer.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// Drives one results viewer through its real buttons and menu actions, with each way out to the
// user replaced by a recorder. Messages go to an object that logs them and gives the prepared
// answers, both save dialogs become one function that logs the proposed name and returns a preset
// path, and Exit only raises a counter. A test therefore sets the path or the answers before it
// triggers a command, then checks the log, the folder's files and the viewer's text. The viewer,
// folder and counters are new for each test, so nothing carries over.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes the framework skip the test body but still run TearDown,
        // where resetting an empty pointer does no harm.
        ASSERT_TRUE(folder.isValid());
        viewer = std::make_unique<TfrmTemplateResults>(messages);
        viewer->setWorksheet(&worksheetStandIn);
        viewer->setTerminateAction([this] { ++terminated; });
        // The lambda captures this and reads the path when it is called, so a test may set it long
        // after SetUp. Text and PDF saves share it and log their proposals in one list, in the
        // order they were asked.
        const auto chooser = [this](QWidget*, const QString& proposed) {
            proposals << proposed;
            return chosen;
        };
        viewer->setTextPathChooser(chooser);
        viewer->setPdfPathChooser(chooser);
    }
    void TearDown() override {
        // The viewer holds callbacks into the string, list and counter declared after it, which
        // are destroyed before it. Resetting it here ends it while they still exist.
        viewer.reset();
        Settle();
    }
    // Finds the button by its object name, not its caption. ASSERT needs a void function, so a
    // missing button is recorded with EXPECT and the null pointer still reaches the caller.
    QPushButton* Button(const char* name) const {
        auto* button = viewer->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    QAction* MenuItem(const char* name) const {
        auto* action = viewer->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Sends key events instead of setting the text, so the viewer sees it as typed by the user,
    // which Clear Results asks about. Return is pressed only between the lines: "a" and "b" give
    // "a\nb", with no line break at the end.
    void Type(const QString& firstLine, const QString& secondLine) {
        QPlainTextEdit* memo = viewer->memoResults();
        memo->setFocus();
        QTest::keyClicks(memo, firstLine);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, secondLine);
    }
    // Builds a name inside the test's folder and creates nothing. The argument is read as Latin-1,
    // so names must stay ASCII.
    QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    RecordingMessages messages;
    QWidget worksheetStandIn;
    std::unique_ptr<TfrmTemplateResults> viewer;
    QStringList proposals;
    QString chosen;
    int terminated = 0;
};

TEST_F(ViewerTest, LayoutCaptionsAndFocus) {
    EXPECT_EQ(viewer->windowTitle(), "Output");
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    // A close box (closing is Return to Worksheet) and a maximise box.
    EXPECT_TRUE(viewer->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(viewer->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* menuBar = viewer->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    const int menuHeight = menuBar->height();
    // The menu bar's height depends on the style and font in use, so it is measured and added to
    // the fixed 554 pixels.
    EXPECT_EQ(viewer->size(), QSize(792, 554 + menuHeight));
    // The menus as shown, the underlined letter marked by &.
    ASSERT_EQ(menuBar->actions().size(), 3);
    EXPECT_EQ(menuBar->actions()[0]->text(), "&Printer options...");
    EXPECT_EQ(menuBar->actions()[1]->text(), "P&rofile");
    EXPECT_EQ(menuBar->actions()[2]->text(), "&Help");
    EXPECT_EQ(MenuItem("mnuPrint")->text(), "Print &All");
    EXPECT_EQ(MenuItem("mnuPrint")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(MenuItem("mnuPrintSelection")->text(), "Print &Selection");
    EXPECT_EQ(MenuItem("mnuPrintPreview")->text(), "Print Pre&view...");
    EXPECT_EQ(MenuItem("mnuSaveAsPdf")->text(), "Save as &PDF...");

    QPlainTextEdit* memo = viewer->memoResults();
    EXPECT_EQ(memo->size(), QSize(749, 452));
    // Fixed pitch: narrow and wide letters take the same room.
    const QFontMetricsF metrics(memo->font());
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")),
              metrics.horizontalAdvance(QStringLiteral("MMMM")));
    // Qt gives -1 here for a font sized in points, so this also checks that the size was set in
    // pixels.
    EXPECT_EQ(memo->font().pixelSize(), 12);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    const char* const buttons[][2] = {{"cmdSaveOutput", "Save Output"},
                                      {"cmdClearResults", "Clear Results"},
                                      {"cmdReturn", "Return to Worksheet"},
                                      {"cmdExit", "Exit"}};
    // With a width of 161 the buttons end at 189, 381, 572 and 764, leaving gaps of 31, 30 and 31
    // pixels and the same margin of 28 on both sides of the 792-pixel window.
    const int lefts[] = {28, 220, 411, 603};
    for (int i = 0; i < 4; ++i) {
        QPushButton* button = Button(buttons[i][0]);
        EXPECT_EQ(button->text(), buttons[i][1]);
        EXPECT_EQ(button->geometry(), QRect(lefts[i], 488, 161, 37));
        EXPECT_TRUE(button->font().bold());
    }
    viewer->show();
    Settle();
    EXPECT_EQ(viewer->focusWidget(), Button("cmdReturn"));
    // A line of 102 characters (the report's separator) fits unwrapped,
    // within the text area less its 2-pixel document margins.
    const QString separator(102, QLatin1Char('_'));
    EXPECT_LE(metrics.horizontalAdvance(separator), memo->viewport()->width() - 4);
    memo->setPlainText(separator);
    // The plain text edit's layout gives its height in lines, not pixels, so a wrapped separator
    // would give 2.
    EXPECT_EQ(memo->document()->documentLayout()->documentSize().height(), 1);  // one line
}

TEST_F(ViewerTest, SaveWritesTheTextWithCrLfLineEnds) {
    Type("first line", "second line, typed");
    // The old file is longer than the 32 bytes to be written, so writing over it without
    // truncating would leave its tail behind and fail the exact comparison.
    WriteFileBytes(Path("out.txt"), "old content that is longer than the new one............");
    chosen = Path("out.txt");
    QTest::mouseClick(Button("cmdSaveOutput"), Qt::LeftButton);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(ReadFileBytes(chosen), "first line\r\nsecond line, typed\r\n");
    // The next save proposes the file just saved.
    QTest::mouseClick(Button("cmdSaveOutput"), Qt::LeftButton);
    // Two clicks give two proposals: the default name first, then the full path, since the first
    // save succeeded.
    EXPECT_EQ(proposals, QStringList({"results.txt", chosen}));
}

TEST_F(ViewerTest, CancelledSaveWritesNothing) {
    Type("a", "b");
    chosen.clear();
    QTest::mouseClick(Button("cmdSaveOutput"), Qt::LeftButton);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // A cancelled save must not change the name proposed next time.
    EXPECT_EQ(viewer->proposedSaveName(), "results.txt");
}

TEST_F(ViewerTest, SaveIntoAMissingFolderIsReported) {
    Type("a", "b");
    chosen = Path("missing/out.txt");
    QTest::mouseClick(Button("cmdSaveOutput"), Qt::LeftButton);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    // Only the folder's part of the path is looked for, so the wording around it may change.
    EXPECT_NE(messages.entries[0].text.find("missing"), std::string::npos)
        << messages.entries[0].text;
    EXPECT_FALSE(QFile::exists(chosen));
    EXPECT_EQ(viewer->memoResults()->toPlainText(), "a\nb");
}

TEST_F(ViewerTest, SaveThatFailsWhileWritingLeavesTheOldFileAsItWas) {
    // A file size limit of 64 bytes makes the write of a longer text fail
    // part way (EFBIG instead of the signal), as a full disk would.
    const QByteArray old = "the results saved earlier\r\n";
    WriteFileBytes(Path("out.txt"), old);
    viewer->memoResults()->setPlainText(QString(300, QLatin1Char('x')));
    chosen = Path("out.txt");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of this signal ends the process, so it has to be ignored before the limit
    // is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::mouseClick(Button("cmdSaveOutput"), Qt::LeftButton);
    // The limit covers the whole process, so it is lifted before any ASSERT can leave the test. It
    // goes first and the handler second, so that no write meets the small limit with the default
    // action in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message is left open.
    EXPECT_EQ(messages.entries[0].text.rfind("The results could not be saved in the file ", 0), 0u);
    EXPECT_EQ(ReadFileBytes(chosen), old);
    // Hidden files are listed too, so a temporary file left by the failed save would show up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"out.txt"}));
}

TEST_F(ViewerTest, PrintSelectionWithoutASelectionOnlyWarns) {
    Type("a", "b");
    QTextCursor cursor = viewer->memoResults()->textCursor();
    cursor.clearSelection();
    // The cursor obtained above is a copy, so clearing its selection has no effect on the editor
    // until it is set back.
    viewer->memoResults()->setTextCursor(cursor);
    MenuItem("mnuPrintSelection")->trigger();
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Warning, "You have not selected any text."}}));
}

TEST_F(ViewerTest, PrintingWithoutAPrinterSaysSoAndDoesNothingElse) {
    // The messages expected below appear only where no printer is installed, so elsewhere the test
    // is skipped, not failed.
    if (ReportPrinter::hasPrinter()) GTEST_SKIP() << "a printer is installed here";
    Type("a", "b");
    MenuItem("mnuPrint")->trigger();
    // Without a selection the next command would give the warning about unselected text instead of
    // the printer message.
    viewer->memoResults()->selectAll();
    MenuItem("mnuPrintSelection")->trigger();
    const Entry noPrinter{
        Kind::Error,
        "No printer is installed, so nothing can be printed.\rPrinter options > Save as PDF "
        "saves the report as a PDF file, which needs no printer."};
    EXPECT_EQ(messages.entries, (std::vector<Entry>{noPrinter, noPrinter}));
    EXPECT_EQ(viewer->memoResults()->toPlainText(), "a\nb");
}

TEST_F(ViewerTest, SaveAsPdfWritesAPdfFile) {
    viewer->memoResults()->setPlainText(QStringLiteral("Vornex results\n") +
                                        QString(150, QLatin1Char('w')));
    chosen = Path("report.pdf");
    MenuItem("mnuSaveAsPdf")->trigger();
    EXPECT_TRUE(messages.entries.empty());
    const QByteArray pdf = ReadFileBytes(chosen);
    // The header and the end marker show that a PDF was written through to its end; the page
    // content is not checked.
    EXPECT_TRUE(pdf.startsWith("%PDF-")) << pdf.left(16).toStdString();
    EXPECT_TRUE(pdf.contains("%%EOF"));
    EXPECT_EQ(proposals, QStringList({"results.pdf"}));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"report.pdf"}));
}

TEST_F(ViewerTest, SaveAsPdfIntoAMissingFolderIsReported) {
    viewer->memoResults()->setPlainText(QStringLiteral("text"));
    chosen = Path("missing/report.pdf");
    MenuItem("mnuSaveAsPdf")->trigger();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Error);
    EXPECT_FALSE(QFile::exists(chosen));
    chosen.clear();  // cancelled: nothing at all
    // Drops the error from the first attempt, so the last check sees only what the cancelled one
    // reports.
    messages.Clear();
    MenuItem("mnuSaveAsPdf")->trigger();
    EXPECT_TRUE(messages.entries.empty());
}

// A named pipe, a device or a folder chosen in the save dialog is refused
// at once with a message naming it; opening a pipe used to hold the
// program until some reader came. Run by ctest under its timeout.
TEST_F(ViewerTest, SavesOntoANamedPipeDeviceOrFolderAreRefusedAtOnce) {
    viewer->memoResults()->setPlainText(QStringLiteral("text"));
    // Named with their suffixes, as the dialogs give them.
    for (const char* suffix : {".txt", ".pdf"}) {
        const QString name = QStringLiteral("pipe") + QLatin1String(suffix);
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path(name.toUtf8().constData())).constData(), 0600),
                  0);
        // The device is reached through a symbolic link, so the refusal has to look at the link's
        // target.
        ASSERT_TRUE(QFile::link(
            QStringLiteral("/dev/null"),
            Path((QStringLiteral("null") + QLatin1String(suffix)).toUtf8().constData())));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder") + QLatin1String(suffix)));
    }
    struct Case {
        const char* name;
        // Part of the expected message. The folder's reason is the system's own English text for
        // EISDIR, while the other two are the program's wording.
        std::string reason;
    } cases[] = {{"pipe", "it is a named pipe (FIFO), not a regular file"},
                 {"null", "it is a device, not a regular file"},
                 {"folder", "Is a directory"}};
    for (const Case& c : cases) {
        for (const char* command : {"cmdSaveOutput", "mnuSaveAsPdf"}) {
            messages.Clear();
            // Each command gets the entry with its own suffix, so three kinds and two commands
            // make six refusals; the pipe with Save as PDF, for example, uses pipe.pdf.
            const QString path =
                Path(c.name) + (std::string(command) == "cmdSaveOutput" ? QStringLiteral(".txt")
                                                                        : QStringLiteral(".pdf"));
            chosen = path;
            if (std::string(command) == "cmdSaveOutput")
                QTest::mouseClick(Button(command), Qt::LeftButton);
            else
                MenuItem(command)->trigger();
            ASSERT_EQ(messages.entries.size(), 1u) << command;
            EXPECT_EQ(messages.entries[0].kind, Kind::Error);
            const std::string& text = messages.entries[0].text;
            EXPECT_NE(text.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos)
                << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
    }
    struct stat info {};
    // Checks that the refused save left the pipe in place and did not put a regular file there.
    // lstat looks at the entry itself without following a link.
    ASSERT_EQ(::lstat(QFile::encodeName(Path("pipe.txt")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(ViewerTest, ClearResultsReturnAndExit) {
    viewer->show();
    Type("a", "b");
    // Typed text that was not saved is asked about; Yes clears it.
    messages.answers = {true};
    QTest::mouseClick(Button("cmdClearResults"), Qt::LeftButton);
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    // Exactly one question: clearing must neither skip it nor repeat it.
    EXPECT_EQ(messages.Count(Kind::Confirmation), 1u);
    messages.Clear();

    messages.answers = {false};
    QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, "Exit from program?"}}));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(viewer->isVisible());
    messages.answers = {true};
    QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
    // Yes only runs the counting action, so the viewer lives on and can be used for the Return
    // check below.
    EXPECT_EQ(terminated, 1);

    QTest::mouseClick(Button("cmdReturn"), Qt::LeftButton);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(worksheetStandIn.isVisible());
    worksheetStandIn.hide();
}

}  // namespace

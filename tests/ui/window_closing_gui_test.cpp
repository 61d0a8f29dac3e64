// Closing each form through the window manager, and the questions asked
// before the user's work is destroyed: a close does what the form's own
// button offers, the program is never left running without a window, and
// unsaved reports, the saved statistics and the entries are not thrown
// away without a Yes.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "qt_messages.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

const std::string kExitQuestion = "Exit from program?";
// Exit's question while the untitled worksheet has changes.
const std::string kUntitledExitQuestion =
    "The changes to the summary statistics have not been saved to a file; they will be "
    "lost.\rExit from program?";

class ClosingTest : public DesktopTest {
protected:
    // Runs the example through the matrix form to the viewer.
    void RunExample() {
        RunExampleToViewer();
        ASSERT_TRUE(viewer->isVisible());
        ASSERT_FALSE(viewer->memoResults()->toPlainText().isEmpty());
        messages.Clear();
    }
    QPushButton* ViewerButton(const char* name) const {
        auto* button = viewer->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    void Click(QPushButton* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // Saves the viewer's text through its Save Output button.
    void SaveReports() {
        const QString path = m_folder.filePath(QStringLiteral("results.txt"));
        viewer->setTextPathChooser([path](QWidget*, const QString&) { return path; });
        Click(ViewerButton("cmdSaveOutput"));
        ASSERT_TRUE(QFile::exists(path));
    }
};

// ---- Closing through the window manager ------------------------------------

TEST_F(ClosingTest, ClosingTheViewerReturnsToTheWorksheetWithTheReportKept) {
    Start();
    RunExample();
    const QString report = viewer->memoResults()->toPlainText();
    CloseFromWindowManager(viewer.get());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(AnyWindowVisible());
    // The report waits in the viewer for the next run.
    EXPECT_EQ(viewer->memoResults()->toPlainText(), report);
}

TEST_F(ClosingTest, ClosingTheWorksheetIsExitWithItsQuestion) {
    Start();
    Box(1)->setText(QStringLiteral("3"));
    // The typed k is a change: asked Save, Don't Save or Cancel (No is
    // Cancel here, Yes Don't Save).
    messages.answers = {false};
    CloseFromWindowManager(worksheet.get());
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, kUntitledExitQuestion}}));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(Box(1)->text(), "3");

    messages.answers = {true};
    CloseFromWindowManager(worksheet.get());
    EXPECT_EQ(terminated, 1);
}

TEST_F(ClosingTest, ClosingTheMatrixFormIsReturnToWorksheet) {
    Start();
    FillExample();
    bool shown = false;
    OnMatrixForm(
        [](SqMatFrm& form) {
            TypeCells(form, {{1, 2, "0.9"}});
            CloseFromWindowManager(&form);
        },
        &shown);
    Compute();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(worksheet->matrixEntered());
    EXPECT_FALSE(QFile::exists(DataPath()));
    EXPECT_FALSE(MatrixReturnRequested);
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(AnyWindowVisible());
}

// ---- Questions before work is destroyed ------------------------------------

TEST_F(ClosingTest, ClearResultsAsksWhileTheReportsAreUnsaved) {
    Start();
    RunExample();
    const QString report = viewer->memoResults()->toPlainText();
    messages.answers = {false};
    Click(ViewerButton("cmdClearResults"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
    EXPECT_EQ(viewer->memoResults()->toPlainText(), report);

    messages.answers = {true};
    Click(ViewerButton("cmdClearResults"));
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
}

TEST_F(ClosingTest, ClearResultsAfterASaveAsksNothing) {
    Start();
    RunExample();
    SaveReports();
    messages.Clear();
    Click(ViewerButton("cmdClearResults"));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
}

TEST_F(ClosingTest, TextTypedAfterASaveCountsAsUnsaved) {
    Start();
    RunExample();
    SaveReports();
    messages.Clear();
    viewer->memoResults()->setFocus();
    QTest::keyClicks(viewer->memoResults(), "a note of my own");
    messages.answers = {false};
    Click(ViewerButton("cmdClearResults"));
    EXPECT_EQ(messages.Count(Kind::Confirmation), 1u);
    EXPECT_FALSE(viewer->memoResults()->toPlainText().isEmpty());
}

// Exit from either form, by its button or by closing the worksheet, names
// the unsaved reports in its question; No keeps everything.
struct ExitCase {
    const char* name;
    bool fromViewer;
    bool byClosing;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedExitTest : public ClosingTest, public ::testing::WithParamInterface<ExitCase> {
protected:
    void Exit() {
        const ExitCase& c = GetParam();
        if (c.fromViewer) {
            Click(ViewerButton("cmdExit"));
        } else if (c.byClosing) {
            CloseFromWindowManager(worksheet.get());
        } else {
            Click(Find<QPushButton>("ExitBtn"));
        }
    }
};

TEST_P(UnsavedExitTest, AsksAboutTheUnsavedReportsAndNoKeepsThem) {
    Start();
    RunExample();
    if (!GetParam().fromViewer) Click(ViewerButton("cmdReturn"));
    messages.Clear();
    // The worksheet's typed entries are asked about first (Don't Save),
    // then the reports.
    messages.saveChoices = {UserMessages::SaveChoice::DontSave};
    messages.answers = {false};
    Exit();
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, kUntitledExitQuestion);
    const Entry& asked = messages.entries[1];
    EXPECT_EQ(asked.kind, Kind::Confirmation);
    EXPECT_NE(asked.text, kExitQuestion) << "the question does not mention the unsaved reports";
    EXPECT_NE(asked.text.find("reports that have not been saved"), std::string::npos) << asked.text;
    EXPECT_EQ(terminated, 0);
    EXPECT_FALSE(viewer->memoResults()->toPlainText().isEmpty());
    EXPECT_TRUE(AnyWindowVisible());

    messages.saveChoices = {UserMessages::SaveChoice::DontSave};
    messages.answers = {true};
    Exit();
    EXPECT_EQ(terminated, 1);
}

TEST_P(UnsavedExitTest, AfterASaveTheQuestionIsThePlainOne) {
    Start();
    RunExample();
    SaveReports();
    if (!GetParam().fromViewer) Click(ViewerButton("cmdReturn"));
    messages.Clear();
    // Only the worksheet's typed entries are asked about; the saved
    // reports are not mentioned, and no second question follows.
    messages.saveChoices = {UserMessages::SaveChoice::DontSave};
    Exit();
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, kUntitledExitQuestion}}));
    EXPECT_EQ(terminated, 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, UnsavedExitTest,
                         ::testing::Values(ExitCase{"ViewerExitButton", true, false},
                                           ExitCase{"WorksheetExitButton", false, false},
                                           ExitCase{"WorksheetClosed", false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ClosingTest, ClearDataAsksBeforeDeletingAndNoChangesNothing) {
    const QByteArray saved =
        "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n"
        "60\r\n1.000\r\n0.500\r\n1.000\r\n";
    WriteFileBytes(DataPath(), saved);
    Start();
    Find<QPlainTextEdit>("memoComments")->setPlainText(QStringLiteral("a note"));
    messages.answers = {false};
    Click(Find<QPushButton>("btnclearData"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
    EXPECT_EQ(ReadFileBytes(DataPath()), saved);
    EXPECT_EQ(Box(1)->text(), "1");
    EXPECT_EQ(Box(2)->text(), "20");
    EXPECT_EQ(Grid()->cell(2, 0), "100");
    EXPECT_EQ(Find<QPlainTextEdit>("memoComments")->toPlainText(), "a note");
    EXPECT_EQ(worksheet->storedMatrix()(1, 2), 0.5);

    messages.answers = {true};
    Click(Find<QPushButton>("btnclearData"));
    EXPECT_FALSE(QFile::exists(DataPath()));
    EXPECT_TRUE(Box(1)->text().isEmpty());
    EXPECT_TRUE(Grid()->cell(2, 0).isEmpty());
    EXPECT_EQ(worksheet->storedMatrix()(1, 2), 0.0);
}

// The questions that guard the user's work are real message boxes whose
// default answer is No: Enter, pressed without reading, keeps the work.
TEST(ConfirmationBoxTest, DefaultAnswerIsNo) {
    QtMessages messages;
    BoxAnswerer enter(QMessageBox::NoButton, true);
    EXPECT_FALSE(messages.AskConfirmation("Clear data from matrix ?"));
    ASSERT_EQ(enter.seen.size(), 1u);
    EXPECT_EQ(enter.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(enter.seen[0].defaultButton, QMessageBox::No);
}

}  // namespace

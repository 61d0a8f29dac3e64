// The compute command, driven from the worksheet's Continue button through
// the matrix form to the results viewer: the ways a run ends that are the
// summary page's own, with the focus, the forms shown, the stored matrix,
// the saved file and the report that each ending leaves. Messages are the
// program's texts written out here; reports are compared with the
// committed golden reports of tests/data, byte for byte; saved files with
// the file layout written out by hand (2 box lines, 4 cell lines a
// variable, the triangle by rows). The stops at the checks, a matrix that
// is not positive definite and an error inside the analysis run on both
// pages in both_pages_gui_test.cpp.

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

const char* const kTitle =
    "Vornex.exe: Builds a multiple regression equation and uses it to make inferences concerning a "
    "case";

// The stops at the checks of the entries are run on both pages by
// both_pages_gui_test.cpp.
class ComputeTest : public DesktopTest {};

// ---- The largest k that N allows -------------------------------------------

TEST_F(ComputeTest, KEqualToNMinus2ReachesTheMatrixForm) {
    Start();
    FillExample();
    Box(2)->setText("5");  // k = 3 = N - 2
    bool shown = false;
    OnMatrixForm([](SqMatFrm& form) { form.returnToWorksheet(); }, &shown);
    Compute();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.entries.empty());
}

// ---- Return to Worksheet ----------------------------------------------------

TEST_F(ComputeTest, ReturnToWorksheetKeepsTheStoredMatrixAndTheFile) {
    const QByteArray saved =
        "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n60\r\n"
        "1.000\r\n0.500\r\n1.000\r\n";
    WriteFileBytes(DataPath(), saved);
    Start();
    QString shownFirst;
    OnMatrixForm([&](SqMatFrm& form) {
        EXPECT_FALSE(worksheet->isVisible());  // hidden while the form is open
        shownFirst = form.cell(1, 2)->text();
        TypeCells(form, {{1, 2, "0.9"}});
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shownFirst, "0.500");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(FocusWidget(), Box(2));  // k is filled, so the user starts at N
    EXPECT_FALSE(MatrixReturnRequested);
    EXPECT_FALSE(worksheet->matrixEntered());
    EXPECT_EQ(worksheet->storedMatrix()(1, 2), 0.5);
    EXPECT_EQ(ReadFileBytes(DataPath()), saved);
    EXPECT_FALSE(viewer->isVisible());

    // The edits on the form are lost: the next form shows the same matrix.
    QString shownAgain;
    OnMatrixForm([&](SqMatFrm& form) {
        shownAgain = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shownAgain, "0.500");
}

TEST_F(ComputeTest, WithoutSavedFileOrAcceptedMatrixTheFormShowsTheIdentity) {
    Start();
    FillExample();
    QStringList shown;
    OnMatrixForm([&](SqMatFrm& form) {
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= r; ++c) shown << form.cell(c, r)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shown, QStringList({"1.000", "0.000", "1.000", "0.000", "0.000", "1.000", "0.000",
                                  "0.000", "0.000", "1.000"}));
}

// ---- The saved file cannot be written ---------------------------------------

TEST_F(ComputeTest, FileThatCannotBeWrittenEndsTheRunWithTheWorksheetShown) {
    SetDataPath(m_folder.filePath("no such folder/Vornex.txt"));
    Start();
    RunExampleToViewer();
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_EQ(messages.entries.size(), 1u);
    EXPECT_NE(messages.entries[0].text.find("no such folder"), std::string::npos)
        << messages.entries[0].text;
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The matrix from the form is stored nevertheless.
    EXPECT_TRUE(worksheet->matrixEntered());
    EXPECT_DOUBLE_EQ(worksheet->storedMatrix()(1, 2), -0.4);
    EXPECT_DOUBLE_EQ(worksheet->storedMatrix()(2, 1), -0.4);
    EXPECT_DOUBLE_EQ(worksheet->storedMatrix()(4, 3), 0.45);
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
}

// ---- A matrix that is not positive definite, an error raised inside the
// analysis: run on both pages by both_pages_gui_test.cpp.

// ---- A complete analysis ---------------------------------------------------

struct IntervalCase {
    int item;
    const char* golden;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.golden;
}

class ComputeReportTest : public ComputeTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(ComputeReportTest, ShowsTheReportInTheViewerAndSavesTheStatistics) {
    Start();
    // Typed as a user would: k, N, notes of three lines, the interval.
    TypeK("3");
    Box(2)->setFocus();
    QTest::keyClicks(Box(2), "120");
    const std::vector<std::vector<QString>> rows = {{"Memory", "52.4", "9.6", "38"},
                                                    {"Age", "61.3", "11.2", "70"},
                                                    {"Education", "12.8", "2.9", "16"},
                                                    {"NART", "104.5", "13.7", "112"}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c)
            Grid()->setCell(static_cast<int>(c) + 1, static_cast<int>(r), rows[r][c]);
    auto* notes = Find<QPlainTextEdit>("memoComments");
    notes->setFocus();
    QTest::keyClicks(notes, "Case 17, seen 3 March.");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "Premorbid estimate from NART.");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "Retest in six months.");
    QTest::mouseClick(
        Find<QRadioButton>(
            QStringLiteral("RadioGroup1Item%1").arg(GetParam().item).toLatin1().constData()),
        Qt::LeftButton);

    OnMatrixForm([](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "-0.42"},
                         {1, 3, "0.35"},
                         {1, 4, "0.51"},
                         {2, 3, "-0.18"},
                         {2, 4, "-0.05"},
                         {3, 4, "0.46"}});
        QTest::mouseClick(form.findChild<QPushButton*>("CloseBtn"), Qt::LeftButton);
    });
    Compute();

    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(worksheet->isVisible());
    EXPECT_EQ(viewer->windowTitle().toStdString(), std::string("Results viewer: ") + kTitle);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(viewer->focusWidget(), viewer->findChild<QPushButton*>("cmdReturn"));
    ExpectSameLines(viewer->textLines(), GoldenReportLines(GetParam().golden));
    EXPECT_TRUE(worksheet->matrixEntered());
    EXPECT_EQ(ReadFileBytes(DataPath()),
              CrLfLines({"3",     "120",    "Memory", "52.4",      "9.6",    "38",     "Age",
                         "61.3",  "11.2",   "70",     "Education", "12.8",   "2.9",    "16",
                         "NART",  "104.5",  "13.7",   "112",       "1.000",  "-0.420", "1.000",
                         "0.350", "-0.180", "1.000",  "0.510",     "-0.050", "0.460",  "1.000"}));
}

INSTANTIATE_TEST_SUITE_P(Intervals, ComputeReportTest,
                         ::testing::Values(IntervalCase{1, "report_k3_notes_lower.txt"},
                                           IntervalCase{2, "report_k3_notes_upper.txt"}));

TEST_F(ComputeTest, TwoRunsLeaveBothReportsAndClearResultsStartsAfresh) {
    Start();
    Fill("1", "6", {{"Naming", "50", "10", "40"}, {"Vocabulary", "100", "15", "130"}});
    OnMatrixForm([](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0.6"}});
        form.continueMatrix();
    });
    Compute();
    ASSERT_TRUE(viewer->isVisible());
    ExpectSameLines(viewer->textLines(), GoldenReportLines("report_k1_two_sided.txt"));

    // Back to the worksheet for a second run; its entries are all there.
    QTest::mouseClick(viewer->findChild<QPushButton*>("cmdReturn"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(FocusWidget(), Box(2));
    EXPECT_EQ(Grid()->cell(1, 1), "Vocabulary");

    TypeK("2");
    Fill("2", "48",
         {{"Delayed recall", "31.5", "6.1", "35"},
          {"Verbal fluency total", "44.2", "8.3", "30"},
          {"Speed", "0.75", "0.21", "0.4"}});
    QString previousCorrelation;
    OnMatrixForm([&](SqMatFrm& form) {
        previousCorrelation = form.cell(1, 2)->text();  // the stored matrix
        TypeCells(form, {{1, 2, "0.38"}, {1, 3, "0.27"}, {2, 3, "0.12"}});
        form.continueMatrix();
    });
    Compute();
    EXPECT_EQ(previousCorrelation, "0.600");
    EXPECT_TRUE(messages.entries.empty());
    // The first report, the separator, the second report.
    ExpectSameLines(viewer->textLines(), GoldenReportLines("report_two_appended.txt"));

    // Clear Results, after a Yes to the question about the unsaved reports,
    // empties the text; the next report starts at the top without a
    // separator.
    EXPECT_EQ(viewer->reports().size(), 2u);
    messages.answers = {true};
    QTest::mouseClick(viewer->findChild<QPushButton*>("cmdClearResults"), Qt::LeftButton);
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    EXPECT_EQ(messages.Count(Kind::Confirmation), 1u);
    EXPECT_TRUE(viewer->reports().empty());
    QTest::mouseClick(viewer->findChild<QPushButton*>("cmdReturn"), Qt::LeftButton);
    OnMatrixForm([](SqMatFrm& form) { form.continueMatrix(); });
    Compute();
    ExpectSameLines(viewer->textLines(), GoldenReportLines("report_long_name.txt"));
}

}  // namespace

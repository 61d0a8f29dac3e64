// Numbers as the files give them: a file whose correlations, means or
// equation numbers have more than three decimals is analysed on the
// desktop (opened, Continue on the page and on the matrix form without a
// key typed) exactly as `vornex-cli report` analyses it, and the data file
// the run saves holds the file's own numbers, byte for byte. The command
// line program itself is run for the comparison. Also the key rules that
// may no longer change a given number: the six-character cut only on text
// that a key changed, the published-equation page's numbers in full, and a
// damaged equation file at start that never gives an analysis with a value
// it did not hold.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "correlation_matrix_form.h"
#include "equation_file.h"
#include "equation_page.h"
#include "equation_worksheet.h"
#include "example_equation.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_file_menu.h"
#include "worksheet_pages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// What `vornex-cli report FILE` writes, line by line; fails the test when
// the program does not succeed.
std::vector<std::string> CliReport(const QString& file) {
    QProcess cli;
    cli.start(QStringLiteral(VORNEX_CLI_PATH), {QStringLiteral("report"), file});
    EXPECT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    const QList<QByteArray> split = cli.readAllStandardOutput().split('\n');
    for (const QByteArray& line : split) lines.push_back(line.toStdString());
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

struct GivenFile {
    const char* name;
    bool equation;
    std::vector<std::string> lines;
    // The matrix form's cell (column, row) and the text it must show.
    std::vector<CellText> shown;
};

void PrintTo(const GivenFile& file, std::ostream* os) {
    *os << file.name;
}

const GivenFile kGivenFiles[] = {
    {"five_decimal_correlation",
     false,
     {"1", "20", "Criterion", "100", "15", "85", "Predictor 1", "50", "10", "60", "1.000",
      "0.99849", "1.000"},
     {{1, 2, "0.99849"}}},
    {"long_means_and_correlations",
     false,
     {"2",       "40",         "Memory", "50.12345", "10.5",  "31",   "Age",
      "45.0625", "16",         "62",     "Vocab",    "48",    "9.5",  "55",
      "1.000",   "-0.4004999", "1.000",  "0.30103",  "0.125", "1.000"},
     {{1, 2, "-0.4004999"}, {1, 3, "0.30103"}, {2, 3, "0.125"}}},
    {"equation_numbers_in_full",
     true,
     {"Vornex published regression equation",
      "2",
      "212",
      "28.4123456",
      "",
      "0.4123456",
      "Fluency",
      "10.25",
      "24",
      "Age",
      "-0.2104567",
      "58.3",
      "14.9",
      "71",
      "Education",
      "1.65",
      "12.6",
      "3.1",
      "16",
      "1",
      "-0.2412345678",
      "1"},
     {{1, 2, "-0.2412345678"}}},
};

class NumbersAsGivenTest : public DesktopTest, public ::testing::WithParamInterface<GivenFile> {
protected:
    QString SavedPath(bool equation) const {
        return equation ? m_folder.filePath(QStringLiteral("Vornex-equation.txt")) : DataPath();
    }
};

TEST_P(NumbersAsGivenTest, TheDesktopRunsAndSavesWhatTheFileHoldsAsTheCommandLineDoes) {
    const GivenFile& given = GetParam();
    const QString file = m_folder.filePath(QStringLiteral("given.txt"));
    WriteFileBytes(file, CrLfLines(given.lines));
    const std::vector<std::string> expected = CliReport(file);
    ASSERT_FALSE(expected.empty());

    Start();
    ASSERT_TRUE(worksheet->fileMenu().openFile(file));
    EXPECT_EQ(worksheet->pages()->equationPageShown(), given.equation);
    bool shown = false;
    OnMatrixForm(
        [&](SqMatFrm& form) {
            // Every digit shown; Continue without a key typed.
            for (const CellText& cell : given.shown) {
                ASSERT_NE(form.cell(cell.Column, cell.Row), nullptr);
                EXPECT_EQ(form.cell(cell.Column, cell.Row)->text(), cell.Text);
            }
            form.continueMatrix();
        },
        &shown);
    QTest::mouseClick(Find<QPushButton>(given.equation ? "cmdEquationCompute" : "cmdCompute"),
                      Qt::LeftButton);
    Settle();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.entries.empty());
    ASSERT_EQ(viewer->reports().size(), 1u);
    ExpectSameLines(viewer->reports()[0], expected);
    // The case's profile names the file the test came from.
    ASSERT_EQ(viewer->profileAnalyses().size(), 1u);
    EXPECT_EQ(viewer->profileAnalyses()[0].FileName, "given.txt");
    // The run's data file holds the file's numbers, byte for byte.
    EXPECT_EQ(ReadFileBytes(SavedPath(given.equation)), CrLfLines(given.lines));
}

INSTANTIATE_TEST_SUITE_P(Files, NumbersAsGivenTest, ::testing::ValuesIn(kGivenFiles),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The six-character cut only on text a key changed ----------------------

class GivenNumbersTest : public DesktopTest {};

TEST_F(GivenNumbersTest, AKeyThatTypesNothingCutsNoGivenNumber) {
    WriteFileBytes(DataPath(),
                   CrLfLines({"1", "1234567", "Criterion", "28.4123456", "15", "85", "Predictor 1",
                              "50", "10", "60", "1.000", "0.500", "1.000"}));
    Start();
    messages.Clear();
    // The N box: Tab, an arrow, Ctrl+C and Shift leave it whole.
    Box(2)->setFocus();
    Settle();
    for (const auto& [key, modifiers] :
         std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Left, Qt::NoModifier},
                                                                {Qt::Key_C, Qt::ControlModifier},
                                                                {Qt::Key_Shift, Qt::NoModifier},
                                                                {Qt::Key_End, Qt::NoModifier}})
        QTest::keyClick(Box(2), key, modifiers);
    EXPECT_EQ(Box(2)->text(), "1234567");
    EXPECT_TRUE(messages.entries.empty());
    // A key that changes it: cut, with the beep and the warning.
    QTest::keyClick(Box(2), Qt::Key_8);
    EXPECT_EQ(Box(2)->text(), "123456");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, ""},
                                  {Kind::Warning, "Maximum length of input is 6 characters."}}));
    messages.Clear();

    // A grid cell: arrows over it and Tab out of it leave it whole.
    Grid()->focusGridCell(2, 0);
    Settle();
    QLineEdit* editor = Grid()->activeEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Grid()->liveCell(2, 0), "28.4123456");
    QTest::keyClick(editor, Qt::Key_Tab);
    Settle();
    Grid()->commitEditor();
    EXPECT_EQ(Grid()->cell(2, 0), "28.4123456");
    EXPECT_TRUE(messages.entries.empty());
    // Typing in it cuts.
    Grid()->focusGridCell(2, 0);
    Settle();
    editor = Grid()->activeEditor();
    ASSERT_NE(editor, nullptr);
    editor->setCursorPosition(static_cast<int>(editor->text().size()));
    QTest::keyClick(editor, Qt::Key_7);
    Settle();
    Grid()->commitEditor();
    EXPECT_EQ(Grid()->cell(2, 0), "28.412");
    EXPECT_EQ(messages.Count(Kind::Warning), 1u);
}

// The matrix form: a given value of many digits stays whole until a key
// changes it; a key may not make a text longer than six characters.
TEST_F(GivenNumbersTest, AMatrixCellKeepsAGivenValueUntilAKeyChangesIt) {
    WriteFileBytes(DataPath(), CrLfLines({"1", "20", "Criterion", "100", "15", "85", "Predictor 1",
                                          "50", "10", "60", "1.000", "0.99849", "1.000"}));
    Start();
    OnMatrixForm([&](SqMatFrm& form) {
        MatrixCell* cell = form.cell(1, 2);
        ASSERT_NE(cell, nullptr);
        cell->setFocus();
        cell->setCursorPosition(static_cast<int>(cell->text().size()));
        QTest::keyClick(cell, Qt::Key_5);  // would make it 8 characters: refused
        QTest::keyClick(cell, Qt::Key_Left);
        EXPECT_EQ(cell->text(), "0.99849");
        ASSERT_TRUE(cell->givenValue().has_value());
        EXPECT_EQ(*cell->givenValue(), 0.99849);
        cell->selectAll();
        QTest::keyClicks(cell, "0.1234567");  // typed: six characters at most
        EXPECT_EQ(cell->text(), "0.1234");
        EXPECT_FALSE(cell->givenValue().has_value());
        form.continueMatrix();
    });
    Compute();
    EXPECT_EQ(worksheet->storedMatrix()(1, 2), 0.1234);
}

// ---- The published-equation page takes numbers in full -------------------

TEST_F(GivenNumbersTest, TheEquationPageTakesPublishedNumbersInFull) {
    Start();
    worksheet->pages()->showEquationPage();
    Settle();
    EquationPage* page = worksheet->pages()->equation()->page();
    QLineEdit* intercept = page->box(EquationPage::InterceptBox);
    intercept->setFocus();
    QTest::keyClicks(intercept, "-12,3456789");
    EXPECT_EQ(intercept->text(), "-12.3456789");
    EXPECT_TRUE(messages.entries.empty());
    // A second point, a minus past the front, a 16th significant digit:
    // refused with the rule's warning, the text unchanged.
    const Entry refused{Kind::Warning,
                        "INPUT ERROR\r\rA number takes digits, one decimal point, a minus "
                        "sign in front and at most 15 significant digits."};
    for (const char* key : {".", "-"}) {
        messages.Clear();
        QTest::keyClicks(intercept, key);
        EXPECT_EQ(intercept->text(), "-12.3456789") << key;
        EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Beep, ""}, refused})) << key;
    }
    intercept->clear();
    QTest::keyClicks(intercept, "1234567890123456");
    EXPECT_EQ(intercept->text(), "123456789012345");
    // Leaving the box cuts nothing.
    messages.Clear();
    QTest::keyClick(intercept, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(intercept->text(), "123456789012345");
    EXPECT_TRUE(messages.entries.empty());

    // The grid's coefficients the same.
    SummaryGrid* grid = page->grid;
    grid->focusGridCell(2, 1);
    Settle();
    QLineEdit* editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "-0.0215");
    Settle();
    grid->commitEditor();
    EXPECT_EQ(grid->cell(2, 1), "-0.0215");
    EXPECT_TRUE(messages.entries.empty());
}

// ---- A damaged equation file at start ----------------------------------------

// examples/fluency-equation.txt with a correlation of ten decimals, as
// the equation file's writer writes it, one line an item.
std::vector<std::string> SavedEquationLines() {
    EquationEntries e = FluencyEquationEntries();
    e.Matrix(1, 2) = e.Matrix(2, 1) = -0.2412345678;
    const std::optional<std::string> content = EquationFileContent(e, 2);
    std::vector<std::string> lines;
    std::string line;
    for (const char ch : content.value_or(std::string())) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    return lines;
}
const std::vector<std::string> kSavedEquation = SavedEquationLines();

TEST_F(GivenNumbersTest, ADamagedEquationFileAtStartNeverRunsWithAValueItDidNotHold) {
    const std::vector<std::string> whole = kSavedEquation;
    const QString equationFile = m_folder.filePath(QStringLiteral("Vornex-equation.txt"));

    // One extra line: the message names it; the correlation is the file's.
    std::vector<std::string> extra = whole;
    extra.push_back("extra");
    WriteFileBytes(equationFile, CrLfLines(extra));
    Start();
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_NE(messages.entries[0].text.find("line 23"), std::string::npos)
        << messages.entries[0].text;
    messages.Clear();
    worksheet->pages()->showEquationPage();
    Settle();
    QString shownText;
    OnMatrixForm([&](SqMatFrm& form) {
        shownText = form.cell(1, 2)->text();
        form.continueMatrix();
    });
    QTest::mouseClick(Find<QPushButton>("cmdEquationCompute"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(shownText, "-0.2412345678");
    EXPECT_TRUE(messages.entries.empty());
    ASSERT_EQ(viewer->reports().size(), 1u);
    // The start-up data file is no file the user opened: the profile
    // names none.
    ASSERT_EQ(viewer->profileAnalyses().size(), 1u);
    EXPECT_EQ(viewer->profileAnalyses()[0].FileName, "");
    // The run rewrote the file with the correlation it held.
    EXPECT_EQ(ReadFileBytes(equationFile), CrLfLines(whole));
}

TEST_F(GivenNumbersTest, AnEquationFileEndingBeforeItsCorrelationLeavesTheCellEmpty) {
    // The file without its last two lines: the correlation and the
    // diagonal after it.
    const std::vector<std::string> cut(kSavedEquation.begin(), kSavedEquation.end() - 2);
    const QString equationFile = m_folder.filePath(QStringLiteral("Vornex-equation.txt"));
    WriteFileBytes(equationFile, CrLfLines(cut));
    Start();
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    messages.Clear();
    worksheet->pages()->showEquationPage();
    Settle();
    // Continue stops at the empty cell, however often it is pressed: no
    // zero question, nothing saved, no analysis.
    OnMatrixForm([&](SqMatFrm& form) {
        MatrixCell* cell = form.cell(1, 2);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(), "");
        messages.answers = {true, true};
        form.continueMatrix();
        form.continueMatrix();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), cell);
        EXPECT_EQ(messages.Count(Kind::Confirmation), 0u);
        EXPECT_EQ(messages.Count(Kind::Warning), 2u);
        form.returnToWorksheet();
    });
    QTest::mouseClick(Find<QPushButton>("cmdEquationCompute"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(viewer->reports().empty());
    EXPECT_EQ(ReadFileBytes(equationFile), CrLfLines(cut));
}

// A saved equation file that ends early: what it holds is shown, what it
// does not hold stays empty, and Continue stops at the check of the first
// missing item (before the matrix form), so that no analysis runs with a
// value the file did not hold; the file is left as it was.
struct CutEquationCase {
    const char* name;
    int linesKept;
    const char* focusBox;  // nullptr: the grid cell below
    int focusColumn;
    int focusRow;
};

void PrintTo(const CutEquationCase& c, std::ostream* os) {
    *os << c.name;
}

class CutEquationFileTest : public DesktopTest,
                            public ::testing::WithParamInterface<CutEquationCase> {};

TEST_P(CutEquationFileTest, ContinueStopsAtTheFirstItemTheFileDidNotHold) {
    const CutEquationCase& c = GetParam();
    const std::vector<std::string> cut(kSavedEquation.begin(),
                                       kSavedEquation.begin() + c.linesKept);
    const QString equationFile = m_folder.filePath(QStringLiteral("Vornex-equation.txt"));
    WriteFileBytes(equationFile, CrLfLines(cut));
    Start();
    EXPECT_EQ(messages.Count(Kind::Error), 1u);
    messages.Clear();
    auto* item = worksheet->findChild<QAction*>(QStringLiteral("actEquationPage"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    Settle();
    // The items the file held are shown.
    EXPECT_EQ(Find<QLineEdit>("txtEquationK")->text(), "2");
    EXPECT_EQ(Find<QLineEdit>("txtEquationN")->text(), "212");
    auto* grid = Find<SummaryGrid>("grdEquation");
    EXPECT_EQ(grid->gridRowCount(), 3);

    bool shown = false;
    OnMatrixForm([](SqMatFrm& form) { form.returnToWorksheet(); }, &shown);
    QTest::mouseClick(Find<QPushButton>("cmdEquationCompute"), Qt::LeftButton);
    Settle();
    EXPECT_FALSE(shown);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Warning);
    if (c.focusBox != nullptr) {
        QLineEdit* box = Find<QLineEdit>(c.focusBox);
        EXPECT_EQ(FocusWidget(), box);
        EXPECT_TRUE(box->text().isEmpty());
    } else {
        EXPECT_TRUE(FocusWidget() == grid || grid->isAncestorOf(FocusWidget()));
        EXPECT_EQ(grid->currentColumn(), c.focusColumn);
        EXPECT_EQ(grid->currentRow(), c.focusRow);
        EXPECT_TRUE(grid->cell(c.focusColumn, c.focusRow).isEmpty());
    }
    EXPECT_TRUE(viewer->reports().empty());
    EXPECT_EQ(ReadFileBytes(equationFile), CrLfLines(cut));
}

// The file's lines: 1 the first line, 2-6 k, N, the intercept, s_e and R
// squared, 7-9 the criterion, 10-14 and 15-19 the predictors, 20-22 the
// correlations.
INSTANTIATE_TEST_SUITE_P(
    Cuts, CutEquationFileTest,
    ::testing::Values(CutEquationCase{"EndsAfterN", 3, "txtIntercept", 0, 0},
                      CutEquationCase{"EndsAfterTheIntercept", 4, "txtStandardError", 0, 0},
                      // The coefficients' column comes first.
                      CutEquationCase{"EndsInTheCriterion", 8, nullptr, 2, 1},
                      CutEquationCase{"EndsInTheLastPredictor", 17, nullptr, 4, 2}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace

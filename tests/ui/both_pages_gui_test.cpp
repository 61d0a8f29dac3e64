// Behaviour the two pages of the worksheet (summary statistics and a
// published equation) share, run once for each page: Continue stopping at
// a faulty entry, Clear Data, and the key rules of the numeric fields.
//
// Each page is described by a small adapter (its controls' names, a valid
// set of entries, which grid column holds what, its saved file) and the
// pages are driven through those controls only, as a user drives them.
// The tests assert where the focus lands and that nothing else changed;
// the texts of the messages belong to the worksheet layer's tests, except
// where a text is not pinned there.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "analysis_error.h"
#include "correlation_matrix_form.h"
#include "equation_session.h"
#include "equation_worksheet.h"
#include "example_equation.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_pages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

// What a grid column holds, by meaning rather than by position: the
// equation's grid has a coefficient column before the means.
enum class Column { Name, Coefficient, Mean, SD, Score };

// One page of the worksheet as the tests see it.
struct Page {
    const char* name;
    const char* menuItem;  // the Worksheet menu's item that shows the page
    const char* kBox;
    const char* nBox;
    std::vector<const char*> boxes;  // every box of entries, k first
    const char* grid;
    const char* continueButton;
    const char* clearButton;
    std::map<Column, int> columns;
    int lastColumn;
    const char* savedFile;  // the file a run saves, next to the data file
    // A valid set of entries: the boxes' texts (as boxes) and grid rows
    // from the criterion on, columns 1 to lastColumn.
    std::vector<QString> validBoxes;
    std::vector<std::vector<QString>> validRows;
    // Typed after "-1.5", the digits that fill a numeric field to its
    // limit: six characters on the summary page, 15 significant digits on
    // the equation page.
    const char* digitsToLimit;
    // Pasted over "12", a text one character or digit too long.
    const char* tooLongPaste;
    // Entries whose matrix form asks for three correlations, (1,2), (1,3)
    // and (2,3): the summary page's k = 2, the equation page's k = 3.
    std::vector<QString> threeVariableBoxes;
    std::vector<std::vector<QString>> threeVariableRows;
    // The saved file after a run of those entries stopped by a matrix that
    // is not positive definite.
    const char* notPositiveDefiniteFile;
    // Replaces the page's analysis with one that raises an analysis error.
    void (*makeAnalysisRaise)(TfrmTemplate& worksheet);
};

const char* const kAnalysisRaised = "The confidence limits could not be found.";

void PrintTo(const Page& page, std::ostream* os) {
    *os << page.name;
}

// The example equation (tests/support) as the equation page's entries.
Page EquationPage() {
    const EquationEntries e = FluencyEquationEntries();
    Page page{"equation",
              "actEquationPage",
              "txtEquationK",
              "txtEquationN",
              {"txtEquationK", "txtEquationN", "txtIntercept", "txtStandardError", "txtRSquared"},
              "grdEquation",
              "cmdEquationCompute",
              "btnEquationClearData",
              {{Column::Name, 1},
               {Column::Coefficient, 2},
               {Column::Mean, 3},
               {Column::SD, 4},
               {Column::Score, 5}},
              5,
              "Vornex-equation.txt",
              {},
              {},
              "2571234567890",
              "34567890123456",
              {"3", "50", "1", "2", ""},
              {{"Y", "", "", "", "5"},
               {"A", "1", "1", "1", "1"},
               {"B", "1", "1", "1", "1"},
               {"C", "1", "1", "1", "1"}},
              // The equation file's layout: the boxes, the criterion's name,
              // SD and score, each predictor's five cells, the predictors'
              // triangle by rows, numbers as given.
              "Vornex published regression equation\r\n"
              "3\r\n50\r\n1\r\n2\r\n\r\n"  // k, N, intercept, s_e, R squared
              "Y\r\n\r\n5\r\n"             // the criterion
              "A\r\n1\r\n1\r\n1\r\n1\r\nB\r\n1\r\n1\r\n1\r\n1\r\nC\r\n1\r\n1\r\n1\r\n1\r\n"
              "1\r\n0.9\r\n1\r\n0.9\r\n-0.9\r\n1\r\n",
              [](TfrmTemplate& worksheet) {
                  worksheet.pages()->equation()->session().SetAnalysisRoutine(
                      [](const PublishedEquation&, UserMessages&) -> EquationOutcome {
                          throw EAnalysisError(kAnalysisRaised);
                      });
              }};
    for (const std::string* text : {&e.PredictorCountText, &e.SampleSizeText, &e.InterceptText,
                                    &e.StandardErrorText, &e.RSquaredText})
        page.validBoxes.push_back(QString::fromStdString(*text));
    for (const auto& row : e.Grid) {
        std::vector<QString> cells;
        for (int c = 1; c <= page.lastColumn; ++c)
            cells.push_back(QString::fromStdString(row.Cell(c)));
        page.validRows.push_back(cells);
    }
    return page;
}

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"summary",
         "actSummaryPage",
         "txtInput1",
         "txtInput2",
         {"txtInput1", "txtInput2"},
         "grdData",
         "cmdCompute",
         "btnclearData",
         {{Column::Name, 1}, {Column::Mean, 2}, {Column::SD, 3}, {Column::Score, 4}},
         4,
         "Vornex.txt",
         {"3", "120"},
         // The example of DesktopTest::FillExample.
         {{"Memory", "50", "10", "31"},
          {"Age", "45", "16", "62"},
          {"Education", "13.5", "3", "16"},
          {"Vocabulary", "48", "9.5", "55"}},
         "25",
         "34567",
         {"2", "30"},
         {{"A", "10", "2", "11"}, {"B", "20", "3", "19"}, {"C", "30", "4", "33"}},
         "2\r\n30\r\nA\r\n10\r\n2\r\n11\r\nB\r\n20\r\n3\r\n19\r\nC\r\n30\r\n4\r\n33\r\n"
         "1.000\r\n0.900\r\n1.000\r\n0.900\r\n-0.900\r\n1.000\r\n",
         [](TfrmTemplate& worksheet) {
             worksheet.session().SetAnalysisRoutine(
                 [](const SummaryStatistics&, UserMessages&) -> AnalysisOutcome {
                     throw EAnalysisError(kAnalysisRaised);
                 });
         }},
        EquationPage(),
    };
    return pages;
}

const Page& OtherPage(const Page& page) {
    return std::string(page.name) == Pages()[0].name ? Pages()[1] : Pages()[0];
}

// Every box's text and every grid cell's text of a page.
struct PageTexts {
    std::vector<QString> boxes;
    std::vector<std::vector<QString>> cells;
    bool operator==(const PageTexts&) const = default;
};

void PrintTo(const PageTexts& texts, std::ostream* os) {
    for (const QString& box : texts.boxes) *os << '[' << box.toStdString() << ']';
    for (const auto& row : texts.cells) {
        *os << "\n ";
        for (const QString& cell : row) *os << '[' << cell.toStdString() << ']';
    }
}

// The worksheet with both pages, driven through the controls of one page.
class PageTest : public DesktopTest {
protected:
    void ShowPage(const Page& page) {
        auto* item = worksheet->findChild<QAction*>(QString::fromLatin1(page.menuItem));
        ASSERT_NE(item, nullptr) << "no menu item " << page.menuItem;
        item->trigger();
        Settle();
    }
    QLineEdit* BoxOf(const char* name) const { return Find<QLineEdit>(name); }
    SummaryGrid* GridOf(const Page& page) const { return Find<SummaryGrid>(page.grid); }
    bool GridHasFocus(const Page& page) const {
        SummaryGrid* grid = GridOf(page);
        return FocusWidget() == grid || grid->isAncestorOf(FocusWidget());
    }
    QString SavedPath(const Page& page) const {
        return m_folder.filePath(QString::fromLatin1(page.savedFile));
    }
    // Sets the page's boxes (from k on) and grid rows (from the criterion
    // on, columns from the name on), without typing.
    void FillPage(const Page& page, const std::vector<QString>& boxes,
                  const std::vector<std::vector<QString>>& rows) {
        for (std::size_t i = 0; i < boxes.size(); ++i) BoxOf(page.boxes[i])->setText(boxes[i]);
        SummaryGrid* grid = GridOf(page);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                grid->setCell(static_cast<int>(c) + 1, static_cast<int>(r), rows[r][c]);
    }
    void FillValid(const Page& page) { FillPage(page, page.validBoxes, page.validRows); }
    void FillThreeVariables(const Page& page) {
        FillPage(page, page.threeVariableBoxes, page.threeVariableRows);
    }
    PageTexts Texts(const Page& page) const {
        PageTexts texts;
        for (const char* name : page.boxes) texts.boxes.push_back(BoxOf(name)->text());
        SummaryGrid* grid = GridOf(page);
        for (int r = 0; r < grid->gridRowCount(); ++r) {
            texts.cells.emplace_back();
            for (int c = 1; c <= page.lastColumn; ++c)
                texts.cells.back().push_back(grid->cell(c, r));
        }
        return texts;
    }
    void Click(const char* button) {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
        Settle();
    }
    // Types text into the page's k box after emptying it.
    void TypeKOn(const Page& page, const char* text) {
        QLineEdit* k = BoxOf(page.kBox);
        k->setFocus();
        k->selectAll();
        QTest::keyClick(k, Qt::Key_Backspace);
        QTest::keyClicks(k, QString::fromLatin1(text));
    }
};

// ---- Continue stops at the first faulty entry ------------------------------

// A box or a grid cell of a page. box is "k", "N" or a box's name; without
// a box, the cell in the column that holds column's values, row counted
// from the criterion (kLastRow: the last row the valid entries use).
constexpr int kLastRow = -1;
struct Spot {
    const char* box;
    Column column;
    int row;
};
Spot BoxSpot(const char* box) {
    return {box, Column::Name, 0};
}
Spot CellSpot(Column column, int row) {
    return {nullptr, column, row};
}

struct StopCase {
    const char* name;
    const char* onlyPage;  // nullptr: both pages
    std::vector<std::pair<Spot, const char*>> edits;
    Spot focus;
    Kind kind;
    // The message's text where the worksheet layer's tests do not pin it,
    // for the summary page and the equation page; nullptr elsewhere.
    const char* unpinnedText[2];
};

// A case with one faulty entry, where the focus must land: a warning.
StopCase FaultyCell(const char* name, Column column, int row, const char* text) {
    return {name,          nullptr, {{CellSpot(column, row), text}}, CellSpot(column, row),
            Kind::Warning, {}};
}
StopCase FaultyEquationBox(const char* name, const char* box, const char* text) {
    return {name, "equation", {{BoxSpot(box), text}}, BoxSpot(box), Kind::Warning, {}};
}

const StopCase kStopCases[] = {
    {"KEmpty", nullptr, {{BoxSpot("k"), ""}}, BoxSpot("k"), Kind::Warning, {}},
    {"KSix", nullptr, {{BoxSpot("k"), "6"}}, BoxSpot("k"), Kind::Warning, {}},
    {"NTwo", nullptr, {{BoxSpot("k"), "1"}, {BoxSpot("N"), "2"}}, BoxSpot("N"), Kind::Warning, {}},
    {"NEmpty",
     nullptr,
     {{BoxSpot("N"), ""}},
     BoxSpot("N"),
     Kind::Warning,
     {nullptr,
      "INPUT ERROR\r\r(  Sample size (N) of sample providing the equation:  )\r\r"
      "Data have not been entered in this field."}},
    {"NNotNumeric",
     nullptr,
     {{BoxSpot("k"), "1"}, {BoxSpot("N"), "2O"}},
     BoxSpot("N"),
     Kind::Warning,
     {"INPUT ERROR\r(  Sample size (N) of sample providing the summary data:  2O  )\r\r"
      "Enter numeric data only.",
      nullptr}},
    // k = N - 1, and k against the smallest N the check of N lets pass.
    {"KAgainstN",
     nullptr,
     {{BoxSpot("k"), "4"}, {BoxSpot("N"), "5"}},
     BoxSpot("k"),
     Kind::Error,
     {}},
    {"KAgainstSmallestN", nullptr, {{BoxSpot("N"), "3"}}, BoxSpot("k"), Kind::Error, {}},
    // Columns before rows: the empty mean of the last row comes before the
    // bad SD of the first.
    {"MeanOfLastRowBeforeSDOfFirst",
     nullptr,
     {{CellSpot(Column::Mean, kLastRow), ""}, {CellSpot(Column::SD, 0), "x"}},
     CellSpot(Column::Mean, kLastRow),
     Kind::Warning,
     {}},
    FaultyCell("EmptyMean", Column::Mean, 2, ""),
    FaultyCell("SDZero", Column::SD, 1, "0"),
    FaultyCell("LetterInSD", Column::SD, 1, "1x"),
    FaultyCell("SDZeroInLastRow", Column::SD, kLastRow, "0"),
    FaultyCell("EmptyCriterionScore", Column::Score, 0, ""),
    FaultyCell("CaseScoreWithComma", Column::Score, 2, "1,5"),
    FaultyCell("CaseScoreWithInnerMinus", Column::Score, 2, "1-6"),
    // The equation's own entries.
    FaultyEquationBox("InterceptWithComma", "txtIntercept", "28,4"),
    FaultyEquationBox("NoAccuracy", "txtStandardError", ""),
    FaultyEquationBox("BothAccuracies", "txtRSquared", "0.25"),
    // Columns before rows on the equation's grid: the coefficient comes
    // first.
    {"CoefficientOfLastRowBeforeSDOfFirst",
     "equation",
     {{CellSpot(Column::Coefficient, kLastRow), ""}, {CellSpot(Column::SD, 1), "0"}},
     CellSpot(Column::Coefficient, kLastRow),
     Kind::Warning,
     {}},
    // With R squared the criterion's SD is needed.
    {"RSquaredWithoutCriterionSD",
     "equation",
     {{BoxSpot("txtStandardError"), ""}, {BoxSpot("txtRSquared"), "0.31"}},
     CellSpot(Column::SD, 0),
     Kind::Warning,
     {}},
};

struct StopParam {
    const Page* page;
    const StopCase* stop;
    int pageIndex;
};

void PrintTo(const StopParam& p, std::ostream* os) {
    *os << p.page->name << '_' << p.stop->name;
}

std::vector<StopParam> StopParams() {
    std::vector<StopParam> params;
    for (std::size_t i = 0; i < Pages().size(); ++i)
        for (const StopCase& stop : kStopCases)
            if (stop.onlyPage == nullptr || std::string(stop.onlyPage) == Pages()[i].name)
                params.push_back({&Pages()[i], &stop, static_cast<int>(i)});
    return params;
}

class ContinueStopTest : public PageTest, public ::testing::WithParamInterface<StopParam> {
protected:
    const Page& ThePage() const { return *GetParam().page; }
    QLineEdit* BoxAt(const Spot& spot) const {
        const std::string box = spot.box;
        if (box == "k") return BoxOf(ThePage().kBox);
        if (box == "N") return BoxOf(ThePage().nBox);
        return BoxOf(spot.box);
    }
    std::pair<int, int> CellAt(const Spot& spot) const {
        const int lastRow = static_cast<int>(ThePage().validRows.size()) - 1;
        return {ThePage().columns.at(spot.column), spot.row == kLastRow ? lastRow : spot.row};
    }
};

// The message is shown once, with the faulty entry already pointed at; the
// focus stays on it, and nothing else changes: no matrix form, no report,
// no saved file on either page, the entries as they were.
TEST_P(ContinueStopTest, PointsAtTheFaultyEntryAndChangesNothing) {
    const Page& page = ThePage();
    const StopCase& stop = *GetParam().stop;
    Start();
    ShowPage(page);
    FillValid(page);
    for (const auto& [spot, text] : stop.edits) {
        if (spot.box != nullptr) {
            BoxAt(spot)->setText(QString::fromLatin1(text));
        } else {
            const auto [column, row] = CellAt(spot);
            GridOf(page)->setCell(column, row, QString::fromLatin1(text));
        }
    }
    const PageTexts before = Texts(page);
    const PageTexts otherBefore = Texts(OtherPage(page));
    // As a user would: typing in the k box, then clicking Continue.
    BoxOf(page.kBox)->setFocus();
    Settle();
    messages.Clear();
    SummaryGrid* grid = GridOf(page);
    std::vector<std::pair<int, int>> pointedWhileShown;
    messages.onShow = [&](const std::string&) {
        pointedWhileShown.emplace_back(grid->currentColumn(), grid->currentRow());
    };
    bool shown = false;
    OnMatrixForm([](SqMatFrm& form) { form.returnToWorksheet(); }, &shown);
    Click(page.continueButton);
    messages.onShow = nullptr;

    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, stop.kind);
    if (const char* text = stop.unpinnedText[GetParam().pageIndex]; text != nullptr) {
        EXPECT_EQ(messages.entries[0].text, text);
    }
    if (stop.focus.box != nullptr) {
        QLineEdit* box = BoxAt(stop.focus);
        EXPECT_EQ(FocusWidget(), box);
        EXPECT_EQ(box->selectedText(), box->text());
    } else {
        const auto cell = CellAt(stop.focus);
        EXPECT_TRUE(GridHasFocus(page));
        EXPECT_EQ(std::make_pair(grid->currentColumn(), grid->currentRow()), cell);
        EXPECT_EQ(pointedWhileShown, (std::vector<std::pair<int, int>>{cell}))
            << "the faulty cell is not current while its message is up";
    }
    EXPECT_FALSE(shown);
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(worksheet->matrixEntered());
    EXPECT_TRUE(viewer->reports().empty());
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    EXPECT_FALSE(QFile::exists(SavedPath(Pages()[0])));
    EXPECT_FALSE(QFile::exists(SavedPath(Pages()[1])));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Texts(page), before);
    EXPECT_EQ(Texts(OtherPage(page)), otherBefore);
}

INSTANTIATE_TEST_SUITE_P(Checks, ContinueStopTest, ::testing::ValuesIn(StopParams()),
                         [](const auto& param) {
                             return std::string(param.param.page->name) + "_" +
                                    param.param.stop->name;
                         });

// ---- Clear Data --------------------------------------------------------------

class BothPagesTest : public PageTest, public ::testing::WithParamInterface<Page> {
protected:
    const Page& ThePage() const { return GetParam(); }
    QLineEdit* KBox() const { return BoxOf(GetParam().kBox); }
    SummaryGrid* PageGrid() const { return GridOf(GetParam()); }
};

// Clear Data asks first: No keeps everything. Yes empties the page's
// boxes and grid (default names back in the first rows), deletes the
// page's saved file and puts the focus in k; the other page, its entries
// and its saved file, is untouched.
TEST_P(BothPagesTest, ClearDataAsksFirstAndEmptiesOnlyThisPage) {
    const QByteArray summaryFile =
        "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n60\r\n"
        "1.000\r\n0.500\r\n1.000\r\n";
    const QByteArray equationFile =
        ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt"));
    ASSERT_FALSE(equationFile.isEmpty());
    WriteFileBytes(SavedPath(Pages()[0]), summaryFile);
    WriteFileBytes(SavedPath(Pages()[1]), equationFile);
    const QByteArray saved[] = {summaryFile, equationFile};
    Start();
    ASSERT_TRUE(messages.entries.empty());
    for (const Page& page : Pages()) {
        ShowPage(page);
        FillValid(page);
    }
    ShowPage(ThePage());
    const PageTexts before = Texts(ThePage());
    const PageTexts otherBefore = Texts(OtherPage(ThePage()));

    messages.answers = {false};
    Click(ThePage().clearButton);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
    EXPECT_EQ(Texts(ThePage()), before);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ReadFileBytes(SavedPath(Pages()[i])), saved[i]);

    messages.answers = {true};
    Click(ThePage().clearButton);
    EXPECT_EQ(messages.Count(Kind::Confirmation), 2u);
    EXPECT_EQ(messages.entries.size(), 2u);
    for (const char* name : ThePage().boxes) EXPECT_TRUE(BoxOf(name)->text().isEmpty()) << name;
    EXPECT_EQ(PageGrid()->cell(1, 0), "Criterion");
    EXPECT_EQ(PageGrid()->cell(1, 1), "Predictor 1");
    for (int r = 0; r < PageGrid()->gridRowCount(); ++r)
        for (int c = 2; c <= ThePage().lastColumn; ++c)
            EXPECT_TRUE(PageGrid()->cell(c, r).isEmpty()) << "cell " << c << "," << r;
    EXPECT_EQ(FocusWidget(), KBox());
    EXPECT_FALSE(QFile::exists(SavedPath(ThePage())));

    const Page& other = OtherPage(ThePage());
    EXPECT_EQ(Texts(other), otherBefore);
    EXPECT_EQ(ReadFileBytes(SavedPath(other)),
              saved[std::string(other.name) == Pages()[0].name ? 0 : 1]);
}

// Clear Data empties every row the grid holds, the rows that a smaller k
// hides included: raising k afterwards shows empty rows, never the
// cleared sample's values. The first four rows get their default names
// back, the others none; the grid keeps its row count.
TEST_P(BothPagesTest, ClearDataEmptiesTheRowsASmallerKHides) {
    Start();
    ShowPage(ThePage());
    KBox()->setText(QStringLiteral("5"));
    SummaryGrid* grid = PageGrid();
    ASSERT_EQ(grid->gridRowCount(), 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 1; c <= ThePage().lastColumn; ++c)
            grid->setCell(c, r, c == 1 ? QStringLiteral("V%1").arg(r) : QStringLiteral("7"));
    KBox()->setText(QStringLiteral("3"));
    ASSERT_EQ(grid->gridRowCount(), 4);

    messages.answers = {true};
    Click(ThePage().clearButton);
    EXPECT_EQ(messages.Count(Kind::Confirmation), 1u);
    EXPECT_EQ(grid->gridRowCount(), 4);
    EXPECT_TRUE(KBox()->text().isEmpty());
    EXPECT_EQ(FocusWidget(), KBox());

    KBox()->setText(QStringLiteral("5"));
    ASSERT_EQ(grid->gridRowCount(), 6);
    const QString names[] = {"Criterion", "Predictor 1", "Predictor 2", "Predictor 3", "", ""};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(grid->cell(1, r), names[r]) << "row " << r;
        for (int c = 2; c <= ThePage().lastColumn; ++c)
            EXPECT_TRUE(grid->cell(c, r).isEmpty()) << "cell " << c << "," << r;
    }
}

// ---- Runs that end on the worksheet ---------------------------------------------

// Correlations each in range and together impossible: r12 = r13 = 0.9
// with r23 = -0.9. The message comes while the hourglass is up; the run
// ends at the k box with no report, and the next matrix form opens on the
// matrix the user accepted.
TEST_P(BothPagesTest, AMatrixThatIsNotPositiveDefiniteEndsTheRunAtTheKBox) {
    Start();
    ShowPage(ThePage());
    FillThreeVariables(ThePage());
    OnMatrixForm([](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0.9"}, {1, 3, "0.9"}, {2, 3, "-0.9"}});
        form.continueMatrix();
    });
    Click(ThePage().continueButton);
    const std::string text =
        "Analysis cannot proceed as the correlation matrix is not positive definite: check that "
        "you entered the correct values for the correlations (alternatively it may be that one "
        "variable is linearly dependent on other variables and should be dropped)";
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Error, text}}));
    EXPECT_EQ(messages.underHourglass, std::vector<std::string>{text});
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(FocusWidget(), KBox());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(viewer->reports().empty());
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    EXPECT_EQ(ReadFileBytes(SavedPath(ThePage())), QByteArray(ThePage().notPositiveDefiniteFile));

    QStringList reopened;
    OnMatrixForm([&](SqMatFrm& form) {
        for (const auto& [column, row] : {std::pair{1, 2}, {1, 3}, {2, 3}})
            reopened << form.cell(column, row)->text();
        form.returnToWorksheet();
    });
    Click(ThePage().continueButton);
    EXPECT_EQ(reopened, QStringList({"0.900", "0.900", "-0.900"}));
    // The summary page's own record of the accepted matrix.
    if (std::string(ThePage().name) == "summary") {
        EXPECT_TRUE(worksheet->matrixEntered());
        EXPECT_DOUBLE_EQ(worksheet->storedMatrix()(3, 2), -0.9);
    }
}

// An error raised inside the analysis is shown under the default cursor;
// the run ends at the k box with no report. No entries a page accepts make
// the analysis raise any more (a case far beyond the distribution's range
// gets bounded limits), so the page's analysis is replaced by one that
// raises as the analysis would.
TEST_P(BothPagesTest, AnAnalysisThatRaisesIsReportedUnderTheDefaultCursor) {
    Start();
    ThePage().makeAnalysisRaise(*worksheet);
    ShowPage(ThePage());
    FillThreeVariables(ThePage());
    OnMatrixForm([](SqMatFrm& form) {
        TypeCells(form, {{1, 2, "0.5"}, {1, 3, "0.3"}, {2, 3, "0.2"}});
        form.continueMatrix();
    });
    Click(ThePage().continueButton);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Error, kAnalysisRaised}}));
    EXPECT_TRUE(messages.underHourglass.empty());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(FocusWidget(), KBox());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(viewer->reports().empty());
    EXPECT_TRUE(viewer->memoResults()->toPlainText().isEmpty());
    // The entries were saved before the analysis started.
    EXPECT_TRUE(QFile::exists(SavedPath(ThePage())));
}

// ---- Key rules of the k box and the name column ----------------------------

// The k box: editing shortcuts pass its key filter, and a pasted k sets
// the grid's rows as a typed one does.
TEST_P(BothPagesTest, EditingShortcutsInTheKBox) {
    Start();
    ShowPage(ThePage());
    QLineEdit* k = KBox();
    k->setFocus();
    QTest::keyClicks(k, "2");
    QTest::keySequence(k, QKeySequence::SelectAll);
    QTest::keySequence(k, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2");
    QGuiApplication::clipboard()->setText(QStringLiteral("4"));
    QTest::keySequence(k, QKeySequence::Paste);
    EXPECT_EQ(k->text(), "4");
    EXPECT_EQ(PageGrid()->gridRowCount(), 5);
    QTest::keySequence(k, QKeySequence::Undo);
    EXPECT_EQ(k->text(), "2");
    EXPECT_TRUE(messages.entries.empty());
}

// A k that is no number is reported at once and left selected in the box.
TEST_P(BothPagesTest, AnInvalidKIsSelectedAfterItsMessage) {
    Start();
    ShowPage(ThePage());
    TypeKOn(ThePage(), "x");
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Warning);
    EXPECT_EQ(QApplication::focusWidget(), KBox());
    EXPECT_EQ(KBox()->selectedText(), "x");
}

// A name longer than the grid takes is warned about once per offending
// key; keys that only move the caret, and the release of the key that
// closed the warning, bring no second warning.
TEST_P(BothPagesTest, TheLongNameWarningComesOncePerOffendingKey) {
    const std::string nameTooLong = "Maximum length of input is 13 characters.";
    Start();
    ShowPage(ThePage());
    TypeKOn(ThePage(), "3");
    SummaryGrid* grid = PageGrid();
    grid->setCell(1, 3, QString());
    grid->focusGridCell(1, 3);
    Settle();
    QLineEdit* editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Verbal Fluenc");
    Settle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{nameTooLong});
    messages.Clear();

    editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyRelease(editor, Qt::Key_Return);
    QTest::keyRelease(editor, Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Left);
    Settle();
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.size() << " messages";

    // A further character makes the name longer still: warned again, once.
    editor = grid->activeEditor();
    ASSERT_NE(editor, nullptr);
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Y);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{nameTooLong});
    grid->commitEditor();
    EXPECT_EQ(grid->cell(1, 3), "Verbal Fluency");
}

INSTANTIATE_TEST_SUITE_P(Pages, BothPagesTest, ::testing::ValuesIn(Pages()),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Key rules of the numeric fields ------------------------------------------

// A numeric field of a page: a box, or the editor of a grid cell in the
// first predictor's row.
struct NumericField {
    const char* name;
    const Page* page;
    const char* box;  // nullptr for a grid cell
    Column column;
};

void PrintTo(const NumericField& f, std::ostream* os) {
    *os << f.page->name << '_' << f.name;
}

std::vector<NumericField> NumericFields() {
    const Page* summary = &Pages()[0];
    const Page* equation = &Pages()[1];
    return {
        {"SampleSizeBox", summary, "txtInput2", Column::Name},
        {"MeanCell", summary, nullptr, Column::Mean},
        {"SDCell", summary, nullptr, Column::SD},
        {"CaseScoreCell", summary, nullptr, Column::Score},
        {"SampleSizeBox", equation, "txtEquationN", Column::Name},
        {"InterceptBox", equation, "txtIntercept", Column::Name},
        {"StandardErrorBox", equation, "txtStandardError", Column::Name},
        {"RSquaredBox", equation, "txtRSquared", Column::Name},
        {"CoefficientCell", equation, nullptr, Column::Coefficient},
        {"MeanCell", equation, nullptr, Column::Mean},
        {"SDCell", equation, nullptr, Column::SD},
        {"CaseScoreCell", equation, nullptr, Column::Score},
    };
}

class NumericFieldTest : public PageTest, public ::testing::WithParamInterface<NumericField> {
protected:
    void SetUp() override {
        PageTest::SetUp();
        Start();
        ShowPage(*GetParam().page);
        TypeKOn(*GetParam().page, "1");
        messages.Clear();
    }
    SummaryGrid* TheGrid() const { return GridOf(*GetParam().page); }
    int TheColumn() const { return GetParam().page->columns.at(GetParam().column); }
    // Opens the field with text in it, the caret at the end.
    QLineEdit* Field(const QString& text) {
        const NumericField& f = GetParam();
        if (f.box != nullptr) {
            QLineEdit* box = BoxOf(f.box);
            box->setText(text);
            box->setFocus();
            box->end(false);
            return box;
        }
        TheGrid()->setCell(TheColumn(), 1, text);
        TheGrid()->focusGridCell(TheColumn(), 1);
        Settle();
        QLineEdit* editor = TheGrid()->activeEditor();
        if (editor != nullptr) editor->end(false);
        return editor;
    }
    // The field as it is now: the box, or the cell's current editor.
    QLineEdit* Current() const {
        return GetParam().box != nullptr ? BoxOf(GetParam().box) : TheGrid()->activeEditor();
    }
    // The field's text as the entries hold it.
    QString Text(QLineEdit* field) const {
        if (GetParam().box != nullptr) return field->text();
        TheGrid()->commitEditor();
        return TheGrid()->cell(TheColumn(), 1);
    }
    static void Paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence::Paste);
        Settle();
    }
    // A beep and one warning: the refusal of a key, a paste or a drop.
    void ExpectRefused() {
        const std::vector<Kind> expected = {Kind::Beep, Kind::Warning};
        std::vector<Kind> kinds;
        for (const Entry& entry : messages.entries) kinds.push_back(entry.kind);
        EXPECT_EQ(kinds, expected);
        messages.Clear();
    }
};

// Typed keys: a comma is a full stop, a letter is refused, and the field
// takes digits up to the page's limit and refuses the next one.
TEST_P(NumericFieldTest, TypedKeysMeetTheFieldsRules) {
    QLineEdit* field = Field(QString());
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "-1,5");
    Settle();
    EXPECT_TRUE(messages.entries.empty());
    field = Current();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_A);
    Settle();
    ExpectRefused();
    field = Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "-1.5");

    const QString full =
        QStringLiteral("-1.5") + QString::fromLatin1(GetParam().page->digitsToLimit);
    QTest::keyClicks(field, QString::fromLatin1(GetParam().page->digitsToLimit));
    Settle();
    EXPECT_TRUE(messages.entries.empty());
    field = Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), full);
    QTest::keyClick(field, Qt::Key_7);
    Settle();
    ExpectRefused();
    field = Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field), full);
}

TEST_P(NumericFieldTest, EditingShortcutsPassTheKeyFilter) {
    QLineEdit* field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    QTest::keySequence(field, QKeySequence::SelectAll);
    EXPECT_EQ(field->selectedText(), "12");
    QTest::keySequence(field, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12");
    QTest::keySequence(field, QKeySequence::Cut);
    EXPECT_EQ(field->text(), "");
    QGuiApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keySequence(field, QKeySequence::Paste);
    EXPECT_EQ(field->text(), "42");
    QTest::keySequence(field, QKeySequence::Undo);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.size() << " messages";
}

TEST_P(NumericFieldTest, PasteIsCheckedAsTypingIs) {
    // A comma is a full stop, as when typed; blanks and a line break around
    // a copied spreadsheet cell do not count.
    QLineEdit* field = Field(QString());
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("1,5"));
    EXPECT_EQ(Text(field), "1.5");
    field = Field(QString());
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral(" -0.25\n"));
    EXPECT_EQ(Text(field), "-0.25");
    EXPECT_TRUE(messages.entries.empty());

    // "1,234" copied from a spreadsheet's cell may mean 1234 or 1.234: it
    // is refused, the field keeps its text (it used to become 1.234).
    field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("1,234\r\n"));
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_NE(messages.entries[1].text.find("\"1,234\": a comma may be a thousands separator"),
              std::string::npos)
        << messages.entries[1].text;
    ExpectRefused();
    EXPECT_EQ(Text(field), "12");

    // A character the field refuses: the paste is refused whole.
    field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    Paste(field, QStringLiteral("4a"));
    ExpectRefused();
    EXPECT_EQ(Text(field), "12");

    // Too long for the field: refused whole as well.
    field = Field(QStringLiteral("12"));
    ASSERT_NE(field, nullptr);
    Paste(field, QString::fromLatin1(GetParam().page->tooLongPaste));
    ExpectRefused();
    EXPECT_EQ(Text(field), "12");
}

TEST_P(NumericFieldTest, DroppedTextIsCheckedAsTypingIs) {
    QLineEdit* field = Field(QStringLiteral("7"));
    ASSERT_NE(field, nullptr);
    QMimeData data;
    data.setText(QStringLiteral("x1"));
    const QPointF at(field->width() / 2.0, field->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    Settle();
    ExpectRefused();
    field = Current();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field), "7");
}

INSTANTIATE_TEST_SUITE_P(Fields, NumericFieldTest, ::testing::ValuesIn(NumericFields()),
                         [](const auto& param) {
                             return std::string(param.param.page->name) + "_" + param.param.name;
                         });

}  // namespace

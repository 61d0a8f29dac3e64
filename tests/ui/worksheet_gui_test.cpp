// The worksheet: start with and without a saved file, the grid following
// the k box, the key filters and length limits, the notes box, Clear Data
// and Exit. Expected texts are the program's captions and messages as
// they are to appear, written out here; grid sizes follow the sizing rule
// (width: each column and its grid line, and 3; height (20 + 1) * rows + 4,
// at most 6 * 20 + 10 high, 17 wider with more than 6 rows), with the
// columns at least 75 wide and as wide as the font needs (layout tests).

#include <QButtonGroup>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sys/stat.h>

#include "citation.h"
#include "correlation_matrix_form.h"
#include "matrix_cell.h"
#include "summary_grid.h"
#include "ui_test_support.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

const char* const kProgramTitleText =
    "Vornex.exe: Builds a multiple regression equation and uses it to make inferences concerning a "
    "case";

class WorksheetTest : public DesktopTest {
protected:
    QStringList Names(int rows) const {
        QStringList names;
        for (int r = 0; r < rows; ++r) names << Grid()->cell(1, r);
        return names;
    }
    QStringList Numbers() const {
        QStringList numbers;
        for (int r = 0; r < Grid()->gridRowCount(); ++r) numbers << Grid()->item(r, 0)->text();
        return numbers;
    }
    // Opens the editor of grid cell (column, row) and types keys there.
    void TypeInCell(int column, int row, const QString& keys) {
        Grid()->focusGridCell(column, row);
        Settle();
        QLineEdit* editor = Grid()->activeEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, keys);
        Settle();
    }
    QString CellAsTyped(int column, int row) const {
        Grid()->commitEditor();
        return Grid()->cell(column, row);
    }
    // The grid's width by the sizing rule for its columns as they stand.
    int GridWidth(int rows) const {
        int width = 3;
        for (int c = 0; c < SummaryGrid::kColumnCount; ++c) {
            EXPECT_GE(Grid()->fittedColumnWidth(c), 75) << "column " << c;
            width += Grid()->fittedColumnWidth(c) + 1;
        }
        return rows > 6 ? width + 17 : width;
    }
};

TEST_F(WorksheetTest, FirstStartWithoutSavedFile) {
    Start();
    EXPECT_EQ(worksheet->windowTitle().toStdString(), kProgramTitleText);
    // The page of controls at its design size, under the menu bar.
    EXPECT_EQ(Find<QWidget>("page")->size(), QSize(792, 585));
    EXPECT_EQ(worksheet->size(), QSize(792, 585 + worksheet->findChild<QMenuBar*>()->height()));
    EXPECT_TRUE(Box(1)->text().isEmpty());
    EXPECT_TRUE(Box(2)->text().isEmpty());
    EXPECT_EQ(FocusWidget(), Box(1));
    EXPECT_FALSE(worksheet->dataLoaded());
    EXPECT_FALSE(worksheet->matrixEntered());
    EXPECT_TRUE(messages.entries.empty());

    // Grid of 4 rows numbered 1 to 4; rows 4 to 10 hold their default
    // names hidden, rows 11 and 12 none.
    EXPECT_EQ(worksheet->gridRowCount(), 4);
    EXPECT_EQ(Numbers(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Names(4), QStringList({"Criterion", "Predictor 1", "Predictor 2", "Predictor 3"}));
    EXPECT_EQ(Grid()->cell(1, 10), "Predictor 10");
    EXPECT_EQ(Grid()->cell(1, 11), "");
    EXPECT_EQ(Grid()->size(), QSize(GridWidth(4), 88));
    EXPECT_EQ(Grid()->pos(), QPoint((800 - GridWidth(4)) / 2, 200));
    // FormActivate: the criterion's mean is the current cell.
    EXPECT_EQ(Grid()->currentRow(), 0);
    EXPECT_EQ(Grid()->currentColumn(), 2);

    const char* const headings[][2] = {{"lblItems", "Var No."},
                                       {"lblCol1", "Variable Name"},
                                       {"lblCol2", "Mean"},
                                       {"lblCol3", "SD"},
                                       {"lblCol4", "Case's Score"}};
    for (const auto& heading : headings) {
        QLabel* label = Find<QLabel>(heading[0]);
        EXPECT_EQ(label->text(), heading[1]);
        EXPECT_TRUE(label->isVisible()) << heading[0];
        EXPECT_EQ(label->y(), 200 - 33) << heading[0];
    }
    EXPECT_FALSE(Find<QLabel>("lblCol5")->isVisible());
    // A heading stands over its column.
    EXPECT_EQ(Find<QLabel>("lblCol3")->x(),
              Grid()->x() + Grid()->frameWidth() + Grid()->columnViewportPosition(3));
    EXPECT_EQ(Find<QLabel>("lblCol3")->width(), Grid()->fittedColumnWidth(3));

    // Captions, the interval choice and the hidden template boxes.
    EXPECT_EQ(Find<QLabel>("Label1")->text(), "Number of predictor (i.e., X) variables : ");
    EXPECT_EQ(Find<QLabel>("Label2")->text(),
              "Sample size (N) of sample providing the summary data:");
    EXPECT_EQ(Find<QLabel>("lblComments")->text(), "User's Notes:");
    EXPECT_EQ(Find<QPushButton>("cmdCompute")->text(), "Continue");
    EXPECT_EQ(Find<QPushButton>("btnclearData")->text(), "Clear Data ");
    EXPECT_EQ(Find<QPushButton>("ExitBtn")->text(), "Exit");
    EXPECT_TRUE(Find<QRadioButton>("RadioGroup1Item0")->isChecked());
    EXPECT_EQ(Find<QRadioButton>("RadioGroup1Item1")->text(), "One-sided  lower");
    for (int n = 3; n <= 8; ++n) {
        EXPECT_FALSE(Box(n)->isVisible()) << n;
        EXPECT_FALSE(
            Find<QLabel>(QStringLiteral("Label%1").arg(n).toLatin1().constData())->isVisible());
    }
    EXPECT_TRUE(Box(1)->isVisible());
    EXPECT_TRUE(Box(2)->isVisible());

    // The description: the citation sentence, then the fixed text, with a
    // vertical scroll bar since it is longer than 550 characters.
    auto* description = Find<QPlainTextEdit>("DescripFld");
    const QString text = description->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(kDescriptionCitation) +
                                "  The program builds a multiple regression equation"));
    EXPECT_TRUE(
        text.endsWith("then click on \"Clear Data\". The results can be viewed on screen, "
                      "printed or saved to file.  ( Current version of program compiled on "
                      "25/06/2013)."));
    EXPECT_EQ(description->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(description->isReadOnly());
    EXPECT_FALSE(description->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(WorksheetTest, StartWithTheSavedExampleFile) {
    // The 13-line file of one predictor written after an analysis with N = 20.
    WriteFileBytes(DataPath(),
                   "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n"
                   "60\r\n1.000\r\n0.500\r\n1.000\r\n");
    Start();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Box(1)->text(), "1");
    EXPECT_EQ(Box(2)->text(), "20");
    EXPECT_EQ(FocusWidget(), Box(2));
    EXPECT_TRUE(worksheet->dataLoaded());
    EXPECT_EQ(worksheet->gridRowCount(), 2);
    EXPECT_EQ(Numbers(), QStringList({"1", "2"}));
    const QString expected[2][4] = {{"Criterion", "100", "15", "85"},
                                    {"Predictor 1", "50", "10", "60"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(Grid()->cell(c, r), expected[r][c - 1]);
    EXPECT_EQ(Grid()->size(), QSize(GridWidth(2), 21 * 2 + 4));

    // The matrix form opens on the saved correlation.
    QString shownCorrelation;
    OnMatrixForm([&](SqMatFrm& form) {
        shownCorrelation = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shownCorrelation, "0.500");
}

TEST_F(WorksheetTest, MalformedSavedFileIsReportedAndStartGoesOn) {
    // The last triangle line reads abc.
    const QByteArray bytes =
        "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n10\r\n"
        "60\r\n1.000\r\n0.500\r\nabc\r\n";
    WriteFileBytes(DataPath(), bytes);
    Start();
    ASSERT_EQ(messages.Count(Kind::Error), 1u);
    EXPECT_NE(messages.entries[0].text.find("abc"), std::string::npos) << messages.entries[0].text;
    EXPECT_FALSE(worksheet->dataLoaded());
    EXPECT_EQ(Box(1)->text(), "1");
    EXPECT_EQ(Box(2)->text(), "20");
    EXPECT_EQ(Grid()->cell(1, 1), "Predictor 1");
    EXPECT_TRUE(Box(1)->isVisible());
    EXPECT_TRUE(Box(2)->isVisible());
    EXPECT_FALSE(Box(3)->isVisible());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(ReadFileBytes(DataPath()), bytes);

    // Without a completely read file the matrix form shows the identity.
    QString shownCorrelation;
    OnMatrixForm([&](SqMatFrm& form) {
        shownCorrelation = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shownCorrelation, "0.000");
}

TEST_F(WorksheetTest, GridFollowsK) {
    Start();
    TypeK("3");
    EXPECT_EQ(worksheet->gridRowCount(), 4);
    EXPECT_EQ(Numbers(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Names(4), QStringList({"Criterion", "Predictor 1", "Predictor 2", "Predictor 3"}));

    TypeK("5");
    EXPECT_EQ(worksheet->gridRowCount(), 6);
    EXPECT_EQ(Numbers(), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Names(6).mid(4), QStringList({"Predictor 4", "Predictor 5"}));
    EXPECT_EQ(Grid()->size(), QSize(GridWidth(6), 130));
    Grid()->setCell(2, 5, "77");

    // Back to 3 hides rows 5 and 6 without losing what they hold.
    TypeK("3");
    EXPECT_EQ(worksheet->gridRowCount(), 4);
    EXPECT_EQ(Grid()->size(), QSize(GridWidth(4), 88));
    TypeK("5");
    EXPECT_EQ(Grid()->cell(2, 5), "77");
    EXPECT_EQ(Grid()->cell(1, 5), "Predictor 5");

    // 0 and an empty box leave the grid as it is.
    TypeK("0");
    EXPECT_EQ(worksheet->gridRowCount(), 6);
    TypeK("");
    EXPECT_EQ(worksheet->gridRowCount(), 6);

    // Seven rows: 17 wider for the scroll bar, 130 high.
    TypeK("6");
    EXPECT_EQ(Grid()->size(), QSize(GridWidth(7), 130));
    EXPECT_EQ(Grid()->x(), (800 - GridWidth(7)) / 2);
    EXPECT_TRUE(messages.entries.empty()) << messages.entries.size();
}

TEST_F(WorksheetTest, KAbove12IsLimitedTo12) {
    Start();
    TypeK("13");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Warning, "Maximum size of grid is 12 rows."}}));
    EXPECT_EQ(Box(1)->text(), "12");
    EXPECT_EQ(Box(1)->selectedText(), "12");
    EXPECT_EQ(worksheet->gridRowCount(), 13);
    EXPECT_EQ(Numbers().last(), "13");
    EXPECT_EQ(Grid()->cell(1, 10), "Predictor 10");
    EXPECT_EQ(Grid()->cell(1, 11), "");
    EXPECT_EQ(Grid()->cell(1, 12), "");
}

TEST_F(WorksheetTest, KPastedAbove12NeverGrowsTheGrid) {
    // A paste with the mouse brings no key release; the grid still stops
    // at 13 rows.
    Start();
    Box(1)->setText("500000");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Warning, "Maximum size of grid is 12 rows."}}));
    EXPECT_EQ(Box(1)->text(), "12");
    EXPECT_EQ(worksheet->gridRowCount(), 13);
}

TEST_F(WorksheetTest, KWithADecimalPointIsReportedAndKeepsTheGrid) {
    Start();
    TypeK("2");
    EXPECT_EQ(worksheet->gridRowCount(), 3);
    QTest::keyClick(Box(1), Qt::Key_Period);
    QTest::keyClick(Box(1), Qt::Key_5);
    // The point and the 5 each draw the report of an invalid whole number.
    ASSERT_EQ(messages.Count(Kind::Error), 2u);
    EXPECT_EQ(messages.entries.size(), 2u);
    EXPECT_NE(messages.entries[0].text.find("'2.'"), std::string::npos);
    EXPECT_NE(messages.entries[1].text.find("'2.5'"), std::string::npos);
    EXPECT_EQ(worksheet->gridRowCount(), 3);
}

TEST_F(WorksheetTest, NBoxKeyFilterAndLengthLimit) {
    Start();
    QLineEdit* n = Box(2);
    n->setFocus();
    QTest::keyClicks(n, "1,5");
    EXPECT_EQ(n->text(), "1.5");
    EXPECT_TRUE(messages.entries.empty());

    QTest::keyClick(n, Qt::Key_A);
    EXPECT_EQ(n->text(), "1.5");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, ""},
                                  {Kind::Warning, "INPUT ERROR\r\rEnter numeric data only."}}));
    messages.Clear();

    n->clear();
    QTest::keyClicks(n, "123456");
    EXPECT_TRUE(messages.entries.empty());
    QTest::keyClick(n, Qt::Key_7);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, ""},
                                  {Kind::Warning, "Maximum length of input is 6 characters."}}));
    EXPECT_EQ(n->text(), "123456");
    EXPECT_EQ(n->selectedText(), "123456");
}

TEST_F(WorksheetTest, KBoxHasNoKeyFilter) {
    Start();
    Box(1)->setFocus();
    QTest::keyClick(Box(1), Qt::Key_X);
    EXPECT_EQ(Box(1)->text(), "x");
    // The only report is the invalid entry's, once.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "There is an invalid data entry, which will be highlighted once you click 'OK', "
                  "please re-enter."}));
}

TEST_F(WorksheetTest, GridKeyFilterAndLengthLimits) {
    Start();
    TypeK("3");

    // A letter in the Mean column is refused; in the name column it is taken.
    TypeInCell(2, 1, "4a5");
    EXPECT_EQ(CellAsTyped(2, 1), "45");
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, ""},
                                  {Kind::Warning, "INPUT ERROR\r\rEnter numeric data only."}}));
    messages.Clear();
    TypeInCell(1, 2, "x");
    EXPECT_TRUE(CellAsTyped(1, 2).endsWith("x"));
    EXPECT_TRUE(messages.entries.empty());

    // A comma in a numeric cell is a full stop.
    TypeInCell(4, 0, "1,5");
    EXPECT_EQ(CellAsTyped(4, 0), "1.5");

    // Names: 12 characters draw nothing, the 13th draws the warning and stays.
    Grid()->setCell(1, 3, "");
    TypeInCell(1, 3, "ABCDEFGHIJKL");
    EXPECT_TRUE(messages.entries.empty());
    QTest::keyClicks(Grid()->activeEditor(), "M");
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Maximum length of input is 13 characters."});
    EXPECT_EQ(CellAsTyped(1, 3), "ABCDEFGHIJKLM");
    messages.Clear();

    // A seventh character in an SD cell is cut after the key's release.
    TypeInCell(3, 2, "123456");
    EXPECT_TRUE(messages.entries.empty());
    QTest::keyClick(Grid()->activeEditor(), Qt::Key_7);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Beep, ""},
                                  {Kind::Warning, "Maximum length of input is 6 characters."}}));
    EXPECT_EQ(CellAsTyped(3, 2), "123456");
    EXPECT_TRUE(Grid()->hasFocus() || Grid()->isAncestorOf(FocusWidget()));
}

TEST_F(WorksheetTest, ArrivingInALongCellLeavesItWhole) {
    // Only a key that changes the text cuts it: a longer number that came
    // from a file keeps its digits when an arrow key arrives in its cell
    // or moves over it.
    Start();
    TypeK("3");
    Grid()->setCell(3, 1, "1234567");
    Grid()->focusGridCell(3, 0);
    Settle();
    QTest::keyClick(Grid()->activeEditor(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(Grid()->currentRow(), 1);
    QTest::keyClick(Grid()->activeEditor(), Qt::Key_Left);
    Settle();
    EXPECT_EQ(CellAsTyped(3, 1), "1234567");
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(WorksheetTest, LeavingTheKBoxOrTheGridMakesTheCriterionNameCurrent) {
    Start();
    TypeK("3");
    Grid()->focusGridCell(4, 2);
    Settle();
    Box(2)->setFocus();
    Settle();
    EXPECT_EQ(Grid()->currentRow(), 0);
    EXPECT_EQ(Grid()->currentColumn(), 1);

    Grid()->setCurrentGridCell(3, 3);
    Box(1)->setFocus();
    Box(2)->setFocus();
    Settle();
    EXPECT_EQ(Grid()->currentRow(), 0);
    EXPECT_EQ(Grid()->currentColumn(), 1);
}

TEST_F(WorksheetTest, NotesGrowWhileFocusedWithTwoLinesAndHold250Characters) {
    Start();
    auto* notes = Find<QPlainTextEdit>("memoComments");
    EXPECT_EQ(notes->height(), 25);
    notes->setFocus();
    Settle();
    QTest::keyClicks(notes, "first line");
    EXPECT_EQ(notes->height(), 25);
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(notes->height(), 70);
    QTest::keyClicks(notes, "second line");
    Box(2)->setFocus();
    Settle();
    EXPECT_EQ(notes->height(), 25);
    notes->setFocus();
    Settle();
    EXPECT_EQ(notes->height(), 70);  // two lines already on entering

    notes->selectAll();
    QTest::keyClicks(notes, QString(260, QLatin1Char('n')));
    EXPECT_EQ(notes->toPlainText().size(), 250);
}

// A file cut short is loaded as far as it goes, so that the user sees on
// the worksheet what it held, and the message says it was incomplete.
TEST_F(WorksheetTest, IncompleteSavedFileIsLoadedWithAWarning) {
    WriteFileBytes(DataPath(), "1\r\n20\r\nCriterion\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n");
    Start();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Warning);
    EXPECT_EQ(messages.entries[0].text,
              "The saved data file \"" + DataPath().toStdString() +
                  "\" is incomplete: it ends after line 8, but line 9 should hold the SD of "
                  "variable 2 (a file with 1 predictor variable has 13 lines). What it held has "
                  "been loaded; the entries it lacks are empty and its missing correlations 0.");
    EXPECT_TRUE(worksheet->dataLoaded());
    EXPECT_EQ(Box(2)->text(), "20");
    EXPECT_EQ(Grid()->cell(2, 1), "50");
    EXPECT_TRUE(Grid()->cell(3, 1).isEmpty());
    EXPECT_TRUE(worksheet->isVisible());
}

// A large N shows in full, not as "1e+06", which the N box's own parse
// refuses; a Windows-1252 name shows as its letter, and the next save
// writes it in UTF-8.
TEST_F(WorksheetTest, LargeSampleSizeAndWindows1252NameFromTheSavedFile) {
    WriteFileBytes(DataPath(),
                   "1\r\n1234567\r\nGed\xE4"
                   "chtnis\r\n100\r\n15\r\n85\r\nPredictor 1\r\n50\r\n"
                   "10\r\n60\r\n1.000\r\n0.500\r\n1.000\r\n");
    Start();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(Box(2)->text(), "1234567");
    EXPECT_EQ(Grid()->cell(1, 0), QString::fromUtf8("Ged\u00E4chtnis"));
    OnMatrixForm([](SqMatFrm& form) { form.continueMatrix(); });
    Compute();
    EXPECT_TRUE(messages.entries.empty()) << messages.Texts().front();
    EXPECT_TRUE(viewer->isVisible());
    const QByteArray saved = ReadFileBytes(DataPath());
    EXPECT_TRUE(
        saved.startsWith("1\r\n1234567\r\nGed\xC3\xA4"
                         "chtnis\r\n"))
        << saved.constData();
}

// A named pipe as the data file would hold the start, before any window,
// until some program wrote to it.
TEST_F(WorksheetTest, NamedPipeAsTheSavedFileIsRefusedAndStartGoesOn) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(DataPath()).constData(), 0600), 0);
    Start();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The saved data file \"" + DataPath().toStdString() +
                                       "\" could not be opened (it is a named "
                                       "pipe (FIFO), not a regular file)."});
    EXPECT_FALSE(worksheet->dataLoaded());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_TRUE(Box(1)->isVisible());
}

// A data file of 300 MB (a name line of that size once crashed the grid's
// painting) is refused by its size before it is read: the worksheet comes
// up empty with the message. The file is sparse, so it costs no disk.
TEST_F(WorksheetTest, OversizedSavedFileIsRefusedByItsSizeAndStartGoesOn) {
    WriteFileBytes(DataPath(), "1\r\n20\r\n");
    ASSERT_TRUE(QFile::resize(DataPath(), 300LL * 1024 * 1024));
    Start();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The saved data file \"" + DataPath().toStdString() +
                                       "\" could not be opened (it is 300 MiB (314572800 bytes), "
                                       "more than the 1 MiB such a file can be)."});
    EXPECT_FALSE(worksheet->dataLoaded());
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_TRUE(Box(1)->text().isEmpty());
    EXPECT_TRUE(Grid()->cell(1, 0).isEmpty());
}

// A name line longer than an entry can be is refused by its line; what
// came before it stays, and nothing of the long line reaches the grid.
TEST_F(WorksheetTest, OverlongNameInTheSavedFileIsRefusedByItsLine) {
    WriteFileBytes(DataPath(), "1\r\n20\r\n" + QByteArray(100000, 'N') + "\r\n100\r\n");
    Start();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "The saved data file \"" + DataPath().toStdString() +
                                    "\" could not be read: line 3 holds \"" + std::string(40, 'N') +
                                    "...\", which is longer than the 320 characters an entry "
                                    "can have."});
    EXPECT_FALSE(worksheet->dataLoaded());
    EXPECT_EQ(Box(2)->text(), "20");
    EXPECT_TRUE(Grid()->cell(1, 0).isEmpty());
}

TEST_F(WorksheetTest, ClearDataAfterAStartWithFivePredictors) {
    // A saved file of k = 5: 2 + 4 * 6 + 21 lines, names V1 to V6.
    QByteArray bytes = "5\r\n40\r\n";
    for (int r = 0; r < 6; ++r) bytes += "V" + QByteArray::number(r + 1) + "\r\n10\r\n2\r\n11\r\n";
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= i; ++j) bytes += (i == j ? "1.000\r\n" : "0.100\r\n");
    WriteFileBytes(DataPath(), bytes);
    Start();
    ASSERT_TRUE(worksheet->dataLoaded());
    ASSERT_EQ(worksheet->gridRowCount(), 6);
    Find<QPlainTextEdit>("memoComments")->setPlainText("a note");
    Find<QRadioButton>("RadioGroup1Item2")->setChecked(true);

    // Asked first; the default answer here is Yes.
    QTest::mouseClick(Find<QPushButton>("btnclearData"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].kind, Kind::Confirmation);
    EXPECT_TRUE(Box(1)->text().isEmpty());
    EXPECT_TRUE(Box(2)->text().isEmpty());
    EXPECT_TRUE(Find<QPlainTextEdit>("memoComments")->toPlainText().isEmpty());
    EXPECT_FALSE(QFile::exists(DataPath()));
    EXPECT_EQ(worksheet->gridRowCount(), 6);
    EXPECT_EQ(Names(6),
              QStringList({"Criterion", "Predictor 1", "Predictor 2", "Predictor 3", "", ""}));
    for (int r = 0; r < 6; ++r)
        for (int c = 2; c <= 4; ++c) EXPECT_TRUE(Grid()->cell(c, r).isEmpty()) << c << "," << r;
    EXPECT_EQ(Numbers(), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(FocusWidget(), Box(1));
    EXPECT_TRUE(Find<QRadioButton>("RadioGroup1Item2")->isChecked());  // not touched
    EXPECT_TRUE(worksheet->dataLoaded());                              // not touched
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            ASSERT_EQ(worksheet->storedMatrix()(i, j), i == j ? 1.0 : 0.0);

    // The next matrix form opens on the identity.
    Fill("2", "40", {{"A", "1", "1", "1"}, {"B", "1", "1", "1"}, {"C", "1", "1", "1"}});
    QString shown;
    OnMatrixForm([&](SqMatFrm& form) {
        shown = form.cell(1, 2)->text() + " " + form.cell(1, 1)->text();
        form.returnToWorksheet();
    });
    Compute();
    EXPECT_EQ(shown, "0.000 1.000");
}

TEST_F(WorksheetTest, ExitAsksAndEndsOnlyOnYes) {
    Start();
    Box(1)->setText("3");
    // The typed k is a change to the untitled worksheet: Exit's question
    // asks about it (No: Cancel; Yes: Don't Save).
    messages.answers = {false};
    QTest::mouseClick(Find<QPushButton>("ExitBtn"), Qt::LeftButton);
    EXPECT_EQ(messages.entries,
              (std::vector<Entry>{{Kind::Confirmation,
                                   "The changes to the summary statistics have not been saved to "
                                   "a file; they will be lost.\rExit from program?"}}));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_EQ(Box(1)->text(), "3");

    messages.answers = {true};
    QTest::mouseClick(Find<QPushButton>("ExitBtn"), Qt::LeftButton);
    EXPECT_EQ(terminated, 1);
}

TEST_F(WorksheetTest, ClosingTheWorksheetAsksAsExitDoes) {
    Start();
    messages.answers = {true};
    worksheet->close();
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(messages.entries, (std::vector<Entry>{{Kind::Confirmation, "Exit from program?"}}));
}

}  // namespace

// The worksheet's published-equation page: choosing it and going back in
// the Worksheet menu, Tab through the page, the key rules that are its
// own, runs through to the results viewer, and the saved equation file.
// Messages are the program's texts written out here. The report of one
// predictor is compared with the committed golden report of the same
// equation (tests/data), byte for byte; the report of two predictors,
// typed on the page and the matrix form, with the report of the example
// equation file as the command line reads and reports it, and the file
// saved then with that example file itself. What the page shares with the
// summary page (Continue's stops, Clear Data, the numeric fields' key
// rules) runs on both pages in both_pages_gui_test.cpp.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTest>

#include <string>
#include <vector>

#include "correlation_matrix_form.h"
#include "equation_file.h"
#include "equation_report.h"
#include "equation_session.h"
#include "equation_worksheet.h"
#include "example_equation.h"
#include "matrix_cell.h"
#include "program_texts.h"
#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_pages.h"

namespace {

using Kind = RecordingMessages::Kind;
using Entry = RecordingMessages::Entry;

const Entry kBeep{Kind::Beep, ""};
const Entry kFullNumber{Kind::Warning,
                        "INPUT ERROR\r\rA number takes digits, one decimal point, a minus sign "
                        "in front and at most 15 significant digits."};

class EquationPageTest : public DesktopTest {
protected:
    QAction* Item(const char* name) const {
        auto* item = worksheet->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << "no menu item " << name;
        return item;
    }
    void ShowEquationPage() {
        Item("actEquationPage")->trigger();
        Settle();
    }
    QLineEdit* EqBox(const char* name) const { return Find<QLineEdit>(name); }
    QString EquationPath() const {
        return m_folder.filePath(QStringLiteral("Vornex-equation.txt"));
    }
    SummaryGrid* EqGrid() const { return Find<SummaryGrid>("grdEquation"); }
    // The boxes from the top, and the grid's rows from the criterion on:
    // name, Beta, Mean, SD, Case's Score.
    void FillEquation(const std::vector<const char*>& boxes,
                      const std::vector<std::vector<const char*>>& rows) {
        const char* const names[] = {"txtEquationK", "txtEquationN", "txtIntercept",
                                     "txtStandardError", "txtRSquared"};
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EqBox(names[i])->setText(QString::fromLatin1(boxes[i]));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                EqGrid()->setCell(static_cast<int>(c) + 1, static_cast<int>(r),
                                  QString::fromLatin1(rows[r][c]));
    }
    // Naming = 10 + 0.4 Vocabulary, s_e 8.944, N = 6: the equation of the
    // golden report equation_report_k1_two_sided.txt.
    void FillOnePredictor() {
        FillEquation({"1", "6", "10", "8.944", ""},
                     {{"Naming", "", "", "", "40"}, {"Vocabulary", "0.4", "100", "15", "130"}});
    }
    // examples/fluency-equation.txt, without its correlation (typed on the
    // matrix form).
    void FillFluencyExample() {
        const EquationEntries e = FluencyEquationEntries();
        const std::string* const boxes[] = {&e.PredictorCountText, &e.SampleSizeText,
                                            &e.InterceptText, &e.StandardErrorText,
                                            &e.RSquaredText};
        const char* const names[] = {"txtEquationK", "txtEquationN", "txtIntercept",
                                     "txtStandardError", "txtRSquared"};
        for (std::size_t i = 0; i < std::size(names); ++i)
            EqBox(names[i])->setText(QString::fromStdString(*boxes[i]));
        for (std::size_t r = 0; r < e.Grid.size(); ++r)
            for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
                EqGrid()->setCell(c, static_cast<int>(r),
                                  QString::fromStdString(e.Grid[r].Cell(c)));
    }
    void ComputeEquation() {
        QTest::mouseClick(Find<QPushButton>("cmdEquationCompute"), Qt::LeftButton);
        Settle();
    }
};

// ---- Choosing the page ------------------------------------------------------

TEST_F(EquationPageTest, TheWorksheetMenuSwitchesPagesAndKeepsBothPagesEntries) {
    Start();
    FillExample();
    auto* summaryPage = Find<QWidget>("page");
    auto* equationPage = Find<QWidget>("equationPage");
    EXPECT_TRUE(summaryPage->isVisible());
    EXPECT_FALSE(equationPage->isVisible());
    EXPECT_TRUE(Item("actSummaryPage")->isChecked());
    EXPECT_FALSE(Item("actEquationPage")->isChecked());

    // Alt+W opens the menu; E chooses the equation.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : worksheet.get(), Qt::Key_W, Qt::AltModifier);
    Settle();
    auto* menu = worksheet->findChild<QMenu*>(QStringLiteral("mnuWorksheet"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_E);
    Settle();
    EXPECT_FALSE(summaryPage->isVisible());
    EXPECT_TRUE(equationPage->isVisible());
    EXPECT_TRUE(Item("actEquationPage")->isChecked());
    EXPECT_FALSE(Item("actSummaryPage")->isChecked());
    EXPECT_EQ(FocusWidget(), EqBox("txtEquationK"));

    // The equation's k drives its own grid; the summary page's stays.
    QTest::keyClicks(EqBox("txtEquationK"), "2");
    EXPECT_EQ(EqGrid()->gridRowCount(), 3);
    EXPECT_EQ(Grid()->gridRowCount(), 4);

    Item("actSummaryPage")->trigger();
    Settle();
    EXPECT_TRUE(summaryPage->isVisible());
    EXPECT_FALSE(equationPage->isVisible());
    EXPECT_EQ(Box(1)->text(), "3");
    EXPECT_EQ(Grid()->cell(1, 3), "Vocabulary");
    EXPECT_EQ(FocusWidget(), Box(2));  // k filled: the summary page starts at N

    ShowEquationPage();
    EXPECT_EQ(EqBox("txtEquationK")->text(), "2");
    EXPECT_EQ(FocusWidget(), EqBox("txtEquationN"));  // k filled: N
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(QFile::exists(DataPath()));
}

TEST_F(EquationPageTest, TabGoesThroughThePageInReadingOrder) {
    Start();
    ShowEquationPage();
    // The focused control: its name, or "grid(column,row)" for a grid cell.
    const auto focusName = [this] {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) return QStringLiteral("(none)");
        if (focused == EqGrid() || EqGrid()->isAncestorOf(focused))
            return QStringLiteral("grid(%1,%2)")
                .arg(EqGrid()->currentColumn())
                .arg(EqGrid()->currentRow());
        return focused->objectName();
    };
    const auto walk = [&](int steps) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
            names << focusName();
        }
        return names;
    };
    Find<QPlainTextEdit>("memoEquationComments")->setFocus();
    Settle();
    // The criterion's coefficient and Mean cells are passed over; so is
    // its SD cell, while no R squared is entered.
    EXPECT_EQ(walk(11), QStringList({"EquationIntervalItem0", "txtEquationK", "txtEquationN",
                                     "txtIntercept", "txtStandardError", "txtRSquared", "grid(1,0)",
                                     "grid(5,0)", "grid(1,1)", "grid(2,1)", "grid(3,1)"}));
    // Shift+Tab back over it as well.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        Settle();
    }
    EXPECT_EQ(focusName(), "grid(5,0)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(focusName(), "grid(1,0)");
    // With R squared, the criterion's SD is a stop.
    EqBox("txtRSquared")->setText(QStringLiteral("0.5"));
    EqBox("txtRSquared")->setFocus();
    Settle();
    EXPECT_EQ(walk(4), QStringList({"grid(1,0)", "grid(4,0)", "grid(5,0)", "grid(1,1)"}));
    // From the last cell on to the buttons.
    EqGrid()->focusGridCell(5, 3);
    Settle();
    EXPECT_EQ(walk(3),
              QStringList({"cmdEquationCompute", "btnEquationClearData", "EquationExitBtn"}));
}

// ---- Key rules ----------------------------------------------------------------

// The numeric fields' key rules (numbers in full, no six-character cut)
// are run on both pages by both_pages_gui_test.cpp; here the equation's
// own: a second point, and the criterion's cells that take no entry.
TEST_F(EquationPageTest, ASecondPointInACellAndTheCriterionsUnusedCells) {
    Start();
    ShowEquationPage();
    const auto typeInCell = [&](int column, int row, const char* keys) {
        EqGrid()->focusGridCell(column, row);
        Settle();
        QLineEdit* editor = EqGrid()->activeEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(keys));
        Settle();
        EqGrid()->commitEditor();
    };
    // Numbers in full in the Case's Score column: no six-character cut;
    // a second point is refused.
    typeInCell(5, 0, "1234567.5.");
    EXPECT_EQ(EqGrid()->cell(5, 0), "1234567.5");
    EXPECT_EQ(messages.entries, (std::vector<Entry>{kBeep, kFullNumber}));

    // The criterion has no coefficient and no mean: those cells take no
    // entry; its SD and score do.
    for (int column = 2; column <= 5; ++column) {
        QTableWidgetItem* item = EqGrid()->item(0, column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(static_cast<bool>(item->flags() & Qt::ItemIsEditable), column >= 4)
            << "column " << column;
    }
}

TEST_F(EquationPageTest, ABlockPastedIntoTheGridKeepsOffTheCriterionsUnusedCells) {
    Start();
    ShowEquationPage();
    EqBox("txtEquationK")->setText(QStringLiteral("2"));
    Settle();
    const auto pasteAt = [&](int column, int row, const char* text) {
        EqGrid()->focusGridCell(column, row);
        Settle();
        QLineEdit* editor = EqGrid()->activeEditor();
        ASSERT_NE(editor, nullptr);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keySequence(editor, QKeySequence::Paste);
        Settle();
        EqGrid()->commitEditor();
    };
    // Rows as a spreadsheet holds them: the criterion's Beta and Mean empty.
    pasteAt(1, 0, "Fluency\t\t\t\t24\nAge\t-0.21\t58.3\t14.9\t71\n");
    EXPECT_TRUE(messages.entries.empty());
    const std::vector<QString> criterion = {EqGrid()->cell(1, 0), EqGrid()->cell(5, 0)};
    EXPECT_EQ(criterion, (std::vector<QString>{"Fluency", "24"}));
    const std::vector<QString> age = {EqGrid()->cell(1, 1), EqGrid()->cell(2, 1),
                                      EqGrid()->cell(3, 1), EqGrid()->cell(4, 1),
                                      EqGrid()->cell(5, 1)};
    EXPECT_EQ(age, (std::vector<QString>{"Age", "-0.21", "58.3", "14.9", "71"}));

    // A value for a cell that takes no entry refuses the block whole.
    pasteAt(1, 0, "Naming\t0.5\t\t\t30\n");
    EXPECT_EQ(
        messages.entries,
        (std::vector<Entry>{kBeep,
                            {Kind::Warning,
                             "The pasted block was not entered; the grid is unchanged.\r"
                             "\"0.5\" for Var No.1, b (unstd.): this cell takes no entry."}}));
    EXPECT_EQ(EqGrid()->cell(1, 0), "Fluency");
    EXPECT_EQ(EqGrid()->cell(2, 0), "");
    EXPECT_EQ(EqGrid()->cell(5, 0), "24");
}

// ---- The checks of Continue: run on both pages by both_pages_gui_test.cpp.

// ---- Runs to the viewer -----------------------------------------------------------

TEST_F(EquationPageTest, OnePredictorGoesStraightToTheViewerWithTheEquationsReport) {
    Start();
    ShowEquationPage();
    FillOnePredictor();
    bool shown = false;
    OnMatrixForm([](SqMatFrm& form) { form.returnToWorksheet(); }, &shown);
    ComputeEquation();
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_FALSE(shown);  // one predictor: no correlations to ask for
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(worksheet->isVisible());
    ASSERT_EQ(viewer->reports().size(), 1u);
    ExpectSameLines(viewer->reports()[0], GoldenReportLines("equation_report_k1_two_sided.txt"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The equation is saved; nothing of the summary statistics is written.
    EXPECT_TRUE(QFile::exists(EquationPath()));
    EXPECT_FALSE(QFile::exists(DataPath()));

    // Back on the worksheet the equation page is up, its entries kept and
    // the focus in it.
    viewer->cmdReturnClick();
    Settle();
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_TRUE(worksheet->pages()->equationPageShown());
    EXPECT_EQ(EqBox("txtIntercept")->text(), "10");
    EXPECT_EQ(FocusWidget(), EqBox("txtEquationN"));
}

TEST_F(EquationPageTest, TwoPredictorsGoThroughTheMatrixFormAndReportAsTheCommandLineDoes) {
    Start();
    ShowEquationPage();
    FillFluencyExample();
    EqGrid()->setGridRowCount(3);
    // The example equation file as the command line reads and reports it.
    RecordingMessages fileMessages;
    const EquationFileLoad load =
        LoadEquationFile(VORNEX_EXAMPLES_DIR "/fluency-equation.txt", fileMessages);
    ASSERT_TRUE(load.DataLoaded);
    EquationPreparation preparation;
    const auto equation =
        preparation.Prepare(load.Entries, IntervalKind::TwoSided, {}, fileMessages);
    ASSERT_TRUE(equation.has_value());
    std::vector<std::string> expected;
    AppendEquationReport(expected, kProgramTitle, kNotesCaption, *equation,
                         RunEquationAnalysis(*equation, fileMessages));

    bool shown = false;
    OnMatrixForm(
        [&](SqMatFrm& form) {
            EXPECT_FALSE(worksheet->isVisible());
            // The predictors only: one correlation, opened on the identity.
            ASSERT_NE(form.cell(1, 2), nullptr);
            EXPECT_EQ(form.cell(1, 3), nullptr);
            EXPECT_EQ(form.cell(1, 2)->text(), "0.000");
            TypeCells(form, {{1, 2, "-0.24"}});
            form.continueMatrix();
        },
        &shown);
    ComputeEquation();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.entries.empty());
    ASSERT_TRUE(viewer->isVisible());
    ASSERT_EQ(viewer->reports().size(), 1u);
    ExpectSameLines(viewer->reports()[0], expected);
    // The equation saved is the example file, byte for byte; the summary
    // statistics' file is not written.
    EXPECT_EQ(ReadFileBytes(EquationPath()),
              ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt")));
    EXPECT_FALSE(QFile::exists(DataPath()));

    // The next run opens the form on the accepted correlation; going back
    // to the worksheet ends it with nothing added.
    viewer->cmdReturnClick();
    Settle();
    QString reopened;
    OnMatrixForm([&](SqMatFrm& form) {
        reopened = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    ComputeEquation();
    EXPECT_EQ(reopened, "-0.240");
    EXPECT_TRUE(worksheet->isVisible());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->reports().size(), 1u);
    EXPECT_TRUE(worksheet->pages()->equationPageShown());
    EXPECT_EQ(FocusWidget(), EqBox("txtEquationN"));
}

// A saved equation of 300 MiB is refused by its size before it is read, one
// with a name longer than any entry by its line: the start goes on with
// the message, the summary page as saved, the equation page empty or
// holding the lines before the refused one (the long name used to be put
// into the grid's cell).
TEST_F(EquationPageTest, ASavedEquationTooLargeOrWithAnOverlongNameIsRefusedAtStart) {
    const QByteArray example =
        ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt"));
    QByteArray longName = example;
    longName.replace("Fluency", QByteArray(100000, 'F'));
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 size;  // made this large (sparse); 0: as written
        const char* k;
        std::string problem;
    } cases[] = {
        {"300 MiB", example, 300LL << 20, "",
         "it is 300 MiB (314572800 bytes), more than the 1 MiB such a file can be"},
        {"long name", longName, 0, "2",
         "line 7 holds \"" + std::string(40, 'F') +
             "...\", which is longer than the 320 characters an entry can have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(DataPath(),
                       ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/memory.txt")));
        WriteFileBytes(EquationPath(), c.bytes);
        if (c.size != 0) {
            ASSERT_TRUE(QFile::resize(EquationPath(), c.size));
        }
        messages.Clear();
        Start();
        ASSERT_EQ(messages.entries.size(), 1u);
        const std::string& text = messages.entries[0].text;
        EXPECT_NE(text.find(EquationPath().toStdString()), std::string::npos) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        EXPECT_TRUE(worksheet->isVisible());
        EXPECT_EQ(Box(2)->text(), "120");
        ShowEquationPage();
        EXPECT_EQ(EqBox("txtEquationK")->text(), c.k);
        EXPECT_LE(EqGrid()->cell(1, 0).size(), 13);
        EXPECT_TRUE(EqGrid()->cell(2, 1).isEmpty());  // nothing after the refused line
        viewer.reset();
        worksheet.reset();
    }
}

TEST_F(EquationPageTest, AStartReadsTheSavedEquation) {
    WriteFileBytes(EquationPath(),
                   ReadFileBytes(QStringLiteral(VORNEX_EXAMPLES_DIR "/fluency-equation.txt")));
    Start();
    EXPECT_TRUE(messages.entries.empty());
    ShowEquationPage();
    EXPECT_EQ(FocusWidget(), EqBox("txtEquationN"));
    const char* const boxes[][2] = {{"txtEquationK", "2"},
                                    {"txtEquationN", "212"},
                                    {"txtIntercept", "28.4"},
                                    {"txtStandardError", "10.2"},
                                    {"txtRSquared", ""}};
    for (const auto& [name, text] : boxes) EXPECT_EQ(EqBox(name)->text(), text) << name;
    EXPECT_EQ(EqGrid()->gridRowCount(), 3);
    EXPECT_EQ(EqGrid()->cell(1, 0), "Fluency");
    EXPECT_EQ(EqGrid()->cell(2, 2), "1.65");
    EXPECT_EQ(EqGrid()->cell(5, 2), "16");
    // Rows beyond k keep their default names.
    EXPECT_EQ(EqGrid()->cell(1, 3), "Predictor 3");

    QString shownValue;
    OnMatrixForm([&](SqMatFrm& form) {
        shownValue = form.cell(1, 2)->text();
        form.returnToWorksheet();
    });
    ComputeEquation();
    EXPECT_EQ(shownValue, "-0.240");
}

// A matrix that is not positive definite, and an error raised inside the
// analysis, are run on both pages by both_pages_gui_test.cpp.

// Clear Data on this page (asked first, only this page and its saved file
// emptied) is run on both pages by both_pages_gui_test.cpp.

}  // namespace

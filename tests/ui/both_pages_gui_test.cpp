// Behaviour the two pages of the worksheet (summary statistics and a
// published equation) share, run once for each page.

#include <QPushButton>
#include <QTest>

#include <string>

#include "summary_grid.h"
#include "ui_test_support.h"
#include "worksheet_pages.h"

namespace {

struct PageCase {
    const char* name;
    bool equation;
    const char* kBox;
    const char* grid;
    const char* clearButton;
    int lastColumn;  // the grid's last column
};

void PrintTo(const PageCase& page, std::ostream* os) {
    *os << page.name;
}

const PageCase kPages[] = {
    {"summary", false, "txtInput1", "grdData", "btnclearData", 4},
    {"equation", true, "txtEquationK", "grdEquation", "btnEquationClearData", 5},
};

class BothPagesTest : public DesktopTest, public ::testing::WithParamInterface<PageCase> {
protected:
    void ShowPage() {
        if (GetParam().equation) worksheet->pages()->showEquationPage();
        Settle();
    }
    SummaryGrid* PageGrid() const { return Find<SummaryGrid>(GetParam().grid); }
    QLineEdit* KBox() const { return Find<QLineEdit>(GetParam().kBox); }
};

// Clear Data empties every row the grid holds, the rows that a smaller k
// hides included: raising k afterwards shows empty rows, never the
// cleared sample's values. The first four rows get their default names
// back, the others none; the grid keeps its row count.
TEST_P(BothPagesTest, ClearDataEmptiesTheRowsASmallerKHides) {
    Start();
    ShowPage();
    KBox()->setText(QStringLiteral("5"));
    SummaryGrid* grid = PageGrid();
    ASSERT_EQ(grid->gridRowCount(), 6);
    for (int r = 0; r < 6; ++r)
        for (int c = 1; c <= GetParam().lastColumn; ++c)
            grid->setCell(c, r, c == 1 ? QStringLiteral("V%1").arg(r) : QStringLiteral("7"));
    KBox()->setText(QStringLiteral("3"));
    ASSERT_EQ(grid->gridRowCount(), 4);

    messages.answers = {true};
    QTest::mouseClick(Find<QPushButton>(GetParam().clearButton), Qt::LeftButton);
    Settle();
    EXPECT_EQ(messages.Count(RecordingMessages::Kind::Confirmation), 1u);
    EXPECT_EQ(grid->gridRowCount(), 4);
    EXPECT_TRUE(KBox()->text().isEmpty());
    EXPECT_EQ(FocusWidget(), KBox());

    KBox()->setText(QStringLiteral("5"));
    ASSERT_EQ(grid->gridRowCount(), 6);
    const QString names[] = {"Criterion", "Predictor 1", "Predictor 2", "Predictor 3", "", ""};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(grid->cell(1, r), names[r]) << "row " << r;
        for (int c = 2; c <= GetParam().lastColumn; ++c)
            EXPECT_TRUE(grid->cell(c, r).isEmpty()) << "cell " << c << "," << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, BothPagesTest, ::testing::ValuesIn(kPages),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

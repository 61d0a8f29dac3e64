// The worksheet record: default names, the fresh worksheet, grid cells by
// column number and the widening of the stored matrix.

#include "worksheet_entries.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Index 0 is the criterion and 1 to 10 are the predictors. An index on either side of that range
// gives an empty name instead of throwing.
TEST(DefaultVariableName, CriterionThenTenPredictors) {
    EXPECT_EQ(DefaultVariableName(0), "Criterion");
    EXPECT_EQ(DefaultVariableName(1), "Predictor 1");
    EXPECT_EQ(DefaultVariableName(3), "Predictor 3");
    EXPECT_EQ(DefaultVariableName(10), "Predictor 10");
    EXPECT_EQ(DefaultVariableName(11), "");
    EXPECT_EQ(DefaultVariableName(12), "");
    EXPECT_EQ(DefaultVariableName(-1), "");
}

TEST(FreshWorksheetEntries, EmptyBoxesElevenNamesIdentity) {
    const WorksheetEntries e = FreshWorksheetEntries();
    EXPECT_EQ(e.PredictorCountText, "");
    EXPECT_EQ(e.SampleSizeText, "");
    ASSERT_EQ(e.Grid.size(), 11u);
    for (int r = 0; r < 11; ++r) {
        const GridRow& row = e.Grid[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.Name, r == 0 ? "Criterion" : "Predictor " + std::to_string(r));
        // The joined text is empty exactly when all three cells are, so one comparison covers
        // them.
        EXPECT_EQ(row.Mean + row.SD + row.CaseScore, "");
    }
    // The matrix is indexed from 1 and checked up to 20, well past the eleven grid rows.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) EXPECT_EQ(e.Matrix(i, j), i == j ? 1.0 : 0.0);
}

// Columns count from 1. Cell hands out a reference to the member itself, so writing through
// Cell(3) changes SD.
TEST(GridRow, CellsByGridColumn) {
    GridRow row{"name", "mean", "sd", "score"};
    EXPECT_EQ(row.Cell(1), "name");
    EXPECT_EQ(row.Cell(2), "mean");
    EXPECT_EQ(row.Cell(3), "sd");
    EXPECT_EQ(row.Cell(4), "score");
    row.Cell(3) = "2";
    EXPECT_EQ(row.SD, "2");
    EXPECT_THROW(row.Cell(0), std::out_of_range);
    EXPECT_THROW(row.Cell(5), std::out_of_range);
}

// Rows outside the grid, negative ones included, read as blank rows, so a caller need not check
// the grid's size first.
TEST(WorksheetEntries, MissingRowsReadAsEmpty) {
    WorksheetEntries e;
    e.Grid = {{"a", "1", "2", "3"}};
    EXPECT_EQ(e.RowOrEmpty(0).Name, "a");
    EXPECT_EQ(e.RowOrEmpty(1).Name, "");
    EXPECT_EQ(e.RowOrEmpty(-1).Mean, "");
}

TEST(WidenMatrix, CopiesTheBlockExactlyAndZeroesTheRest) {
    DoubleMatrix m = DoubleMatrix::Identity();
    m(1, 2) = 0.1;
    // Lies outside the block of size 2 widened below, so the result must hold 0 at (3, 3), neither
    // this 7 nor the identity's 1.
    m(3, 3) = 7.0;
    const tMatrix wide = WidenMatrix(m, 2);
    EXPECT_EQ(wide(1, 2), static_cast<long double>(0.1));  // the double's value, not 0.1L
    EXPECT_EQ(wide(2, 2), 1.0L);
    EXPECT_EQ(wide(3, 3), 0.0L);
}

}  // namespace

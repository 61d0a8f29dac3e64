// Tests of the fixed-size matrix routines. Reference values are derived by
// hand from the definitions (sources given beside each case).

#include "matrix_handling.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Checks inversion, definiteness, packing by mask, matrix-vector product and printing on small
// cases worked by hand. Matrix and vector indices start at 1, and the size n of the block in use
// is passed apart from the fixed-size storage, so several tests also check what lies outside the
// block. Literal rows fill a matrix from (1, 1) onwards and leave the other entries as
// constructed. Most inverses are checked by multiplying back with the input and comparing the
// block with the identity.
tMatrix MatrixOf(std::initializer_list<std::initializer_list<long double>> rows) {
    tMatrix m;
    int i = 0;
    for (const auto& row : rows) {
        ++i;
        int j = 0;
        for (long double v : row) m(i, ++j) = v;
    }
    return m;
}

// Sums straight into p, so it relies on a newly constructed tMatrix being all zeros. Entries
// beyond n are neither read nor set.
tMatrix Product(const tMatrix& a, const tMatrix& b, int n) {
    tMatrix p;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int m = 1; m <= n; ++m) p(i, j) += a(i, m) * b(m, j);
    return p;
}

// EXPECT_NEAR compares in double, where neighbours of 1 are about 1e-16 apart. With a tolerance of
// 1e-18 a diagonal entry must therefore round to exactly 1, while entries off the diagonal may
// differ from 0 by up to 1e-18.
void ExpectIdentityBlock(const tMatrix& m, int n, long double tolerance) {
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            EXPECT_NEAR(static_cast<double>(m(i, j)), i == j ? 1.0 : 0.0,
                        static_cast<double>(tolerance))
                << "entry (" << i << ", " << j << ")";
}

TEST(InvertMatrix, OneByOneIsTheReciprocal) {
    tMatrix a;
    a(1, 1) = 4.0L;
    tMatrix b;
    InvertMatrix(a, 1, b);
    EXPECT_EQ(b(1, 1), 0.25L);
}

TEST(InvertMatrix, InvertsCorrelationMatricesAndClearsTheRest) {
    // A positive definite 4 x 4 correlation matrix; A * inverse must be I.
    const tMatrix a = MatrixOf({{1.0L, 0.5L, -0.3L, 0.2L},
                                {0.5L, 1.0L, 0.1L, -0.4L},
                                {-0.3L, 0.1L, 1.0L, 0.25L},
                                {0.2L, -0.4L, 0.25L, 1.0L}});
    tMatrix b;
    for (auto& row : b.Entries)
        for (auto& e : row) e = 7.0L;  // stale content must not survive
    InvertMatrix(a, 4, b);
    ExpectIdentityBlock(Product(a, b, 4), 4, 1e-15L);
    // The product above reads only the 4 x 4 block, so the stale 7s elsewhere need this separate
    // pass over the whole storage.
    for (int i = 1; i <= kMatrixSize; ++i)
        for (int j = 1; j <= kMatrixSize; ++j)
            if (i > 4 || j > 4) {
                EXPECT_EQ(b(i, j), 0.0L) << i << "," << j;
            }
}

TEST(InvertMatrix, SwapsRowsWhenTheFirstPivotIsTooSmall) {
    // |A(1,1)| < 1e-10 while A(2,1) is not: the rows are swapped and the
    // inverse of [[1e-11, 1], [1, 0]] is [[0, 1], [1, -1e-11]].
    const tMatrix a = MatrixOf({{1e-11L, 1.0L}, {1.0L, 0.0L}});
    tMatrix b;
    InvertMatrix(a, 2, b);
    EXPECT_NEAR(static_cast<double>(b(1, 1)), 0.0, 1e-20);
    EXPECT_NEAR(static_cast<double>(b(1, 2)), 1.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(b(2, 1)), 1.0, 1e-18);
    // The tolerance is scaled to the entry: 1e-25 against 1e-11 still checks about 14 digits.
    EXPECT_NEAR(static_cast<double>(b(2, 2)), -1e-11, 1e-25);
    ExpectIdentityBlock(Product(a, b, 2), 2, 1e-18L);
}

TEST(InvertMatrix, StopsAtAColumnWithoutPivotLeavingThePartlyReducedResult) {
    // [[1, 1], [1, 1]]: column 1 reduces B to [[1, 0], [-1, 1]]; column 2
    // then has no entry of magnitude 1e-10 or more and the routine returns.
    const tMatrix a = MatrixOf({{1.0L, 1.0L}, {1.0L, 1.0L}});
    tMatrix b;
    InvertMatrix(a, 2, b);
    // Row 2 minus row 1 leaves A as [[1, 1], [0, 0]]. Row 1 of B is still that of the identity,
    // because column 2 was never eliminated from it.
    EXPECT_EQ(b(1, 1), 1.0L);
    EXPECT_EQ(b(1, 2), 0.0L);
    EXPECT_EQ(b(2, 1), -1.0L);
    EXPECT_EQ(b(2, 2), 1.0L);
}

TEST(InvertMatrix, OutputMayBeTheInput) {
    tMatrix a = MatrixOf({{2.0L, 1.0L}, {1.0L, 2.0L}});
    // The copy has to be taken before the call, which overwrites a; the check needs the input as
    // it was.
    const tMatrix original = a;
    InvertMatrix(a, 2, a);
    ExpectIdentityBlock(Product(original, a, 2), 2, 1e-18L);
}

// One row of the table below: n is the size of the block to test, and name serves both the failure
// message and the generated test name.
struct DefinitenessCase {
    const char* name;
    int n;
    tMatrix matrix;
    bool expected;
};

class IsPositiveDefiniteTest : public testing::TestWithParam<DefinitenessCase> {};

TEST_P(IsPositiveDefiniteTest, Answers) {
    const auto& c = GetParam();
    EXPECT_EQ(IsPositiveDefinite(c.n, c.matrix), c.expected) << c.name;
}

tMatrix Identity(int n) {
    tMatrix m;
    for (int i = 1; i <= n; ++i) m(i, i) = 1.0L;
    return m;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsPositiveDefiniteTest,
    testing::Values(
        DefinitenessCase{"identity", 6, Identity(6), true},
        // Second pivot 1 - 1 = 0.
        DefinitenessCase{"all ones", 2, MatrixOf({{1, 1}, {1, 1}}), false},
        DefinitenessCase{"negative diagonal", 3, MatrixOf({{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}),
                         false},
        // n = 1: true exactly when A(1,1) >= 1e-12 (the threshold itself passes).
        DefinitenessCase{"1x1 at threshold", 1, MatrixOf({{1e-12L}}), true},
        DefinitenessCase{"1x1 below threshold", 1, MatrixOf({{0.99e-12L}}), false},
        // Predictors with r = 0.9, 0.9 and -0.9: determinant
        // 1 - 3(0.81) + 2(0.9)(0.9)(-0.9) = -2.888 < 0.
        DefinitenessCase{"inconsistent correlations", 3,
                         MatrixOf({{1, 0.9L, 0.9L}, {0.9L, 1, -0.9L}, {0.9L, -0.9L, 1}}), false},
        // Only the lower triangle is read: a nonsense upper triangle is ignored.
        DefinitenessCase{"upper triangle ignored", 2, MatrixOf({{1, 99}, {0.5L, 1}}), true},
        // Second pivot 1 - 0.999999^2 ~ 2e-6: small but positive definite.
        DefinitenessCase{"nearly singular", 2, MatrixOf({{1, 0.999999L}, {0.999999L, 1}}), true}),
    [](const testing::TestParamInfo<DefinitenessCase>& case_info) {
        // GoogleTest does not accept spaces or punctuation in parameterized test names, so "1x1 at
        // threshold" becomes "1x1_at_threshold". Names must still differ after the replacement.
        std::string name = case_info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(Masks, SelectAndSubMatrixPackTheSelectedEntriesInOrder) {
    tVector v;
    for (int i = 1; i <= 5; ++i) v(i) = 10.0L * i;
    tMask mask;
    FillMask(5, mask);
    mask(1) = false;
    mask(4) = false;

    tVector selected;
    selected(4) = 99.0L;  // entries 1 to n are cleared first
    SelectByMask(5, v, mask, selected);
    EXPECT_EQ(selected(1), 20.0L);
    EXPECT_EQ(selected(2), 30.0L);
    EXPECT_EQ(selected(3), 50.0L);
    EXPECT_EQ(selected(4), 0.0L);
    EXPECT_EQ(selected(5), 0.0L);

    tMatrix m;
    // Each entry spells its own row and column, so a misplaced one shows: sub(1, 3) must be 25,
    // from row 2, column 5.
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) m(i, j) = 10.0L * i + j;
    tMatrix sub;
    SubMatrixByMask(m, 5, mask, sub);
    // Original positions of the selected entries, in order; this plain array counts from 0, hence
    // the p - 1 and q - 1.
    const int kept[] = {2, 3, 5};
    for (int p = 1; p <= 3; ++p)
        for (int q = 1; q <= 3; ++q) EXPECT_EQ(sub(p, q), m(kept[p - 1], kept[q - 1]));
    for (int i = 1; i <= kMatrixSize; ++i)
        for (int j = 1; j <= kMatrixSize; ++j)
            if (i > 3 || j > 3) {
                EXPECT_EQ(sub(i, j), 0.0L);
            }
}

TEST(Masks, CriterionClearedGivesThePredictorsBlock) {
    // Entry 1 cleared, 2..n set: the block starting at (2, 2) moves to (1, 1).
    tMatrix m;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) m(i, j) = i * 100 + j;
    tMask mask;
    FillMask(4, mask);
    mask(1) = false;
    tMatrix sub;
    SubMatrixByMask(m, 4, mask, sub);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(sub(i, j), m(i + 1, j + 1));
    // Position 4 is within n but past the three selected entries.
    EXPECT_EQ(sub(4, 4), 0.0L);
}

TEST(Masks, NothingSelectedLeavesZeros) {
    tVector v;
    v(1) = 1.0L;
    v(2) = 2.0L;
    tVector out;
    out(1) = 5.0L;
    out(2) = 5.0L;
    // A default-constructed mask selects nothing; the 5s set beforehand show that the output is
    // cleared even then.
    SelectByMask(2, v, tMask{}, out);
    EXPECT_EQ(out(1), 0.0L);
    EXPECT_EQ(out(2), 0.0L);
}

TEST(MultiplyMatrixVector, MultipliesTheBlock) {
    // The matrix is not symmetric, so swapping rows and columns would be noticed: the transposed
    // product is 11, 13, 15.
    const tMatrix m = MatrixOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    tVector v;
    v(1) = 1;
    v(2) = -1;
    v(3) = 2;
    v(4) = 100;  // outside the block: ignored
    tVector out;
    MultiplyMatrixVector(m, 3, v, out);
    EXPECT_EQ(out(1), 5.0L);   // 1 - 2 + 6
    EXPECT_EQ(out(2), 11.0L);  // 4 - 5 + 12
    EXPECT_EQ(out(3), 17.0L);  // 7 - 8 + 18
}

TEST(PrintMatrix, WritesTitleRowsAndAnEmptyLine) {
    std::vector<std::string> lines{"earlier"};
    // The output is appended, so the line already present must stay first.
    PrintMatrix(Identity(2), 2, "Title", lines);
    const std::vector<std::string> expected{"earlier", "Title", "   1.00000   0.00000   ",
                                            "   0.00000   1.00000   ", ""};
    EXPECT_EQ(lines, expected);

    lines.clear();
    PrintMatrix(MatrixOf({{-0.25L}}), 1, "T", lines);
    // Title, one row and the empty line. ASSERT ends the test on a wrong count, before lines[1] is
    // read.
    ASSERT_EQ(lines.size(), 3u);
    // The minus sign widens the text instead of using up one of the three leading spaces.
    EXPECT_EQ(lines[1], "   -0.25000   ");
}

}  // namespace

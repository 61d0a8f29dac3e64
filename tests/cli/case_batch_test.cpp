// Tests of the cases command's work: reading the rows of a case table and
// analysing them on several threads. The reference for each row is the
// analysis called directly on the example's record with that row's scores.

#include "case_batch.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "cli_test_support.h"
#include "example_cases.h"
#include "recording_messages.h"
#include "run_analysis.h"

namespace {

// Padded with spaces to 13 characters each. The expected messages say "score on Memory" without
// the padding, so these tests also hold the reader to trimming a name before it quotes it. Entry 0
// belongs to the first score, which stands in column 2 because the id is column 1.
const std::vector<std::string> kNames = {"Memory       ", "Age          ", "Education    ",
                                         "Vocabulary   "};

// Each table must hold bad rows only, since the test also asserts that no row comes back. Errors
// lists the full messages in table order.
struct RowCase {
    const char* Name;
    std::string Table;  // after a header line
    std::vector<std::string> Errors;
};

class ReadRows : public testing::TestWithParam<RowCase> {};

TEST_P(ReadRows, ReportsEachBadRowWithLineColumnAndText) {
    std::vector<std::string> errors;
    const auto rows = ReadCaseRows(ParseCsv("id,M,A,E,V\n" + GetParam().Table), 4, kNames, errors);
    EXPECT_EQ(errors, GetParam().Errors);
    EXPECT_TRUE(rows.empty());

    // Row by row, the same messages.
    const std::string table = "id,M,A,E,V\n" + GetParam().Table;
    // The reader takes the raw text and parses as it goes. One call to Next passes over bad rows
    // until it finds a good one or the table ends, so this single call must gather every message,
    // two of them for NotFinite.
    CaseTableReader reader(table, 4, kNames);
    std::vector<std::string> streamed;
    EXPECT_FALSE(reader.Next(streamed));
    EXPECT_EQ(streamed, GetParam().Errors);
}

// For a wrong field count the column is the first one missing or the first one too many: 4 fields
// found gives column 5, and 7 found also points past the fifth, at column 6. For an unreadable
// score it is the score's own column, so the third score, Education, is column 4.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadRows,
    testing::Values(
        RowCase{"TooFew",
                "a,1,2,3\n",
                {"line 2, column 5: missing field: expected 5 fields (an id and 4 scores), "
                 "found 4"}},
        RowCase{"IdOnly",
                "lonely\n",
                {"line 2, column 2: missing field: expected 5 fields (an id and 4 scores), "
                 "found 1"}},
        RowCase{"TooMany",
                "a,1,2,3,4,5,6\n",
                {"line 2, column 6: unexpected field \"5\": expected 5 fields (an id and 4 "
                 "scores), found 7"}},
        RowCase{"Unreadable",
                "a,1,2,three,4\n",
                {"line 2, column 4 (score on Education): \"three\" is not a number"}},
        RowCase{"Empty",
                "a,1,2,3,\n",
                {"line 2, column 5 (score on Vocabulary): empty field, expected a number"}},
        RowCase{"NotFinite",
                "a,nan,2,3,4\nb,1,inf,3,4\n",
                {"line 2, column 2 (score on Memory): \"nan\" is not a number",
                 "line 3, column 3 (score on Age): \"inf\" is not a number"}},
        // Only the first unreadable score of a row is reported.
        RowCase{"FirstFaultOnly",
                "a,x,y,3,4\n",
                {"line 2, column 2 (score on Memory): \"x\" is not a number"}},
        // The error is placed on the line where the field starts: the
        // quoted id spans lines 2 and 3.
        RowCase{"AfterMultiLineId",
                "\"a\nb\",1,2,3,z\n",
                {"line 3, column 5 (score on Vocabulary): \"z\" is not a number"}},
        RowCase{"SyntaxFault",
                "a\"b,1,2,3,4\n",
                {"line 2, column 1: a quote inside a field that does not begin with a quote: "
                 "\"a\"b\""}},
        RowCase{"ControlCharactersShown",
                "a,1\t2,2,3,4\n",
                {"line 2, column 2 (score on Memory): \"1\\t2\" is not a number"}}),
    [](const testing::TestParamInfo<RowCase>& p) { return std::string(p.param.Name); });

TEST(ReadRows, GoodRowsKeepTheirIdLineAndScores) {
    std::vector<std::string> errors;
    const auto rows = ReadCaseRows(
        ParseCsv("id,M,A,E,V\r\n\"P, 1\",31,62,16,55\r\nbad,1\r\nP2, -1.5 ,0,1e2,.25\r\n"), 4,
        kNames, errors);
    ASSERT_EQ(errors.size(), 1u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Id, "P, 1");
    EXPECT_EQ(rows[0].Line, 2);
    EXPECT_EQ(rows[1].Id, "P2");
    EXPECT_EQ(rows[1].Line, 4);
    // Each value is exact in binary, so equality needs no tolerance. Scores counts from 1 and this
    // array from 0.
    const Extended expected[] = {-1.5L, 0, 100, 0.25L};
    for (int v = 1; v <= 4; ++v) EXPECT_EQ(rows[1].Scores(v), expected[v - 1]);
}

// Reads one table three ways: whole, row by row from text, and row by row from a stream. The
// whole-table result is the reference for the other two.
TEST(ReadRows, RowByRowGivesTheSameRowsAndMessagesInTableOrder) {
    // A header with a syntax fault, good rows between bad ones, a quoted
    // line break, and empty lines.
    const std::string table =
        "id,\"M\"x,A,E,V\n\nA1,1,2,3,4\nbad,1\n\"B\n2\",5,6,7,8\nC3,1,2,x,4\n\r\nD4,9,9,9,9";
    std::vector<std::string> errors;
    const auto rows = ReadCaseRows(ParseCsv(table), 4, kNames, errors);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(errors.size(), 3u);

    CaseTableReader reader(table, 4, kNames);
    std::vector<std::string> streamedErrors;
    // Running total of messages at the moment each good row is returned. It shows that a message
    // arrives before the row that follows it, which comparing the final lists alone would miss.
    std::vector<std::size_t> errorsBeforeRow;
    std::vector<CaseRow> streamed;
    while (std::optional<CaseRow> row = reader.Next(streamedErrors)) {
        errorsBeforeRow.push_back(streamedErrors.size());
        streamed.push_back(std::move(*row));
    }
    EXPECT_EQ(streamedErrors, errors);
    ASSERT_EQ(streamed.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(streamed[i].Id, rows[i].Id);
        EXPECT_EQ(streamed[i].Line, rows[i].Line);
        for (int v = 1; v <= 4; ++v) EXPECT_EQ(streamed[i].Scores(v), rows[i].Scores(v));
    }
    // The header's fault comes before A1, "bad" before B2, C3 before D4.
    EXPECT_EQ(errorsBeforeRow, (std::vector<std::size_t>{1, 2, 3}));

    // From a stream, each row carries the messages of the records passed
    // over just before it; those after the last row come at the end.
    std::istringstream in(table + "\nlast,1\n");
    CaseTableReader pieces(in, 4, kNames);
    std::vector<std::string> trailing;
    std::vector<std::string> inOrder;
    std::vector<std::string> ids;
    // Here the messages travel in the row's ErrorsBefore, and the argument receives only those
    // left over when no further row comes.
    while (std::optional<CaseRow> row = pieces.NextWithErrors(trailing)) {
        inOrder.insert(inOrder.end(), row->ErrorsBefore.begin(), row->ErrorsBefore.end());
        ids.push_back(row->Id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"A1", "B\n2", "D4"}));
    EXPECT_EQ(inOrder, errors);
    ASSERT_EQ(trailing.size(), 1u);
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    // The record has 2 fields, hence the first missing column is 3.
    EXPECT_EQ(trailing[0].rfind("line 10, column 3: missing field", 0), 0u) << trailing[0];
    ASSERT_TRUE(pieces.Header());
    EXPECT_EQ(pieces.Header()->Fields.front().Text, "id");
}

// Rows from the shipped example table.
std::vector<CaseRow> ExampleRows(std::size_t count) {
    std::vector<std::string> errors;
    auto rows = ReadCaseRows(ParseCsv(ExampleCasesCsv()), 4, kNames, errors);
    EXPECT_TRUE(errors.empty());
    // Taking the smaller count keeps resize from adding blank rows when the table is shorter than
    // asked.
    rows.resize(std::min(count, rows.size()));
    return rows;
}

TEST(AnalyseCases, EachRowEqualsItsOwnAnalysisWhateverTheThreadCount) {
    const SummaryStatistics base = ExampleStatistics(IntervalKind::OneSidedUpper);
    const std::vector<CaseRow> rows = ExampleRows(40);
    RecordingMessages quiet;

    std::vector<AnalysisOutcome> reference;
    for (const CaseRow& row : rows) {
        SummaryStatistics stats = base;
        stats.CaseScores = row.Scores;
        reference.push_back(RunAnalysis(stats, quiet));
    }
    // 64 is more threads than the 40 rows at most, so some have nothing to do.
    for (const unsigned threads : {1u, 2u, 5u, 64u}) {
        std::size_t lastProgress = 0;
        int progressCalls = 0;
        // Progress may repeat a value but must not go back, and has to end at the row count. The
        // counters are plain variables, so the test relies on these calls not overlapping.
        const auto results = AnalyseCases(base, rows, threads, quiet, [&](std::size_t done) {
            EXPECT_GE(done, lastProgress);
            lastProgress = done;
            ++progressCalls;
        });
        ASSERT_EQ(results.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(results[i].Succeeded) << results[i].Error;
            EXPECT_TRUE(results[i].Outcome == reference[i])
                << "row " << i << " with " << threads << " threads";
        }
        EXPECT_EQ(lastProgress, rows.size());
        EXPECT_GE(progressCalls, 1);
    }
}

TEST(AnalyseCases, NoRowsNoWork) {
    RecordingMessages quiet;
    int calls = 0;
    // Even an empty batch reports progress once, with 0.
    EXPECT_TRUE(AnalyseCases(ExampleStatistics(), {}, 4, quiet, [&](std::size_t done) {
                    EXPECT_EQ(done, 0u);
                    ++calls;
                }).empty());
    EXPECT_EQ(calls, 1);
}

TEST(AnalyseCases, AMatrixThatIsNotPositiveDefiniteFailsEachRowWithAReason) {
    SummaryStatistics base = ExampleStatistics();
    // r(2,3) = r(2,4) = 0.9, r(3,4) = -0.9 cannot be a correlation matrix.
    base.Correlations(2, 3) = base.Correlations(3, 2) = 0.9L;
    // Both halves of the matrix are set to keep it symmetric. The block of variables 2 to 4 has
    // determinant 1 - 3(0.81) - 2(0.729) = -2.888.
    base.Correlations(2, 4) = base.Correlations(4, 2) = 0.9L;
    base.Correlations(3, 4) = base.Correlations(4, 3) = -0.9L;
    RecordingMessages quiet;
    const auto results = AnalyseCases(base, ExampleRows(3), 2, quiet);
    ASSERT_EQ(results.size(), 3u);
    // The fault lies in the shared matrix, yet it is reported on every row rather than thrown for
    // the batch.
    for (const auto& r : results) {
        EXPECT_FALSE(r.Succeeded);
        EXPECT_EQ(r.Error, "the correlation matrix is not positive definite");
    }
}

// A row's output as the test makes it: the id and the t value.
CaseRowOutput TestOutput(const CaseRow& row, const CaseRowResult& result) {
    CaseRowOutput output;
    output.Failed = !result.Succeeded;
    output.Entry = row.Id + ":" + std::to_string(static_cast<double>(result.Outcome.Case.TValue));
    return output;
}

// The rows of the example table, handed out one at a time.
CaseRowSource SourceOf(const std::vector<CaseRow>& rows, std::size_t& taken) {
    // The returned function keeps references, so both rows and taken must outlive it. The caller
    // reads taken afterwards to see how far the table was consumed.
    return [&rows, &taken]() -> std::optional<CaseRow> {
        if (taken >= rows.size()) return std::nullopt;
        return rows[taken++];
    };
}

TEST(StreamCases, DeliversEveryRowInTableOrderAsAnalyseCasesComputesIt) {
    const SummaryStatistics base = ExampleStatistics();
    const std::vector<CaseRow> rows = ExampleRows(300);
    RecordingMessages quiet;
    const auto reference = AnalyseCases(base, rows, 1, quiet);
    for (const unsigned threads : {1u, 2u, 7u}) {
        // Reset for each thread count, otherwise the source would start out exhausted.
        std::size_t taken = 0;
        std::vector<std::string> delivered;
        std::size_t lastProgress = 0;
        const std::size_t count = StreamCases(
            SummaryRowAnalysis(base), SourceOf(rows, taken), threads, quiet,
            [&](std::size_t done) {
                EXPECT_GE(done, lastProgress);
                lastProgress = done;
            },
            TestOutput,
            [&](const CaseRowOutput& output) {
                // Entries are stored in the order the sink receives them, so the index comparison
                // below checks order as well as values. Returning true asks for the next one.
                delivered.push_back(output.Entry);
                return true;
            });
        EXPECT_EQ(count, rows.size());
        EXPECT_EQ(lastProgress, rows.size());
        ASSERT_EQ(delivered.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(delivered[i], TestOutput(rows[i], reference[i]).Entry) << i;
    }
}

TEST(StreamCases, ASinkThatRefusesStopsTheBatch) {
    const std::vector<CaseRow> rows = ExampleRows(300);
    RecordingMessages quiet;
    std::size_t taken = 0;
    std::size_t delivered = 0;
    const std::size_t count =
        StreamCases(SummaryRowAnalysis(ExampleStatistics()), SourceOf(rows, taken), 2, quiet, {},
                    TestOutput, [&](const CaseRowOutput&) { return ++delivered < 5; });
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(delivered, 5u);
    // Only an upper bound is checked, because rows may be taken ahead of those delivered.
    EXPECT_LT(taken, rows.size());  // the rest of the table was never read
}

}  // namespace

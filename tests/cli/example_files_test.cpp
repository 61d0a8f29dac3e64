// The shipped example files are what the code says they are: memory.txt is
// the built-in example as the desktop program's saved-file writer writes
// it, byte for byte, fluency-equation.txt the example equation as the
// equation file's writer writes it, and the case tables are the
// generator's output.

#include <gtest/gtest.h>

#include "analysis_source.h"
#include "case_batch.h"
#include "cli_test_support.h"
#include "equation_file.h"
#include "example_cases.h"
#include "recording_messages.h"
#include "summary_file.h"

namespace {

// The file is written afresh into a temporary folder and compared as one string, so a change in
// the writer or in ExampleEntries() fails here until the shipped file is regenerated. The count
// passed is 4, which is k + 1; the equation writer further down gets 2, which is k.
TEST(ExampleFiles, MemoryTxtIsTheBuiltInExampleAsTheWriterSavesIt) {
    TemporaryFolder folder;
    RecordingMessages messages;
    ASSERT_TRUE(SaveSummaryFile(folder / "memory.txt", ExampleEntries(), 4, messages));
    const std::string written = ReadFile(folder / "memory.txt");
    EXPECT_EQ(ReadFile(ExampleFile("memory.txt")), written);
    // 2 + 4(k + 1) + (k + 1)(k + 2)/2 = 28 lines for k = 3, CR LF ended.
    std::size_t lines = 0;
    // The condition both searches and moves `at`, and the step of 2 skips the pair just found.
    // Only CR LF pairs count, so a line ended by a bare LF would leave the total short of 2 + 16 +
    // 10 = 28.
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 28u);
}

// The generator's seed is fixed, so its text can be compared whole. Changing the seed, the order
// of draws or the rounding alters the rows and calls for a new committed file.
TEST(ExampleFiles, MemoryCasesCsvIsTheGeneratorsOutput) {
    EXPECT_EQ(ReadFile(ExampleFile("memory-cases.csv")), ExampleCasesCsv());
}

TEST(ExampleFiles, FluencyEquationIsTheExampleAsTheWriterSavesIt) {
    TemporaryFolder folder;
    RecordingMessages messages;
    ASSERT_TRUE(
        SaveEquationFile(folder / "fluency-equation.txt", FluencyEquationEntries(), 2, messages));
    const std::string written = ReadFile(folder / "fluency-equation.txt");
    EXPECT_EQ(ReadFile(ExampleFile("fluency-equation.txt")), written);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(written.rfind("Vornex published regression equation\r\n", 0), 0u);
    // 9 + 5k + k(k + 1)/2 = 22 lines for k = 2, CR LF ended.
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = written.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 22u);
}

TEST(ExampleFiles, FluencyCasesCsvIsTheGeneratorsOutput) {
    EXPECT_EQ(ReadFile(ExampleFile("fluency-cases.csv")), FluencyCasesCsv());
    std::vector<std::string> errors;
    const auto rows =
        ReadCaseRows(ParseCsv(FluencyCasesCsv()), 3, {"Fluency", "Age", "Education"}, errors);
    EXPECT_TRUE(errors.empty());
    // EQ001 plus EQ002 to EQ060. An ASSERT, since rows[0] is read next and must exist.
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[0].Id, "EQ001");
    // Scores count from 1, in the order of the names passed to ReadCaseRows.
    EXPECT_EQ(rows[0].Scores(1), 24);  // the equation file's own case
    EXPECT_EQ(rows[0].Scores(2), 71);
    EXPECT_EQ(rows[0].Scores(3), 16);
}

TEST(ExampleFiles, CasesAreComplete) {
    std::vector<std::string> errors;
    const auto rows = ReadCaseRows(ParseCsv(ExampleCasesCsv()), 4,
                                   {"Memory", "Age", "Education", "Vocabulary"}, errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(rows.size(), 300u);
    EXPECT_EQ(rows[0].Id, "EX001");
    for (const CaseRow& row : rows) {
        // The same bounds to which the generator clamps Age; the fixed first case, aged 62, lies
        // within them too.
        EXPECT_GE(row.Scores(2), 18);  // adult ages
        EXPECT_LE(row.Scores(2), 90);
    }
}

TEST(ExampleFiles, BuiltInExampleBuildsTheHandMadeRecord) {
    RecordingMessages messages;
    // Interval and note differ from ExampleStatistics' defaults, so an argument lost on the way
    // would show.
    const auto prepared = PrepareAnalysis(ExampleEntries(), IntervalKind::OneSidedLower, {"n"},
                                          CaseScoreUse::Checked, messages);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(messages.entries.empty());
    const SummaryStatistics expected = ExampleStatistics(IntervalKind::OneSidedLower, {"n"});
    const SummaryStatistics& got = prepared->Stats;
    EXPECT_EQ(got.PredictorCount, expected.PredictorCount);
    EXPECT_EQ(got.SampleSize, expected.SampleSize);
    EXPECT_EQ(got.Interval, expected.Interval);
    EXPECT_EQ(got.VariableNames, expected.VariableNames);
    EXPECT_EQ(got.Notes, expected.Notes);
    // Compared without tolerance: both sides must reach the stored type through the same double,
    // since a value such as 0.35 has no exact binary form.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(got.Means(i), expected.Means(i));
        EXPECT_EQ(got.SDs(i), expected.SDs(i));
        EXPECT_EQ(got.CaseScores(i), expected.CaseScores(i));
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(got.Correlations(i, j), expected.Correlations(i, j)) << i << "," << j;
    }
    // Names holds the plain names, while Stats.VariableNames above holds them padded to 13
    // characters.
    EXPECT_EQ(prepared->Names,
              (std::vector<std::string>{"Memory", "Age", "Education", "Vocabulary"}));
}

}  // namespace

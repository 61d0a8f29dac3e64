// What the session shape gives each kind of control data from the kind's
// own parts: the words with which a failure names the data, and whether
// Save As asks before saving correlations that were never read or entered
// (a summary worksheet would be saved with every correlation 0; an
// equation's page saves the identity of its predictors without asking).
// The same checks run over both kinds, each with its own expectations.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "equation_session.h"
#include "example_equation.h"
#include "recording_messages.h"
#include "test_files.h"
#include "worksheet_session.h"
#include "worksheet_texts.h"

namespace fs = std::filesystem;

namespace {

using Kind = RecordingMessages::Kind;

struct SummaryKind {
    using Session = WorksheetSession;
    static WorksheetEntries Entries() {
        WorksheetEntries e;
        e.PredictorCountText = "1";
        e.SampleSizeText = "6";
        e.Grid = {{"Naming", "50", "10", "40"}, {"Vocabulary", "100", "15", "130"}};
        return e;
    }
    static constexpr const char* kNotDeleted =
        "The saved summary statistics could not be deleted:\r";
    static constexpr bool kAsksBeforeSavingUnenteredMatrix = true;
};

struct EquationKind {
    using Session = EquationSession;
    static EquationEntries Entries() { return FluencyEquationEntries(); }
    static constexpr const char* kNotDeleted = "The saved equation could not be deleted:\r";
    static constexpr bool kAsksBeforeSavingUnenteredMatrix = false;
};

template <class K>
class ControlDataSessionTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    RecordingMessages messages;
};

using Kinds = ::testing::Types<SummaryKind, EquationKind>;
TYPED_TEST_SUITE(ControlDataSessionTest, Kinds);

TYPED_TEST(ControlDataSessionTest, AFileThatCannotBeDeletedIsNamedInTheKindsWords) {
    // A folder with something in it stands where the saved file would be.
    const fs::path path = this->folder.Path() / "saved.txt";
    fs::create_directories(path);
    WriteFile(path / "inside.txt", "x");
    typename TypeParam::Session session(path, this->messages);
    DoubleMatrix accepted = DoubleMatrix::Identity();
    accepted(1, 2) = accepted(2, 1) = 0.5;
    ASSERT_TRUE(session.CheckEntries(TypeParam::Entries(), {}));
    session.AcceptMatrix(accepted);

    EXPECT_FALSE(session.Clear());
    EXPECT_EQ(this->messages.entries,
              (std::vector<RecordingMessages::Entry>{
                  {Kind::Error, std::string(TypeParam::kNotDeleted) + path.string()}}));
    // The stored matrix is reset all the same.
    EXPECT_EQ(session.StoredMatrix()(1, 2), 0.0);
    EXPECT_TRUE(fs::exists(path / "inside.txt"));
}

TYPED_TEST(ControlDataSessionTest, SaveAsAsksBeforeSavingCorrelationsNeverReadOrEntered) {
    const fs::path saved = this->folder.Path() / "mine.txt";
    typename TypeParam::Session session(this->folder.Path() / "data.txt", this->messages);
    this->messages.answers.push_back(false);  // "Save it all the same?" No
    bool pathAsked = false;
    const bool written = session.SaveAs(TypeParam::Entries(), {}, [&] {
        pathAsked = true;
        return saved;
    });

    if (TypeParam::kAsksBeforeSavingUnenteredMatrix) {
        EXPECT_EQ(this->messages.entries, (std::vector<RecordingMessages::Entry>{
                                              {Kind::Confirmation, kSaveWithoutMatrixQuestion}}));
        EXPECT_FALSE(written);
        EXPECT_FALSE(pathAsked);
        EXPECT_FALSE(fs::exists(saved));
        EXPECT_TRUE(session.OpenFile().empty());
    } else {
        EXPECT_TRUE(this->messages.entries.empty());
        EXPECT_TRUE(written);
        EXPECT_TRUE(pathAsked);
        EXPECT_EQ(session.OpenFile(), saved);
        // Saved with the correlations the form opens on: the identity, not
        // the entries' own matrix.
        typename TypeParam::Session other(this->folder.Path() / "data.txt", this->messages);
        ASSERT_TRUE(other.Open(saved).has_value());
        EXPECT_EQ(other.MatrixToShow()(1, 2), 0.0);
    }
}

}  // namespace

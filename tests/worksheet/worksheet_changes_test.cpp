// The rules for unsaved changes on the worksheet's pages: when a page
// counts as changed, and what New, Open, Open Recent, a dropped file and
// Exit do with each answer to the question before changes are dropped.

#include "worksheet_changes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recording_messages.h"

namespace {

using Choice = UserMessages::SaveChoice;
using Entry = RecordingMessages::Entry;
using Kind = RecordingMessages::Kind;

const char* Name(DropCommand command) {
    switch (command) {
        case DropCommand::New:
            return "New";
        case DropCommand::Open:
            return "Open";
        case DropCommand::OpenRecent:
            return "OpenRecent";
        case DropCommand::Drop:
            return "Drop";
        case DropCommand::Exit:
            return "Exit";
    }
    return "?";
}

const char* Name(Choice choice) {
    return choice == Choice::Save ? "Save" : choice == Choice::DontSave ? "DontSave" : "Cancel";
}

// A worksheet of k = 2 typed in full.
WorksheetEntries TypedSample() {
    WorksheetEntries entries = FreshWorksheetEntries();
    entries.PredictorCountText = "2";
    entries.SampleSizeText = "40";
    entries.Grid.resize(4);
    const char* rows[3][4] = {
        {"Memory", "50", "10", "38"}, {"Age", "60", "8", "70"}, {"Education", "12", "3", "10"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 4; ++c) entries.Grid[r].Cell(c) = rows[r][c - 1];
    entries.Matrix(1, 2) = entries.Matrix(2, 1) = 0.5;
    entries.Matrix(1, 3) = entries.Matrix(3, 1) = 0.3;
    entries.Matrix(2, 3) = entries.Matrix(3, 2) = 0.2;
    return entries;
}

struct Case {
    bool changed;
    bool named;
    DropCommand command;
    Choice answer;
};

std::string Describe(const Case& c) {
    return std::string(c.changed ? "changed" : "unchanged") + (c.named ? " named " : " untitled ") +
           Name(c.command) + " " + Name(c.answer);
}

}  // namespace

// Every command, every answer, changed or not, a file open or not: the
// question asked, whether and how the page is saved, and whether the
// command goes on.
TEST(WorksheetChangesTest, TableOfCommandsAndAnswers) {
    std::vector<Case> cases;
    for (bool changed : {false, true})
        for (bool named : {false, true})
            for (DropCommand command :
                 {DropCommand::New, DropCommand::Open, DropCommand::OpenRecent, DropCommand::Drop,
                  DropCommand::Exit})
                for (Choice answer : {Choice::Save, Choice::DontSave, Choice::Cancel})
                    cases.push_back({changed, named, command, answer});

    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        RecordingMessages messages;
        messages.saveChoices = {c.answer};
        std::vector<std::pair<WorksheetPageKind, bool>> saves;
        ChangeQuestions questions(messages, [&](WorksheetPageKind kind, bool askName) {
            saves.emplace_back(kind, askName);
            return true;
        });
        const PageState page{
            WorksheetPageKind::SummaryStatistics, c.changed,
            c.named ? std::filesystem::path("/data/control sample.txt") : std::filesystem::path()};
        const bool goesOn = c.command == DropCommand::Exit ? questions.MayExit({page}, false)
                                                           : questions.MayDrop(c.command, {page});

        const std::string note =
            c.named ? "The changes to \"control sample.txt\" have not been saved; they will be "
                      "lost.\r"
                    : "The changes to the summary statistics have not been saved to a file; "
                      "they will be lost.\r";
        const std::string question = c.command == DropCommand::New ? "Start a new, empty worksheet?"
                                     : c.command == DropCommand::Exit ? "Exit from program?"
                                                                      : "Open another file?";
        std::vector<Entry> asked;
        if (c.changed)
            asked.push_back({Kind::Confirmation, note + question});
        else if (c.command == DropCommand::Exit)
            // Nothing to save: Exit's own question (answered Yes).
            asked.push_back({Kind::Confirmation, "Exit from program?"});
        EXPECT_EQ(messages.entries, asked);

        const bool saved = c.changed && c.answer == Choice::Save;
        ASSERT_EQ(saves.size(), saved ? 1u : 0u);
        // Save writes the open file; an untitled page asks for a name.
        if (saved) {
            EXPECT_EQ(saves[0].second, !c.named);
        }
        EXPECT_EQ(goesOn, !c.changed || c.answer != Choice::Cancel);
    }
}

// A save that does not happen (a failed check, the name dialog cancelled)
// keeps the page; with both pages changed each is asked about in turn and
// a Cancel on the second keeps both.
TEST(WorksheetChangesTest, FailedSaveAndTwoPages) {
    RecordingMessages messages;
    std::vector<WorksheetPageKind> saved;
    bool saveSucceeds = false;
    ChangeQuestions questions(messages, [&](WorksheetPageKind kind, bool) {
        saved.push_back(kind);
        return saveSucceeds;
    });
    const PageState summary{WorksheetPageKind::SummaryStatistics, true, {}};
    const PageState equation{WorksheetPageKind::Equation, true, "/data/model.txt"};

    messages.saveChoices = {Choice::Save};
    EXPECT_FALSE(questions.MayDrop(DropCommand::New, {summary}));
    EXPECT_EQ(saved.size(), 1u);

    saveSucceeds = true;
    saved.clear();
    messages.entries.clear();
    messages.saveChoices = {Choice::Save, Choice::Cancel};
    EXPECT_FALSE(questions.MayExit({summary, equation}, true));
    EXPECT_EQ(saved, std::vector<WorksheetPageKind>{WorksheetPageKind::SummaryStatistics});
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[1].text,
              "The changes to \"model.txt\" have not been saved; they will be lost.\r"
              "Exit from program?");

    // An unchanged page is not asked about.
    messages.entries.clear();
    messages.saveChoices = {Choice::DontSave};
    EXPECT_TRUE(questions.MayDrop(DropCommand::Open,
                                  {PageState{WorksheetPageKind::SummaryStatistics, false, {}},
                                   PageState{WorksheetPageKind::Equation, true, {}}}));
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"The changes to the published equation have not been "
                                       "saved to a file; they will be lost.\rOpen another file?"});
}

// Exit and the viewer's unsaved reports: after the worksheet's question
// the reports are asked about; Cancel ends there; with the worksheet
// unchanged only the viewer's question comes.
TEST(WorksheetChangesTest, ExitAsksAboutReportsAfterTheWorksheet) {
    const std::string reports =
        "The results viewer holds reports that have not been saved; they will be lost.\r"
        "Exit from program?";
    const PageState changed{WorksheetPageKind::SummaryStatistics, true, {}};
    const PageState unchanged{WorksheetPageKind::SummaryStatistics, false, {}};
    struct ExitCase {
        PageState page;
        std::optional<Choice> choice;
        bool reportsAnswer;
        std::vector<std::string> asked;
        bool exits;
    };
    const std::string pageQuestion =
        ChangeQuestions::Note(changed) + std::string("Exit from program?");
    const std::vector<ExitCase> cases{
        {changed, Choice::DontSave, true, {pageQuestion, reports}, true},
        {changed, Choice::DontSave, false, {pageQuestion, reports}, false},
        {changed, Choice::Cancel, true, {pageQuestion}, false},
        {changed, Choice::Save, true, {pageQuestion, reports}, true},
        {unchanged, std::nullopt, true, {reports}, true},
        {unchanged, std::nullopt, false, {reports}, false},
    };
    for (const ExitCase& c : cases) {
        RecordingMessages messages;
        if (c.choice) messages.saveChoices = {*c.choice};
        messages.answers = {c.reportsAnswer};
        ChangeQuestions questions(messages, [](WorksheetPageKind, bool) { return true; });
        EXPECT_EQ(questions.MayExit({c.page}, true), c.exits);
        EXPECT_EQ(messages.Texts(), c.asked);
    }
}

// A page is changed when saving it now would write something else: typed
// entries that the file holds, the correlations' upper triangle; not the
// rows past k nor the triangle the form does not show; and, when k cannot
// be read, any entry at all.
TEST(WorksheetChangesTest, SummaryPageCountsWhatWouldBeSaved) {
    const WorksheetEntries start = TypedSample();
    PageBaseline baseline;
    baseline.Set(PageFingerprint(start));
    EXPECT_FALSE(baseline.Changed(PageFingerprint(start)));

    const auto changedBy = [&](auto edit) {
        WorksheetEntries entries = start;
        edit(entries);
        return baseline.Changed(PageFingerprint(entries));
    };
    EXPECT_TRUE(changedBy([](WorksheetEntries& e) { e.SampleSizeText = "41"; }));
    EXPECT_TRUE(changedBy([](WorksheetEntries& e) { e.Grid[1].Name = "Age (years)"; }));
    EXPECT_TRUE(changedBy([](WorksheetEntries& e) { e.Grid[2].Mean = "12.5"; }));
    EXPECT_TRUE(changedBy([](WorksheetEntries& e) { e.Matrix(1, 3) = 0.31; }));
    EXPECT_TRUE(changedBy([](WorksheetEntries& e) { e.PredictorCountText = "3"; }));
    EXPECT_FALSE(changedBy([](WorksheetEntries& e) { e.Grid[3].Mean = "7"; }));
    EXPECT_FALSE(changedBy([](WorksheetEntries& e) { e.Matrix(3, 1) = 0.9; }));
    // Changed and changed back: as started.
    EXPECT_FALSE(changedBy([](WorksheetEntries& e) {
        e.SampleSizeText = "400";
        e.SampleSizeText = "40";
    }));

    // A k that cannot be written: every entry counts, as typed.
    WorksheetEntries unreadable = start;
    unreadable.PredictorCountText = "two";
    baseline.Set(PageFingerprint(unreadable));
    EXPECT_FALSE(baseline.Changed(PageFingerprint(unreadable)));
    unreadable.Grid[3].Mean = "7";
    EXPECT_TRUE(baseline.Changed(PageFingerprint(unreadable)));

    // A fresh worksheet is unchanged against a fresh baseline, and typing
    // k alone changes it.
    baseline.Set(PageFingerprint(FreshWorksheetEntries()));
    EXPECT_FALSE(baseline.Changed(PageFingerprint(FreshWorksheetEntries())));
    WorksheetEntries typed = FreshWorksheetEntries();
    typed.PredictorCountText = "1";
    EXPECT_TRUE(baseline.Changed(PageFingerprint(typed)));
}

TEST(WorksheetChangesTest, EquationPageCountsEveryBox) {
    EquationEntries start;
    start.PredictorCountText = "1";
    start.SampleSizeText = "100";
    start.InterceptText = "12.5";
    start.RSquaredText = "0.4";
    start.Grid.resize(2);
    start.Grid[0].Name = "Memory";
    start.Grid[1].Name = "Age";
    start.Grid[1].Coefficient = "0.3";
    start.Grid[1].Mean = "60";
    start.Grid[1].SD = "8";
    PageBaseline baseline;
    baseline.Set(PageFingerprint(start));
    for (auto edit : std::vector<void (*)(EquationEntries&)>{
             [](EquationEntries& e) { e.InterceptText = "12.6"; },
             [](EquationEntries& e) { e.RSquaredText = "0.41"; },
             [](EquationEntries& e) { e.Grid[1].Coefficient = "0.31"; },
             [](EquationEntries& e) { e.PredictorCountText = ""; },
         }) {
        EquationEntries entries = start;
        edit(entries);
        EXPECT_TRUE(baseline.Changed(PageFingerprint(entries)));
    }
    EXPECT_FALSE(baseline.Changed(PageFingerprint(start)));
}

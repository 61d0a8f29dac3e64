#pragma once

// The rules for the user's unsaved work on the two worksheet pages
// (summary statistics and published equation), apart from any widget.
//
// A page holds changes as soon as what saving it now would write differs
// from what it held when it was last opened, saved or started with. "Started
// with" is what the page showed once the program's start-up had read the
// saved data files (or the fresh page when there were none), and what New
// put on it: opening the program and quitting without touching anything
// never asks. A file of the user's own need not be open: an untitled page
// counts its changes the same way. The saved data files are not the user's
// files: a run rewrites them without moving the baseline.
//
// New, Open, Open Recent, a dropped file and Exit ask before they drop
// such changes, with Save, Don't Save and Cancel; Save writes the page's
// file, or asks for a name first when the page has none. Exit then goes on
// to the results viewer's question about unsaved reports, or, when nothing
// on the worksheet was asked about, to its plain question.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "equation_entries.h"
#include "user_messages.h"
#include "worksheet_entries.h"

// The commands that replace a page's entries or end the program.
enum class DropCommand { New, Open, OpenRecent, Drop, Exit };

// The two worksheet pages.
enum class WorksheetPageKind { SummaryStatistics, Equation };

// The questions, each after the note on the page's changes.
inline constexpr const char* kNewQuestion = "Start a new, empty worksheet?";
inline constexpr const char* kOpenQuestion = "Open another file?";
inline constexpr const char* kExitQuestion = "Exit from program?";
// Exit while the viewer holds reports that were not saved.
inline constexpr const char* kExitUnsavedQuestion =
    "The results viewer holds reports that have not been saved; they will be lost.\r"
    "Exit from program?";

// What a page's entries would be saved as: the file's content when k can
// be written, else every entry as typed. Equal texts mean that saving
// would write the same.
std::string PageFingerprint(const WorksheetEntries& entries);
std::string PageFingerprint(const EquationEntries& entries);

// What one page held when it was last opened, saved or started with.
class PageBaseline {
public:
    void Set(std::string fingerprint) { baseline_ = std::move(fingerprint); }
    bool Changed(const std::string& fingerprint) const { return fingerprint != baseline_; }

private:
    std::string baseline_;
};

// A page a command would replace (or Exit would end), as it stands now.
struct PageState {
    WorksheetPageKind Kind = WorksheetPageKind::SummaryStatistics;
    bool Changed = false;
    // The user's file open on the page; empty when the page is untitled.
    std::filesystem::path File;
};

class ChangeQuestions {
public:
    // Saves the page of kind: askName asks for a file name first (Save As),
    // else the open file is written. True when it was saved.
    using SaveRoutine = std::function<bool(WorksheetPageKind kind, bool askName)>;

    ChangeQuestions(UserMessages& messages, SaveRoutine save)
        : messages_(messages), save_(std::move(save)) {}

    // Before command replaces the pages: each changed page, in turn, is
    // asked about (Save, Don't Save, Cancel). True when the command may go
    // on: every changed page was saved or given up; false on Cancel or a
    // save that did not happen.
    bool MayDrop(DropCommand command, const std::vector<PageState>& pages);

    // Exit: the changed pages as above, then the question about unsaved
    // reports (when there are any); with nothing changed, the plain
    // question. True when the program may end.
    bool MayExit(const std::vector<PageState>& pages, bool unsavedReports);

    // The sentence that opens the question about page's changes.
    static std::string Note(const PageState& page);
    // The question that ends it, for command.
    static const char* Question(DropCommand command);

private:
    UserMessages& messages_;
    SaveRoutine save_;
};

#include "worksheet_changes.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "equation_file.h"
#include "input_rules.h"
#include "summary_file.h"

namespace {

// Separates the entries of a page typed as they are (a unit separator
// cannot be typed into a box or a cell).
constexpr char kSeparator = '\x1f';

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text + kSeparator;
    return joined;
}

// The correlations written for n variables, kept as they are when the
// file cannot hold them.
std::string MatrixText(const DoubleMatrix& matrix, int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            char number[32];
            std::snprintf(number, sizeof number, "%.17g", matrix(i, j));
            text += number;
            text += kSeparator;
        }
    return text;
}

}  // namespace

std::string PageFingerprint(const WorksheetEntries& entries) {
    const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
    if (k && *k >= 0 && *k < kMatrixSize) {
        // The file holds the correlations' upper triangle, as the matrix
        // form shows and accepts them.
        WorksheetEntries saved = entries;
        for (int i = 1; i <= kMatrixSize; ++i)
            for (int j = 1; j < i; ++j) saved.Matrix(i, j) = saved.Matrix(j, i);
        if (const auto content = SummaryFileContent(saved, *k + 1)) return "file" + *content;
    }
    std::vector<std::string> texts{entries.PredictorCountText, entries.SampleSizeText};
    for (const GridRow& row : entries.Grid)
        for (int c = 1; c <= 4; ++c) texts.push_back(row.Cell(c));
    return "typed" + Joined(texts) + MatrixText(entries.Matrix, kMatrixSize);
}

std::string PageFingerprint(const EquationEntries& entries) {
    const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
    if (k && *k >= 0 && *k <= kMatrixSize)
        if (const auto content = EquationFileContent(entries, *k)) return "file" + *content;
    std::vector<std::string> texts{entries.PredictorCountText, entries.SampleSizeText,
                                   entries.InterceptText, entries.StandardErrorText,
                                   entries.RSquaredText};
    for (const EquationRow& row : entries.Grid)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            texts.push_back(row.Cell(c));
    return "typed" + Joined(texts) + MatrixText(entries.Matrix, kMatrixSize);
}

const char* ChangeQuestions::Question(DropCommand command) {
    switch (command) {
        case DropCommand::New:
            return kNewQuestion;
        case DropCommand::Open:
        case DropCommand::OpenRecent:
        case DropCommand::Drop:
            return kOpenQuestion;
        case DropCommand::Exit:
            return kExitQuestion;
    }
    return kOpenQuestion;
}

std::string ChangeQuestions::Note(const PageState& page) {
    if (!page.File.empty()) {
        const std::u8string name = page.File.filename().u8string();
        return "The changes to \"" + std::string(name.begin(), name.end()) +
               "\" have not been saved; they will be lost.\r";
    }
    return page.Kind == WorksheetPageKind::Equation
               ? "The changes to the published equation have not been saved to a file; they "
                 "will be lost.\r"
               : "The changes to the summary statistics have not been saved to a file; they "
                 "will be lost.\r";
}

bool ChangeQuestions::MayDrop(DropCommand command, const std::vector<PageState>& pages) {
    for (const PageState& page : pages) {
        if (!page.Changed) continue;
        switch (messages_.AskSaveChanges(Note(page) + Question(command))) {
            case UserMessages::SaveChoice::DontSave:
                break;
            case UserMessages::SaveChoice::Cancel:
                return false;
            case UserMessages::SaveChoice::Save:
                // Saved (under a name asked for when the page has no file),
                // or nothing goes.
                if (!save_(page.Kind, page.File.empty())) return false;
                break;
        }
    }
    return true;
}

bool ChangeQuestions::MayExit(const std::vector<PageState>& pages, bool unsavedReports) {
    const bool asked =
        std::any_of(pages.begin(), pages.end(), [](const PageState& p) { return p.Changed; });
    if (!asked)
        return messages_.AskConfirmation(unsavedReports ? kExitUnsavedQuestion : kExitQuestion);
    if (!MayDrop(DropCommand::Exit, pages)) return false;
    // The worksheet's question ended in "Exit from program?" already; the
    // reports are asked about only when they would be lost.
    return !unsavedReports || messages_.AskConfirmation(kExitUnsavedQuestion);
}

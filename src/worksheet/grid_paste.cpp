#include "grid_paste.h"

#include "file_text.h"
#include "input_rules.h"
#include "text_encoding.h"
#include "text_format.h"
#include "text_lines.h"
#include "worksheet_texts.h"

namespace {

// The longest name that the grid takes without its length warning, and
// the longest number it keeps.
constexpr std::size_t kLongestName = 12;
constexpr std::size_t kLongestNumber = 6;

const char* SummaryHeading(int column) {
    switch (column) {
        case 1:
            return kVariableNameLabel;
        case 2:
            return kMeanLabel;
        case 3:
            return kSDLabel;
        default:
            return kCaseScoreLabel;
    }
}

// "Var No.3", as the grid's messages name a row.
std::string RowName(int row) {
    return kVarNoLabel + std::to_string(row + 1);
}

GridPaste Refuse(const std::string& problem) {
    GridPaste result;
    result.Problem = "The pasted block was not entered; the grid is unchanged.\r" + problem;
    return result;
}

std::vector<std::string> SplitAtTabs(const std::string& line) {
    std::vector<std::string> values;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        values.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return values;
}

bool HasControlCharacter(const std::string& text) {
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (code < 32 || code == 127) return true;
    }
    return false;
}

// A number as the numeric cells take typed keys: blanks around it are
// dropped, and only digits, "-" and "." pass. A comma is refused: in
// "1,234" it may separate thousands (1234) or be a decimal comma (1.234),
// a factor of a thousand apart, and nothing in a spreadsheet's cell tells
// which. With fullNumbers (the published equation's cells) the number may
// have up to 15 significant digits instead of six characters. False when
// the value is refused, with the reason in problem.
bool TidyNumber(const std::string& value, bool fullNumbers, std::string& tidy,
                std::string& problem) {
    const std::string::size_type first = value.find_first_not_of(' ');
    const std::string::size_type last = value.find_last_not_of(' ');
    tidy = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    for (char& ch : tidy) {
        if (ch == ',') {
            problem = kAmbiguousCommaSentence;
            return false;
        }
        if (!(ch >= '0' && ch <= '9') && ch != '-' && ch != '.') {
            problem = "Enter numeric data only.";
            return false;
        }
    }
    if (fullNumbers) {
        if (IsFullNumberText(tidy)) return true;
        problem = kFullNumberSentence;
        return false;
    }
    if (tidy.size() > kLongestNumber) {
        problem = "Maximum length of input is 6 characters.";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> PastedName(const std::string& text, std::string& problem) {
    const std::string::size_type first = text.find_first_not_of("\r\n");
    const std::string::size_type last = text.find_last_not_of("\r\n");
    const std::string name =
        first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    const std::string head = "The pasted name was not entered.\r\"" + DisplayText(name) + "\": ";
    if (HasControlCharacter(name) || FirstControlCharacter(name)) {
        problem = head + "a name may not hold control characters.";
        return std::nullopt;
    }
    if (CharacterCount(name) > kLongestFileEntry) {
        problem =
            head + "a name may hold at most " + std::to_string(kLongestFileEntry) + " characters.";
        return std::nullopt;
    }
    return name;
}

bool IsGridBlock(const std::string& text) {
    // What a single copied cell brings around its value (blanks, a tab, a
    // line break) does not make it a block.
    const char* const around = " \t\r\n";
    const std::string::size_type first = text.find_first_not_of(around);
    if (first == std::string::npos) return false;
    const std::string::size_type last = text.find_last_not_of(around);
    return text.find_first_of("\t\r\n", first) < last;
}

std::vector<std::string> SummaryGridHeadings() {
    return {SummaryHeading(1), SummaryHeading(2), SummaryHeading(3), SummaryHeading(4)};
}

GridPaste ParseGridPaste(const std::string& text, int column, int row, int rowCount,
                         const std::vector<std::string>& headings, bool fullNumbers) {
    const int lastColumn = static_cast<int>(headings.size());
    const auto ColumnHeading = [&](int c) { return headings[static_cast<std::size_t>(c - 1)]; };
    if (column < 1) column = 1;
    if (column > lastColumn) column = lastColumn;
    if (row < 0) row = 0;
    const std::vector<std::string> lines = SplitTextLines(text);
    if (lines.empty()) return Refuse("There is nothing to paste.");
    const int rowsLeft = rowCount - row;
    if (static_cast<int>(lines.size()) > rowsLeft)
        return Refuse("The block holds " + std::to_string(lines.size()) + " rows, but from " +
                      RowName(row) + " on the grid has " + std::to_string(rowsLeft) +
                      (rowsLeft == 1 ? " row" : " rows") +
                      ". Raise the number of predictor variables first.");

    GridPaste result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> values = SplitAtTabs(lines[i]);
        const int room = lastColumn - column + 1;
        if (static_cast<int>(values.size()) > room)
            return Refuse("Row " + std::to_string(i + 1) + " of the block holds " +
                          std::to_string(values.size()) + " values, but from the " +
                          ColumnHeading(column) + " column on the grid has room for " +
                          std::to_string(room) + ".");
        const int r = row + static_cast<int>(i);
        for (std::size_t j = 0; j < values.size(); ++j) {
            const int c = column + static_cast<int>(j);
            const std::string& value = values[j];
            const std::string where =
                "\"" + DisplayText(value) + "\" for " + RowName(r) + ", " + ColumnHeading(c) + ": ";
            std::string tidy = value;
            if (c == 1) {
                if (HasControlCharacter(value))
                    return Refuse(where + "a name may not hold control characters.");
                if (CharacterCount(value) > kLongestName)
                    return Refuse(where + "a name may hold at most 12 characters.");
            } else {
                std::string problem;
                if (!TidyNumber(value, fullNumbers, tidy, problem)) return Refuse(where + problem);
            }
            result.Cells.push_back({c, r, tidy});
        }
    }
    result.Accepted = true;
    return result;
}

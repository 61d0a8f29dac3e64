/*
 * Turns pasted text into a full symmetric matrix, or into a refusal that says why. The text is
 * split into lines and the lines into tokens, each token is read as a number, and the total count
 * of numbers picks the layout. The line lengths are then checked against that layout before any
 * value is placed. Placement takes two passes: the first stores the lower triangle, the second
 * writes the diagonal and the upper triangle from it. The two functions at the end use the same
 * token splitting, so a paste counts as one value by the same rules.
 */
#include "pasted_matrix.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "decimal_text.h"
#include "file_text.h"
#include "text_encoding.h"
#include "text_lines.h"

namespace {

// Three bytes long, so it is matched and skipped as a whole, not as one char like "-" and "+".
constexpr std::string_view kTypographicMinus = "\xE2\x88\x92";  // U+2212 in UTF-8

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\f' || ch == '\v';
}

// Splits one line into tokens at blanks, tabs and commas that are
// followed by a blank or end the line (a comma between digits is a
// decimal separator).
std::vector<std::string> SplitTokens(const std::string& line) {
    // With this rule "0,45, 0,32" gives the tokens "0,45" and "0,32", while "0.45,0.32" stays one
    // token, which ReadNumber then refuses for its three separators.
    std::vector<std::string> tokens;
    std::string current;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        const bool separatingComma = ch == ',' && (i + 1 == line.size() || IsBlank(line[i + 1]));
        if (IsBlank(ch) || separatingComma) {
            // Runs of blanks leave current empty between them, so no empty token is ever stored.
            if (!current.empty()) tokens.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.empty()) tokens.push_back(current);
    return tokens;
}

// Reads one number token as a table copied from a paper writes it: an
// optional sign (also the typographic minus), digits with at most one
// decimal separator ("." or ","), no exponent. Brought to the decimal
// notation and read by ReadDecimalNumber; false when it is not such a
// number.
bool ReadNumber(std::string token, double& value) {
    std::string normal;
    std::size_t start = 0;
    if (token.compare(0, kTypographicMinus.size(), kTypographicMinus) == 0) {
        normal = "-";
        start = kTypographicMinus.size();
    } else if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
        // A plus sign is dropped and a minus kept, so the text passed on has at most a leading
        // "-". For example, "+0,3" becomes "0.3".
        if (token[0] == '-') normal = "-";
        start = 1;
    }
    int digits = 0;
    int separators = 0;
    for (std::size_t i = start; i < token.size(); ++i) {
        const char ch = token[i];
        if (ch >= '0' && ch <= '9') {
            ++digits;
            normal += ch;
        } else if (ch == '.' || ch == ',') {
            ++separators;
            normal += '.';
        } else {
            return false;
        }
    }
    // Refuses a lone sign or point, which has no digits, and texts such as "1.234,5" with two
    // separators. On each false return value is left as it was.
    if (digits == 0 || separators > 1) return false;
    const std::optional<double> read = ReadDecimalNumber(normal);
    if (read) value = *read;
    return read.has_value();
}

std::string LayoutCounts(int n) {
    return std::to_string(n * (n - 1) / 2) +
           " numbers (the lower triangle without the diagonal), " +
           std::to_string(n * (n + 1) / 2) + " (with the diagonal) or " + std::to_string(n * n) +
           " (the full matrix)";
}

PastedMatrix Refuse(std::string problem) {
    PastedMatrix result;
    result.Problem = std::move(problem);
    return result;
}

// Expected count of numbers on row line i (from 0) of a layout.
int RowLength(PastedLayout layout, int n, int i) {
    // Both triangles have the same line lengths because the one without the diagonal starts at
    // matrix row 2, which holds one number. For n = 4 the lengths are 1, 2, 3 without the diagonal
    // and 1, 2, 3, 4 with it.
    switch (layout) {
        case PastedLayout::LowerWithoutDiagonal:
            return i + 1;  // rows 2..n
        case PastedLayout::LowerWithDiagonal:
            return i + 1;  // rows 1..n
        case PastedLayout::FullSquare:
            return n;
        case PastedLayout::None:
            break;
    }
    return 0;
}

int RowCount(PastedLayout layout, int n) {
    return layout == PastedLayout::LowerWithoutDiagonal ? n - 1 : n;
}

}  // namespace

PastedMatrix ParsePastedMatrix(const std::string& text, int size) {
    const int n = size;
    if (n < 2) return Refuse("A matrix of fewer than 2 variables cannot be pasted.");
    if (text.size() > kLongestPastedMatrix)
        return Refuse("The pasted text is " + SizeText(text.size()) + " long, more than the " +
                      SizeText(kLongestPastedMatrix) + " a correlation matrix can take.");

    std::vector<std::vector<double>> rows;  // the non-empty lines, as numbers
    for (const auto& line : SplitTextLines(text)) {
        const auto tokens = SplitTokens(line);
        // Blank lines are not kept as rows, so spacing between the lines or a trailing line break
        // does not upset the row count checked below.
        if (tokens.empty()) continue;
        std::vector<double> row;
        for (const auto& token : tokens) {
            double value = 0;
            if (!ReadNumber(token, value))
                return Refuse("The pasted text holds \"" + DisplayText(token) +
                              "\", which is not a number. Paste numbers only: no names or "
                              "headings.");
            row.push_back(value);
        }
        rows.push_back(std::move(row));
    }

    std::vector<double> numbers;
    for (const auto& row : rows) numbers.insert(numbers.end(), row.begin(), row.end());
    const auto count = static_cast<int>(numbers.size());

    PastedLayout layout = PastedLayout::None;
    // For n of 2 or more the three counts differ, so the order of these tests does not matter: n =
    // 4 gives 6, 10 and 16.
    if (count == n * (n - 1) / 2)
        layout = PastedLayout::LowerWithoutDiagonal;
    else if (count == n * (n + 1) / 2)
        layout = PastedLayout::LowerWithDiagonal;
    else if (count == n * n)
        layout = PastedLayout::FullSquare;
    if (layout == PastedLayout::None)
        return Refuse("The pasted text holds " + std::to_string(count) + " numbers. A matrix of " +
                      std::to_string(n) + " variables needs " + LayoutCounts(n) + ".");

    // Several lines must be the rows of the layout; a single line is read
    // row by row.
    if (rows.size() > 1) {
        // Six numbers for n = 4 must stand on lines of 1, 2 and 3; two lines of three have the
        // right count but are refused here.
        bool fits = static_cast<int>(rows.size()) == RowCount(layout, n);
        for (std::size_t i = 0; fits && i < rows.size(); ++i)
            fits = static_cast<int>(rows[i].size()) == RowLength(layout, n, static_cast<int>(i));
        if (!fits)
            return Refuse(
                "The lines of the pasted text are not the rows of a lower triangle or of "
                "a full matrix of " +
                std::to_string(n) + " variables.");
    }

    PastedMatrix result;
    result.Accepted = true;
    result.Size = n;
    result.Layout = layout;
    result.Values.assign(static_cast<std::size_t>(n * n), 0.0);
    // Maps a row and column counted from 1 to the row-by-row storage: for n = 3, row 2, column 1
    // is index 3.
    auto at = [&](int r, int c) -> double& {
        return result.Values[static_cast<std::size_t>((r - 1) * n + (c - 1))];
    };
    // Moves on only for cells that the layout supplies, so it stays within numbers, whose count
    // was matched to the layout above. For n = 3 without the diagonal, the three numbers go to
    // (2,1), (3,1) and (3,2).
    std::size_t next = 0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const bool given = layout == PastedLayout::FullSquare ||
                               (layout == PastedLayout::LowerWithDiagonal && c <= r) ||
                               (layout == PastedLayout::LowerWithoutDiagonal && c < r);
            if (!given) continue;
            const double value = numbers[next++];
            if (r == c) {
                // The comparison is exact: "1" and "1.000" pass, 0.999 does not.
                if (value != 1.0)
                    return Refuse(
                        "The diagonal of a correlation matrix holds 1s, but the pasted "
                        "text has " +
                        FormatFixed(value, 3) + " in row " + std::to_string(r) + ".");
            } else if (c < r || layout != PastedLayout::FullSquare) {
                // An upper value of a full matrix is passed over here, but next has still moved
                // past it, which keeps the later cells aligned.
                at(r, c) = value;
            }
        }
    }
    // Runs after the whole lower triangle is stored, since each upper cell is compared with and
    // copied from its mirror cell below the diagonal.
    for (int r = 1; r <= n; ++r) {
        at(r, r) = 1.0;
        for (int c = r + 1; c <= n; ++c) {
            if (layout == PastedLayout::FullSquare) {
                // Compare the upper triangle with the lower one read above.
                const double upper = numbers[static_cast<std::size_t>((r - 1) * n + (c - 1))];
                // Differences up to 1e-9 are accepted, and the lower value then replaces the upper
                // one, so the result is exactly symmetric.
                if (std::fabs(upper - at(c, r)) > 1e-9)
                    return Refuse("The pasted matrix is not symmetric: row " + std::to_string(r) +
                                  ", column " + std::to_string(c) + " differs from row " +
                                  std::to_string(c) + ", column " + std::to_string(r) + ".");
            }
            at(r, c) = at(c, r);
        }
    }
    return result;
}

int PastedTokenCount(const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : SplitTextLines(text)) count += SplitTokens(line).size();
    return static_cast<int>(count);
}

bool IsSingleValuePaste(const std::string& text) {
    // The length is tested first, so a huge text is never split just to count its tokens.
    return text.size() <= kLongestPastedMatrix && PastedTokenCount(text) <= 1;
}

#pragma once

// A block of cells copied from a spreadsheet and pasted into the summary-
// statistics grid: rows on lines, values in a row separated by tabs, in
// the grid's column order (name, mean, SD, case's score), or fewer
// columns starting at the current cell. Every value meets the rules that
// typed text meets in its column; a block with any value those rules
// refuse is refused whole. Toolkit-free, so that it can be tested on its
// own.

#include <optional>
#include <string>
#include <vector>

struct GridPasteCell {
    int Column = 1;  // grid column 1 to 4
    int Row = 0;     // grid row from 0 (the criterion)
    std::string Text;

    bool operator==(const GridPasteCell&) const = default;
};

struct GridPaste {
    bool Accepted = false;
    // Why the block was refused, as the user is told; empty when accepted.
    std::string Problem;
    // The cells the block fills, row by row, with their texts as they go
    // into the grid (numbers with the blanks around them dropped).
    std::vector<GridPasteCell> Cells;
};

// The summary-statistics grid's column headings, columns 1 to 4.
std::vector<std::string> SummaryGridHeadings();

// True for text that holds a tab or a line break between its values: a
// block for the grid rather than one value for the cell being edited (a
// single copied cell, with a line break or blanks around it, is a value).
bool IsGridBlock(const std::string& text);

// One value pasted or dropped into the name cell being edited: the line
// breaks that a copied cell brings around it are dropped (they went into
// the name, and a saved file then held an extra line). Refused, with the
// reason in problem: a control character within it (an escape sequence,
// a tab) or more characters than a saved file's entry can have
// (kLongestFileEntry), either of which would make the data file that the
// next run saves unreadable. A name of 13 characters or more is taken, as
// typed ones are.
std::optional<std::string> PastedName(const std::string& text, std::string& problem);

// Reads text as a block placed from grid cell (column, row) on a grid
// showing rowCount rows. Lines are split at CR LF, CR or LF (a final line
// break ends the last row), values at tabs; an empty value empties its
// cell. Refused: a row reaching past the last column, rows reaching past the
// grid's last row, a name of 13 or more characters or holding a control
// character, a number holding a comma (a thousands separator or a
// decimal comma: "1,234" is ambiguous), or a character other than digits,
// "-" and ".", or more than six characters.
//
// headings name the grid's columns from column 1 on, as messages name
// them; there are as many columns as headings (the published equation's
// grid has one more, its coefficients). With fullNumbers a number is held
// to IsFullNumberText (the published equation's grid) instead of six
// characters.
GridPaste ParseGridPaste(const std::string& text, int column, int row, int rowCount,
                         const std::vector<std::string>& headings = SummaryGridHeadings(),
                         bool fullNumbers = false);

#pragma once

// The saved summary-statistics file: plain 8-bit text, one item per line,
// CR LF line ends. With k predictors it holds 2 + 4(k + 1) + (k + 1)(k + 2)/2
// lines: the k box's text, the N box's text (both as typed), the grid's
// cells row by row from row 0 to k (name, mean, SD, case's score, as
// typed), then the lower triangle of the correlation matrix by rows,
// r(i, 1) .. r(i, i) for i = 1 to k + 1, each written with "%1.3f" (full
// stop whatever the locale). The path is the caller's choice.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "user_messages.h"
#include "worksheet_entries.h"

// The file's content for a matrix of matrixDimension (k + 1) variables,
// as SaveSummaryFile writes it; nothing when the matrix holds a value that
// is not a finite number (it would be written as text the reader
// refuses). matrixDimension must be from 1 to 20.
std::optional<std::string> SummaryFileContent(const WorksheetEntries& entries, int matrixDimension);

// Writes the file for a matrix of matrixDimension (k + 1) variables:
// the two box texts, grid rows 0 to matrixDimension - 1 (rows missing from
// entries.Grid as empty lines), and the triangle of entries.Matrix, element
// (i, j) with i >= j. The new content goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so a
// failure never loses the previous file. A file that exists but may not be
// written is not replaced. On failure reports an error naming the path and
// the system's reason, leaves any old file as it was and returns false.
// matrixDimension must be from 1 to 20.
bool SaveSummaryFile(const std::filesystem::path& path, const WorksheetEntries& entries,
                     int matrixDimension, UserMessages& messages);

// The line on which each item of the file was read (from 1), so that a
// fault found in an item later, by the checks of a run, can be shown
// where it stands. An item past the end of the file is given the line it
// would have if the file went on with one item per line; an item not
// read at all (reading stopped before it) has line 0.
struct SummaryFileLines {
    int PredictorCount = 0;
    int SampleSize = 0;
    std::vector<std::array<int, 4>> Grid;  // [row][column - 1], grid columns 1 to 4
    std::vector<int> Triangle;             // r(1, 1), r(2, 1), r(2, 2), ... in file order

    // The line that holds an entry: a box, a grid cell, or the matrix form
    // cell in row i and column j, which the file holds as r(i, j). 0 when
    // the entry was not read.
    int LineOf(const EntryLocation& entry) const;
};

struct SummaryFileLoad {
    bool FileFound = false;   // false: no file at the path (not a fault)
    bool DataLoaded = false;  // true only when the file was read without fault
    int GridRowCount = 4;     // rows the grid is to have (k + 1 once k was read)
    // A file that ends early: the line where its first missing item
    // belongs. 0 when every item stood in the file (or reading stopped at
    // a fault first).
    int FirstMissingLine = 0;
    WorksheetEntries Entries;
    SummaryFileLines Lines;
};

// Reads the file into a fresh worksheet record.
// - No file: FileFound false, DataLoaded false, FreshWorksheetEntries(),
//   GridRowCount 4. Nothing is shown.
// - Otherwise, from empty boxes, an empty grid and the identity matrix:
//   two numbers into the box texts (formatted with "%1.6g"; the numbers
//   themselves in PredictorCountRead and SampleSizeRead), k converted
//   from the k box's text, GridRowCount := k + 1, k + 1 grid rows of four
//   text lines, then the triangle: the value read for r(i, j), j <= i, is
//   stored as element (j, i), 1 on the diagonal; elements (i, j) with i > j
//   stay as they were (0), as on the desktop, where the matrix form shows
//   the stored triangle and mirrors it on Continue.
// - A file that ends early gives 0 for the missing numbers and empty texts;
//   DataLoaded true, and FirstMissingLine names the line where the first
//   missing item belongs.
// - Reading stops at the first fault, which is reported as an error naming
//   the line and the text found there: a number that cannot be read, a k
//   that is not a whole number, or a k below 0 or above 19 (such a k is
//   not stored in GridRowCount). What was read before stays; DataLoaded
//   false.
// Line ends: CR LF, CR alone or LF alone. A character of code 26 ends the
// file.
SummaryFileLoad LoadSummaryFile(const std::filesystem::path& path, UserMessages& messages);

// Deletes the file if it exists (Clear Data). False only when a file was
// there and could not be deleted; nothing is shown.
bool RemoveSummaryFile(const std::filesystem::path& path);

#pragma once

// The saved summary-statistics file: plain 8-bit text, one item per line,
// CR LF line ends. With k predictors it holds 2 + 4(k + 1) + (k + 1)(k + 2)/2
// lines: the k box's text, the N box's text (both as typed), the grid's
// cells row by row from row 0 to k (name, mean, SD, case's score, as
// typed), then the lower triangle of the correlation matrix by rows,
// r(i, 1) .. r(i, i) for i = 1 to k + 1, each written by MatrixValueText:
// "%1.3f" for a value that three decimals show exactly, otherwise every
// digit it has, so that a file's or a typed correlation comes back as it
// was (full stop whatever the locale). The path is the caller's choice.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    std::vector<std::array<int, 4>> Grid;    // [row][column - 1], grid columns 1 to 4
    std::vector<int> Triangle;               // r(1, 1), r(2, 1), r(2, 2), ... in file order
    std::vector<std::string> TriangleTexts;  // the numbers as the file wrote them

    // The line that holds an entry: a box, a grid cell, or the matrix form
    // cell in row i and column j, which the file holds as r(i, j). 0 when
    // the entry was not read.
    int LineOf(const EntryLocation& entry) const;
    // The text the file holds for a matrix form cell; empty for any other
    // entry or one not read.
    std::string TextOf(const EntryLocation& entry) const;
};

struct SummaryFileLoad {
    bool FileFound = false;   // false: no file at the path (not a fault)
    bool DataLoaded = false;  // true only when the file was read without fault
    int GridRowCount = 4;     // rows the grid is to have (k + 1 once k was read)
    WorksheetEntries Entries;
    SummaryFileLines Lines;
};

// How strictly the file is taken.
enum class SummaryFileReading {
    // As the desktop program reads it at start, so that the user sees on
    // the worksheet whatever a damaged file still holds: empty lines before
    // a number are passed over and the rest of a number's line is not
    // looked at; a character of code 26 ends the file; a file that ends
    // early is loaded with 0 for the missing numbers and empty texts, and a
    // warning says that it was incomplete and where it ended.
    Lenient,
    // For an analysis straight from the file, with nobody to look at the
    // entries first: exactly the lines the layout has, each number alone on
    // its line (blanks and tabs around it allowed), nothing but empty lines
    // after the last; a character of code 26 only as the file's last. A
    // file that ends early is a fault naming the first missing line and
    // what it should hold.
    Complete,
};

// Reads the file into a fresh worksheet record. The file is read whole
// first (a regular file only: a folder, named pipe or device is refused
// with an error before it is opened), then taken apart.
// - No file: FileFound false, DataLoaded false, FreshWorksheetEntries(),
//   GridRowCount 4. Nothing is shown.
// - Otherwise, from empty boxes, an empty grid and the identity matrix:
//   two numbers into the box texts (whole numbers in full, 1000000 and
//   not 1e+06; the numbers themselves in PredictorCountRead and
//   SampleSizeRead), GridRowCount := k + 1, k + 1 grid rows of four text
//   lines, then the triangle: the value read for r(i, j), j <= i, is
//   stored as element (j, i), 1 on the diagonal; elements (i, j) with
//   i > j stay as they were (0), as on the desktop, where the matrix form
//   shows the stored triangle and mirrors it on Continue.
// - A leading UTF-8 byte order mark is passed over. A grid text that is
//   not valid UTF-8 is read as Windows-1252 (files of older Windows
//   programs) and kept as UTF-8.
// - Reading stops at the first fault, which is reported as an error naming
//   the line and (at most 40 characters of) the text found there: a number
//   that cannot be read or is beyond the range of a double, a k that is
//   not a whole number from 1 to 19 (such a k is not stored in
//   GridRowCount), a sample size that is not a whole number, a grid text
//   holding a control character, and for Complete reading the faults of
//   the layout above. What was read before stays; DataLoaded false.
// - A file that ends early (Lenient): see above; DataLoaded true. An empty
//   file gives k = 0 and N = 0 and a grid of one empty row.
// Line ends: CR LF, CR alone or LF alone.
SummaryFileLoad LoadSummaryFile(const std::filesystem::path& path, UserMessages& messages,
                                SummaryFileReading reading = SummaryFileReading::Lenient);

// The same for a file's content read already; path only names the file in
// messages.
SummaryFileLoad ParseSummaryFile(std::string_view content, const std::filesystem::path& path,
                                 UserMessages& messages, SummaryFileReading reading);

// Deletes the file if it exists (Clear Data). False only when a file was
// there and could not be deleted; nothing is shown.
bool RemoveSummaryFile(const std::filesystem::path& path);

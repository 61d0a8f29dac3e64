#pragma once

// The saved equation file: a published regression equation with the
// predictors' statistics and one case's scores, as plain 8-bit text, one
// item per line, CR LF line ends (CR alone or LF alone are read too; a
// character of code 26 ends the file). With k predictors it holds
// 9 + 5k + k(k + 1)/2 lines:
//   1      the signature line "Vornex published regression equation"
//   2, 3   k and N
//   4      the intercept
//   5, 6   the standard error of estimate and R squared (one of them empty)
//   7-9    the criterion: name, SD (may be empty), the case's score
//   then for each predictor i = 1 to k, five lines: name, coefficient,
//          mean, SD, the case's score
//   then the predictors' correlations, lower triangle by rows, r(i, 1) to
//          r(i, i) for i = 1 to k, the diagonal written as 1.
// Everything but the correlations is kept exactly as typed; the
// correlations are numbers with a full stop (exponents allowed when read).
// No summary-statistics file can begin like this one: its first item is a
// number.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "equation_entries.h"
#include "equation_preparation.h"
#include "user_messages.h"

inline constexpr const char* kEquationFileSignature = "Vornex published regression equation";

// True when the file's first line begins with "Vornex" (after a UTF-8 byte
// order mark, if any): a file meant as an equation file, not a
// summary-statistics file. False for a file that cannot be read or is not
// a regular file.
bool IsEquationFile(const std::filesystem::path& path);
// The same for a file's content.
bool IsEquationText(std::string_view content);

// Writes the file for k = predictorCount predictors (0 to 20, as the
// reader takes them; only 1 to 5 pass the checks): the texts
// of entries, grid rows 0 to k (missing rows as empty lines), and the
// k x k triangle of entries.Matrix, element (i, j) with i >= j. Replaced
// safely: the old file is kept whole until the new one is complete on
// disk. On failure reports an error naming the path and the reason and
// returns false.
bool SaveEquationFile(const std::filesystem::path& path, const EquationEntries& entries,
                      int predictorCount, UserMessages& messages);

// The content SaveEquationFile writes; nothing when a correlation of the
// k x k triangle is not a finite number (the reader would refuse it).
std::optional<std::string> EquationFileContent(const EquationEntries& entries, int predictorCount);

struct EquationFileLoad {
    bool FileFound = false;   // false: no file at the path (not reported)
    bool DataLoaded = false;  // true only when the whole file was read without fault
    EquationEntries Entries;
    // The correlations as the file wrote them, r(1, 1), r(2, 1), r(2, 2),
    // ... in file order, blanks around them taken off.
    std::vector<std::string> CorrelationTexts;

    // The text of r(i, j), j <= i; empty when it was not read.
    std::string CorrelationText(int i, int j) const;
};

// Reads the file, whole and at once (a regular file only: a folder, named
// pipe or device is refused before it is opened). A leading UTF-8 byte
// order mark is passed over, and a character of code 26 at the very end
// (anywhere else it is part of its line). A text that is not valid UTF-8
// is read as Windows-1252 and kept as UTF-8; a text holding a control
// character is a fault. The texts go into entries as they stand; k (line 2)
// must be a whole number from 0 to 20 to give the layout; each
// correlation must be a number, a diagonal one 1; the matrix is stored
// full and symmetric. A file that ends before its last correlation, or
// holds more than blank lines after it, is a fault. The first fault is
// reported as an error naming the line and what it holds; DataLoaded is
// then false.
EquationFileLoad LoadEquationFile(const std::filesystem::path& path, UserMessages& messages);

// The same for a file's content read already; path only names the file in
// messages.
EquationFileLoad ParseEquationFile(std::string_view content, const std::filesystem::path& path,
                                   UserMessages& messages);

// The line of a file with k predictors that holds an entry: a box, a
// grid cell, or the matrix form cell in row i and column j, which the
// file holds as r(i, j). 0 for EquationField::None and for cells the file
// does not hold (the criterion's coefficient and mean).
int EquationFileLineOf(const EquationLocation& entry, int predictorCount);

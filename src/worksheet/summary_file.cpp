/*
 * Turns worksheet entries into the saved file's text, and finds where a load met a given entry.
 * Saving builds the whole text in memory before handing it to WriteDataFile. The lookups use line
 * numbers and texts gathered during a load, and they depend on the triangle running row by row,
 * just as the writer emits it.
 */
#include "summary_file.h"

#include <cmath>
#include <stdexcept>

#include "data_file_lines.h"
#include "matrix_values.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::optional<std::string> SummaryFileContent(const WorksheetEntries& entries,
                                              int matrixDimension) {
    if (matrixDimension < 1 || matrixDimension > kMatrixSize)
        throw std::out_of_range("matrix dimension must be 1 to 20");

    std::string content;
    content += entries.PredictorCountText + kLineEnd;
    content += entries.SampleSizeText + kLineEnd;
    for (int r = 0; r < matrixDimension; ++r) {
        // A row the grid lacks still gives four empty lines; leaving it out would shift the items
        // after it, which are known only by position.
        const GridRow row = entries.RowOrEmpty(r);
        for (int c = 1; c <= 4; ++c) content += row.Cell(c) + kLineEnd;
    }
    for (int i = 1; i <= matrixDimension; ++i) {
        for (int j = 1; j <= i; ++j) {
            // This reads the half with i >= j, while loading stores r(i, j) at (j, i), so a loaded
            // matrix has to be mirrored before it is saved.
            const double value = entries.Matrix(i, j);
            if (!std::isfinite(value)) return std::nullopt;
            content += MatrixValueText(value) + kLineEnd;
        }
    }
    return content;
}

bool SaveSummaryFile(const std::filesystem::path& path, const WorksheetEntries& entries,
                     int matrixDimension, UserMessages& messages) {
    return WriteDataFile(path, SummaryFileContent(entries, matrixDimension), "summary statistics",
                         messages);
}

int SummaryFileLines::LineOf(const EntryLocation& entry) const {
    switch (entry.Field) {
        case EntryField::PredictorCountBox:
            return PredictorCount;
        case EntryField::SampleSizeBox:
            return SampleSize;
        case EntryField::GridCell:
            // Rows count from 0 but columns from 1. Grid has no rows until k is accepted, so the
            // bounds test also covers cells never reached.
            if (entry.Row >= 0 && entry.Row < static_cast<int>(Grid.size()) && entry.Column >= 1 &&
                entry.Column <= 4)
                return Grid[static_cast<std::size_t>(entry.Row)]
                           [static_cast<std::size_t>(entry.Column - 1)];
            return 0;
        case EntryField::MatrixCell: {
            // r(i, j), j <= i, is item i(i - 1)/2 + j of the triangle.
            const int i = entry.Row;
            const int j = entry.Column;
            const int item = i * (i - 1) / 2 + j;
            // For r(3, 2) item is 3 + 2 = 5, kept at index 4. Triangle grows as correlations are
            // read, so a larger item was not reached.
            if (j >= 1 && j <= i && item <= static_cast<int>(Triangle.size()))
                return Triangle[static_cast<std::size_t>(item - 1)];
            return 0;
        }
        case EntryField::None:
            break;
    }
    return 0;
}

bool RemoveSummaryFile(const std::filesystem::path& path) {
    return RemoveDataFile(path);
}

std::string SummaryFileLines::TextOf(const EntryLocation& entry) const {
    if (entry.Field != EntryField::MatrixCell) return {};
    const int i = entry.Row;
    const int j = entry.Column;
    const int item = i * (i - 1) / 2 + j;
    if (j >= 1 && j <= i && item <= static_cast<int>(TriangleTexts.size()))
        return TriangleTexts[static_cast<std::size_t>(item - 1)];
    return {};
}

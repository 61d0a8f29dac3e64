#include "summary_file.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "decimal_text.h"
#include "file_replace.h"
#include "input_rules.h"
#include "summary_file_reader.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
// The stored matrix has room for 20 variables.
constexpr int kLargestPredictorCount = kMatrixSize - 1;
// The grid's rows before a file has given k.
constexpr int kStartGridRows = 4;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string SaveFault(const std::filesystem::path& path, const std::string& reason) {
    return "Input/output error: the summary statistics could not be saved to " +
           Quoted(path.string()) + " (" + reason + "). Any earlier file there is unchanged.";
}

std::string ReadFault(const std::filesystem::path& path, int line, const std::string& text,
                      const std::string& problem) {
    return "The saved data file " + Quoted(path.string()) + " could not be read: line " +
           std::to_string(line) + " holds " + Quoted(text) + ", " + problem;
}

}  // namespace

std::optional<std::string> SummaryFileContent(const WorksheetEntries& entries,
                                              int matrixDimension) {
    if (matrixDimension < 1 || matrixDimension > kMatrixSize)
        throw std::out_of_range("matrix dimension must be 1 to 20");

    std::string content;
    content += entries.PredictorCountText + kLineEnd;
    content += entries.SampleSizeText + kLineEnd;
    for (int r = 0; r < matrixDimension; ++r) {
        const GridRow row = entries.RowOrEmpty(r);
        for (int c = 1; c <= 4; ++c) content += row.Cell(c) + kLineEnd;
    }
    for (int i = 1; i <= matrixDimension; ++i) {
        for (int j = 1; j <= i; ++j) {
            const double value = entries.Matrix(i, j);
            if (!std::isfinite(value)) return std::nullopt;
            content += FormatFixed(value, 3) + kLineEnd;
        }
    }
    return content;
}

bool SaveSummaryFile(const std::filesystem::path& path, const WorksheetEntries& entries,
                     int matrixDimension, UserMessages& messages) {
    const std::optional<std::string> content = SummaryFileContent(entries, matrixDimension);
    if (!content) {
        // Would be written as text the reader refuses; keep the old file.
        messages.ShowError(
            SaveFault(path, "the correlation matrix holds a value that is not a number"));
        return false;
    }
    const FileReplaceResult written = ReplaceFileContents(path, *content);
    if (!written.Done) {
        messages.ShowError(SaveFault(path, written.Reason));
        return false;
    }
    return true;
}

SummaryFileLoad LoadSummaryFile(const std::filesystem::path& path, UserMessages& messages) {
    SummaryFileLoad load;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        load.Entries = FreshWorksheetEntries();
        return load;
    }
    load.FileFound = true;
    load.GridRowCount = kStartGridRows;
    WorksheetEntries& entries = load.Entries;
    // Cells that are not read stay empty.
    entries.Grid.assign(kStartGridRows, GridRow{});

    errno = 0;
    std::ifstream in;
    if (status.type() != std::filesystem::file_type::directory) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        int error = errno;
        if (status.type() == std::filesystem::file_type::directory) error = EISDIR;
        if (ec) error = ec.value();
        if (error == 0) error = EIO;
        messages.ShowError("The saved data file " + Quoted(path.string()) +
                           " could not be opened (" + std::generic_category().message(error) +
                           ").");
        return load;
    }
    SummaryFileReader reader(in);

    // The two boxes.
    struct Box {
        std::string& Text;
        std::optional<double>& Read;
        int& Line;
    } boxes[] = {
        {entries.PredictorCountText, entries.PredictorCountRead, load.Lines.PredictorCount},
        {entries.SampleSizeText, entries.SampleSizeRead, load.Lines.SampleSize},
    };
    SummaryFileReader::Number countNumber;
    for (int n = 0; n < 2; ++n) {
        const SummaryFileReader::Number number = reader.ReadNumber();
        boxes[n].Line = number.Line;
        if (!number.Valid) {
            messages.ShowError(ReadFault(path, number.Line, number.Text, "which is not a number."));
            return load;
        }
        boxes[n].Text = FormatGeneral(number.Value, 6);
        boxes[n].Read = number.Value;
        if (n == 0) countNumber = number;
    }

    // k from the k box's text, as the worksheet converts it.
    const std::optional<int> k = ConvertWholeNumber(entries.PredictorCountText);
    // At the end of the file the number has no text; show the 0 it stands for.
    const std::string kText =
        countNumber.Text.empty() ? entries.PredictorCountText : countNumber.Text;
    if (!k || *k < 0 || *k > kLargestPredictorCount) {
        // A whole number that does not convert is too large for an int.
        const bool whole = std::trunc(countNumber.Value) == countNumber.Value;
        const std::string problem =
            whole ? "but the number of predictor variables must be from 0 to " +
                        std::to_string(kLargestPredictorCount) + "."
                  : "which is not a whole number of predictor variables.";
        messages.ShowError(ReadFault(path, countNumber.Line, kText, problem));
        return load;
    }

    // The grid: k + 1 rows of name, mean, SD and case's score.
    const int m = *k + 1;
    load.GridRowCount = m;
    entries.Grid.assign(static_cast<std::size_t>(m), GridRow{});
    load.Lines.Grid.assign(static_cast<std::size_t>(m), {});
    for (int r = 0; r < m; ++r) {
        for (int c = 1; c <= 4; ++c) {
            entries.Grid[static_cast<std::size_t>(r)].Cell(c) = reader.ReadLine();
            load.Lines.Grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)] =
                reader.LastItemLine();
        }
    }

    // The lower triangle by rows; r(i, j) is kept as element (j, i).
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= i; ++j) {
            const SummaryFileReader::Number number = reader.ReadNumber();
            load.Lines.Triangle.push_back(number.Line);
            if (!number.Valid) {
                messages.ShowError(
                    ReadFault(path, number.Line, number.Text, "which is not a number."));
                return load;
            }
            entries.Matrix(j, i) = (j == i) ? 1.0 : number.Value;
        }
    }
    load.FirstMissingLine = reader.FirstLinePastEnd();
    load.DataLoaded = true;
    return load;
}

int SummaryFileLines::LineOf(const EntryLocation& entry) const {
    switch (entry.Field) {
        case EntryField::PredictorCountBox:
            return PredictorCount;
        case EntryField::SampleSizeBox:
            return SampleSize;
        case EntryField::GridCell:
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
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return !ec;
}

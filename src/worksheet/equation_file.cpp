/*
 * Writes a published equation to a line-by-line text file, reads it back, and finds the line that
 * holds a given entry. EquationFileContent, ParseEquationFile and EquationFileLineOf each follow
 * the same order of lines, so a change to the layout must be made in all three and in TotalLines.
 * Saving builds the whole content before anything is written. Loading reads the whole file, then
 * takes its lines through EquationLines, which reports a fault and makes the parser return at once
 * with DataLoaded still false.
 */
#include "equation_file.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "data_file_lines.h"
#include "decimal_text.h"
#include "file_text.h"
#include "summary_file_reader.h"
#include "text_encoding.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kLargestPredictorCount = kMatrixSize;
// Lines before the first predictor's: signature, k, N, intercept, s_e,
// R^2, and the criterion's name, SD and case's score.
constexpr int kHeadLines = 9;
// Equals the number of grid columns, since the name to case's score loops write and read one line
// for each column.
constexpr int kLinesPerPredictor = 5;
// Significant digits of a correlation written to the file: every value
// typed with up to 15 digits comes back unchanged.
constexpr int kCorrelationDigits = 15;

std::string ReadFault(const std::filesystem::path& path, const std::string& problem) {
    return "The equation file " + Quoted(path.string()) + " could not be read: " + problem;
}

int TotalLines(int k) {
    // With k = 2 this gives 9 + 10 + 3 = 22 lines; with k = 0 only the nine head lines remain.
    return kHeadLines + kLinesPerPredictor * k + k * (k + 1) / 2;
}

std::string PredictorsText(int k) {
    return CountedText(k, "predictor");
}

// Reads the file's lines in order, reporting the first fault.
class EquationLines {
public:
    // A character of code 26 has been cut off the end already; anywhere
    // else it is a character of its line.
    EquationLines(std::istream& in, const std::filesystem::path& path, UserMessages& messages)
        : reader_(in, false), path_(path), messages_(messages) {}

    // The next line, as UTF-8, or false (after reporting) when the file
    // has ended although an equation of k predictors (k < 0: not read yet)
    // needs more lines, or when the line holds a control character.
    bool Next(std::string& text, int k) {
        if (reader_.AtEnd()) {
            // The wording depends on how far reading came: no line yet, k not known yet, or k
            // known, when the full number of lines can be named.
            if (line_ == 0)
                Fail("it is empty.");
            else if (k < 0)
                Fail("it ends after line " + std::to_string(line_) +
                     ", before the number of predictor variables.");
            else
                Fail("it ends after line " + std::to_string(line_) + ", but an equation with " +
                     PredictorsText(k) + " has " + std::to_string(TotalLines(k)) + " lines.");
            return false;
        }
        // Taken before the read, so that line_ names the line being read, for the messages here
        // and for Line() afterwards.
        line_ = reader_.CurrentLine();
        std::string read = TextAsUtf8(reader_.ReadLine());
        // A refused line is not kept: what a damaged file held is shown at
        // start, and a name of megabytes or one with control characters
        // must not reach the forms.
        if (const std::optional<std::string> fault = EntryTextFault(read)) {
            Fail(LineHolds(line_, read) + *fault);
            return false;
        }
        // The caller's text changes only when the line is accepted; after a fault it keeps what it
        // held.
        text = std::move(read);
        return true;
    }

    int Line() const { return line_; }
    SummaryFileReader& Reader() { return reader_; }

    void Fail(const std::string& problem) { messages_.ShowError(ReadFault(path_, problem)); }

private:
    SummaryFileReader reader_;
    // Held by reference, like messages_, so both must outlive this object.
    const std::filesystem::path& path_;
    UserMessages& messages_;
    int line_ = 0;
};

}  // namespace

bool IsEquationText(std::string_view content) {
    // substr stops at the end of a shorter text, so empty content simply compares unequal. The
    // rest of the signature is not looked at: a file with a damaged first line still counts as an
    // equation file, and ParseEquationFile then reports the signature.
    return WithoutByteOrderMark(content).substr(0, 6) == "Vornex";
}

bool IsEquationFile(const std::filesystem::path& path) {
    const FileText file = ReadFileText(path);
    // A file that could not be read gives false without any message, so this can be used as a
    // plain question before loading.
    return file.Result == FileText::Outcome::Read && IsEquationText(file.Text);
}

// A count out of range is a caller's mistake and throws, while a correlation that is not finite
// comes from the data and gives an empty result.
std::optional<std::string> EquationFileContent(const EquationEntries& entries, int predictorCount) {
    if (predictorCount < 0 || predictorCount > kLargestPredictorCount)
        throw std::out_of_range("predictor count must be 0 to 20");
    const int k = predictorCount;

    std::string content;
    // Each line is closed by CR LF, the last one too.
    const auto line = [&content](const std::string& text) { content += text + kLineEnd; };
    line(kEquationFileSignature);
    line(entries.PredictorCountText);
    line(entries.SampleSizeText);
    line(entries.InterceptText);
    line(entries.StandardErrorText);
    line(entries.RSquaredText);
    const EquationRow criterion = entries.RowOrEmpty(0);
    line(criterion.Name);
    line(criterion.SD);
    line(criterion.CaseScore);
    for (int r = 1; r <= k; ++r) {
        const EquationRow row = entries.RowOrEmpty(r);
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c) line(row.Cell(c));
    }
    for (int i = 1; i <= k; ++i) {
        for (int j = 1; j <= i; ++j) {
            const double value = entries.Matrix(i, j);
            // Tested before the diagonal is replaced by 1, so a diagonal element that is not
            // finite also stops the save.
            if (!std::isfinite(value)) return std::nullopt;
            // Only elements with j <= i are read, so the upper triangle has no effect on the file.
            line(i == j ? std::string("1") : FormatGeneral(value, kCorrelationDigits));
        }
    }
    return content;
}

bool SaveEquationFile(const std::filesystem::path& path, const EquationEntries& entries,
                      int predictorCount, UserMessages& messages) {
    // The content is complete before WriteDataFile is called, so an exception for a bad count
    // leaves the old file untouched.
    return WriteDataFile(path, EquationFileContent(entries, predictorCount), "equation", messages);
}

EquationFileLoad LoadEquationFile(const std::filesystem::path& path, UserMessages& messages) {
    const FileText file = ReadFileText(path);
    // A default result has FileFound false, which is how the caller tells a missing file from one
    // that was refused or faulty.
    if (file.Result == FileText::Outcome::NotFound) return {};
    if (file.Result == FileText::Outcome::Refused) {
        EquationFileLoad load;
        load.FileFound = true;
        messages.ShowError("The equation file " + Quoted(path.string()) + " could not be opened (" +
                           file.Reason + ").");
        return load;
    }
    return ParseEquationFile(file.Text, path, messages);
}

// After a fault the returned Entries hold what was read up to there, so the caller must look at
// DataLoaded before using them.
EquationFileLoad ParseEquationFile(std::string_view content, const std::filesystem::path& path,
                                   UserMessages& messages) {
    EquationFileLoad load;
    load.FileFound = true;
    content = WithoutByteOrderMark(content);
    std::istringstream in{std::string(WithoutEndMarks(content))};
    EquationLines lines(in, path, messages);
    EquationEntries& entries = load.Entries;

    std::string signature;
    // -1 stands for a k not read yet, so a file ending here is not told how many lines it should
    // have.
    if (!lines.Next(signature, -1)) return load;
    if (signature != kEquationFileSignature) {
        lines.Fail(LineHolds(1, signature) + "but an equation file begins with the line " +
                   Quoted(kEquationFileSignature) + ".");
        return load;
    }
    if (!lines.Next(entries.PredictorCountText, -1)) return load;
    const std::optional<double> kRead = ReadDecimalNumber(Trimmed(entries.PredictorCountText));
    const double kValue = kRead.value_or(0.5);  // no number: not whole either
    // The fallback 0.5 truncates to 0 and so differs from itself truncated, which sends an
    // unreadable text and a typed 2.5 to the same message.
    if (std::trunc(kValue) != kValue) {
        lines.Fail(LineHolds(lines.Line(), entries.PredictorCountText) +
                   "which is not a whole number of predictor variables.");
        return load;
    }
    // Must come before the cast to int and before k sizes the grid.
    if (kValue < 0 || kValue > kLargestPredictorCount) {
        lines.Fail(LineHolds(lines.Line(), entries.PredictorCountText) +
                   "but the number of predictor variables must be from 0 to " +
                   std::to_string(kLargestPredictorCount) + ".");
        return load;
    }
    const int k = static_cast<int>(kValue);

    for (std::string* text : {&entries.SampleSizeText, &entries.InterceptText,
                              &entries.StandardErrorText, &entries.RSquaredText})
        if (!lines.Next(*text, k)) return load;
    // The grid gets its k + 1 rows at once and is not resized later, which keeps the criterion
    // reference valid and gives the loop below rows to write into.
    entries.Grid.assign(static_cast<std::size_t>(k) + 1, EquationRow{});
    EquationRow& criterion = entries.Grid[0];
    for (std::string* text : {&criterion.Name, &criterion.SD, &criterion.CaseScore})
        if (!lines.Next(*text, k)) return load;
    for (int r = 1; r <= k; ++r)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            if (!lines.Next(entries.Grid[static_cast<std::size_t>(r)].Cell(c), k)) return load;

    // The predictors' correlations, lower triangle by rows.
    for (int i = 1; i <= k; ++i) {
        for (int j = 1; j <= i; ++j) {
            std::string text;
            if (!lines.Next(text, k)) return load;
            const std::string number(Trimmed(text));
            const std::optional<double> read = ReadDecimalNumber(number);
            if (!read) {
                lines.Fail(LineHolds(lines.Line(), text) +
                           NumberFault(WhyNotDecimalNumber(number)));
                return load;
            }
            // Kept before the diagonal test, so the text of a refused diagonal element can still
            // be shown.
            load.CorrelationTexts.push_back(number);
            const double value = *read;
            if (i == j && value != 1) {
                lines.Fail(LineHolds(lines.Line(), text) + "but a predictor's correlation " +
                           "with itself (the matrix's diagonal) must be 1.");
                return load;
            }
            // Both halves are set from the one value read; elements beyond row and column k keep
            // the identity matrix they started with.
            entries.Matrix(i, j) = value;
            entries.Matrix(j, i) = value;
        }
    }

    // Nothing but blank lines may follow: more would mean the lines above
    // were not where they belong.
    if (const std::optional<LineFound> more = FirstNonBlankLine(lines.Reader())) {
        lines.Fail(LineHolds(more->Line, more->Text) + "but an equation with " + PredictorsText(k) +
                   " ends at line " + std::to_string(TotalLines(k)) + ".");
        return load;
    }
    // The only place that sets DataLoaded, after the last possible fault.
    load.DataLoaded = true;
    return load;
}

int EquationFileLineOf(const EquationLocation& entry, int predictorCount) {
    switch (entry.Field) {
        case EquationField::PredictorCountBox:
            return 2;
        case EquationField::SampleSizeBox:
            return 3;
        case EquationField::InterceptBox:
            return 4;
        case EquationField::StandardErrorBox:
            return 5;
        case EquationField::RSquaredBox:
            return 6;
        case EquationField::GridCell:
            if (entry.Row == 0) {
                if (entry.Column == kEquationNameColumn) return 7;
                if (entry.Column == kEquationSDColumn) return 8;
                if (entry.Column == kEquationCaseScoreColumn) return 9;
                return 0;
            }
            // Columns 1 to 5 are the five lines of a predictor in order: row 2, column 3 gives 9 +
            // 5 + 3 = 17.
            return kHeadLines + kLinesPerPredictor * (entry.Row - 1) + entry.Column;
        case EquationField::MatrixCell:
            // Rows above row i of the triangle take i(i - 1)/2 lines. With k = 2, cell (2, 1)
            // gives 9 + 10 + 1 + 1 = 21, and (2, 2) gives 22, the last line of the file.
            return kHeadLines + kLinesPerPredictor * predictorCount +
                   entry.Row * (entry.Row - 1) / 2 + entry.Column;
        case EquationField::None:
            break;
    }
    return 0;
}

std::string EquationFileLoad::CorrelationText(int i, int j) const {
    // Past this test i >= j >= 1, so item is at least 1 and item - 1 cannot wrap round.
    if (j < 1 || j > i) return {};
    // Counts from 1 in file order: r(3, 2) is item 3 + 2 = 5, at index 4. After a load that
    // stopped early, items beyond the list read as empty.
    const std::size_t item = static_cast<std::size_t>(i * (i - 1) / 2 + j);
    return item <= CorrelationTexts.size() ? CorrelationTexts[item - 1] : std::string();
}

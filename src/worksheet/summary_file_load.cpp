// Reading the saved summary-statistics file: the whole file at once, then
// item by item in the order of its layout, leniently (the desktop program
// at start) or completely (an analysis straight from the file).

#include <cmath>
#include <optional>
#include <sstream>

#include "data_file_lines.h"
#include "decimal_text.h"
#include "file_text.h"
#include "summary_file.h"
#include "summary_file_reader.h"
#include "text_encoding.h"

namespace {

// The stored matrix has room for 20 variables.
constexpr int kLargestPredictorCount = kMatrixSize - 1;
// The grid's rows before a file has given k.
constexpr int kStartGridRows = 4;
// Longest text taken as a number; a longer one is not one. Room for any
// double written in full with three decimals (309 digits, a sign, a point
// and the decimals), as the file itself writes a whole sample size or a
// correlation, so that whatever was loaded reads back after a save.
constexpr std::size_t kLongestNumber = 320;

// How messages name the file: read leniently it is the program's own
// saved data file, read at start; read completely it is a file the user
// named (opened on the desktop, or given on the command line).
std::string FileTitle(SummaryFileReading reading, const std::filesystem::path& path) {
    return (reading == SummaryFileReading::Lenient ? "The saved data file " : "The file ") +
           Quoted(path.string());
}

// Lines of a file with k predictors.
int TotalLines(int k) {
    return 2 + 4 * (k + 1) + (k + 1) * (k + 2) / 2;
}

std::string PredictorsText(int k) {
    return CountedText(k, "predictor variable");
}

// What a grid line holds: column 1 to 4 of variable `variable`.
std::string CellWhat(int column, int variable) {
    static const char* const kWhat[] = {"the name of", "the mean of", "the SD of",
                                        "the case's score on"};
    return std::string(kWhat[column - 1]) + " variable " + std::to_string(variable);
}

std::string CorrelationWhat(int i, int j) {
    if (i == j) return "the correlation of variable " + std::to_string(i) + " with itself";
    return "the correlation of variables " + std::to_string(i) + " and " + std::to_string(j);
}

// A box's text for a number read: a whole number in full, without an
// exponent or rounding, so that the box's own parse takes it back.
std::string BoxText(double value) {
    if (std::isfinite(value) && std::trunc(value) == value) return FormatFixed(value, 0);
    return FormatGeneral(value, 6);
}

class SummaryFileParse {
public:
    SummaryFileParse(std::istream& in, const std::filesystem::path& path, UserMessages& messages,
                     SummaryFileReading reading)
        : reader_(in, reading == SummaryFileReading::Lenient),
          path_(path),
          messages_(messages),
          complete_(reading == SummaryFileReading::Complete) {}

    void Run(SummaryFileLoad& load);

private:
    struct Number {
        double Value = 0.0;
        int Line = 0;
        std::string Text;
    };

    // The next number, or nothing after a fault has been reported. At the
    // end of a file read leniently the number is 0 and the first missing
    // item is remembered.
    std::optional<Number> ReadNumber(const std::string& what);
    // The next text line, as UTF-8; nothing after a fault.
    std::optional<std::string> ReadText(const std::string& what, int& line);
    // For Complete reading: false, after reporting, when the file has
    // ended before the line that should hold what.
    bool LineIsThere(const std::string& what);
    // Nothing but empty lines after the last item (Complete reading).
    bool NothingFollows();

    void Fault(int line, std::string_view text, const std::string& problem);
    void Fail(const std::string& problem);
    std::string EndedText(int line) const;
    void RememberMissing(int line, const std::string& what);

    SummaryFileReader reader_;
    const std::filesystem::path& path_;
    UserMessages& messages_;
    bool complete_;
    int k_ = -1;  // not read yet
    int missingLine_ = 0;
    std::string missingWhat_;
};

void SummaryFileParse::Fail(const std::string& problem) {
    messages_.ShowError(
        FileTitle(complete_ ? SummaryFileReading::Complete : SummaryFileReading::Lenient, path_) +
        " could not be read: " + problem);
}

void SummaryFileParse::Fault(int line, std::string_view text, const std::string& problem) {
    Fail(LineHolds(line, text) + problem);
}

std::string SummaryFileParse::EndedText(int line) const {
    if (line <= 1) return "it is empty.";
    if (reader_.LineOfEndMark() > 0)
        return "a character of code 26 on line " + std::to_string(reader_.LineOfEndMark()) +
               " ends it";
    return "it ends after line " + std::to_string(line - 1);
}

void SummaryFileParse::RememberMissing(int line, const std::string& what) {
    if (missingLine_ > 0) return;
    missingLine_ = line;
    missingWhat_ = what;
}

bool SummaryFileParse::LineIsThere(const std::string& what) {
    if (!reader_.AtEnd()) return true;
    const int line = reader_.CurrentLine();
    const std::string ended = EndedText(line);
    if (line <= 1) {
        Fail(ended);
    } else {
        std::string problem = ended + ", but line " + std::to_string(line) + " should hold " + what;
        if (k_ >= 0)
            problem += " (a file with " + PredictorsText(k_) + " has " +
                       std::to_string(TotalLines(k_)) + " lines)";
        Fail(problem + ".");
    }
    return false;
}

std::optional<SummaryFileParse::Number> SummaryFileParse::ReadNumber(const std::string& what) {
    Number number;
    if (complete_) {
        if (!LineIsThere(what)) return std::nullopt;
        number.Line = reader_.CurrentLine();
        const std::string line = reader_.ReadLine();
        number.Text = Trimmed(line);
        if (number.Text.empty()) {
            Fail("line " + std::to_string(number.Line) + " is empty, but it should hold " + what +
                 ".");
            return std::nullopt;
        }
    } else {
        const SummaryFileReader::Number read = reader_.ReadNumber();
        number.Line = read.Line;
        number.Text = read.Text;
        if (number.Text.empty()) {  // the end of the file: 0, without fault
            RememberMissing(number.Line, what);
            return number;
        }
    }
    const std::optional<double> value =
        number.Text.size() <= kLongestNumber ? ReadDecimalNumber(number.Text) : std::nullopt;
    if (!value) {
        Fault(number.Line, number.Text,
              NumberFault(number.Text.size() <= kLongestNumber ? WhyNotDecimalNumber(number.Text)
                                                               : DecimalFault::NotANumber));
        return std::nullopt;
    }
    number.Value = *value;
    return number;
}

std::optional<std::string> SummaryFileParse::ReadText(const std::string& what, int& line) {
    if (complete_ && !LineIsThere(what)) return std::nullopt;
    const bool missing = reader_.AtEnd();
    const std::string raw = reader_.ReadLine();
    line = reader_.LastItemLine();
    if (missing) RememberMissing(line, what);
    std::string text = TextAsUtf8(raw);
    if (const std::optional<std::string> fault = EntryTextFault(text)) {
        Fault(line, text, *fault);
        return std::nullopt;
    }
    return text;
}

bool SummaryFileParse::NothingFollows() {
    const std::optional<LineFound> more = FirstNonBlankLine(reader_);
    if (!more) return true;
    Fault(more->Line, more->Text,
          "but a file with " + PredictorsText(k_) + " ends at line " +
              std::to_string(TotalLines(k_)) + ".");
    return false;
}

void SummaryFileParse::Run(SummaryFileLoad& load) {
    WorksheetEntries& entries = load.Entries;

    // The two boxes.
    const std::optional<Number> count = ReadNumber("the number of predictor variables");
    if (!count) return;
    load.Lines.PredictorCount = count->Line;
    entries.PredictorCountText = BoxText(count->Value);
    entries.PredictorCountRead = count->Value;
    const std::optional<Number> size = ReadNumber("the sample size");
    if (!size) return;
    load.Lines.SampleSize = size->Line;
    entries.SampleSizeText = BoxText(size->Value);
    entries.SampleSizeRead = size->Value;

    // k sizes the grid and the triangle; an empty file read leniently
    // gives k = 0.
    const double kValue = count->Value;
    if (std::trunc(kValue) != kValue) {
        Fault(count->Line, count->Text, "which is not a whole number of predictor variables.");
        return;
    }
    if (!count->Text.empty() && (kValue < 1 || kValue > kLargestPredictorCount)) {
        Fault(count->Line, count->Text,
              "but the number of predictor variables must be from 1 to " +
                  std::to_string(kLargestPredictorCount) + ".");
        return;
    }
    if (std::trunc(size->Value) != size->Value) {
        Fault(size->Line, size->Text, "but the sample size must be a whole number.");
        return;
    }
    k_ = static_cast<int>(kValue);

    // The grid: k + 1 rows of name, mean, SD and case's score.
    const int m = k_ + 1;
    load.GridRowCount = m;
    entries.Grid.assign(static_cast<std::size_t>(m), GridRow{});
    load.Lines.Grid.assign(static_cast<std::size_t>(m), {});
    for (int r = 0; r < m; ++r) {
        for (int c = 1; c <= 4; ++c) {
            int line = 0;
            std::optional<std::string> text = ReadText(CellWhat(c, r + 1), line);
            if (!text) return;
            entries.Grid[static_cast<std::size_t>(r)].Cell(c) = std::move(*text);
            load.Lines.Grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c - 1)] = line;
        }
    }

    // The lower triangle by rows; r(i, j) is kept as element (j, i).
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= i; ++j) {
            const std::optional<Number> number = ReadNumber(CorrelationWhat(i, j));
            if (!number) return;
            if (complete_ && j == i && number->Value != 1) {
                // The file writes 1.000 there; another value means the
                // lines are not where the layout puts them.
                Fault(number->Line, number->Text,
                      "but a variable's correlation with itself (the matrix's diagonal) must "
                      "be 1.");
                return;
            }
            load.Lines.Triangle.push_back(number->Line);
            load.Lines.TriangleTexts.push_back(number->Text);
            entries.Matrix(j, i) = (j == i) ? 1.0 : number->Value;
        }
    }
    if (complete_ && !NothingFollows()) return;

    if (missingLine_ > 0) {
        // What the file held stays on the worksheet for the user to see.
        std::string text = FileTitle(SummaryFileReading::Lenient, path_) + " is incomplete: ";
        if (missingLine_ <= 1)
            text += "it is empty.";
        else
            text += EndedText(missingLine_) + ", but line " + std::to_string(missingLine_) +
                    " should hold " + missingWhat_ + " (a file with " + PredictorsText(k_) +
                    " has " + std::to_string(TotalLines(k_)) + " lines).";
        text +=
            " What it held has been loaded; the entries it lacks are empty and its missing "
            "correlations 0.";
        messages_.ShowWarning(text);
    }
    load.DataLoaded = true;
}

}  // namespace

SummaryFileLoad ParseSummaryFile(std::string_view content, const std::filesystem::path& path,
                                 UserMessages& messages, SummaryFileReading reading) {
    SummaryFileLoad load;
    load.FileFound = true;
    load.GridRowCount = kStartGridRows;
    // Cells that are not read stay empty.
    load.Entries.Grid.assign(kStartGridRows, GridRow{});

    content = WithoutByteOrderMark(content);
    // A file read completely takes a character of code 26 only as its last.
    if (reading == SummaryFileReading::Complete) content = WithoutEndMarks(content);
    std::istringstream in{std::string(content)};
    SummaryFileParse(in, path, messages, reading).Run(load);
    return load;
}

SummaryFileLoad LoadSummaryFile(const std::filesystem::path& path, UserMessages& messages,
                                SummaryFileReading reading) {
    const FileText file = ReadFileText(path);
    if (file.Result == FileText::Outcome::NotFound) {
        SummaryFileLoad load;
        load.Entries = FreshWorksheetEntries();
        return load;
    }
    if (file.Result == FileText::Outcome::Refused) {
        SummaryFileLoad load;
        load.FileFound = true;
        load.Entries.Grid.assign(kStartGridRows, GridRow{});
        messages.ShowError(FileTitle(reading, path) + " could not be opened (" + file.Reason +
                           ").");
        return load;
    }
    return ParseSummaryFile(file.Text, path, messages, reading);
}

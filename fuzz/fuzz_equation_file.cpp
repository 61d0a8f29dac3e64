// Fuzzes the equation file reader, and the checks and record building that
// the command line applies to what it reads.
//
// What must hold for any bytes on disk:
// - the reader never crashes or reads out of bounds; a file it does not
//   read to its end is refused with a message;
// - whatever was read can be written and read back: saving the loaded
//   entries and loading that file gives a file that saves to the same
//   bytes, and reading it a third time changes nothing;
// - entries that pass the checks build an equation whose analysis either
//   refuses the matrix or ends with finite results or a clear error.

#include <unistd.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "equation_file.h"
#include "equation_preparation.h"
#include "fuzz_check.h"
#include "silent_messages.h"

namespace {

std::filesystem::path WorkFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("vornex-fuzz-equation-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool SameEntries(const EquationEntries& a, const EquationEntries& b, int k) {
    if (a.PredictorCountText != b.PredictorCountText || a.SampleSizeText != b.SampleSizeText ||
        a.InterceptText != b.InterceptText || a.StandardErrorText != b.StandardErrorText ||
        a.RSquaredText != b.RSquaredText)
        return false;
    for (int r = 0; r <= k; ++r)
        for (int c = kEquationNameColumn; c <= kEquationCaseScoreColumn; ++c)
            if (a.RowOrEmpty(r).Cell(c) != b.RowOrEmpty(r).Cell(c)) return false;
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j)
            if (a.Matrix(i, j) != b.Matrix(i, j)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = WorkFolder() / "input.txt";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    SilentMessages messages;
    const EquationFileLoad load = LoadEquationFile(input, messages);
    CHECK(load.FileFound);
    CHECK(load.DataLoaded || messages.Errors() > 0);
    if (!load.DataLoaded) return 0;
    const int k = static_cast<int>(load.Entries.Grid.size()) - 1;
    CHECK(k >= 0 && k <= kMatrixSize);

    // Round trip of what was read.
    const auto first = WorkFolder() / "first.txt";
    const auto second = WorkFolder() / "second.txt";
    CHECK(SaveEquationFile(first, load.Entries, k, messages));
    const EquationFileLoad again = LoadEquationFile(first, messages);
    CHECK(again.DataLoaded);
    CHECK(SaveEquationFile(second, again.Entries, k, messages));
    CHECK(Slurp(first) == Slurp(second));
    const EquationFileLoad third = LoadEquationFile(second, messages);
    CHECK(third.DataLoaded && SameEntries(again.Entries, third.Entries, k));

    // The command line's way on: the preparation, then the analysis.
    EquationPreparation preparation;
    const std::optional<PublishedEquation> equation =
        preparation.Prepare(load.Entries, IntervalKind::TwoSided, {}, messages);
    if (!equation) {
        CHECK(preparation.Fault().Field != EquationField::None);
        return 0;
    }
    CHECK(preparation.PredictorCount() == k);
    try {
        RunEquationAnalysis(*equation, messages);
    } catch (const std::exception&) {
        // A clear error (a result that is not finite, a distribution's
        // argument error) is an acceptable end.
    }
    return 0;
}

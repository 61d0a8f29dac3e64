// Fuzzes the saved summary-statistics file reader.
//
// What must hold for any bytes on disk:
// - the reader never crashes, reads out of bounds or sizes the grid below
//   one row or beyond the stored matrix;
// - a file that is not read to its end is refused with a message and
//   leaves DataLoaded false;
// - a file read completely (as the command line takes it) reads leniently
//   (as the desktop program does) to the same entries, without a message;
// - whatever was read can be written and read back unchanged: saving the
//   loaded entries and loading that file gives the same entries again, and
//   saving those gives the same bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_check.h"
#include "silent_messages.h"
#include "summary_file.h"

namespace {

std::filesystem::path WorkFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() /
                 ("vornex-fuzz-summary-" + std::to_string(::getpid()));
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

bool SameEntries(const WorksheetEntries& a, const WorksheetEntries& b, int rows, int dimension) {
    if (a.PredictorCountText != b.PredictorCountText || a.SampleSizeText != b.SampleSizeText)
        return false;
    for (int r = 0; r < rows; ++r) {
        const GridRow x = a.RowOrEmpty(r);
        const GridRow y = b.RowOrEmpty(r);
        if (x.Name != y.Name || x.Mean != y.Mean || x.SD != y.SD || x.CaseScore != y.CaseScore)
            return false;
    }
    // The file holds the triangle with three decimals, stored above the
    // diagonal (first index the smaller); compare what the file carries.
    for (int i = 1; i <= dimension; ++i)
        for (int j = 1; j <= i; ++j)
            if (a.Matrix(j, i) != b.Matrix(j, i)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = WorkFolder() / "input.txt";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    SilentMessages strict;
    const SummaryFileLoad complete = LoadSummaryFile(input, strict, SummaryFileReading::Complete);
    CHECK(complete.DataLoaded || strict.Shown() > 0);

    SilentMessages messages;
    const SummaryFileLoad load = LoadSummaryFile(input, messages);
    if (complete.DataLoaded) {
        CHECK(load.DataLoaded && messages.Shown() == 0);
        CHECK(load.GridRowCount == complete.GridRowCount);
        CHECK(SameEntries(load.Entries, complete.Entries, load.GridRowCount, load.GridRowCount));
    }
    CHECK(load.FileFound);
    CHECK(load.GridRowCount >= 1 && load.GridRowCount <= kMatrixSize);
    CHECK(load.DataLoaded || messages.Shown() > 0);
    // An empty file gives k = 0, which the program never saves (an
    // analysis needs a predictor) and which a file may not hold.
    if (!load.DataLoaded || load.GridRowCount < 2) return 0;

    // Round trip of what was read.
    const int dimension = load.GridRowCount;
    const auto first = WorkFolder() / "first.txt";
    const auto second = WorkFolder() / "second.txt";
    CHECK(SaveSummaryFile(first, load.Entries, dimension, messages));
    const SummaryFileLoad again = LoadSummaryFile(first, messages);
    CHECK(again.DataLoaded);
    CHECK(again.GridRowCount == load.GridRowCount);
    CHECK(SaveSummaryFile(second, again.Entries, dimension, messages));
    CHECK(Slurp(first) == Slurp(second));
    // The reloaded entries match the first load once its values have been
    // through the file's own formats (box numbers "%1.6g", correlations
    // "%1.3f"): reading the file a third time must change nothing.
    const SummaryFileLoad third = LoadSummaryFile(second, messages);
    CHECK(SameEntries(again.Entries, third.Entries, dimension, dimension));
    return 0;
}

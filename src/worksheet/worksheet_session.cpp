#include "worksheet_session.h"

SummaryFileLoad SummaryControlData::ReadAtStart(const std::filesystem::path& path,
                                                UserMessages& messages) {
    return LoadSummaryFile(path, messages);
}

SummaryFileLoad SummaryControlData::ReadWhole(const std::filesystem::path& path,
                                              UserMessages& messages) {
    // Taken whole or not at all: a file that ends early or holds anything
    // but its lines is refused with the line and what belongs there.
    return LoadSummaryFile(path, messages, SummaryFileReading::Complete);
}

WorksheetEntries SummaryControlData::WithMatrix(const WorksheetEntries& entries,
                                                const DoubleMatrix& shown) {
    WorksheetEntries written = entries;
    for (int i = 1; i <= kMatrixSize; ++i) {
        written.Matrix(i, i) = shown(i, i);
        for (int j = 1; j < i; ++j) written.Matrix(i, j) = written.Matrix(j, i) = shown(j, i);
    }
    return written;
}

std::optional<std::string> SummaryControlData::Content(const WorksheetEntries& entries, int k) {
    return SummaryFileContent(entries, k + 1);
}

bool SummaryControlData::Write(const std::filesystem::path& path, const WorksheetEntries& entries,
                               int k, UserMessages& messages) {
    return SaveSummaryFile(path, entries, k + 1, messages);
}

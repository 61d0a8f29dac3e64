#pragma once

// Where the cases command's results go, row by row as they are finished:
// standard output, or the --output file. The file is written through a
// FileReplacement: the rows go to a new file beside it that takes its
// place only when all of them are written, so that a run that breaks off
// (a full disk, an error) leaves an existing file as it was. On standard
// output, rows already written stay written.

#include <iosfwd>
#include <memory>
#include <string>

#include "file_replace.h"

class CaseResultWriter {
public:
    // To out when path is empty, otherwise to the file at path. json picks
    // the JSON array instead of the CSV table.
    CaseResultWriter(std::ostream& out, const std::string& path, bool json);

    // Starts the output (the CSV header or the array's opening bracket).
    bool Begin();
    // Adds one row's entry (CaseCsvRow or CaseJsonObject).
    bool Add(const std::string& entry);
    // Ends the output and, for a file, puts it in place.
    bool Finish();

    // Why a call returned false: "Cannot write PATH: reason" or "Cannot
    // write the results to standard output: reason". Every call after a
    // failure returns false.
    const std::string& Error() const { return error_; }

private:
    bool Append(const std::string& text);
    bool Flush();

    std::ostream& out_;
    std::string path_;
    bool json_;
    std::unique_ptr<FileReplacement> file_;
    std::string buffer_;
    bool first_ = true;
    std::string error_;
};

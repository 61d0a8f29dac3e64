/*
 * Collects the header, entries and separators as text in one buffer, which goes to a stream or a
 * FileReplacement whenever it reaches 65536 bytes and once more at the end. Begin, one Add per row
 * and then Finish is the order that gives a well-formed result. The first failure stays in error_,
 * which Append and Flush test before doing anything.
 */
#include "case_result_writer.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "result_output.h"

namespace {

// Output is passed on in pieces of about this size.
constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

CaseResultWriter::CaseResultWriter(std::ostream& out, const std::string& path, bool json)
    : out_(out), path_(path), json_(json) {}

bool CaseResultWriter::Begin() {
    if (!path_.empty()) {
        // A pipe is a normal target of --output: it is written as it is.
        file_ = std::make_unique<FileReplacement>(path_, SpecialTarget::WriteDirectly);
        if (!file_->Reason().empty()) {
            error_ = "Cannot write " + path_ + ": " + file_->Reason();
            return false;
        }
    }
    return Append(json_ ? "[" : CaseCsvHeader());
}

bool CaseResultWriter::Add(const std::string& entry) {
    if (json_) {
        // The separator goes before an entry, so no comma follows the last: a and b give
        // "[\na,\nb\n]\n".
        if (!Append(first_ ? "\n" : ",\n")) return false;
    }
    first_ = false;
    return Append(entry);
}

bool CaseResultWriter::Finish() {
    // With no entry added, the array closes directly as "[]".
    if (json_ && !Append(first_ ? "]\n" : "\n]\n")) return false;
    // Commit must come after this, or the rows still in the buffer would be missing from the file.
    if (!Flush()) return false;
    if (file_) {
        const FileReplaceResult written = file_->Commit();
        if (!written.Done) {
            error_ = "Cannot write " + path_ + ": " + written.Reason;
            return false;
        }
    }
    return true;
}

bool CaseResultWriter::Append(const std::string& text) {
    if (!error_.empty()) return false;
    buffer_ += text;
    return buffer_.size() < kBufferSize || Flush();
}

bool CaseResultWriter::Flush() {
    if (!error_.empty()) return false;
    if (file_) {
        if (!file_->Write(buffer_)) {
            error_ = "Cannot write " + path_ + ": " + file_->Reason();
            return false;
        }
    } else {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        out_.flush();
        if (!out_) {
            error_ =
                std::string("Cannot write the results to standard output: ") + std::strerror(errno);
            return false;
        }
    }
    buffer_.clear();
    return true;
}

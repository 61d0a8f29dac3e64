#pragma once

// Item-by-item reading of the saved summary-statistics file.
//
// A number: blanks, tabs and line ends before it are skipped (so empty
// lines in front of it are passed over); the number is the following run
// of characters up to the next blank, tab or line end, in decimal notation
// (optional sign, digits, optional full stop with digits, optional
// exponent); the rest of its line is then skipped. At the end of the file
// the number is 0, without fault.
// A line of text: everything up to the line end, which is then skipped; at
// the end of the file the text is empty.
// A line ends at CR LF, at CR alone or at LF alone. A character of code 26
// ends the file, unless the reader is told to take it as any other
// character (a caller that has already cut one at the very end).
//
// Every item knows the line it stood on. Past the end of the file each
// item counts as standing on a line of its own, as if the file went on
// with one item per line, so that a missing item is named by the line
// where it belongs.

#include <istream>
#include <string>

class SummaryFileReader {
public:
    explicit SummaryFileReader(std::istream& in, bool codeTwentySixEnds = true)
        : in_(in), codeTwentySixEnds_(codeTwentySixEnds) {}

    struct Number {
        bool Valid = true;   // false: the run is not a number
        double Value = 0.0;  // 0 at the end of the file
        int Line = 0;        // line on which the run stood (from 1)
        std::string Text;    // the run as found
    };

    Number ReadNumber();
    std::string ReadLine();

    // The line of the item read last (from 1).
    int LastItemLine() const { return lastItemLine_; }
    // The number of the line the next item starts on (from 1). After a
    // last line that has no line end, that is the line after it, as when
    // the line end is there.
    int CurrentLine() const { return lineHasItem_ ? line_ + 1 : line_; }

    // True when nothing is left to read (the real end or code 26).
    bool AtEnd() { return Peek() < 0; }
    // The line on which a character of code 26 ended the file while more
    // followed it; 0 when the file ended otherwise or has not ended yet.
    int LineOfEndMark() const { return endMarkLine_; }

private:
    // Next character, or -1 at the end of the file (real end or code 26).
    int Peek();
    void Advance();
    // At a line end: passes over it (CR LF counts as one) and counts it.
    bool SkipLineEnd();
    // The line of an item met at the end of the file, which then counts
    // as read.
    int LineAtEnd();

    std::istream& in_;
    int line_ = 1;
    int lastItemLine_ = 0;
    bool lineHasItem_ = false;  // an item was read from the current line
    bool ended_ = false;
    bool codeTwentySixEnds_ = true;
    int endMarkLine_ = 0;
};

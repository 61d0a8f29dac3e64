#pragma once

#include <QString>

#include <cstddef>
#include <vector>

// Breaks printed reports into pages. The items (lines of text, already
// wrapped to the page's width, and figures) come with their heights; a
// titled section of a report (from one title to the next) starts on a new
// page when it would not fit on what is left of the current one but fits
// on a page of its own; longer sections break where the page is full.
// Figures are never split. Blank lines are dropped at the top of a page
// and where they would start a new one.
namespace ReportPageLayout {

struct Item {
    double height = 0;
    bool blank = false;          // an empty or blank line
    bool startsSection = false;  // a section's title (or a figure)
};

struct Placement {
    std::size_t item = 0;  // index into the items
    double top = 0;        // from the top of the page's body
};

struct Page {
    std::vector<Placement> placements;
};

// The pages for items on pages of pageHeight. There is always at least
// one page; every item that is not blank is placed exactly once, in
// order.
std::vector<Page> layOut(const std::vector<Item>& items, double pageHeight);

// True for a line that opens a titled section of a report: the rule
// between two reports, and the titles of the inputs and outputs
// (" INPUTS :", " OUTPUTS: Regression equation ...").
bool startsSection(const QString& line);
// True for the rule between two reports.
bool isReportSeparator(const QString& line);
// True for an empty line or one of blanks only.
bool isBlank(const QString& line);
// The first line of the notes, from the report's notes line (" User's
// Notes: first line"); an empty text for any other line.
QString notesOfLine(const QString& line);

}  // namespace ReportPageLayout

#pragma once

// The profile's pages: the figure at the top of the first page, the
// report's lines below it and on the pages that follow, each page with
// the results viewer's header (the program's name, "Profile of the
// case", the date and time) and "Page n of m" at its foot. The same pages
// go to a printer, a print preview and a PDF file.

#include <QFont>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

#include "case_profile.h"
#include "report_printer.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

namespace ProfilePrinter {

// The title in each page's header.
QString pageTitle();

// Where everything goes: the page's bands, the report's font (the
// fixed-pitch font at 8 points, smaller when its widest line would not fit
// the page's width), the figure's height, and the page and top of each
// line within the body.
struct PagePlan : ReportPrinter::PageAreas {
    QFont textFont;
    double lineHeight = 0;
    double ascent = 0;
    double figureHeight = 0;
    std::vector<std::size_t> pageOf;
    std::vector<double> topOf;
    std::size_t pageCount = 1;
};

// Lays out the profile's figure and lines on pages of pageSize (device
// pixels) of device.
PagePlan planPages(const QPaintDevice& device, const QSizeF& pageSize, const CaseProfile& profile,
                   const std::vector<std::string>& lines);

// Draws page number page (from 0) of plan.
void renderPage(QPainter& painter, const PagePlan& plan, std::size_t page,
                const CaseProfile& profile, const std::vector<std::string>& lines,
                const ReportPrinter::PageDecoration& decoration);

// Prints the selected pages on device (ReportPrinter::printPages).
bool print(QPagedPaintDevice& device, const CaseProfile& profile,
           const std::vector<std::string>& lines, const ReportPrinter::PageDecoration& decoration,
           const ReportPrinter::PageSelection& selection, QString& error);

// Writes the pages as a PDF file (ReportPrinter::writePdfPages).
bool writePdf(const QString& path, const CaseProfile& profile,
              const std::vector<std::string>& lines,
              const ReportPrinter::PageDecoration& decoration, QString& error);

}  // namespace ProfilePrinter

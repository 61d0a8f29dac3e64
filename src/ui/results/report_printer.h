#pragma once

#include <functional>

class QPdfWriter;

#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

#include "report_items.h"
#include "report_page_layout.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

// Prints the reports: their lines in a fixed-pitch font and their figures,
// on pages with a header (the program's name, the notes' first line of the
// report on the page, the date and time of printing) and "Page n of m" at
// the foot. Titled sections are kept on one page where they fit (see
// ReportPageLayout); lines wider than the page continue on the next line.
// The same pages go to a printer, a print preview and a PDF file.
namespace ReportPrinter {

// The text's font on paper: the family of textFont at 8 points.
QFont printFont(const QFont& textFont);

// What every page shows besides the reports.
struct PageDecoration {
    QString programName = QStringLiteral("Vornex");
    QDateTime printedAt;
};

// The decoration of pages printed now.
PageDecoration decorationNow();

// The three bands of a page: the header (the program's name, a title and
// the time over a rule), the body, and the footer ("Page n of m").
struct PageAreas {
    QRectF header;
    QRectF body;
    QRectF footer;
};

// The bands of a page of pageSize (device pixels) on device; the body is
// at least minimumBody high.
PageAreas pageAreas(const QPaintDevice& device, const QSizeF& pageSize, double minimumBody = 0);

// Draws the header and the footer of page number page (from 0) of
// pageCount: the program's name at the left, title in the middle
// (shortened to fit), the date and time at the right, a rule below them,
// and "Page n of m" at the foot.
void drawDecoration(QPainter& painter, const PageAreas& areas, const QString& title,
                    std::size_t page, std::size_t pageCount, const PageDecoration& decoration);

// One piece of a page: a line of text (or the part of a wrapped line that
// fits) or a figure, with its height.
struct Piece {
    std::size_t item = 0;  // the ReportItem it comes from
    QString text;          // for a line
    bool figure = false;
    double height = 0;
};

// The pages of items on a device: the areas of the header, the body and
// the footer, the pieces and where each page places them, and the notes
// each page's header shows.
struct PagePlan : PageAreas {
    double lineHeight = 0;
    double ascent = 0;
    std::vector<Piece> pieces;
    std::vector<ReportPageLayout::Page> pages;
    std::vector<QString> pageNotes;
};

// Lays out items on pages of pageSize (device pixels) of device.
PagePlan planPages(const QPaintDevice& device, const QSizeF& pageSize, const ReportItems& items,
                   const QFont& textFont);

// "Page n of m".
QString footerText(std::size_t page, std::size_t pageCount);
// The header's date and time.
QString dateTimeText(const QDateTime& printedAt);

// Draws page number page (from 0) of plan with painter.
void renderPage(QPainter& painter, const PagePlan& plan, std::size_t page, const ReportItems& items,
                const PageDecoration& decoration, const QFont& textFont);

// Which pages, and how many times: pages first to last (from 1; 0 for
// the first or the last page of the report), each copy whole when
// collate is set.
struct PageSelection {
    int first = 0;
    int last = 0;
    int copies = 1;
    bool collate = true;
};

// The pages and copies a printer's settings (as a print dialog left
// them) ask for: the page range, and the copies when the printer cannot
// make them itself.
PageSelection selectionOf(const QPrinter& printer);

// Sets the pages' margins of device (15 mm on every side); the printing
// routines call it before laying out their pages.
void setPageMargins(QPagedPaintDevice& device);

// Prints the selected pages of pageCount, each drawn by render (given the
// painter and the page number, from 0), on device. False, with the reason
// in error, when the job cannot be started or a page is refused, or when
// no page lies within the selection.
bool printPages(QPagedPaintDevice& device, std::size_t pageCount,
                const std::function<void(QPainter&, std::size_t)>& render,
                const PageSelection& selection, QString& error);

// Prints items on device (a printer or a PDF writer), as printPages does.
bool printItems(QPagedPaintDevice& device, const ReportItems& items, const QFont& textFont,
                const PageDecoration& decoration, const PageSelection& selection, QString& error);

// Prints items on printer as its settings say (as a print dialog left
// them): the page range, and the copies when the printer cannot make them
// itself.
bool printOnPrinter(QPrinter& printer, const ReportItems& items, const QFont& textFont,
                    const PageDecoration& decoration, QString& error);

// The print dialog: printer, copies and page range, and the selection
// when text is selected. False when cancelled.
bool runPrintDialog(QWidget* parent, QPrinter& printer, bool selection);

// Runs render on printer, or, when the print dialog sent the job to a file
// ("Print to File"), makes the PDF with the printer's page layout and
// resolution and writes it through writePdfFile: a named pipe or device
// is refused at once (Qt would open it and wait for a reader) and a
// failure leaves an existing file as it was. False, with the reason, on
// failure; a failure to write names the file.
bool printOrWriteFile(QPrinter& printer,
                      const std::function<bool(QPagedPaintDevice&, QString&)>& render,
                      QString& error);

// True when the system has a printer, the default one or another.
bool hasPrinter();

// The message when there is none.
QString noPrinterMessage();

// Makes a PDF in memory with render (which sets up the writer's page and
// paints the pages; false with the reason when it cannot) and writes it at
// path through ReplaceFileContents, so a failure leaves an existing file as
// it was. False, with the reason, on failure.
bool writePdfFile(const QString& path, const std::function<bool(QPdfWriter&, QString&)>& render,
                  QString& error);

// Writes a PDF file at path (writePdfFile) with the page layout and
// resolution of Qt's PDF printer, its pages printed by print. False on
// failure, with a message that names the file.
bool writePdfPages(const QString& path, const QString& title, const QString& creator,
                   const std::function<bool(QPagedPaintDevice&, QString&)>& print, QString& error);

// Writes items as a PDF file at path (writePdfPages).
bool writePdf(const QString& path, const ReportItems& items, const QFont& textFont,
              const PageDecoration& decoration, QString& error);

}  // namespace ReportPrinter

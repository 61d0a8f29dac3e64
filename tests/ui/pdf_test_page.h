#pragma once

// The page and the page count of the PDF files that the printing tests
// make through a QPrinter.

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>

#include <vector>

// The page every PDF of these tests is printed on, whatever the machine's
// printing system would give (CUPS hands a new QPrinter its default
// printer's paper, Letter or A4, and resolution): A4 portrait, 15 mm
// margins, 1200 dots per inch.
inline void UseTestPage(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

// The number of pages of a PDF file.
inline int PdfPages(const QByteArray& pdf) {
    return static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// A choice made in the print dialog, as the printing tests of every window
// go through them: all pages, one page, a range in two copies, cancel.
struct PrintChoice {
    const char* name;
    int from, to, copies;  // from = 0: all pages
    bool cancel;
    int expectedPages;  // in the file, with the copies made by the program
};

// The choices for a document of pages pages (at least two).
inline std::vector<PrintChoice> PrintChoices(int pages) {
    return {
        {"all pages", 0, 0, 1, false, pages},
        {"page 2 only", 2, 2, 1, false, 1},
        {"pages 1 to 2, two copies", 1, 2, 2, false, 4},
        {"cancelled", 0, 0, 1, true, 0},
    };
}

// Sets printer as the print dialog would for choice, printing on the test
// page to the PDF file path. Returns what the dialog returns (false when
// cancelled); copiesByPrinter says whether the printer makes the copies
// itself, so that the file holds one of them.
inline bool ApplyPrintChoice(QPrinter& printer, const PrintChoice& choice, const QString& path,
                             bool& copiesByPrinter) {
    UseTestPage(printer);
    printer.setOutputFileName(path);
    if (choice.from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(choice.from, choice.to);
    }
    printer.setCopyCount(choice.copies);
    copiesByPrinter = printer.supportsMultipleCopies();
    return !choice.cancel;
}

// The pages the file of choice holds.
inline int ExpectedPdfPages(const PrintChoice& choice, bool copiesByPrinter) {
    return copiesByPrinter ? choice.expectedPages / choice.copies : choice.expectedPages;
}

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

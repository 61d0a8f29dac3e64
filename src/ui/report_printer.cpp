/*
 * Lays plain text out as fixed-pitch lines on pages and sends it to the default printer or into a
 * PDF file. Both routes prepare a paged device and hand it to printText, which measures the font
 * on that device, wraps and draws the lines and starts new pages. The PDF route collects the
 * document in memory and replaces the target file only once it is complete. Failures come back as
 * false with the reason in error.
 */
#include "report_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <string_view>

#include "file_replace.h"
#include "form_helpers.h"

namespace {

// Splits one text line into pieces no wider than columns characters (the
// font is fixed-pitch, so a character count is a width).
QStringList wrapLine(const QString& line, int columns) {
    // A short line is returned whole, also an empty one, so blank lines keep their height on
    // paper. The test for columns below 1 matters too: a step of 0 would never end the loop. 200
    // characters at 90 columns give pieces of 90, 90 and 20.
    if (line.size() <= columns || columns < 1) return {line};
    QStringList pieces;
    for (qsizetype start = 0; start < line.size(); start += columns)
        pieces << line.mid(start, columns);
    return pieces;
}

}  // namespace

namespace ReportPrinter {

QFont printFont(const QFont& textFont) {
    QFont font(textFont);
    font.setPointSize(8);
    // Spacing tuned for the screen means nothing on paper.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

bool printText(QPagedPaintDevice& printer, const QString& text, const QFont& font, QString& error) {
    // Set before painting begins, so that the viewport read below already leaves the margins out.
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("The print job could not be started.");
        return false;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured for the printer, not the screen, so widths and heights are in the same units as the
    // page.
    const QFontMetrics metrics(painter.font(), &printer);
    const QRect page = painter.viewport();
    const int lineHeight = metrics.lineSpacing();
    const int charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    const int columns = std::max(1, page.width() / charWidth);

    int y = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        for (const QString& piece : wrapLine(line, columns)) {
            // Checked before drawing, so no line is cut at the bottom edge. With a page 1000 high
            // and lines of 30, 33 lines fit; the next would end at 1020 and opens a new page.
            if (y + lineHeight > page.height()) {
                if (!printer.newPage()) {
                    error = QStringLiteral("A new page could not be started.");
                    painter.end();
                    return false;
                }
                y = 0;
            }
            // drawText takes the baseline, so the ascent is added to the line's top.
            painter.drawText(0, y + metrics.ascent(), piece);
            y += lineHeight;
        }
    }
    if (!painter.end()) {
        error = QStringLiteral("The print job could not be completed.");
        return false;
    }
    return true;
}

bool hasDefaultPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool printOnDefaultPrinter(const QString& text, const QFont& font, QString& error) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        error = QStringLiteral("No printer is installed, so nothing can be printed.");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Vornex results"));
    return printText(printer, text, font, error);
}

bool writePdf(const QString& path, const QString& text, const QFont& font, QString& error) {
    // The PDF is made in memory, with the page layout and resolution of
    // Qt's PDF printer, and then written through the program's one file
    // replacement, so a failure leaves an existing file as it was.
    QPrinter pdfPrinter(QPrinter::HighResolution);
    // This printer only lends its resolution and page layout; nothing is painted on it.
    pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
    QByteArray pdf;
    bool printed = false;
    {
        // The buffer is declared before the writer, so the writer is destroyed first and can still
        // write the end of the document into it.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfPrinter.resolution());
        writer.setPageLayout(pdfPrinter.pageLayout());
        writer.setTitle(QStringLiteral("Vornex results"));
        printed = printText(writer, text, font, error);
    }  // the writer finishes the document here
    if (printed && pdf.isEmpty()) {
        error = QStringLiteral("The PDF output could not be written.");
        printed = false;
    }
    if (printed) {
        const FileReplaceResult written = ReplaceFileContents(
            FormHelpers::toFilePath(path), std::string_view(pdf.constData(), pdf.size()));
        if (!written.Done) {
            error = QString::fromStdString(written.Reason);
            printed = false;
        }
    }
    if (!printed) {
        if (error.isEmpty()) error = QStringLiteral("The PDF output could not be written.");
        // Every failure passes through here and gets the path added. Both arguments go into one
        // arg call, so a path that contains %2 is not itself filled in.
        error = QStringLiteral("The file %1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(path), error);
    }
    return printed;
}

}  // namespace ReportPrinter

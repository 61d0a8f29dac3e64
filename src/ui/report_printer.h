#pragma once

#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPrinter;

// Prints plain text line by line in a fixed-pitch font: on the default
// printer, or into a PDF file through QPrinter's PDF output. Lines wider
// than the page are continued on the next line; pages break when full.
namespace ReportPrinter {

// The printer's font: the family of textFont at 8 points.
QFont printFont(const QFont& textFont);

// Renders text on printer (a printer or a PDF writer), which must already
// be set up. False (with the reason in error) when the print job cannot be
// started.
bool printText(QPagedPaintDevice& printer, const QString& text, const QFont& font, QString& error);

// True when the system has a default printer.
bool hasDefaultPrinter();

// Prints text on the default printer. False, with the reason, when there
// is no printer or the job cannot be started.
bool printOnDefaultPrinter(const QString& text, const QFont& font, QString& error);

// Writes text as a PDF file at path, through ReplaceFileContents, so a
// failure leaves an existing file as it was. False, with the reason, on
// failure.
bool writePdf(const QString& path, const QString& text, const QFont& font, QString& error);

}  // namespace ReportPrinter

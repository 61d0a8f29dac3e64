#include "report_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Splits one text line into pieces no wider than columns characters (the
// font is fixed-pitch, so a character count is a width).
QStringList wrapLine(const QString& line, int columns) {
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

bool printText(QPrinter& printer, const QString& text, const QFont& font, QString& error) {
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("The print job could not be started.");
        return false;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font(), &printer);
    const QRect page = painter.viewport();
    const int lineHeight = metrics.lineSpacing();
    const int charWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    const int columns = std::max(1, page.width() / charWidth);

    int y = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        for (const QString& piece : wrapLine(line, columns)) {
            if (y + lineHeight > page.height()) {
                if (!printer.newPage()) {
                    error = QStringLiteral("A new page could not be started.");
                    painter.end();
                    return false;
                }
                y = 0;
            }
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
    const QFileInfo target(path);
    // A temporary name in the target's folder, so that the final rename
    // stays within one file system and replaces the old file in one step.
    QString temporaryPath;
    {
        QTemporaryFile reserve(target.absoluteDir().filePath(QStringLiteral(".vornex-pdf-XXXXXX")));
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            error = QStringLiteral("The file %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(path), reserve.errorString());
            return false;
        }
        temporaryPath = reserve.fileName();
    }
    bool printed = false;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporaryPath);
        printer.setDocName(QStringLiteral("Vornex results"));
        printed = printText(printer, text, font, error);
    }  // the printer closes the file here
    if (printed && QFileInfo(temporaryPath).size() == 0) {
        error = QStringLiteral("The PDF output could not be written.");
        printed = false;
    }
    // Readable by others, as a file written directly would be.
    if (printed)
        QFile::setPermissions(temporaryPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (printed && std::rename(QFile::encodeName(temporaryPath).constData(),
                               QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        printed = false;
    }
    if (!printed) {
        QFile::remove(temporaryPath);
        if (error.isEmpty()) error = QStringLiteral("The PDF output could not be written.");
        error = QStringLiteral("The file %1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(path), error);
    }
    return printed;
}

}  // namespace ReportPrinter

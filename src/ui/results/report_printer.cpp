/*
 * Turns report items into pages and sends them to a printer or a PDF file. Planning comes first:
 * long lines are cut into pieces, ReportPageLayout breaks the pieces into pages, and the finished
 * plan is only read while drawing. printItems joins the two halves, setting the margins, planning
 * on the device and letting printPages call renderPage for each page in printing order. Printer
 * jobs and PDF files share that path and differ only in the device passed in. Plan and drawing
 * agree only when both use the same items, text font and device resolution.
 */
#include "report_printer.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "file_replace.h"
#include "form_helpers.h"
#include "result_figure_painter.h"

namespace {

// The header's and the figures' font: the application's family at 8 points.
QFont sansFont() {
    // planPages measures figures with this font and renderPage paints them with it, so a change
    // here moves both together. The header and footer bands scale with it too.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(8);
    return font;
}

// Splits one text line into pieces no wider than columns characters (the
// font is fixed-pitch, so a character count is a width).
QStringList wrapLine(const QString& line, int columns) {
    // A short or empty line comes back as one piece, so each text item yields at least one. The
    // test of columns also keeps the loop below from standing still on a step of 0. Cuts fall at
    // the character count, not at words: 25 characters in 10 columns give pieces of 10, 10 and 5.
    if (line.size() <= columns || columns < 1) return {line};
    QStringList pieces;
    for (qsizetype start = 0; start < line.size(); start += columns)
        pieces << line.mid(start, columns);
    return pieces;
}

}  // namespace

namespace ReportPrinter {

// planPages and renderPage use the textFont they are given and do not call this themselves.
QFont printFont(const QFont& textFont) {
    QFont font(textFont);
    font.setPointSize(8);
    // Spacing tuned for the screen means nothing on paper.
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    return font;
}

PagePlan planPages(const QPaintDevice& device, const QSizeF& pageSize, const ReportItems& items,
                   const QFont& textFont) {
    PagePlan plan;
    // Measuring against the device gives lengths in its own units, the same ones pageSize is in.
    const QFontMetricsF text(textFont, &device);
    plan.lineHeight = text.lineSpacing();
    plan.ascent = text.ascent();
    // Assigns only the PageAreas part of plan, so the line height and ascent set above survive.
    // Passing the line height as the minimum leaves room for one line of text even on a very low
    // page.
    static_cast<PageAreas&>(plan) = pageAreas(device, pageSize, plan.lineHeight);

    // The lower bounds of 1 prevent a division by zero and a column count of 0. A body 1000 wide
    // with characters 12 wide holds 83 columns.
    const double charWidth = std::max(1.0, text.horizontalAdvance(QLatin1Char('M')));
    const int columns = std::max(1, static_cast<int>(std::floor(plan.body.width() / charWidth)));
    // Capped at the body's height so that a figure fits on a page of its own; renderPage sees the
    // cap as a height below the natural one and scales the drawing.
    const double figureHeight = std::min(
        ResultFigurePainter::heightFor(plan.body.width(), QFontMetricsF(sansFont(), &device)),
        plan.body.height());

    // The report each item belongs to, and each report's notes.
    std::vector<QString> notes(1);
    // Holds indexes into notes, which starts with one entry so that items ahead of any separator
    // already have a report.
    std::vector<std::size_t> reportOf(items.size(), 0);
    std::vector<ReportPageLayout::Item> layoutItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ReportItem& item = items[i];
        if (item.isFigure()) {
            reportOf[i] = notes.size() - 1;
            // pieces and layoutItems grow in step, here and in the loop below. The item index in a
            // Placement is therefore an index into plan.pieces as well; adding to one list alone
            // would make pages draw the wrong pieces.
            plan.pieces.push_back({i, {}, true, figureHeight});
            layoutItems.push_back({figureHeight, false, true});
            continue;
        }
        // A separator belongs to the report it opens. One at the very start opens none, because
        // the first entry of notes already stands for that report.
        if (ReportPageLayout::isReportSeparator(item.text) && i > 0) notes.emplace_back();
        reportOf[i] = notes.size() - 1;
        const QString note = ReportPageLayout::notesOfLine(item.text);
        // The first notes line with any text wins; later ones in the same report are ignored.
        if (!note.isEmpty() && notes.back().isEmpty()) notes.back() = note;
        bool first = true;
        for (const QString& piece : wrapLine(item.text, columns)) {
            plan.pieces.push_back({i, piece, false, plan.lineHeight});
            // Only the first piece of a wrapped title starts a section, so its continuation lines
            // stay in that section.
            layoutItems.push_back({plan.lineHeight, first && ReportPageLayout::isBlank(item.text),
                                   first && ReportPageLayout::startsSection(item.text)});
            first = false;
        }
    }
    plan.pages = ReportPageLayout::layOut(layoutItems, plan.body.height());
    for (const ReportPageLayout::Page& page : plan.pages) {
        // Goes from the page's first placement to its piece, its item, its report and that
        // report's notes. A page that opens with the end of one report and then starts another
        // shows the notes of the first.
        plan.pageNotes.push_back(
            page.placements.empty()
                ? QString()
                : notes[reportOf[plan.pieces[page.placements.front().item].item]]);
    }
    return plan;
}

QString footerText(std::size_t page, std::size_t pageCount) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

QString dateTimeText(const QDateTime& printedAt) {
    return printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

PageDecoration decorationNow() {
    PageDecoration decoration;
    // The clock is read once per decoration, so pages drawn with the same one show the same time
    // even if printing takes minutes.
    decoration.printedAt = QDateTime::currentDateTime();
    return decoration;
}

PageAreas pageAreas(const QPaintDevice& device, const QSizeF& pageSize, double minimumBody) {
    const double headLine = QFontMetricsF(sansFont(), &device).lineSpacing();
    PageAreas areas;
    // With a line spacing of 10 and a page 800 high, the header covers 0 to 20, the footer 782 to
    // 800, and the body the 762 between them. If less than minimumBody is left, the body keeps
    // that minimum and extends past the footer's top.
    areas.header = QRectF(0, 0, pageSize.width(), 2.0 * headLine);
    areas.footer = QRectF(0, pageSize.height() - 1.8 * headLine, pageSize.width(), 1.8 * headLine);
    areas.body = QRectF(0, areas.header.bottom(), pageSize.width(),
                        std::max(minimumBody, areas.footer.top() - areas.header.bottom()));
    return areas;
}

void drawDecoration(QPainter& painter, const PageAreas& areas, const QString& title,
                    std::size_t page, std::size_t pageCount, const PageDecoration& decoration) {
    painter.save();
    const QFont head = sansFont();
    const QFontMetricsF headMetrics(head, painter.device());
    const double headLine = headMetrics.lineSpacing();

    // The header: name, title and time on one line over a rule.
    painter.setFont(head);
    painter.setPen(Qt::black);
    const QRectF top(areas.header.left(), areas.header.top(), areas.header.width(), headLine);
    painter.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, decoration.programName);
    const QString when = dateTimeText(decoration.printedAt);
    painter.drawText(top, Qt::AlignRight | Qt::AlignVCenter, when);
    // The title is centred, so the wider of the two side texts, plus one line spacing as a gap, is
    // taken off both sides. With a width of 1000, side texts of 150 and 60 and a spacing of 20,
    // 660 is left.
    const double room =
        top.width() - 2 * (std::max(headMetrics.horizontalAdvance(when),
                                    headMetrics.horizontalAdvance(decoration.programName)) +
                           headLine);
    if (!title.isEmpty() && room > 0)
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter,
                         headMetrics.elidedText(title, Qt::ElideRight, room));
    painter.setPen(QPen(Qt::black, std::max(1.0, headLine / 20)));
    const double ruleY = areas.header.top() + 1.35 * headLine;
    painter.drawLine(QPointF(areas.header.left(), ruleY), QPointF(areas.header.right(), ruleY));

    painter.setPen(Qt::black);
    painter.drawText(areas.footer, Qt::AlignHCenter | Qt::AlignBottom,
                     footerText(page + 1, pageCount));
    painter.restore();
}

void renderPage(QPainter& painter, const PagePlan& plan, std::size_t page, const ReportItems& items,
                const PageDecoration& decoration, const QFont& textFont) {
    painter.save();
    // The header shows the notes of the report the page begins in.
    drawDecoration(painter, plan, page < plan.pageNotes.size() ? plan.pageNotes[page] : QString(),
                   page, plan.pages.size(), decoration);

    // The body.
    if (page < plan.pages.size()) {
        for (const ReportPageLayout::Placement& placement : plan.pages[page].placements) {
            const Piece& piece = plan.pieces[placement.item];
            const double y = plan.body.top() + placement.top;
            if (piece.figure) {
                // Reads the optional without a test: planPages sets the figure flag only for items
                // that hold figures, so items must be the list the plan was made from.
                const ResultFigures& figures = *items[piece.item].figures;
                const QFont font = sansFont();
                const double width = plan.body.width();
                const double natural =
                    ResultFigurePainter::heightFor(width, QFontMetricsF(font, painter.device()));
                // A figure taller than the page is drawn smaller.
                const double scale = natural > piece.height ? piece.height / natural : 1.0;
                painter.save();
                painter.translate(plan.body.left(), y);
                // A natural height of 500 in a piece of 400 gives a scale of 0.8. It applies to
                // both directions, so the figure also gets narrower and stays at the left edge.
                // The rectangle passed to paint keeps its natural size because the painter does
                // the shrinking.
                painter.scale(scale, scale);
                ResultFigurePainter(font).paint(painter, QRectF(0, 0, width, natural), figures);
                painter.restore();
            } else {
                painter.setFont(textFont);
                painter.setPen(Qt::black);
                // Drawing at a point places the text's baseline there, so the ascent is added to
                // make y the top of the line.
                painter.drawText(QPointF(plan.body.left(), y + plan.ascent), piece.text);
            }
        }
    }
    painter.restore();
}

PageSelection selectionOf(const QPrinter& printer) {
    PageSelection selection;
    // For any other range first and last stay 0, which printPages takes as the whole report.
    if (printer.printRange() == QPrinter::PageRange) {
        selection.first = printer.fromPage();
        selection.last = printer.toPage();
    }
    // Most printers make the copies themselves; for the others (and for a
    // file) each copy is printed here.
    if (!printer.supportsMultipleCopies()) {
        // When the printer makes the copies, this stays at 1; passing the count on as well would
        // turn 3 copies into 9.
        selection.copies = printer.copyCount();
        selection.collate = printer.collateCopies();
    }
    return selection;
}

void setPageMargins(QPagedPaintDevice& device) {
    device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool printPages(QPagedPaintDevice& device, std::size_t pageCount,
                const std::function<void(QPainter&, std::size_t)>& render,
                const PageSelection& selection, QString& error) {
    const int count = static_cast<int>(pageCount);
    // The last page is cut to the report's length but the first is not. In a report of 3 pages, a
    // selection of 2 to 9 prints 2 and 3, while 5 to 9 is refused.
    const int first = selection.first > 0 ? selection.first : 1;
    const int last = selection.last > 0 ? std::min(selection.last, count) : count;
    if (first > last) {
        error = QStringLiteral("The report has %1 page(s), so page %2 cannot be printed.")
                    .arg(count)
                    .arg(first);
        return false;
    }
    std::vector<int> order;
    const int copies = std::max(1, selection.copies);
    // For pages 2 to 3 in two copies, order becomes 1, 2, 1, 2 when collated and 1, 1, 2, 2 when
    // not, counted from 0.
    for (int outer = 0; outer < (selection.collate ? copies : last - first + 1); ++outer)
        for (int inner = 0; inner < (selection.collate ? last - first + 1 : copies); ++inner)
            order.push_back(first - 1 + (selection.collate ? inner : outer));

    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("The print job could not be started.");
        return false;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Beginning the painter already opens the first page, so a new one is requested only from
        // the second on; otherwise the job would start with an empty sheet.
        if (i > 0 && !device.newPage()) {
            error = QStringLiteral("A new page could not be started.");
            painter.end();
            return false;
        }
        render(painter, static_cast<std::size_t>(order[i]));
    }
    // Ended explicitly because a failure to finish the job shows up here, and the painter's
    // destructor could not report it.
    if (!painter.end()) {
        error = QStringLiteral("The print job could not be completed.");
        return false;
    }
    return true;
}

bool printItems(QPagedPaintDevice& device, const ReportItems& items, const QFont& textFont,
                const PageDecoration& decoration, const PageSelection& selection, QString& error) {
    // Must come before planPages, since the device's width and height are those of the area inside
    // the margins.
    setPageMargins(device);
    const PagePlan plan =
        planPages(device, QSizeF(device.width(), device.height()), items, textFont);
    return printPages(
        device, plan.pages.size(),
        [&](QPainter& painter, std::size_t page) {
            renderPage(painter, plan, page, items, decoration, textFont);
        },
        selection, error);
}

bool printOnPrinter(QPrinter& printer, const ReportItems& items, const QFont& textFont,
                    const PageDecoration& decoration, QString& error) {
    return printOrWriteFile(
        printer,
        [&](QPagedPaintDevice& device, QString& renderError) {
            // The settings are read from printer even when device is a PDF writer, since the
            // dialog left the page range and copies there.
            return printItems(device, items, textFont, decoration, selectionOf(printer),
                              renderError);
        },
        error);
}

bool runPrintDialog(QWidget* parent, QPrinter& printer, bool selection) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // The dialog stores the choices in printer, where selectionOf and printOrWriteFile pick them
    // up.
    return dialog.exec() == QDialog::Accepted;
}

bool printOrWriteFile(QPrinter& printer,
                      const std::function<bool(QPagedPaintDevice&, QString&)>& render,
                      QString& error) {
    const QString path = printer.outputFileName();
    if (path.isEmpty()) return render(printer, error);
    // Tells a failed render from a failed write, as writePdfFile returns false for both.
    bool rendered = true;
    const bool written = writePdfFile(
        path,
        [&](QPdfWriter& writer, QString& renderError) {
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            writer.setTitle(printer.docName());
            writer.setCreator(printer.creator());
            rendered = render(writer, renderError);
            return rendered;
        },
        error);
    // A render failure keeps its own message, such as a page outside the report; only a write
    // failure gets the file's name. Both values go into a single arg call, so a "%2" within the
    // path is not taken for a placeholder.
    if (!written && rendered)
        error = QStringLiteral("The file %1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(path), error);
    return written;
}

bool hasPrinter() {
    // A printer that is not the system's default counts as well: the
    // print dialog lists every printer and lets the user pick one.
    return !QPrinterInfo::availablePrinterNames().isEmpty() ||
           !QPrinterInfo::defaultPrinter().isNull();
}

QString noPrinterMessage() {
    return QStringLiteral(
        "No printer is installed, so nothing can be printed.\rPrinter options > Save as PDF "
        "saves the report as a PDF file, which needs no printer.");
}

bool writePdfFile(const QString& path, const std::function<bool(QPdfWriter&, QString&)>& render,
                  QString& error) {
    QByteArray pdf;
    bool printed = false;
    {
        // The order of these declarations matters: the writer is destroyed before the buffer it
        // writes to, and both before pdf is examined.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        printed = render(writer, error);
    }  // the writer finishes the document here
    // An empty result counts as a failure, so it never replaces an existing file.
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
    // Gives a reason when render returned false without setting one.
    if (!printed && error.isEmpty()) error = QStringLiteral("The PDF output could not be written.");
    return printed;
}

bool writePdfPages(const QString& path, const QString& title, const QString& creator,
                   const std::function<bool(QPagedPaintDevice&, QString&)>& print, QString& error) {
    // The page layout and resolution of Qt's PDF printer.
    QPrinter pdfPrinter(QPrinter::HighResolution);
    // This printer is never painted on; it only supplies the resolution and page layout.
    pdfPrinter.setOutputFormat(QPrinter::PdfFormat);
    const bool printed = writePdfFile(
        path,
        [&](QPdfWriter& writer, QString& renderError) {
            writer.setResolution(pdfPrinter.resolution());
            writer.setPageLayout(pdfPrinter.pageLayout());
            writer.setTitle(title);
            writer.setCreator(creator);
            return print(writer, renderError);
        },
        error);
    // Unlike printOrWriteFile, this puts the file's name before the reason for a failed print as
    // well as a failed write.
    if (!printed)
        error = QStringLiteral("The file %1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(path), error);
    return printed;
}

bool writePdf(const QString& path, const ReportItems& items, const QFont& textFont,
              const PageDecoration& decoration, QString& error) {
    return writePdfPages(
        path, QStringLiteral("Vornex results"), decoration.programName,
        [&](QPagedPaintDevice& device, QString& printError) {
            // The empty selection stands for all pages, once.
            return printItems(device, items, textFont, decoration, {}, printError);
        },
        error);
}

}  // namespace ReportPrinter

/*
 * Prints a case profile with the figure at the top of the first page and the text lines below it,
 * running on to further pages. planPages fixes the font, the page and the height of every line
 * beforehand, and renderPage then draws a single page from that plan. Both must get the same
 * profile and lines, because the plan refers to lines by index. writePdf runs the same print
 * function on a PDF device.
 */
#include "profile_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "profile_figure_painter.h"
#include "ui_fonts.h"

namespace {

// The figure's font on paper, as the viewer's figures have it.
QFont figureFont() {
    // Used both to plan the figure's height and to draw it; different fonts would let the text run
    // into the figure.
    QFont font;
    font.setPointSizeF(8);
    return font;
}

}  // namespace

namespace ProfilePrinter {

QString pageTitle() {
    return QStringLiteral("Profile of the case");
}

PagePlan planPages(const QPaintDevice& device, const QSizeF& pageSize, const CaseProfile& profile,
                   const std::vector<std::string>& lines) {
    PagePlan plan;
    plan.textFont = UiFonts::courierNew(12);
    plan.textFont.setPointSizeF(8);
    // The cast assigns only the page areas, so the font chosen above stays in the plan.
    static_cast<ReportPrinter::PageAreas&>(plan) = ReportPrinter::pageAreas(
        device, pageSize, QFontMetricsF(plan.textFont, &device).lineSpacing());
    const double width = plan.body.width();
    double widest = 0;
    {
        const QFontMetricsF metrics(plan.textFont, &device);
        for (const std::string& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    }
    // One smaller size for all lines keeps their columns aligned. If the widest line is 1250 and
    // the body 1000, the size becomes 8 * 0.8 * 0.98, about 6.3 points; the 2% is room for
    // rounding.
    if (widest > width) plan.textFont.setPointSizeF(8 * width / widest * 0.98);
    // Measured anew, since the font may just have shrunk.
    const QFontMetricsF metrics(plan.textFont, &device);
    plan.lineHeight = metrics.lineSpacing();
    plan.ascent = metrics.ascent();
    plan.figureHeight = ProfileFigurePainter(figureFont()).geometry(profile, width, &device).Height;

    // The page on which each line falls: the figure first, the lines below.
    plan.pageOf.resize(lines.size());
    plan.topOf.resize(lines.size());
    plan.pageCount = 1;
    // Leaves one empty line under the figure. With a body of 1000, a figure of 900 and lines of
    // 20, four lines start at 920 to 980 and the fifth opens page 2 at 0.
    double y = plan.figureHeight + plan.lineHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (y + plan.lineHeight > plan.body.height()) {
            ++plan.pageCount;
            y = 0;
        }
        plan.pageOf[i] = plan.pageCount - 1;
        plan.topOf[i] = y;
        y += plan.lineHeight;
    }
    return plan;
}

// Draws any page on its own, without relying on earlier ones, by picking out the lines planned for
// it. Pages count from 0, and the figure belongs to page 0 only.
void renderPage(QPainter& painter, const PagePlan& plan, std::size_t page,
                const CaseProfile& profile, const std::vector<std::string>& lines,
                const ReportPrinter::PageDecoration& decoration) {
    painter.save();
    ReportPrinter::drawDecoration(painter, plan, pageTitle(), page, plan.pageCount, decoration);
    if (page == 0)
        ProfileFigurePainter(figureFont())
            .paint(painter, plan.body.topLeft(), profile, plan.body.width());
    painter.setFont(plan.textFont);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (plan.pageOf[i] == page)
            painter.drawText(
                QPointF(plan.body.left(), plan.body.top() + plan.topOf[i] + plan.ascent),
                QString::fromStdString(lines[i]));
    painter.restore();
}

bool print(QPagedPaintDevice& device, const CaseProfile& profile,
           const std::vector<std::string>& lines, const ReportPrinter::PageDecoration& decoration,
           const ReportPrinter::PageSelection& selection, QString& error) {
    // Comes before the plan, because the device's width and height depend on the margins.
    ReportPrinter::setPageMargins(device);
    const PagePlan plan =
        planPages(device, QSizeF(device.width(), device.height()), profile, lines);
    return ReportPrinter::printPages(
        device, plan.pageCount,
        [&](QPainter& painter, std::size_t page) {
            renderPage(painter, plan, page, profile, lines, decoration);
        },
        selection, error);
}

bool writePdf(const QString& path, const CaseProfile& profile,
              const std::vector<std::string>& lines,
              const ReportPrinter::PageDecoration& decoration, QString& error) {
    return ReportPrinter::writePdfPages(
        path, QStringLiteral("Vornex profile of the case"), decoration.programName,
        [&](QPagedPaintDevice& device, QString& printError) {
            return print(device, profile, lines, decoration, {}, printError);
        },
        error);
}

}  // namespace ProfilePrinter

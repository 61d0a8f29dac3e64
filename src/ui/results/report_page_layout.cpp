#include "report_page_layout.h"

#include "program_texts.h"
#include "report_sections.h"

namespace ReportPageLayout {

namespace {

// The height of a section as far as its last line that is not blank: its
// trailing blank lines may fall off the end of a page.
double fitHeight(const std::vector<Item>& items, std::size_t first, std::size_t end) {
    double height = 0;
    double upToLast = 0;
    for (std::size_t i = first; i < end; ++i) {
        height += items[i].height;
        if (!items[i].blank) upToLast = height;
    }
    return upToLast;
}

}  // namespace

std::vector<Page> layOut(const std::vector<Item>& items, double pageHeight) {
    std::vector<Page> pages(1);
    double y = 0;
    std::size_t first = 0;
    while (first < items.size()) {
        std::size_t end = first + 1;
        while (end < items.size() && !items[end].startsSection) ++end;

        // A section that fits on a page but not on the rest of this one
        // starts the next.
        const double fit = fitHeight(items, first, end);
        if (y > 0 && y + fit > pageHeight && fit <= pageHeight) y = pageHeight;

        for (std::size_t i = first; i < end; ++i) {
            const Item& item = items[i];
            if (y > 0 && y + item.height > pageHeight) {
                if (item.blank) {
                    y = pageHeight;  // the next item that shows starts a page
                    continue;
                }
                pages.emplace_back();
                y = 0;
            }
            if (item.blank && y == 0 && pages.size() > 1) continue;
            pages.back().placements.push_back({i, y});
            y += item.height;
        }
        first = end;
    }
    return pages;
}

bool startsSection(const QString& line) {
    return isReportSeparator(line) || line.startsWith(QLatin1String(" INPUTS")) ||
           line.startsWith(QLatin1String(" OUTPUTS"));
}

bool isReportSeparator(const QString& line) {
    return line == QString::fromStdString(kReportSeparatorRule);
}

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

QString notesOfLine(const QString& line) {
    const QString caption = QLatin1Char(' ') + QLatin1String(kNotesCaption) + QLatin1Char(' ');
    return line.startsWith(caption) ? line.mid(caption.size()).trimmed() : QString();
}

}  // namespace ReportPageLayout

#pragma once

#include <QMetaType>
#include <QString>

#include <optional>
#include <vector>

#include "result_figures.h"

// One item of the reports as they are printed: a line of text, or the
// figures of an analysis.
struct ReportItem {
    QString text;                          // the line, when figures is empty
    std::optional<ResultFigures> figures;  // an analysis's figures

    bool isFigure() const { return figures.has_value(); }
};

using ReportItems = std::vector<ReportItem>;

Q_DECLARE_METATYPE(ResultFigures)

// The lines of a plain text, split at line breaks ("a\nb" is two lines).
inline ReportItems reportItemsFromText(const QString& text) {
    ReportItems items;
    for (const QString& line : text.split(QLatin1Char('\n'))) items.push_back({line, {}});
    return items;
}

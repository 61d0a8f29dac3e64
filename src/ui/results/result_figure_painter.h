#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include "result_figures.h"

class QPainter;

// Draws the figures of one analysis with QPainter, so that the same code
// draws them in the results viewer, on a printer and into a PDF (as
// vector graphics). From the top: the curve of the discrepancies expected
// among controls with the case's mark and the shaded tail; the percentage
// of controls in that tail with its confidence limits; and the obtained
// score against the predicted score with the 95% prediction interval.
// Every size derives from the line spacing of the font on the device
// drawn on, so the figure reads the same on screen at any scaling and on
// paper.
class ResultFigurePainter {
public:
    // The plot areas within the figure: the curve's frame, and the lines
    // along which the percentage and the scores are marked (zero height).
    struct Geometry {
        QRectF density;
        QRectF percentage;
        QRectF prediction;
    };

    // The colours of the marks, also for tests that look for them.
    static const QColor kCaseColour;      // the case's mark and obtained score
    static const QColor kTailColour;      // the shaded tail
    static const QColor kCurveColour;     // the curve and the predicted score
    static const QColor kIntervalColour;  // the bars of the intervals

    explicit ResultFigurePainter(const QFont& font) : m_font(font) {}

    // The figure's height for a width, with metrics of the font on the
    // device drawn on.
    static qreal heightFor(qreal width, const QFontMetricsF& metrics);
    // The plot areas for a figure drawn in area.
    static Geometry geometry(const QRectF& area, const QFontMetricsF& metrics);
    // Where value falls across plot, on axis.
    static qreal mapX(const FigureAxis& axis, const QRectF& plot, double value);

    // Draws figures in area (of heightFor(area.width()) or more). The
    // painter's state is restored afterwards.
    void paint(QPainter& painter, const QRectF& area, const ResultFigures& figures) const;

private:
    struct Context;
    void paintDensity(Context& c, const DiscrepancyFigure& figure) const;
    void paintPercentage(Context& c, const DiscrepancyFigure& figure) const;
    void paintPrediction(Context& c, const PredictionFigure& figure) const;

    QFont m_font;
};

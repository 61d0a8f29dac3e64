#include "result_figure_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

const QColor ResultFigurePainter::kCaseColour(200, 30, 30);
const QColor ResultFigurePainter::kTailColour(244, 165, 130);
const QColor ResultFigurePainter::kCurveColour(33, 102, 172);
const QColor ResultFigurePainter::kIntervalColour(146, 197, 222);

namespace {

// The rows of the figure from the top, in line spacings of the font; the
// curve's frame takes what its rule gives (densityHeight).
constexpr qreal kCaption = 1.2;
constexpr qreal kLabelRow = 1.1;
constexpr qreal kTicks = 1.2;
constexpr qreal kAxisTitle = 1.2;
constexpr qreal kGap = 0.6;
constexpr qreal kStrip = 1.6;
constexpr qreal kFixedRows = kCaption + kLabelRow + kTicks + kAxisTitle + kGap +  // curve
                             kCaption + kStrip + kTicks + kGap +                  // percentage
                             kCaption + kLabelRow + kStrip + kTicks + kAxisTitle + kCaption;
// Margins left (room for the rotated title of the density axis) and right.
constexpr qreal kLeftMargin = 2.0;
constexpr qreal kRightMargin = 1.2;
// The curve's top stands at this fraction of the frame's height.
constexpr qreal kCurveTop = 0.88;

qreal densityHeight(qreal width, qreal line) {
    return std::clamp(0.2 * width, 5 * line, 8 * line);
}

}  // namespace

// What every part of the drawing shares: the painter, the font's line
// spacing and the widths of the lines.
struct ResultFigurePainter::Context {
    QPainter& painter;
    QRectF area;
    Geometry geometry;
    qreal line;   // line spacing
    qreal thin;   // axes and ticks
    qreal thick;  // the curve and the marks
    QFont plain;
    QFont bold;

    QString text(const std::string& s) const { return QString::fromStdString(s); }

    // Text at a point: horizontally left, centred or right of x (align),
    // vertically centred on y; kept within the figure's area.
    void label(const QString& s, qreal x, qreal y, Qt::Alignment align, const QColor& colour,
               const QFont& font) const {
        painter.setFont(font);
        painter.setPen(colour);
        const qreal width = QFontMetricsF(font, painter.device()).horizontalAdvance(s);
        qreal left = x;
        if (align & Qt::AlignHCenter) left = x - width / 2;
        if (align & Qt::AlignRight) left = x - width;
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() - width));
        painter.drawText(QRectF(left, y - line / 2, width + line, line),
                         Qt::AlignLeft | Qt::AlignVCenter, s);
    }

    void axisLine(const FigureAxis& axis, const QRectF& plot, bool percent) const {
        painter.setPen(QPen(Qt::black, thin, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()));
        for (double tick : axis.Ticks) {
            const qreal x = mapX(axis, plot, tick);
            painter.setPen(QPen(Qt::black, thin, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 0.3 * line));
            QString s = text(FigureNumberText(tick, axis.Decimals));
            if (percent) s += QLatin1Char('%');
            label(s, x, plot.bottom() + 0.3 * line + kTicks * line / 2, Qt::AlignHCenter, Qt::black,
                  plain);
        }
    }
};

qreal ResultFigurePainter::heightFor(qreal width, const QFontMetricsF& metrics) {
    const qreal line = metrics.lineSpacing();
    return kFixedRows * line + densityHeight(width, line);
}

ResultFigurePainter::Geometry ResultFigurePainter::geometry(const QRectF& area,
                                                            const QFontMetricsF& metrics) {
    const qreal line = metrics.lineSpacing();
    const qreal left = area.left() + kLeftMargin * line;
    const qreal width = std::max(line, area.width() - (kLeftMargin + kRightMargin) * line);
    Geometry g;
    qreal y = area.top() + (kCaption + kLabelRow) * line;
    g.density = QRectF(left, y, width, densityHeight(area.width(), line));
    y = g.density.bottom() + (kTicks + kAxisTitle + kGap + kCaption) * line;
    g.percentage = QRectF(left, y, width, kStrip * line);
    y = g.percentage.bottom() + (kTicks + kGap + kCaption + kLabelRow) * line;
    g.prediction = QRectF(left, y, width, kStrip * line);
    return g;
}

qreal ResultFigurePainter::mapX(const FigureAxis& axis, const QRectF& plot, double value) {
    return plot.left() + AxisFraction(axis, value) * plot.width();
}

void ResultFigurePainter::paint(QPainter& painter, const QRectF& area,
                                const ResultFigures& figures) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetricsF metrics(m_font, painter.device());
    const qreal line = metrics.lineSpacing();
    QFont bold = m_font;
    bold.setBold(true);
    Context c{painter,
              area,
              geometry(area, metrics),
              line,
              std::max(0.5, line / 16),
              std::max(1.0, line / 8),
              m_font,
              bold};
    paintDensity(c, figures.Discrepancy);
    paintPercentage(c, figures.Discrepancy);
    paintPrediction(c, figures.Prediction);
    painter.restore();
}

void ResultFigurePainter::paintDensity(Context& c, const DiscrepancyFigure& f) const {
    QPainter& p = c.painter;
    const QRectF plot = c.geometry.density;
    c.label(c.text(f.Caption), c.area.left(), c.area.top() + kCaption * c.line / 2, Qt::AlignLeft,
            Qt::black, c.bold);

    const qreal scale = f.PeakDensity > 0 ? kCurveTop * plot.height() / f.PeakDensity : 0;
    const auto point = [&](const FigurePoint& q) {
        return QPointF(mapX(f.Axis, plot, q.X), plot.bottom() - q.Y * scale);
    };
    const qreal markX = mapX(f.Axis, plot, f.Discrepancy);

    // The tail: under the curve from the mark outward, closed along the
    // axis.
    QPolygonF tail;
    tail << QPointF(markX, plot.bottom());
    if (f.Tail == TailSide::Lower) {
        for (auto it = f.Curve.rbegin(); it != f.Curve.rend(); ++it)
            if (it->X <= f.Discrepancy) tail << point(*it);
        tail << QPointF(plot.left(), plot.bottom());
    } else {
        for (const FigurePoint& q : f.Curve)
            if (q.X >= f.Discrepancy) tail << point(q);
        tail << QPointF(plot.right(), plot.bottom());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kTailColour);
    p.drawPolygon(tail);
    p.setBrush(Qt::NoBrush);

    // No discrepancy, where the curve peaks.
    const qreal zeroX = mapX(f.Axis, plot, 0);
    p.setPen(QPen(Qt::gray, c.thin, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(zeroX, plot.bottom()),
               QPointF(zeroX, plot.bottom() - kCurveTop * plot.height()));

    QPolygonF curve;
    for (const FigurePoint& q : f.Curve) curve << point(q);
    p.setPen(QPen(kCurveColour, c.thick, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(curve);

    // The axes: the density's on the left, with its title turned upright.
    p.setPen(QPen(Qt::black, c.thin, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    c.axisLine(f.Axis, plot, false);
    p.save();
    p.translate(plot.left() - 1.1 * c.line, plot.center().y());
    p.rotate(-90);
    p.setFont(c.plain);
    p.setPen(Qt::black);
    p.drawText(QRectF(-plot.height() / 2, -c.line / 2, plot.height(), c.line), Qt::AlignCenter,
               c.text(f.DensityTitle));
    p.restore();
    c.label(c.text(f.AxisTitle), plot.center().x(),
            plot.bottom() + (kTicks + kAxisTitle / 2 + 0.2) * c.line, Qt::AlignHCenter, Qt::black,
            c.plain);

    // The case's mark over the whole frame, its value above it.
    p.setPen(QPen(kCaseColour, c.thick * 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(markX, plot.bottom()), QPointF(markX, plot.top()));
    c.label(c.text(f.MarkLabel), markX, plot.top() - kLabelRow * c.line / 2, Qt::AlignHCenter,
            kCaseColour, c.bold);

    // The percentage beside the mark, over the tail; when the tail's side
    // has no room for it, on the other side near the top of the frame
    // (clear of the curve, which is low out there), with a leader down to
    // the tail.
    const QString tailText = c.text(f.TailLabel);
    const qreal width = QFontMetricsF(c.bold, p.device()).horizontalAdvance(tailText);
    const qreal gap = 0.4 * c.line;
    const bool lower = f.Tail == TailSide::Lower;
    const bool fits =
        lower ? markX - gap - width >= plot.left() : markX + gap + width <= plot.right();
    const bool left = fits == lower;
    const qreal anchor = left ? markX - gap : markX + gap;
    qreal y = std::max(plot.top() + c.line, plot.bottom() - f.MarkDensity * scale - 1.2 * c.line);
    if (!fits) {
        y = plot.top() + c.line;
        const qreal tailX = markX + (lower ? -gap : gap);
        p.setPen(QPen(Qt::black, c.thin, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(anchor, y + 0.5 * c.line), QPointF(tailX, plot.bottom() - 0.3 * c.line));
    }
    c.label(tailText, anchor, y, left ? Qt::AlignRight : Qt::AlignLeft, Qt::black, c.bold);
}

void ResultFigurePainter::paintPercentage(Context& c, const DiscrepancyFigure& f) const {
    QPainter& p = c.painter;
    const QRectF strip = c.geometry.percentage;
    c.label(c.text(f.LimitsCaption), c.area.left(), strip.top() - kCaption * c.line / 2,
            Qt::AlignLeft, Qt::black, c.bold);
    c.axisLine(f.PercentageAxis, strip, true);

    // The limits as a bar; a one-sided limit leaves the bar open towards
    // the end of the scale, which an arrow shows.
    const FigureAxis& axis = f.PercentageAxis;
    const double low = f.PercentageLower.Shown ? f.PercentageLower.Value : axis.Minimum;
    const double high = f.PercentageUpper.Shown ? f.PercentageUpper.Value : axis.Maximum;
    const qreal y = strip.center().y();
    const qreal half = 0.22 * c.line;
    const qreal x0 = mapX(axis, strip, low);
    const qreal x1 = mapX(axis, strip, high);
    p.setPen(Qt::NoPen);
    p.setBrush(kIntervalColour);
    p.drawRect(QRectF(x0, y - half, x1 - x0, 2 * half));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCurveColour, c.thick, Qt::SolidLine, Qt::FlatCap));
    if (f.PercentageLower.Shown) p.drawLine(QPointF(x0, y - 2 * half), QPointF(x0, y + 2 * half));
    if (f.PercentageUpper.Shown) p.drawLine(QPointF(x1, y - 2 * half), QPointF(x1, y + 2 * half));
    const auto arrow = [&](qreal x, qreal direction) {
        QPolygonF head;
        head << QPointF(x, y) << QPointF(x - direction * 3 * half, y - 2 * half)
             << QPointF(x - direction * 3 * half, y + 2 * half);
        p.setPen(Qt::NoPen);
        p.setBrush(kCurveColour);
        p.drawPolygon(head);
        p.setBrush(Qt::NoBrush);
    };
    if (!f.PercentageLower.Shown) arrow(x0, -1);
    if (!f.PercentageUpper.Shown) arrow(x1, 1);

    // The estimate: a diamond in the case's colour.
    const qreal x = mapX(axis, strip, f.Percentage);
    const qreal r = 0.4 * c.line;
    QPolygonF diamond;
    diamond << QPointF(x, y - r) << QPointF(x + r, y) << QPointF(x, y + r) << QPointF(x - r, y);
    p.setPen(QPen(Qt::black, c.thin));
    p.setBrush(kCaseColour);
    p.drawPolygon(diamond);
    p.setBrush(Qt::NoBrush);
}

void ResultFigurePainter::paintPrediction(Context& c, const PredictionFigure& f) const {
    QPainter& p = c.painter;
    const QRectF strip = c.geometry.prediction;
    c.label(c.text(f.Caption), c.area.left(), strip.top() - (kLabelRow + kCaption / 2) * c.line,
            Qt::AlignLeft, Qt::black, c.bold);
    c.axisLine(f.Axis, strip, false);

    const qreal y = strip.center().y();
    const qreal half = 0.22 * c.line;
    const qreal x0 = mapX(f.Axis, strip, f.IntervalLower);
    const qreal x1 = mapX(f.Axis, strip, f.IntervalUpper);
    p.setPen(Qt::NoPen);
    p.setBrush(kIntervalColour);
    p.drawRect(QRectF(x0, y - half, x1 - x0, 2 * half));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kCurveColour, c.thick, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x0, y - 2 * half), QPointF(x0, y + 2 * half));
    p.drawLine(QPointF(x1, y - 2 * half), QPointF(x1, y + 2 * half));

    // The predicted score: a bar across the strip.
    const qreal predictedX = mapX(f.Axis, strip, f.Predicted);
    p.setPen(QPen(kCurveColour, 2 * c.thick, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(predictedX, strip.top()), QPointF(predictedX, strip.bottom()));
    // The obtained score: a dot in the case's colour.
    const qreal obtainedX = mapX(f.Axis, strip, f.Obtained);
    const qreal r = 0.38 * c.line;
    p.setPen(QPen(Qt::black, c.thin));
    p.setBrush(kCaseColour);
    p.drawEllipse(QPointF(obtainedX, y), r, r);
    p.setBrush(Qt::NoBrush);

    // The two values above the strip, each on the outer side of its mark
    // so that they never overlap.
    const qreal labelY = strip.top() - kLabelRow * c.line / 2;
    const bool obtainedFirst = f.Obtained < f.Predicted;
    c.label(c.text(f.ObtainedLabel), obtainedX, labelY,
            obtainedFirst ? Qt::AlignRight : Qt::AlignLeft, kCaseColour, c.bold);
    c.label(c.text(f.PredictedLabel), predictedX, labelY,
            obtainedFirst ? Qt::AlignLeft : Qt::AlignRight, kCurveColour, c.bold);

    const qreal below = strip.bottom() + (kTicks + 0.2) * c.line;
    c.label(c.text(f.AxisTitle), strip.center().x(), below + kAxisTitle * c.line / 2,
            Qt::AlignHCenter, Qt::black, c.plain);
    c.label(c.text(f.IntervalLabel), strip.center().x(),
            below + (kAxisTitle + kCaption / 2) * c.line, Qt::AlignHCenter, kCurveColour, c.plain);
}

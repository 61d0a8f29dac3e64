/*
 * Draws a case profile as a figure: a row for each result with its label, limits bar and point,
 * above an axis and a legend. geometry measures the font and has MakeProfileFigure work out the
 * positions; paint asks it for them with the painter's own device, then draws from back to front.
 * Line widths, caps and arrows are scaled from the line height, so the proportions hold at
 * different resolutions.
 */
#include "profile_figure_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

const QColor ProfileFigurePainter::kAbnormalColour(0xc0, 0x39, 0x2b);
const QColor ProfileFigurePainter::kBarColour(0x1f, 0x4e, 0x9a);
const QColor ProfileFigurePainter::kCriterionColour(0x7f, 0x7f, 0x7f);

ProfileFigure ProfileFigurePainter::geometry(const CaseProfile& profile, qreal width,
                                             const QPaintDevice* device) const {
    // Without a device the font is measured for the screen.
    const QFontMetricsF metrics =
        device != nullptr ? QFontMetricsF(m_font, device) : QFontMetricsF(m_font);
    QFont bold = m_font;
    bold.setBold(true);
    const QFontMetricsF boldMetrics =
        device != nullptr ? QFontMetricsF(bold, device) : QFontMetricsF(bold);
    qreal labelWidth = 4 * metrics.averageCharWidth();
    // Measured in bold, the wider case, because paint sets the labels of abnormal rows in bold.
    // The starting value of four characters keeps a label column even for a profile without rows.
    for (std::size_t i = 0; i < profile.Rows.size(); ++i)
        labelWidth = std::max(labelWidth, boldMetrics.horizontalAdvance(QString::fromStdString(
                                              ProfileRowLabel(i, profile.Rows[i]))));
    ProfileFigureMetrics sizes;
    sizes.Width = width;
    sizes.Line = metrics.lineSpacing();
    // Labels may claim at most a third of the figure: at a width of 600, a label 260 wide counts
    // as 200.
    sizes.LabelWidth = std::min(labelWidth, width / 3);
    return MakeProfileFigure(profile, sizes);
}

qreal ProfileFigurePainter::paint(QPainter& painter, const QPointF& origin,
                                  const CaseProfile& profile, qreal width) const {
    const ProfileFigure f = geometry(profile, width, painter.device());
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont plain = m_font;
    QFont bold = m_font;
    bold.setBold(true);
    const qreal line = f.Line;
    // x is the left edge, right edge or middle of the text, depending on align, and y its vertical
    // centre. The box is one line height wider than the measured text, so rounding does not clip
    // it. The call leaves the pen black and the font changed, so later strokes must set their own
    // pen.
    const auto text = [&](qreal x, qreal y, Qt::Alignment align, const std::string& s,
                          const QFont& font) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        const qreal w =
            QFontMetricsF(font, painter.device()).horizontalAdvance(QString::fromStdString(s)) +
            line;
        qreal left = x;
        if (align & Qt::AlignRight) left = x - w;
        if (align & Qt::AlignHCenter) left = x - w / 2;
        painter.drawText(QRectF(left, y - line / 2, w, line), align | Qt::AlignVCenter,
                         QString::fromStdString(s));
    };

    painter.fillRect(QRectF(0, 0, f.Width, f.Height), Qt::white);
    text(f.PlotLeft, f.TitleY, Qt::AlignLeft, f.Title, bold);
    // Every second row (0, 2, 4 and so on) gets a grey band, painted before the tick lines so that
    // they stay visible across it.
    for (std::size_t i = 0; i < f.Rows.size(); i += 2)
        painter.fillRect(QRectF(f.PlotLeft, f.Rows[i].Y - f.RowHeight / 2, f.PlotRight - f.PlotLeft,
                                f.RowHeight),
                         QColor(0xf2, 0xf2, 0xf2));
    // A line height of 24 gives strokes of 2 units; below 12 the width stays at 1.
    const qreal pen = std::max<qreal>(1, line / 12);
    painter.setPen(QPen(QColor(0xdd, 0xdd, 0xdd), pen));
    for (const ProfileFigureTick& tick : f.Ticks)
        painter.drawLine(QPointF(tick.X, f.PlotTop), QPointF(tick.X, f.PlotBottom));
    // Drawn after the grey tick lines, so the zero line covers a tick at the same place.
    painter.setPen(QPen(Qt::black, pen));
    painter.drawLine(QPointF(f.ZeroX, f.PlotTop), QPointF(f.ZeroX, f.PlotBottom));

    const qreal half = f.RowHeight / 2;
    for (const ProfileFigureRow& row : f.Rows) {
        text(f.LabelRight, row.Y, Qt::AlignRight, row.Label, row.Abnormal ? bold : plain);
        // Drawn before the bar and the point, which therefore lie over the dashes.
        if (row.CriterionInside) {
            QPen dashed(kCriterionColour, 1.5 * pen, Qt::DashLine);
            painter.setPen(dashed);
            painter.drawLine(QPointF(row.CriterionX, row.Y - 0.8 * half),
                             QPointF(row.CriterionX, row.Y + 0.8 * half));
        }
        painter.setPen(QPen(kBarColour, 2 * pen));
        painter.drawLine(QPointF(row.BarLeftX, row.Y), QPointF(row.BarRightX, row.Y));
        const qreal cap = 0.35 * half;
        const qreal head = 0.5 * line;
        // An open end gets an arrow, a closed one a crossbar. direction points outwards: with a
        // head of 6, a right end at 200 has its tip at 200 and its base at 194, a left end at 50
        // has its base at 56.
        const auto end = [&](qreal x, bool open, int direction) {
            if (!open) {
                painter.setPen(QPen(kBarColour, 2 * pen));
                painter.drawLine(QPointF(x, row.Y - cap), QPointF(x, row.Y + cap));
                return;
            }
            QPolygonF arrow;
            arrow << QPointF(x, row.Y) << QPointF(x - direction * head, row.Y - head / 2)
                  << QPointF(x - direction * head, row.Y + head / 2);
            // Without an outline the arrow's tip ends exactly at x.
            painter.setPen(Qt::NoPen);
            painter.setBrush(kBarColour);
            painter.drawPolygon(arrow);
            painter.setBrush(Qt::NoBrush);
        };
        end(row.BarLeftX, row.LeftOpen, -1);
        end(row.BarRightX, row.RightOpen, 1);
        // The point comes last in its row so that the bar does not cross it; a result that is not
        // abnormal gets a white disc with a black ring.
        painter.setPen(QPen(row.Abnormal ? kAbnormalColour : QColor(Qt::black), 1.5 * pen));
        painter.setBrush(row.Abnormal ? kAbnormalColour : QColor(Qt::white));
        painter.drawEllipse(QPointF(row.PointX, row.Y), f.PointRadius, f.PointRadius);
        painter.setBrush(Qt::NoBrush);
    }

    painter.setPen(QPen(Qt::black, pen));
    painter.drawLine(QPointF(f.PlotLeft, f.PlotBottom), QPointF(f.PlotRight, f.PlotBottom));
    for (const ProfileFigureTick& tick : f.Ticks) {
        // Set again for each tick, since text has replaced the pen.
        painter.setPen(QPen(Qt::black, pen));
        painter.drawLine(QPointF(tick.X, f.PlotBottom), QPointF(tick.X, f.PlotBottom + 0.3 * line));
        text(tick.X, f.TickLabelY, Qt::AlignHCenter, tick.Label, plain);
    }
    text((f.PlotLeft + f.PlotRight) / 2, f.AxisTitleY, Qt::AlignHCenter, f.AxisTitle, plain);
    // Legend and LegendY are read by the same index, so each legend line needs its own y.
    for (std::size_t i = 0; i < f.Legend.size(); ++i)
        text(f.LegendX, f.LegendY[i], Qt::AlignLeft, f.Legend[i], plain);
    painter.restore();
    return f.Height;
}

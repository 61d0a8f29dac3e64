#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>

#include "case_profile.h"
#include "profile_figure.h"

class QPainter;
class QPaintDevice;

// Draws the profile's figure with QPainter from the core's geometry
// (profile_figure.h), so that the same code draws it in the profile
// window, on a printer and into a PDF file, as vector graphics. Sizes
// follow the line spacing of the font on the device drawn on.
class ProfileFigurePainter {
public:
    static const QColor kAbnormalColour;   // filled points of abnormal results
    static const QColor kBarColour;        // the limits' bars
    static const QColor kCriterionColour;  // each test's dashed criterion

    explicit ProfileFigurePainter(const QFont& font) : m_font(font) {}

    // The geometry for a figure width wide on device.
    ProfileFigure geometry(const CaseProfile& profile, qreal width,
                           const QPaintDevice* device) const;

    // Draws the figure with its top left corner at origin; returns its
    // height. The painter's state is restored afterwards.
    qreal paint(QPainter& painter, const QPointF& origin, const CaseProfile& profile,
                qreal width) const;

private:
    QFont m_font;
};

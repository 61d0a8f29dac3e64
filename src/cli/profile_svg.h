#pragma once

// The profile's figure as an SVG document, drawn from the figure's
// geometry (profile_figure.h) with the sizes of a 12-pixel font: what
// `vornex-cli profile --figure` writes. The document carries a title and a
// description (each test's Z-OP with its limits) as its text alternative.

#include <string>

#include "case_profile.h"

// The font size of the SVG figure in pixels, and the width taken for one
// character of a label (a sans-serif font's widest average, so that the
// longest label fits).
inline constexpr double kProfileSvgFontSize = 12;
inline constexpr double kProfileSvgCharacterWidth = 0.62 * kProfileSvgFontSize;
inline constexpr double kProfileSvgWidth = 760;

// The whole SVG document, ended by a line feed.
std::string ProfileSvg(const CaseProfile& profile);

// text for XML character data or an attribute value: &, <, >, " and '
// escaped, control characters and ill-formed UTF-8 each made one U+FFFD.
std::string XmlText(const std::string& text);

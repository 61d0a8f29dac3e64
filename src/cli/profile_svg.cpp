/*
 * Turns a case profile into the text of an SVG drawing by appending elements to one string.
 * ProfileSvg measures the row labels, hands the sizes to MakeProfileFigure and then draws at the
 * positions that come back. SVG paints in document order, so the background and the shading come
 * first and each row's point lies over its bar. Small helpers write the repeated elements, and
 * text taken from the profile goes through XmlText before it enters the markup.
 */
#include "profile_svg.h"

#include <algorithm>

#include "figure_axis.h"
#include "profile_figure.h"
#include "text_encoding.h"
#include "text_format.h"

namespace {

const char* const kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Coordinates with two decimals, a full stop whatever the locale.
std::string N(double value) {
    return FigureNumberText(value, 2);
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "<line x1=\"" + N(x1) + "\" y1=\"" + N(y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(y2) +
           "\" " + style + "/>\n";
}

// Escapes text itself, so callers pass it raw. extra goes into the tag as it stands and must begin
// with a blank, as the font-weight attribute of the title does. With the 12-pixel font the
// baseline is written 4 pixels below y.
std::string Text(double x, double y, const std::string& anchor, const std::string& text,
                 const std::string& extra = {}) {
    // y is the centre of the line: the baseline lies a third of the font
    // size below it.
    return "<text x=\"" + N(x) + "\" y=\"" + N(y + kProfileSvgFontSize / 3) + "\" text-anchor=\"" +
           anchor + "\"" + extra + ">" + XmlText(text) + "</text>\n";
}

// A filled arrowhead at x, pointing left (direction -1) or right (+1).
std::string Arrowhead(double x, double y, int direction, double size, const std::string& colour) {
    // The tip is at x and the base lies size behind it: for x = 100, direction -1 and size 8, back
    // is 108.
    const double back = x - direction * size;
    return "<polygon points=\"" + N(x) + "," + N(y) + " " + N(back) + "," + N(y - size / 2) + " " +
           N(back) + "," + N(y + size / 2) + "\" fill=\"" + colour + "\"/>\n";
}

}  // namespace

// Walks the text one UTF-8 sequence at a time: a length of 0 marks an ill-formed one, a length of
// 1 is checked for markup and control characters, and longer ones are copied whole unless they are
// C1 controls.
std::string XmlText(const std::string& text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t invalid = 0;
        const std::size_t length = Utf8SequenceLength(text, pos, invalid);
        if (length == 0) {
            out += kReplacement;
            // Moves on by at least one byte, so that the loop ends even if invalid is left at 0.
            pos += std::max<std::size_t>(invalid, 1);
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (length == 1) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&apos;";
                    break;
                default:
                    // Tab and line feed fall under this too and are replaced like the other
                    // control characters.
                    if (c < 0x20 || c == 0x7F)
                        out += kReplacement;
                    else
                        out += static_cast<char>(c);
            }
        } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[pos + 1]) < 0xA0) {
            // The bytes C2 80 to C2 9F encode U+0080 to U+009F; from C2 A0, the no-break space, on
            // the sequence is copied.
            out += kReplacement;  // a C1 control character
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}

std::string ProfileSvg(const CaseProfile& profile) {
    // The layout needs the label width beforehand, so the labels are built here just to be
    // measured, in characters because kProfileSvgCharacterWidth is a width per character.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < profile.Rows.size(); ++i)
        longest = std::max(longest, CharacterCount(ProfileRowLabel(i, profile.Rows[i])));
    ProfileFigureMetrics metrics;
    metrics.Width = kProfileSvgWidth;
    metrics.Line = 1.35 * kProfileSvgFontSize;
    // Room for at least six characters is kept: a longest label of 4 gives 6 * 7.44 = 44.64
    // pixels, one of 20 gives 148.8.
    metrics.LabelWidth =
        std::max<double>(6, static_cast<double>(longest)) * kProfileSvgCharacterWidth;
    const ProfileFigure f = MakeProfileFigure(profile, metrics);

    const std::string ink = "#000000";
    const std::string barColour = "#1f4e9a";
    const std::string abnormalColour = "#c0392b";
    const std::string criterionColour = "#7f7f7f";

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(f.Width) + "\" height=\"" +
           N(f.Height) + "\" viewBox=\"0 0 " + N(f.Width) + " " + N(f.Height) +
           "\" font-family=\"DejaVu Sans, Arial, Helvetica, sans-serif\" font-size=\"" +
           N(kProfileSvgFontSize) + "\">\n";
    svg += "<title>" + XmlText(f.Title) + "</title>\n";
    std::string description;
    for (const ProfileFigureRow& row : f.Rows) description += row.Description + "; ";
    for (const std::string& line : f.Legend) description += line + ". ";
    svg += "<desc>" + XmlText(description) + "</desc>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + N(f.Width) + "\" height=\"" + N(f.Height) +
           "\" fill=\"#ffffff\"/>\n";
    svg += Text(f.PlotLeft, f.TitleY, "start", f.Title, " font-weight=\"bold\"");

    // Every other row shaded, so that a name and its bar read together.
    for (std::size_t i = 0; i < f.Rows.size(); i += 2)
        svg += "<rect x=\"" + N(f.PlotLeft) + "\" y=\"" + N(f.Rows[i].Y - f.RowHeight / 2) +
               "\" width=\"" + N(f.PlotRight - f.PlotLeft) + "\" height=\"" + N(f.RowHeight) +
               "\" fill=\"#f2f2f2\"/>\n";

    // Drawn after the shading, which would otherwise cover the grid lines, and before the zero
    // line, so that the black line wins over a tick at zero.
    for (const ProfileFigureTick& tick : f.Ticks)
        svg += Line(tick.X, f.PlotTop, tick.X, f.PlotBottom, "stroke=\"#dddddd\"");
    svg += Line(f.ZeroX, f.PlotTop, f.ZeroX, f.PlotBottom, "stroke=\"" + ink + "\"");

    const double half = f.RowHeight / 2;
    // The order within a row matters: the dashed criterion mark, the bar, its two ends, then the
    // point, whose filled circle hides the bar behind it.
    for (const ProfileFigureRow& row : f.Rows) {
        svg += Text(f.LabelRight, row.Y, "end", row.Label,
                    row.Abnormal ? " font-weight=\"bold\"" : "");
        // The mark reaches 0.8 of half the row height to either side of the centre, which leaves a
        // gap between the marks of neighbouring rows.
        if (row.CriterionInside)
            svg += Line(row.CriterionX, row.Y - 0.8 * half, row.CriterionX, row.Y + 0.8 * half,
                        "stroke=\"" + criterionColour +
                            "\" stroke-width=\"1.5\" "
                            "stroke-dasharray=\"3,2\"");
        svg += Line(row.BarLeftX, row.Y, row.BarRightX, row.Y,
                    "stroke=\"" + barColour + "\" stroke-width=\"2\"");
        const double cap = 0.35 * half;
        // An open end gets an arrowhead pointing outwards, a closed one an upright cap 0.35 of the
        // row height tall.
        if (row.LeftOpen)
            svg += Arrowhead(row.BarLeftX, row.Y, -1, 0.5 * f.Line, barColour);
        else
            svg += Line(row.BarLeftX, row.Y - cap, row.BarLeftX, row.Y + cap,
                        "stroke=\"" + barColour + "\" stroke-width=\"2\"");
        if (row.RightOpen)
            svg += Arrowhead(row.BarRightX, row.Y, 1, 0.5 * f.Line, barColour);
        else
            svg += Line(row.BarRightX, row.Y - cap, row.BarRightX, row.Y + cap,
                        "stroke=\"" + barColour + "\" stroke-width=\"2\"");
        // An abnormal result is a filled red point, any other a white one with a black outline;
        // the bold label above repeats the distinction without colour.
        svg += "<circle cx=\"" + N(row.PointX) + "\" cy=\"" + N(row.Y) + "\" r=\"" +
               N(f.PointRadius) + "\" fill=\"" + (row.Abnormal ? abnormalColour : "#ffffff") +
               "\" stroke=\"" + (row.Abnormal ? abnormalColour : ink) +
               "\" stroke-width=\"1.5\"/>\n";
    }

    svg += Line(f.PlotLeft, f.PlotBottom, f.PlotRight, f.PlotBottom, "stroke=\"" + ink + "\"");
    for (const ProfileFigureTick& tick : f.Ticks) {
        svg += Line(tick.X, f.PlotBottom, tick.X, f.PlotBottom + 0.3 * f.Line,
                    "stroke=\"" + ink + "\"");
        svg += Text(tick.X, f.TickLabelY, "middle", tick.Label);
    }
    svg += Text((f.PlotLeft + f.PlotRight) / 2, f.AxisTitleY, "middle", f.AxisTitle);
    for (std::size_t i = 0; i < f.Legend.size(); ++i)
        svg += Text(f.LegendX, f.LegendY[i], "start", f.Legend[i]);
    svg += "</svg>\n";
    return svg;
}

/*
 * Picks a named font family when the font database lists it and a system or application font
 * otherwise, then sets weight and size on the result.
 */
#include "ui_fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

// Asked beforehand because QFont accepts a missing family and silently substitutes another. Case
// is ignored.
bool isInstalled(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

namespace UiFonts {

QFont courierNew(int pixelSize) {
    QFont font = isInstalled(QStringLiteral("Courier New"))
                     ? QFont(QStringLiteral("Courier New"))
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    // A pixel size replaces any point size the fallback font brought along.
    font.setPixelSize(pixelSize);
    return font;
}

QFont systemBold(int pixelSize) {
    QFont font = isInstalled(QStringLiteral("System")) ? QFont(QStringLiteral("System"))
                                                       : QApplication::font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

QFont defaultBold() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

}  // namespace UiFonts

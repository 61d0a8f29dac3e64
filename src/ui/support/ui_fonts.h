#pragma once

#include <QFont>

// The fonts the forms ask for by name, with the fallbacks used where they
// are not installed (Courier New and the Windows "System" font are rarely
// present on Linux).
namespace UiFonts {

// "Courier New" when installed, otherwise the platform's fixed-pitch font;
// pixelSize high.
QFont courierNew(int pixelSize);

// "System" in bold when installed, otherwise the default font in bold;
// pixelSize high.
QFont systemBold(int pixelSize);

// The application's default font in bold, at its own size.
QFont defaultBold();

}  // namespace UiFonts

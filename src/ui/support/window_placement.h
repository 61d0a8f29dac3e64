#pragma once

#include <QSize>

#include <functional>

class QScrollArea;
class QWidget;

// Where a top-level window opens, for every window of the program.
//
// At its first showing a window's client area gets its preferred size
// (its page and menu bar) when the screen's available area leaves room
// for it beside the window frame, else as much as there is; the frame is
// centred in the available area, its title bar inside it. A page that
// does not fit then scrolls, starting at its top-left corner. Until the
// window system has framed the window its frame is estimated; once the
// real frame is known (a moment after showing) the size and place are set
// again from it. At every later showing a frame that reaches outside the
// available area (the screen's layout or scale changed) is moved, and if
// need be shrunk, back inside.
namespace WindowPlacement {

// Takes charge of window's placing: call once, before the window is first
// shown. preferred gives the client size wanted at the first showing.
void manage(QWidget* window, std::function<QSize()> preferred);

// The client size at which scroller shows its whole page without scroll
// bars: the window's size less the scroller's, plus the page's. Read once
// the window's layout has been activated (at showing).
QSize sizeShowingPage(const QWidget* window, const QScrollArea* scroller);

// Moves (and if need be shrinks) a shown window whose frame reaches
// outside its screen's available area back inside it.
void keepInside(QWidget* window);

}  // namespace WindowPlacement

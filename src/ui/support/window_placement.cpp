#include "window_placement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace WindowPlacement {

namespace {

const QScreen* screenOf(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

bool frameKnown(const QWidget* window) {
    return window->frameGeometry().size() != window->geometry().size();
}

// The frame's width and height beyond the client area. Before the window
// system has framed the window the frame is unknown; a typical title bar
// and border are assumed then.
QSize frameExtra(const QWidget* window) {
    if (frameKnown(window)) return window->frameGeometry().size() - window->geometry().size();
    return {2 * 6, 30 + 6};
}

// At a scale factor that is not a whole number the window system may
// round the window's size down to its device pixels (and to the resize
// steps the toolkit asks for), leaving the page short of a pixel or two
// and scrolling for them: a few pixels more are asked for than the page
// needs.
QSize withRoundingSlack(const QWidget* window, QSize size) {
    const qreal ratio = window->devicePixelRatioF();
    if (ratio == std::floor(ratio)) return size;
    constexpr int kSlack = 3;
    return size + QSize(kSlack, kSlack);
}

// The client area gets preferred, or what the available area leaves beside
// the frame; the frame is centred there, never above or left of it.
void fit(QWidget* window, const QSize& preferred) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr) {
        window->resize(preferred);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize extra = frameExtra(window);
    const QSize room = (available.size() - extra).expandedTo(window->minimumSize());
    // A page that scrolls one way is given room for that scroll bar the
    // other way, where there is room, so as not to scroll both ways.
    QSize wanted = withRoundingSlack(window, preferred);
    if (const QScrollArea* area = window->findChild<QScrollArea*>()) {
        if (preferred.height() > room.height())
            wanted.rwidth() += area->verticalScrollBar()->sizeHint().width();
        if (preferred.width() > room.width())
            wanted.rheight() += area->horizontalScrollBar()->sizeHint().height();
    }
    // A window that its page does not fit is allowed to grow to it.
    window->setMaximumSize(window->maximumSize().expandedTo(wanted));
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSize()));
    const QSize outer = window->size() + extra;
    window->move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
                 available.y() + std::max(0, (available.height() - outer.height()) / 2));
}

// Pages that scroll start at their top-left corner.
void scrollToTopLeft(QWidget* window) {
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (area->window() != window) continue;
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    }
}

// A window system that rounds the window's size to its device pixels can
// leave the page a pixel short of the room it was given, and scroll for
// that pixel: the window grows by what the page lacks, where the available
// area has room for it.
void fillShortfall(QWidget* window) {
    const QScrollArea* area = nullptr;
    for (const QScrollArea* a : window->findChildren<QScrollArea*>())
        if (a->isVisible() && a->widget() != nullptr) area = a;
    const QScreen* screen = screenOf(window);
    if (area == nullptr || screen == nullptr) return;
    const QSize page = area->widget()->size();
    QSize viewport = area->viewport()->size();
    // The room a scroll bar takes counts as the page's when the page would
    // then not need it.
    if (area->verticalScrollBar()->isVisible() && viewport.height() >= page.height())
        viewport.rwidth() += area->verticalScrollBar()->width();
    if (area->horizontalScrollBar()->isVisible() && viewport.width() >= page.width())
        viewport.rheight() += area->horizontalScrollBar()->height();
    const QSize lack = (page - viewport).expandedTo(QSize(0, 0));
    if (lack.isNull()) return;
    const QSize room =
        screen->availableGeometry().size() - (window->frameGeometry().size() - window->size());
    const QSize grown =
        withRoundingSlack(window, window->size() + lack).boundedTo(room).expandedTo(window->size());
    if (grown == window->size()) return;
    window->setMaximumSize(window->maximumSize().expandedTo(grown));
    window->resize(grown);
    keepInside(window);
}

// Places its window at each showing; see the header.
class Placer : public QObject {
public:
    Placer(QWidget* window, std::function<QSize()> preferred)
        : QObject(window), m_window(window), m_preferred(std::move(preferred)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window || m_busy) return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!event->spontaneous()) shown();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // The window system framing the window moves it.
                if (watching() && !m_framed && frameKnown(m_window))
                    QTimer::singleShot(0, this, [this] { settle(); });
                break;
            default:
                break;
        }
        return false;
    }

private:
    bool watching() const {
        return m_sinceFirstShow.isValid() && m_sinceFirstShow.elapsed() < 3000;
    }

    void shown() {
        if (m_sinceFirstShow.isValid()) {
            QTimer::singleShot(0, this, [this] { keepInside(m_window); });
            return;
        }
        m_sinceFirstShow.start();
        m_size = m_preferred();
        m_framed = frameKnown(m_window);
        m_busy = true;
        fit(m_window, m_size);
        m_busy = false;
        QTimer::singleShot(0, this, [this] { settle(); });
        // A window system that frames the window late gets a second look.
        QTimer::singleShot(400, this, [this] { settle(); });
    }

    // Once the frame is known: sized and placed again from it, kept inside
    // the available area, its page at the top-left corner.
    void settle() {
        if (!m_window->isVisible()) return;
        m_busy = true;
        bool placed = !m_settled;
        if (!m_framed && frameKnown(m_window)) {
            m_framed = true;
            fit(m_window, m_size);
            placed = true;
        }
        keepInside(m_window);
        if (placed) fillShortfall(m_window);
        m_busy = false;
        m_settled = true;
        if (placed) scrollToTopLeft(m_window);
    }

    QWidget* m_window;
    std::function<QSize()> m_preferred;
    QSize m_size;
    QElapsedTimer m_sinceFirstShow;
    bool m_framed = false;
    bool m_settled = false;
    bool m_busy = false;
};

}  // namespace

void manage(QWidget* window, std::function<QSize()> preferred) {
    new Placer(window, std::move(preferred));
}

QSize sizeShowingPage(const QWidget* window, const QScrollArea* scroller) {
    const QWidget* page = scroller->widget();
    if (page == nullptr) return window->size();
    return window->size() - scroller->size() + page->size();
}

void keepInside(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr || !window->isVisible() || window->isMaximized() ||
        window->isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    if (available.contains(frame)) return;
    const QSize extra = frame.size() - window->size();
    if (frame.width() > available.width() || frame.height() > available.height()) {
        window->resize((available.size() - extra).boundedTo(window->size()));
        frame = window->frameGeometry();
    }
    const int x = std::clamp(frame.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - frame.height()));
    window->move(x, y);
}

}  // namespace WindowPlacement

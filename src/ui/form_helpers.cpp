/*
 * Places fixed-position controls and windows for the forms, runs slot code behind an error box,
 * and converts Qt paths for the standard library. Panels and labels belong to the parent passed
 * in, which deletes them.
 */
#include "form_helpers.h"

#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace FormHelpers {

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    // Takes the larger of framed and plain size in each dimension. An 800 x 600 window on a 1920 x
    // 1040 area at the origin has centre (959, 519) and moves to (559, 219).
    const QSize outer = window->frameGeometry().size().expandedTo(window->size());
    window->move(available.center().x() - outer.width() / 2,
                 available.center().y() - outer.height() / 2);
}

QFrame* makePanel(QWidget* parent, const QRect& geometry, bool lowered, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, const QRect& geometry,
                  const QString& name) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

}  // namespace FormHelpers

#include <exception>

#include "user_messages.h"

namespace FormHelpers {

bool runGuarded(UserMessages& messages, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const std::exception& error) {
        // Only exceptions derived from std::exception stop here; others pass through. Whatever the
        // command changed before throwing stays changed.
        messages.ShowError(error.what());
        return false;
    }
}

std::filesystem::path toFilePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace FormHelpers

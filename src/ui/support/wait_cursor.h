#pragma once

#include <QGuiApplication>

// The hourglass for the length of the computation; restored however the
// run ends.
class WaitCursor {
public:
    void set() {
        if (m_set) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_set = true;
    }
    void restore() {
        if (!m_set) return;
        QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }
    ~WaitCursor() { restore(); }

private:
    bool m_set = false;
};

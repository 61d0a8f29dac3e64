/*
 * Passes each event to Qt and turns a std::exception escaping its handler into an error box, once
 * setMessages has supplied one.
 */
#include "vornex_application.h"

#include <exception>

#include "user_messages.h"

VornexApplication::VornexApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VornexApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (m_messages != nullptr) m_messages->ShowError(error.what());
        return false;
    }
}

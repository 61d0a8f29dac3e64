#pragma once

#include <QApplication>

class UserMessages;

// The desktop program's application object. Its notify() is the
// application's general error handler of last resort: an error that
// escapes an event handler is shown in an error box and the program goes
// on. (The forms already catch errors at their slots; this catches what
// a Qt handler of their own might let through.)
class VornexApplication : public QApplication {
    Q_OBJECT

public:
    VornexApplication(int& argc, char** argv);

    void setMessages(UserMessages* messages) { m_messages = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserMessages* m_messages = nullptr;
};

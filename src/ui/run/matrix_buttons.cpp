/*
 * Gives the matrix form's buttons one shared base for size, font and keys; Enter ends in click(),
 * so it emits the same clicked signal as the mouse.
 */
#include "matrix_buttons.h"

#include <QKeyEvent>

#include "ui_fonts.h"

MatrixFormButton::MatrixFormButton(const QString& caption, const char* name, QWidget* parent)
    : QPushButton(caption, parent) {
    // The bold "System" font at 10 points (13 pixels at 96 dpi).
    setObjectName(QString::fromLatin1(name));
    setFixedSize(kWidth, kHeight);
    setFont(UiFonts::systemBold(13));
    // A push button inside a QDialog is auto-default unless told otherwise.
    setAutoDefault(false);
    setDefault(false);
}

void MatrixFormButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter arrives with KeypadModifier set, so that bit is masked out; Shift+Enter still
    // goes to QPushButton.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

MatrixButton::MatrixButton(QWidget* parent)
    : MatrixFormButton(QStringLiteral("Continue"), "CloseBtn", parent) {}

ClearMatrixButton::ClearMatrixButton(QWidget* parent)
    : MatrixFormButton(QStringLiteral("Clear Data"), "ClearBtn", parent) {}

ReturnMatrixButton::ReturnMatrixButton(QWidget* parent)
    : MatrixFormButton(QStringLiteral("Return to Worksheet"), "ReturnBtn", parent) {}

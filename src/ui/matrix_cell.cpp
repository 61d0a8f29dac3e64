/*
 * A matrix entry box that knows its column and row and hands pasting, by key or by menu, to
 * whoever listens to pasteRequested.
 */
#include "matrix_cell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

MatrixCell::MatrixCell(int column, int row, QWidget* parent)
    : QLineEdit(parent), m_column(column), m_row(row) {
    setObjectName(QStringLiteral("mat%1x%2").arg(column).arg(row));
    setMaxLength(6);
}

void MatrixCell::keyPressEvent(QKeyEvent* event) {
    // A read-only cell falls through to QLineEdit, which ignores the paste.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        emit pasteRequested(this);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MatrixCell::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard menu's Paste goes to the form instead of the cell.
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The built-in paste is cut first; otherwise one click would both insert text here and
        // emit the request.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { emit pasteRequested(this); });
    }
    menu->exec(event->globalPos());
}

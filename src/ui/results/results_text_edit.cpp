/*
 * Installs figure support on the edit when it is built, then assembles copied text from the
 * selection's report items, the same breakdown printing uses.
 */
#include "results_text_edit.h"

#include <QMimeData>
#include <QStringList>
#include <QTextCursor>

#include "report_figure_object.h"

ResultsTextEdit::ResultsTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    ReportFigureObject::install(this);
}

QMimeData* ResultsTextEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    QStringList lines;
    for (const ReportItem& item :
         ReportFigureObject::items(*document(), cursor.selectionStart(), cursor.selectionEnd()))
        if (!item.isFigure()) lines << item.text;
    // Qt's clipboard or drag code takes ownership of this object.
    auto* mime = new QMimeData;
    // Breaks go only between items, so none is added after the last.
    mime->setText(lines.join(QLatin1Char('\n')));
    return mime;
}

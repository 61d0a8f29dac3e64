/*
 * Places figures in a plain text edit as single object characters and reads them back out.
 * insert() stores the figures in the character's format; when the document is laid out and
 * painted, the handler registered by install() is asked for the size and then for the drawing,
 * taking the figures from that format. items() walks the document the other way and splits it into
 * lines of text and figures, which plainText() reduces to text.
 */
#include "report_figure_object.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "result_figure_painter.h"

ReportFigureObject::ReportFigureObject(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {}

void ReportFigureObject::install(QPlainTextEdit* edit) {
    // One handler serves each edit. It is the edit's child, so it can be found here on a later
    // call and is deleted with the edit.
    auto* handler = edit->findChild<ReportFigureObject*>(QString(), Qt::FindDirectChildrenOnly);
    if (handler == nullptr) handler = new ReportFigureObject(edit);
    // Registered again each time: a document layout made anew forgets it.
    edit->document()->documentLayout()->registerHandler(kObjectType, handler);
}

void ReportFigureObject::insert(QTextCursor& cursor, const ResultFigures& figures) {
    QTextCharFormat format;
    format.setObjectType(kObjectType);
    format.setProperty(kFiguresProperty, QVariant::fromValue(figures));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    // Text typed after the figure takes the plain format again.
    cursor.setCharFormat(QTextCharFormat());
}

ReportItems ReportFigureObject::items(const QTextDocument& document, int from, int to) {
    if (to < 0) to = document.characterCount() - 1;  // without the closing separator
    ReportItems items;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        // A block's length counts its separator, hence the 1 taken off. In "ab\ncd" the second
        // block is at 3 with length 3, so it ends at 5; from = 1 cuts the first block to "b".
        const int end = std::min(to, block.position() + block.length() - 1);
        QString line;
        bool figureSeen = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int first = std::max(fragment.position(), start);
            const int last = std::min(fragment.position() + fragment.length(), end);
            if (first >= last) continue;
            const QString part = fragment.text().mid(first - fragment.position(), last - first);
            const QTextCharFormat format = fragment.charFormat();
            // An object character without readable figures is neither text nor figure and is left
            // out of the items.
            const bool figure = format.objectType() == kObjectType &&
                                format.property(kFiguresProperty).canConvert<ResultFigures>();
            // Checked singly, since one fragment can hold several characters of the same format.
            for (const QChar ch : part) {
                if (ch != QChar::ObjectReplacementCharacter) {
                    line += ch;
                } else if (figure) {
                    // Text before a figure on its line stays a line of its own.
                    if (!line.isEmpty()) items.push_back({line, {}});
                    line.clear();
                    items.push_back({{}, format.property(kFiguresProperty).value<ResultFigures>()});
                    figureSeen = true;
                }
            }
        }
        // An empty line gives an empty item, but a line of figures alone gives no text. Text after
        // a figure becomes an item of its own.
        if (!figureSeen || !line.isEmpty()) items.push_back({line, {}});
    }
    return items;
}

QString ReportFigureObject::plainText(const QTextDocument& document) {
    QStringList lines;
    for (const ReportItem& item : items(document))
        if (!item.isFigure()) lines << item.text;
    return lines.join(QLatin1Char('\n'));
}

QFont ReportFigureObject::screenFont() {
    QFont font = QApplication::font();
    // A font sized in pixels reports -1 points and so gets 9 as well.
    font.setPointSizeF(std::max<qreal>(9, font.pointSizeF()));
    return font;
}

QSizeF ReportFigureObject::intrinsicSize(QTextDocument* document, int, const QTextFormat&) {
    // As wide as a line of the text area, less the document's margins and
    // room for the cursor, and no wider than kMaxWidth.
    const qreal available = m_edit->viewport()->width() - 2 * document->documentMargin() - 6;
    // With a margin of 4, a viewport of 900 leaves 886 and gives 760, one of 500 gives 486, and
    // one below 134 gives 120.
    const qreal width = std::clamp<qreal>(available, 120, kMaxWidth);
    // Measured with the font drawObject paints with, so the reserved height suits the drawing.
    const QFontMetricsF metrics(screenFont(), m_edit->viewport());
    return {width, ResultFigurePainter::heightFor(width, metrics)};
}

void ReportFigureObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                    const QTextFormat& format) {
    const QVariant value = format.property(kFiguresProperty);
    if (!value.canConvert<ResultFigures>()) return;
    // The text layout goes on using this painter, so its state is put back afterwards.
    painter->save();
    painter->fillRect(rect, Qt::white);
    ResultFigurePainter(screenFont()).paint(*painter, rect, value.value<ResultFigures>());
    painter->restore();
}

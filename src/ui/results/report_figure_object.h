#pragma once

#include <QFont>
#include <QObject>
#include <QTextObjectInterface>

#include "report_items.h"
#include "result_figures.h"

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;

// The figures of an analysis as an object in the results viewer's text:
// one object character (U+FFFC) on a line of its own, whose format carries
// the figures, drawn by ResultFigurePainter as wide as the text area
// allows. Saved text leaves the figures out; printing turns them back into
// figures.
class ReportFigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // The object type and the format property that holds the figures.
    static constexpr int kObjectType = QTextFormat::UserObject + 14;
    static constexpr int kFiguresProperty = QTextFormat::UserProperty + 14;
    // The widest a figure is drawn in the text area.
    static constexpr qreal kMaxWidth = 760;

    // Lets edit draw figures (its document layout draws the objects).
    static void install(QPlainTextEdit* edit);
    // Inserts figures at the cursor.
    static void insert(QTextCursor& cursor, const ResultFigures& figures);

    // The document's text from position from to position to (the whole
    // document by default) as items: each line, and the figures where
    // they stand. A line that holds only figures gives no line of text.
    static ReportItems items(const QTextDocument& document, int from = 0, int to = -1);
    // The document's text without its figures, lines ended by "\n"
    // except the last.
    static QString plainText(const QTextDocument& document);

    // The font the figures are drawn with in the text area.
    static QFont screenFont();

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    explicit ReportFigureObject(QPlainTextEdit* edit);
    QPlainTextEdit* m_edit;
};

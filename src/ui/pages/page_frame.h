#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "run_source.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class SummaryGrid;

// What both worksheet pages have at the same design places on a 792 x 585
// page: the description at the top, the notes strip with its caption and
// the notes box, the main panel with the interval choice, and the
// Continue, Clear Data and Exit buttons below it. A page puts its own
// boxes and grid into the main panel, places the grid and its headings
// with placeGridAndHeadings, and chains the tab order (notes, interval,
// its boxes, grid, buttons) with chainTabOrder.
class PageFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 792;
    static constexpr int kHeight = 585;
    static constexpr int kNotesHeight = 25;

    // The object names of the frame's controls, one set for each page.
    struct Names {
        QString Page;
        QString Description;
        QString NotesStrip;
        QString NotesCaption;
        QString Notes;
        QString MainPanel;
        QString Interval;
        QString Compute;
        QString ClearData;
        QString Exit;
    };

    PageFrame(const Names& names, QWidget* parent = nullptr);

    // The page in a scroll area without a frame, which scrolls when the
    // window is smaller than the page.
    QScrollArea* inScrollArea(const QString& name);
    // The controls a run goes through (the boxes are the page's to add).
    RunControls runControls(QScrollArea* scroller) const;

    QPlainTextEdit* descripFld = nullptr;
    QLabel* lblComments = nullptr;
    QPlainTextEdit* memoComments = nullptr;
    QWidget* mainPanel = nullptr;
    QGroupBox* radioGroup = nullptr;
    QButtonGroup* radioButtons = nullptr;
    SummaryGrid* grid = nullptr;
    QPushButton* cmdCompute = nullptr;
    QPushButton* btnclearData = nullptr;
    QPushButton* exitBtn = nullptr;

protected:
    // Sizes the grid for its rows and its font and puts headings[n] over
    // column n for the first columnCount columns: each column as wide as
    // the font needs (at least 75 pixels), each row as high (at least 20);
    // the grid one pixel wider than each column, 3 more for its frame, and
    // 17 more for a scroll bar when it has more than six rows, of which it
    // shows six. The grid's top edge is top; it is centred by the design's
    // outer width (800). The headings stand on the grid's top edge, as high
    // as the highest wrapped caption needs (at least 33). Returns the
    // grid's geometry; headingTop is where the headings start.
    QRect placeGridAndHeadings(const std::vector<QLabel*>& headings, int columnCount, int top,
                               int& headingTop);
    // Chains the tab order: notes, interval, boxes, grid, buttons.
    void chainTabOrder(const std::vector<QLineEdit*>& boxes);
};

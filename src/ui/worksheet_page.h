#pragma once

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SummaryGrid;
class UserMessages;

// The worksheet's page: its controls at their design places on a 792 x 585
// area, named as the form names them and chained in their tab order
// (notes, interval, k, N, grid, buttons). The worksheet form shows the page
// in a scroll area and gives the controls their captions and behaviour.
class WorksheetPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 792;
    static constexpr int kHeight = 585;
    static constexpr int kNotesHeight = 25;

    explicit WorksheetPage(UserMessages& messages, QWidget* parent = nullptr);

    // Sizes the grid for its rows and its font, and puts the title and the
    // headings of its first columnCount columns over it (the others hidden):
    // each column as wide as the font needs (at least 75 pixels), each row
    // as high (at least 20); the grid one pixel wider than each column, 3
    // more for its frame, and 17 more for a scroll bar when it has more
    // than six rows, of which it shows six. It is centred by the design's
    // outer width (800), its top edge stays where it is.
    void placeGrid(int columnCount);

    // Input box n (1 to 8) and its label.
    QLineEdit* inputBox(int n) const { return inputs[static_cast<std::size_t>(n - 1)]; }
    QLabel* inputLabel(int n) const { return labels[static_cast<std::size_t>(n - 1)]; }

    QPlainTextEdit* descripFld = nullptr;
    QLabel* lblComments = nullptr;
    QPlainTextEdit* memoComments = nullptr;
    QWidget* mainPanel = nullptr;
    QGroupBox* radioGroup = nullptr;
    QButtonGroup* radioButtons = nullptr;
    std::array<QLabel*, 8> labels{};
    std::array<QLineEdit*, 8> inputs{};
    SummaryGrid* grid = nullptr;
    QLabel* lblItems = nullptr;
    std::array<QLabel*, 6> lblCols{};
    QLabel* lblGridColumnsTitle = nullptr;
    QPushButton* cmdCompute = nullptr;
    QPushButton* btnclearData = nullptr;
    QPushButton* exitBtn = nullptr;

private:
    void buildMainPanel(UserMessages& messages);
};

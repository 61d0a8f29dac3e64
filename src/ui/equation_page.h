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

// The worksheet's page for a published regression equation: a description,
// the user's notes, the interval choice, the boxes for k, N, the intercept,
// the standard error of estimate and R squared, the equation's grid (Var
// No., Variable Name, b (unstd.), Mean, SD, Case's Score; the criterion's
// row has no coefficient or mean), and the Continue, Clear Data and Exit
// buttons, on a page of the summary-statistics page's size, chained in
// reading order (notes, interval, boxes from the top, grid, buttons).
// EquationWorksheet gives the controls their behaviour.
class EquationPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 792;
    static constexpr int kHeight = 585;
    static constexpr int kBoxCount = 5;
    // The grid's columns, the number column included.
    static constexpr int kGridColumns = 6;
    // The boxes, from the top.
    enum Box { KBox, NBox, InterceptBox, StandardErrorBox, RSquaredBox };

    explicit EquationPage(UserMessages& messages, QWidget* parent = nullptr);

    // Sizes the grid for its rows and font (as the summary grid is sized),
    // centres it on the page and puts the headings over its columns.
    void placeGrid();

    QLineEdit* box(Box which) const { return boxes[static_cast<std::size_t>(which)]; }
    QLabel* boxLabel(Box which) const { return labels[static_cast<std::size_t>(which)]; }

    QPlainTextEdit* descripFld = nullptr;
    QLabel* lblComments = nullptr;
    QPlainTextEdit* memoComments = nullptr;
    QWidget* mainPanel = nullptr;
    QGroupBox* radioGroup = nullptr;
    QButtonGroup* radioButtons = nullptr;
    QLabel* lblAccuracyHint = nullptr;
    std::array<QLabel*, kBoxCount> labels{};
    std::array<QLineEdit*, kBoxCount> boxes{};
    SummaryGrid* grid = nullptr;
    // Headings of columns 0 to 5.
    std::array<QLabel*, kGridColumns> headings{};
    QPushButton* cmdCompute = nullptr;
    QPushButton* btnclearData = nullptr;
    QPushButton* exitBtn = nullptr;

private:
    void buildMainPanel(UserMessages& messages);
};

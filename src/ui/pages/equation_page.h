#pragma once

#include <array>

#include "page_frame.h"

class QLabel;
class QLineEdit;
class UserMessages;

// The worksheet's page for a published regression equation: the frame's
// controls (description, notes, interval choice, Continue, Clear Data and
// Exit) with the note on the accuracy, the boxes for k, N, the intercept,
// the standard error of estimate and R squared, and the equation's grid
// (Var No., Variable Name, b (unstd.), Mean, SD, Case's Score; the
// criterion's row has no coefficient or mean), chained in reading order
// (notes, interval, boxes from the top, grid, buttons). EquationWorksheet
// gives the controls their behaviour.
class EquationPage : public PageFrame {
    Q_OBJECT

public:
    static constexpr int kBoxCount = 5;
    // The grid's columns, the number column included.
    static constexpr int kGridColumns = 6;
    // The boxes, from the top.
    enum Box { KBox, NBox, InterceptBox, StandardErrorBox, RSquaredBox };

    explicit EquationPage(UserMessages& messages, QWidget* parent = nullptr);

    // Sizes the grid for its rows and font (as the summary grid is sized),
    // centres it on the page, numbers its rows and puts the headings over
    // its columns.
    void placeGrid();

    QLineEdit* box(Box which) const { return boxes[static_cast<std::size_t>(which)]; }
    QLabel* boxLabel(Box which) const { return labels[static_cast<std::size_t>(which)]; }

    QLabel* lblAccuracyHint = nullptr;
    std::array<QLabel*, kBoxCount> labels{};
    std::array<QLineEdit*, kBoxCount> boxes{};
    // Headings of columns 0 to 5.
    std::array<QLabel*, kGridColumns> headings{};

private:
    void buildMainPanel(UserMessages& messages);
};

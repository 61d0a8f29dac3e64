#pragma once

#include <array>

#include "page_frame.h"

class QLabel;
class QLineEdit;
class UserMessages;

// The worksheet's summary-statistics page: the frame's controls (named as
// the form names them) with the eight input boxes (k and N shown; the
// template's boxes 3 to 8 below them, hidden) and the summary-statistics
// grid with its title and headings, chained in their tab order (notes,
// interval, k, N, grid, buttons). SummaryWorksheet gives the controls
// their captions and behaviour.
class WorksheetPage : public PageFrame {
    Q_OBJECT

public:
    explicit WorksheetPage(UserMessages& messages, QWidget* parent = nullptr);

    // Sizes and places the grid (PageFrame::placeGridAndHeadings) with the
    // title and the headings of its first columnCount columns over it (the
    // others hidden); its top edge stays where it is.
    void placeGrid(int columnCount);

    // Input box n (1 to 8) and its label.
    QLineEdit* inputBox(int n) const { return inputs[static_cast<std::size_t>(n - 1)]; }
    QLabel* inputLabel(int n) const { return labels[static_cast<std::size_t>(n - 1)]; }

    std::array<QLabel*, 8> labels{};
    std::array<QLineEdit*, 8> inputs{};
    QLabel* lblItems = nullptr;
    std::array<QLabel*, 6> lblCols{};
    QLabel* lblGridColumnsTitle = nullptr;

private:
    void buildMainPanel(UserMessages& messages);
};

#pragma once

#include <QPushButton>

class QKeyEvent;

// The correlation matrix form's three buttons: caption, name, size and
// font. The form that holds them connects each one's click to its action.
// A focused button is pressed by Enter as well as by Space; Enter typed in
// a cell presses none of them (they are never the dialog's default).
class MatrixFormButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 161;
    static constexpr int kHeight = 37;

protected:
    MatrixFormButton(const QString& caption, const char* name, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
};

// "Continue": checks every cell and accepts the matrix.
class MatrixButton : public MatrixFormButton {
    Q_OBJECT

public:
    explicit MatrixButton(QWidget* parent);
};

// "Clear Data": after a Yes, sets every cell below the diagonal to 0.000.
class ClearMatrixButton : public MatrixFormButton {
    Q_OBJECT

public:
    explicit ClearMatrixButton(QWidget* parent);
};

// "Return to Worksheet": leaves the form without checking or storing.
class ReturnMatrixButton : public MatrixFormButton {
    Q_OBJECT

public:
    explicit ReturnMatrixButton(QWidget* parent);
};

#pragma once

#include <QPushButton>

class SqMatFrm;

// The correlation matrix form's three buttons. Each carries its own click
// action on the form it belongs to.

// "Continue": checks every cell and accepts the matrix.
class MatrixButton : public QPushButton {
    Q_OBJECT

public:
    MatrixButton(SqMatFrm* form, QWidget* parent);
};

// "Clear Data": after a Yes, sets every cell below the diagonal to 0.000.
class ClearMatrixButton : public QPushButton {
    Q_OBJECT

public:
    ClearMatrixButton(SqMatFrm* form, QWidget* parent);
};

// "Return to Worksheet": leaves the form without checking or storing.
class ReturnMatrixButton : public QPushButton {
    Q_OBJECT

public:
    ReturnMatrixButton(SqMatFrm* form, QWidget* parent);
};

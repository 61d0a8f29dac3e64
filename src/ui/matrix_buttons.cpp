#include "matrix_buttons.h"

#include "correlation_matrix_form.h"
#include "ui_fonts.h"

namespace {

// Common look: 161 x 37, the bold "System" font at 10 points (13 pixels at
// 96 dpi); never the dialog's default button, so that Enter in a cell
// does not press it.
void setUpButton(QPushButton* button, const char* name, int left) {
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 506, 161, 37);
    button->setFont(UiFonts::systemBold(13));
    button->setAutoDefault(false);
    button->setDefault(false);
}

}  // namespace

MatrixButton::MatrixButton(SqMatFrm* form, QWidget* parent)
    : QPushButton(QStringLiteral("Continue"), parent) {
    setUpButton(this, "CloseBtn", 16);
    connect(this, &QPushButton::clicked, form, [form] { form->continueMatrix(); });
}

ClearMatrixButton::ClearMatrixButton(SqMatFrm* form, QWidget* parent)
    : QPushButton(QStringLiteral("Clear Data"), parent) {
    setUpButton(this, "ClearBtn", 216);
    connect(this, &QPushButton::clicked, form, [form] { form->clearMatrix(); });
}

ReturnMatrixButton::ReturnMatrixButton(SqMatFrm* form, QWidget* parent)
    : QPushButton(QStringLiteral("Return to Worksheet"), parent) {
    setUpButton(this, "ReturnBtn", 416);
    connect(this, &QPushButton::clicked, form, [form] { form->returnToWorksheet(); });
}

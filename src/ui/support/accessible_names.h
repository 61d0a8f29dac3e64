#pragma once

// The names and descriptions a screen reader speaks for the worksheet's
// inputs: a box by its label, a grid cell by its variable and column
// ("Mean of Age", "Case's score on Memory"), a matrix cell by its pair
// ("Correlation of Age with Memory"), and a figure by what it shows.

#include <QString>

class QLabel;
class QWidget;
struct ResultFigures;

namespace AccessibleNames {

// A label's caption as a name: without the mnemonic's ampersand, the
// trailing colon and surrounding blanks.
QString fromCaption(const QString& caption);

// Makes label the buddy of input and names input by the label's caption.
void nameByLabel(QLabel* label, QWidget* input);

// The variable's name for a cell, or "variable n" (n from 1) when the
// name is empty.
QString variableName(const QString& name, int number);

// A grid cell: heading is the column's heading, variable the row's
// variable (as variableName gives it), number the row's Var No.
QString gridCell(const QString& heading, const QString& variable, int number);

// A cell of the correlation matrix form: the correlation of the column's
// variable with the row's.
QString matrixCell(const QString& columnVariable, const QString& rowVariable);

// What the figures show, in words and the report's numbers.
QString figures(const ResultFigures& figures);

}  // namespace AccessibleNames

#pragma once

#include <QPlainTextEdit>

// The results viewer's text area: a plain text edit that draws the
// analyses' figures (see ReportFigureObject) and copies a selection that
// holds figures as its text alone, without their object characters.
class ResultsTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ResultsTextEdit(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

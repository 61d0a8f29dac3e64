/*
 * Builds the texts a screen reader speaks for inputs and figures from captions, variable names and
 * report figures. nameByLabel and gridCell both clean their caption through fromCaption, so boxes
 * and grid cells follow the same rule. Only nameByLabel touches widgets; the other functions
 * return a string and keep no state.
 */
#include "accessible_names.h"

#include <QLabel>
#include <QWidget>

#include "result_figures.h"
#include "worksheet_texts.h"

namespace AccessibleNames {

QString fromCaption(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.simplified();
    while (name.endsWith(QLatin1Char(':'))) name.chop(1);
    // A blank before the colon is still there: "&Mean :" has become "Mean " by now, and trimming
    // gives "Mean".
    return name.trimmed();
}

void nameByLabel(QLabel* label, QWidget* input) {
    label->setBuddy(input);
    input->setAccessibleName(fromCaption(label->text()));
}

QString variableName(const QString& name, int number) {
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("variable %1").arg(number) : trimmed;
}

QString gridCell(const QString& heading, const QString& variable, int number) {
    const QString plain = fromCaption(heading);
    if (plain == QLatin1String(kVariableNameLabel))
        return QStringLiteral("Name of variable %1").arg(number);
    if (plain == QLatin1String(kCaseScoreLabel))
        return QStringLiteral("Case's score on %1").arg(variable);
    // Both texts go into one arg call, so a "%1" inside a variable's name stays as text and is not
    // replaced.
    return QStringLiteral("%1 of %2").arg(plain, variable);
}

QString matrixCell(const QString& columnVariable, const QString& rowVariable) {
    return QStringLiteral("Correlation of %1 with %2").arg(columnVariable, rowVariable);
}

QString figures(const ResultFigures& figures) {
    // Line breaks inside a caption become single spaces, so each figure reads as running text.
    const auto text = [](const std::string& s) { return QString::fromStdString(s).simplified(); };
    const DiscrepancyFigure& d = figures.Discrepancy;
    const PredictionFigure& p = figures.Prediction;
    QString alternative = QStringLiteral(
                              "Figure: %1. The curve shows the discrepancies expected "
                              "among controls; the case's mark: %2; the tail: %3.")
                              .arg(text(d.Caption), text(d.MarkLabel), text(d.TailLabel));
    if (!d.LimitsCaption.empty()) alternative += QLatin1Char(' ') + text(d.LimitsCaption) + '.';
    alternative += QStringLiteral(" Figure: %1. %2; %3; %4.")
                       .arg(text(p.Caption), text(p.ObtainedLabel), text(p.PredictedLabel),
                            text(p.IntervalLabel));
    return alternative;
}

}  // namespace AccessibleNames

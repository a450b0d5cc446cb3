#include "pages/income/EmployerDeductionRules.h"

#include "computation/Residency.h"
#include "controls/DisplayFormat.h"
#include "model/Declaration.h"
#include "pages/income/IncomeDict.h"

namespace {

// "2 000 000 руб.", "999 999,99 руб.": the thousands set apart, the kopecks kept.
QString roublesText(Currency amount)
{
    QString text = groupedRoublesText(amount);
    const QString plain = currencyDisplayText(amount);
    if (const qsizetype comma = plain.indexOf(u','); comma >= 0)
        text += plain.sliced(comma);
    return text + QStringLiteral(" руб.");
}

} // namespace

QString employerDeductionBoundBreach(std::int32_t code, Currency sum)
{
    const DictionaryDeduction* deduction =
        IncomeDict::builtIn().employerDeductions().deduction(QString::number(code));
    if (!deduction || deduction->maxSum == Currency() || sum <= deduction->maxSum)
        return QString();
    return QStringLiteral("Вычет с кодом %1 не может превышать ").arg(code) + roublesText(deduction->maxSum);
}

std::vector<EmployerDeductionFailure> employerDeductionFailures(const mTDeclaration& declaration)
{
    std::vector<EmployerDeductionFailure> failures;
    if (!IsResidentDeclaration(declaration))
        return failures;
    std::uint16_t number = 0;
    for (const auto& source : declaration.Sources) {
        ++number;
        for (std::size_t index = 0; index < source->SSCDeductCount(); ++index) {
            const mbTSSCDeduct& granted = source->GetSSCDeduct(index);
            const QString breach = employerDeductionBoundBreach(granted.Code, granted.Sum);
            if (breach.isEmpty())
                continue;
            failures.push_back(
                {number, index,
                 // The point of "руб." ends the sentence.
                 QStringLiteral("По источнику выплаты «%1» вычет с кодом %2 указан на сумму %3 %4")
                     .arg(QString::fromStdString(source->Name), QString::number(granted.Code),
                          roublesText(granted.Sum), breach)});
        }
    }
    return failures;
}

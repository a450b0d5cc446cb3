#include "pages/deductions/InvestmentAmountRules.h"

#include "controls/DisplayFormat.h"
#include "model/Declaration.h"

std::vector<AmountBelowZero> amountsBelowZero(const mTDeclaration& declaration)
{
    struct Claimed {
        InvestmentAmountElement element;
        const char* name;
        Currency amount;
        bool granted;
    };
    const mTInvDeduct& investment = declaration.InvDeduct;
    const mTCBDeduct& losses = declaration.CBDeduct;
    const bool investing = investment.Granted != 0;
    const bool carrying = losses.Granted != 0;
    const Claimed claimed[] = {
        {SecuritiesDeductionElement, "Вычет по пп. 1 п. 1 ст. 219.1 НК РФ", investment.SecuritiesDeduction, investing},
        {PartnershipDeductionElement, "Вычет по пп. 1 п. 1 ст. 219.1 НК РФ в рамках инвестиционного товарищества",
         investment.PartnershipDeduction, investing},
        {DeductionToReturnElement, "Вычет по пп. 2 п. 1 ст. 219.1 НК РФ прошлых лет, подлежащий возврату",
         investment.IISDeductionToReturn, investing},
        {LossSecuritiesElement, "Убытки по операциям с ЦБ (вне ИИС)", losses.LossSecurities, carrying},
        {LossSecuritiesIISElement, "Убытки по операциям с ЦБ (в рамках ИИС)", losses.LossSecuritiesIIS, carrying},
        {LossDerivativesElement, "Убытки по операциям с ПФИ (вне ИИС)", losses.LossDerivatives, carrying},
        {LossDerivativesIISElement, "Убытки по операциям с ПФИ (в рамках ИИС)", losses.LossDerivativesIIS, carrying},
        {LossPartnershipElement, "Убытки по операциям в рамках инвестиционного товарищества (вне ИИС)",
         losses.LossPartnership, carrying},
        {LossPartnershipIISElement, "Убытки по операциям в рамках инвестиционного товарищества (в рамках ИИС)",
         losses.LossPartnershipIIS, carrying},
    };
    std::vector<AmountBelowZero> failures;
    for (const Claimed& amount : claimed) {
        if (amount.granted && amount.amount < Currency())
            failures.push_back({amount.element, QStringLiteral("Сумма «%1» не может быть меньше нуля, указано %2")
                                                     .arg(QString::fromUtf8(amount.name),
                                                          currencyDisplayText(amount.amount))});
    }
    return failures;
}

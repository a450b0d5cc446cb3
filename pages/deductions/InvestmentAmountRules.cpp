#include "pages/deductions/InvestmentAmountRules.h"

#include "controls/DisplayFormat.h"
#include "model/Declaration.h"

const std::array<InvestmentAmount, 9> InvestmentAmounts{{
    {SecuritiesDeductionElement, "Вычет по пп. 1 п. 1 ст. 219.1 НК РФ", "meInvCB", &mTInvDeduct::SecuritiesDeduction,
     nullptr},
    {PartnershipDeductionElement, "Вычет по пп. 1 п. 1 ст. 219.1 НК РФ в рамках инвестиционного товарищества",
     "meInvCBTov", &mTInvDeduct::PartnershipDeduction, nullptr},
    {DeductionToReturnElement, "Вычет по пп. 2 п. 1 ст. 219.1 НК РФ прошлых лет, подлежащий возврату", "meP2Vozvr",
     &mTInvDeduct::IISDeductionToReturn, nullptr},
    {LossSecuritiesElement, "Убытки по операциям с ЦБ (вне ИИС)", "meCB", nullptr, &mTCBDeduct::LossSecurities},
    {LossSecuritiesIISElement, "Убытки по операциям с ЦБ (в рамках ИИС)", "meCBIIS", nullptr,
     &mTCBDeduct::LossSecuritiesIIS},
    {LossDerivativesElement, "Убытки по операциям с ПФИ (вне ИИС)", "meFiss", nullptr, &mTCBDeduct::LossDerivatives},
    {LossDerivativesIISElement, "Убытки по операциям с ПФИ (в рамках ИИС)", "meFissIIS", nullptr,
     &mTCBDeduct::LossDerivativesIIS},
    {LossPartnershipElement, "Убытки по операциям в рамках инвестиционного товарищества (вне ИИС)", "meInvTov",
     nullptr, &mTCBDeduct::LossPartnership},
    {LossPartnershipIISElement, "Убытки по операциям в рамках инвестиционного товарищества (в рамках ИИС)",
     "meInvTovIIS", nullptr, &mTCBDeduct::LossPartnershipIIS},
}};

std::vector<AmountBelowZero> amountsBelowZero(const mTDeclaration& declaration)
{
    const mTInvDeduct& investment = declaration.InvDeduct;
    const mTCBDeduct& losses = declaration.CBDeduct;
    std::vector<AmountBelowZero> failures;
    for (const InvestmentAmount& claimed : InvestmentAmounts) {
        const bool granted = claimed.deduction ? investment.Granted != 0 : losses.Granted != 0;
        const Currency amount = claimed.deduction ? investment.*claimed.deduction : losses.*claimed.loss;
        if (granted && amount < Currency())
            failures.push_back({claimed.element, QStringLiteral("Сумма «%1» не может быть меньше нуля, указано %2")
                                                      .arg(QString::fromUtf8(claimed.name),
                                                           currencyDisplayText(amount))});
    }
    return failures;
}

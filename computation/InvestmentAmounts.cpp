/*
 * Fills the table of the nine amounts the securities losses and investment deductions page claims,
 * pairing each check element with its name in the checks, its field and the one member of the
 * deductions or of the losses that holds it.
 */
#include "computation/InvestmentAmounts.h"

// Rows run in the order of the elements, 2 through 10, one row each. The first three point into
// mTInvDeduct and leave the loss null; the other six point into mTCBDeduct and leave the deduction
// null, so exactly one pointer of each row is set.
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

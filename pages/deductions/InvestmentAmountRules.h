#pragma once

#include <cstdint>
#include <vector>

#include <QString>

class mTDeclaration;

// The rule of the amounts the securities losses and investment deductions page claims: none is
// below 0. No edit of the page's leaves one, but a file may hold one, which the page shows as it
// is rather than as another figure. The page and the whole-declaration check both judge the
// declaration by it.

// The amounts as the page's check elements number them, after its accounts' 1.
enum InvestmentAmountElement : std::uint16_t {
    SecuritiesDeductionElement = 2,
    PartnershipDeductionElement,
    DeductionToReturnElement,
    LossSecuritiesElement,
    LossSecuritiesIISElement,
    LossDerivativesElement,
    LossDerivativesIISElement,
    LossPartnershipElement,
    LossPartnershipIISElement,
};

struct AmountBelowZero {
    InvestmentAmountElement element;
    QString message;
};

// The claimed amounts below 0, in the page's order.
std::vector<AmountBelowZero> amountsBelowZero(const mTDeclaration& declaration);

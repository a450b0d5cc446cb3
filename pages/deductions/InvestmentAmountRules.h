#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "model/CBDeduct.h"
#include "model/Currency.h"
#include "model/InvDeduct.h"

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

// One amount the page claims: its element in the checks, which puts the caret in its field; its
// name in the checks' words; the page's field that shows it, by the field's object name; and
// where the declaration keeps it, one of the investment deductions or of the losses of earlier
// years, each claimed while its box is ticked.
struct InvestmentAmount {
    InvestmentAmountElement element;
    const char* name;
    const char* field;
    Currency mTInvDeduct::*deduction; // null for a loss
    Currency mTCBDeduct::*loss;       // null for a deduction
};

// Every amount the page claims, in its order.
extern const std::array<InvestmentAmount, 9> InvestmentAmounts;

struct AmountBelowZero {
    InvestmentAmountElement element;
    QString message;
};

// The claimed amounts below 0, in the page's order.
std::vector<AmountBelowZero> amountsBelowZero(const mTDeclaration& declaration);

#pragma once

#include <array>
#include <cstdint>

#include "model/CBDeduct.h"
#include "model/Currency.h"
#include "model/InvDeduct.h"

// The nine amounts the securities losses and investment deductions page claims, read by the
// page, its check, the whole-declaration check and the export's rule of the fields.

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

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "model/Currency.h"

class mTDeclaration;

// The standard, social and property deductions a payer granted as tax agent, against the most the
// law allows for each code: the bound of the dictionary whose deductions the deduction dialog
// offers. The dialog refuses a sum typed beyond it; the payment sources page and the
// whole-declaration check name a sum a file brought beyond it.

// Why the deduction `code` cannot be `sum`: its bound, in the words said under the dialog's sum
// field; empty when the sum is within it, the code has no bound or no payer grants it.
QString employerDeductionBoundBreach(std::int32_t code, Currency sum);

struct EmployerDeductionFailure {
    std::uint16_t source;  // 1-based, as the checks number the payers
    std::size_t deduction; // 0-based, in the payer's list of deductions
    QString message;       // names the payer, the code, the sum and the bound
};

// Every granted deduction beyond its bound, payer by payer and in each payer's order. A
// non-resident's payers grant none that the declaration shows or counts.
std::vector<EmployerDeductionFailure> employerDeductionFailures(const mTDeclaration& declaration);

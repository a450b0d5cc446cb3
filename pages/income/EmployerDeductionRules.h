#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <QString>

#include "model/Currency.h"

class mTDeclaration;

// The standard, social and property deductions a payer granted as tax agent. Each record is
// judged by the deduction dialog's own rules: a code of the dictionary whose deductions the dialog
// offers, a sum its field takes, within the most the law (or, where the law sets no sum, the
// dictionary) allows under the code. What one payer granted under a code, or under the codes
// that share one limit, is judged by the sum of its records; where the law's limit belongs to the
// taxpayer's year, so are all payers' records together. The payment sources page and the
// whole-declaration check name what a file brought against the rules; the computation counts
// nothing of a record against the dialog's rules.

// Why the dialog does not take `sum` under `code`, in the words of its sum field; empty when it
// does. The loan interest is judged without the declaration: its limit depends on the dwelling.
QString employerDeductionSumRefusal(std::int32_t code, Currency sum);

struct EmployerDeductionFailure {
    std::uint16_t source;                // 1-based, as the checks number the payers
    std::vector<std::size_t> deductions; // 0-based, in the payer's list: the records to correct
    QString message;                     // names the payer, the code, the sum and the bound
};

// Every failure: each payer's records one by one and its sums under each limit, payer by payer,
// then the sums of all payers together. A non-resident's payers grant none that the declaration
// shows or counts.
std::vector<EmployerDeductionFailure> employerDeductionFailures(const mTDeclaration& declaration);

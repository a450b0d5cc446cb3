#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Money.h"

class mTDeclaration;
struct mbTSSCDeduct;

// The standard, social and property deductions a payment source granted as tax agent, as the
// computation counts them and the checks judge them. A record counts only where its code is one
// the computation knows and its sum one the deduction dialog's sum field takes; any other counts
// nothing, and the checks name it.

// The deductions the dictionary lists under the total income: the standard ones (104, 105, the
// children's 126 to 149), the property purchase (311 the cost, 312 the loan interest) and the social
// ones (320, 321, 323 to 328).
bool IsEmployerDeductionCode(std::int32_t code);

// The sum field's digits: 12 before the decimal comma, 2 after, as the program's money fields.
inline constexpr int EmployerDeductionWholeDigits = MoneyWholeDigits;
inline constexpr int EmployerDeductionFractionDigits = MoneyFractionDigits;
// Whether the sum field takes the sum: no minus, whole kopecks, within its digits.
bool IsEmployerDeductionSum(Currency sum);

// Whether the computation counts the record at all.
bool CountsEmployerDeduction(const mbTSSCDeduct& record);

// A bound the tax law sets on what one taxpayer is granted in the year under some codes, all
// payers together: a code alone, or the social expenses that share one limit.
struct EmployerDeductionCap {
    std::vector<std::int32_t> codes; // in ascending order
    Currency most;
};

// The bound of `code` for the declaration; none where the law sets no sum for the year (a code
// that may stand for several children, a child's education, an expensive treatment, the interest
// of a loan for a dwelling acquired before 2014).
std::optional<EmployerDeductionCap> EmployerDeductionCapOf(std::int32_t code, const mTDeclaration& declaration);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "computation/TaxYearFigures.h"
#include "model/Money.h"

class mTDeclaration;

// The rules of the deduction pages' fields, applied to what a declaration file holds: each field
// refuses, when typed, an amount below 0 or with more digits than it takes, a count beyond its
// digits, a code its list does not offer, a date beyond its bounds. A file may hold any of them;
// the page shows it as it is, and its check, the whole-declaration check and the export judge it
// by the field's rule, so that nothing a field would refuse is counted as though right or written
// into the exchange file. Only what the declaration claims is judged: a deduction whose box is
// not ticked is neither counted nor shown.

enum class DeductionPage : std::uint8_t { Standard, Social, Property, Investment };

// The bounds of the pages' date fields: from the first day of a year to the last day of the tax
// year; the property object's dates of a pensioner, who may carry the deduction back, up to the
// last day of the year three years on.
inline constexpr int FirstDateYear = 1990;
inline constexpr int FirstContractDateYear = 1900; // a pension or insurance contract
// A pensioner may carry the property deduction back to the three years before the one it arose in,
// so the tax year's declaration takes an object of up to three years later.
inline constexpr int PensionerCarryBackYears = 3;
inline constexpr int PensionerLastDateYear = TaxYear + PensionerCarryBackYears;

// The property page's sums take 8 digits before the decimal comma; the other pages' Money12_2.
inline constexpr MoneyDigits Money8_2{8, 2};

// What a field refuses of an amount, as the message about the field of `name`; empty when the
// field takes it.
std::string AmountFieldFault(const std::string& name, Currency amount, MoneyDigits digits);

// The check elements of the pages' fields: each puts the caret in its field or selects its row.
namespace DeductionFieldElement {
// Standard deductions: a children row's count box, then its twelve month boxes; rows in the
// page's order (all children, from the third, disabled).
inline constexpr std::uint16_t FirstChildrenBox = 20;
inline constexpr std::uint16_t ChildrenBoxesPerRow = 13;
// The entrepreneur's income, then expense, of January; each month after it the next.
inline constexpr std::uint16_t FirstMonthIncome = 60;
inline constexpr std::uint16_t FirstMonthExpense = 72;
// The month-by-month code and status dialogs, opened from their radio buttons.
inline constexpr std::uint16_t MonthCodes = 84;
inline constexpr std::uint16_t MonthStatuses = 85;

// Social deductions: the year's sums in the page's order, the rows of the two lists.
inline constexpr std::uint16_t FirstYearSum = 10;
inline constexpr std::uint16_t FirstChildEduRow = 1000;
inline constexpr std::uint16_t FirstContractRow = 2000;

// Property deduction: the page's four sums, the rows of the objects.
inline constexpr std::uint16_t SimplifiedSum = 1;
inline constexpr std::uint16_t SimplifiedInterest = 2;
inline constexpr std::uint16_t PrevYearsSum = 3;
inline constexpr std::uint16_t PrevYearsInterest = 4;
inline constexpr std::uint16_t FirstObjectRow = 100;

// Securities and investment deductions: the rows of the accounts (the amounts' elements are
// InvestmentAmounts.h's).
inline constexpr std::uint16_t FirstAccountRow = 100;
} // namespace DeductionFieldElement

struct DeductionFieldFault {
    DeductionPage page;
    std::uint16_t element;
    std::string message; // names the field as the page does, the value and what the field takes
};

// The stored values of one page's fields that the fields refuse, in the page's order.
std::vector<DeductionFieldFault> DeductionFieldFaults(const mTDeclaration& declaration, DeductionPage page);
// Those of every deduction page, in the order of the whole-declaration check: social, standard,
// property, investment.
std::vector<DeductionFieldFault> DeductionFieldFaults(const mTDeclaration& declaration);

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/DayDate.h"
#include "model/Money.h"

// What each field of a foreign income takes, as the foreign income page lets the user enter it: the
// page's fields, its check, the whole-declaration check and the export judge a stored income by
// these same rules, so that a value no field would take is neither counted nor exported.

class mTCurrencyIncome;

// The income and the tax paid abroad in the currency, and the deduction in roubles.
inline constexpr MoneyDigits ForeignAmountDigits = Money12_2;
// Roubles for a number of units of the currency: the central bank's rates, to four decimals.
inline constexpr MoneyDigits ForeignRateDigits{5, 4};
// The number of units a rate is for, a whole number.
inline constexpr int ForeignUnitsDigits = 7;
// Taxes on a controlled company's income withheld in Russia, in whole roubles.
inline constexpr int CompanyTaxDigits = 12;

// Whether a figure's field takes the value: the money fields' rule.
bool FitsDigits(Currency value, MoneyDigits digits);
bool FitsUnits(std::int32_t units);
// Both values of a row of rates: its number of units and its rate.
bool RateRowFits(std::int32_t units, Currency rate);

// The income codes offered for a foreign income: the dictionary's foreign incomes, and the fixed
// profit of a controlled foreign company, which the source dialog sets.
bool IsForeignIncomeCode(std::int32_t incomeCode);
// 0 (no deduction) or one of the deductions the income's dictionary entry allows.
bool IsForeignDeductionCode(std::int32_t incomeCode, std::int32_t deductionCode);

// The codes of the country directory the source dialog picks from; "999", its last entry, stands
// for no country and is taken only for the country the payment was credited in.
bool IsCountryCode(std::string_view code);
bool IsSourceCountryCode(std::string_view code);
inline constexpr std::string_view NoCountryCode = "999";

// A currency code as its field takes it: three digits.
bool IsCurrencyCode(std::string_view code);

// The income was received in the tax year.
DateBounds ForeignIncomeDateBounds();
// The foreign tax on it was paid from the start of the tax year on, up to the last day a date field
// of the program takes.
DateBounds ForeignTaxPaymentDateBounds();

// Which of a controlled foreign company's fields an income asks for: its number, and for its
// profit also how the profit was determined and the taxes withheld in Russia.
struct CompanyFields {
    bool number = false;
    bool full = false;
};
CompanyFields companyFieldsFor(std::int32_t incomeCode);
// Which of the company's fields the income holds a value in.
CompanyFields companyFieldsHeld(const mTCurrencyIncome& income);
// Whether the income holds a company's data its code asks for none of.
bool holdsCompanyFieldsNotAsked(const mTCurrencyIncome& income);

// A controlled foreign company's number as its field takes it: two capital Russian letters (А-Я,
// without Ё), a space and five digits.
bool IsCompanyNumber(std::string_view number);

// The income's amount at the rate of the income date, and its tax paid abroad at the rate of the
// tax-payment date; nullopt where that lies beyond the range of an amount.
std::optional<Currency> ForeignIncomeAtRate(const mTCurrencyIncome& income);
std::optional<Currency> ForeignTaxAtRate(const mTCurrencyIncome& income);

/*
 * Implements the foreign income field rules. Amounts and unit counts are checked by digit count.
 * Income and deduction codes are checked against the income dictionary, and country codes by
 * binary search in a sorted table. The date bounds are built from the tax year. An income's code
 * decides which controlled-company fields it may hold. Amounts converted at a rate go through
 * checkedFigure, so an out-of-range result becomes nullopt rather than a figure.
 */
#include "computation/ForeignIncomeFields.h"

#include <algorithm>
#include <iterator>

#include "computation/CountryCodes.h"
#include "computation/IncomeDictCode.h"
#include "computation/TaxYearFigures.h"
#include "model/CheckedFigure.h"
#include "model/CurrencyIncome.h"
#include "model/DayDate.h"

namespace {

// binary_search in IsCountryCode needs ascending order, so an unsorted table fails to compile
// instead of silently missing codes.
static_assert(std::is_sorted(std::begin(CountryCodes), std::end(CountryCodes)));

// Exactly `count` characters, all ASCII digits; a longer or shorter text fails.
bool isDigits(std::string_view text, std::size_t count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last day the program's date fields take.
constexpr int LastFieldYear = 2050;

} // namespace

bool FitsDigits(Currency value, MoneyDigits digits)
{
    return AmountFitsDigits(value, digits);
}

bool FitsUnits(std::int32_t units)
{
    return NumberFitsDigits(units, ForeignUnitsDigits);
}

bool RateRowFits(std::int32_t units, Currency rate)
{
    return FitsUnits(units) && FitsDigits(rate, ForeignRateDigits);
}

bool IsForeignIncomeCode(std::int32_t incomeCode)
{
    return incomeCode == FixedProfitIncomeCode || IsDictionaryForeignIncomeCode(incomeCode);
}

bool IsForeignDeductionCode(std::int32_t incomeCode, std::int32_t deductionCode)
{
    // A code of 0 passes whatever the income code. Any other code needs the income code to be a
    // foreign one whose dictionary entry lists the deduction.
    return deductionCode == 0 || (IsForeignIncomeCode(incomeCode) && FirstRowListsDeduction(incomeCode, deductionCode));
}

bool IsCountryCode(std::string_view code)
{
    return std::binary_search(std::begin(CountryCodes), std::end(CountryCodes), code);
}

bool IsSourceCountryCode(std::string_view code)
{
    // "999" is a directory code, but the source country may not be "no country".
    return code != NoCountryCode && IsCountryCode(code);
}

bool IsCurrencyCode(std::string_view code)
{
    return isDigits(code, 3);
}

DateBounds ForeignIncomeDateBounds()
{
    return YearsBounds(TaxYear, TaxYear);
}

DateBounds ForeignTaxPaymentDateBounds()
{
    return YearsBounds(TaxYear, LastFieldYear);
}

// The profit code asks for the number and the full fields. 1001, 1002, dividends and fixed profit
// ask only for the number. Every other code asks for none.
CompanyFields companyFieldsFor(std::int32_t incomeCode)
{
    switch (incomeCode) {
    case CompanyProfitIncomeCode:
        return {true, true};
    case 1001:
    case 1002:
    case CompanyDividendsIncomeCode:
    case FixedProfitIncomeCode:
        return {true, false};
    default:
        return {};
    }
}

CompanyFields companyFieldsHeld(const mTCurrencyIncome& income)
{
    // The full fields count as held when either the profit method or the withheld tax is nonzero.
    return {!income.CompanyNumber.empty(), income.ProfitMethod != 0 || income.Line150Sum != Currency()};
}

bool holdsCompanyFieldsNotAsked(const mTCurrencyIncome& income)
{
    const CompanyFields asked = companyFieldsFor(income.IncomeCode);
    const CompanyFields held = companyFieldsHeld(income);
    // For example, a dividend income with profit method 1 holds a full field its code does not ask
    // for, so this is true.
    return (held.number && !asked.number) || (held.full && !asked.full);
}

bool IsCompanyNumber(std::string_view number)
{
    // А-Я are U+0410 to U+042F: 0xD0 0x90 to 0xD0 0xAF in UTF-8.
    const auto isLetter = [](std::string_view letter) {
        return static_cast<unsigned char>(letter[0]) == 0xD0 && static_cast<unsigned char>(letter[1]) >= 0x90
               && static_cast<unsigned char>(letter[1]) <= 0xAF;
    };
    // Ten bytes: two Cyrillic letters of two bytes each, a space at byte 4, then five digits, as
    // in "АБ 12345"; Ё (U+0401) falls outside the range.
    return number.size() == 10 && isLetter(number.substr(0, 2)) && isLetter(number.substr(2, 2)) && number[4] == ' '
           && isDigits(number.substr(5), 5);
}

std::optional<Currency> ForeignIncomeAtRate(const mTCurrencyIncome& income)
{
    return checkedFigure(
        [&] { return roublesAtRate(income.IncomeAmount, income.IncomeDateUnits, income.IncomeDateRate); });
}

std::optional<Currency> ForeignTaxAtRate(const mTCurrencyIncome& income)
{
    return checkedFigure([&] { return roublesAtRate(income.TaxAmount, income.TaxDateUnits, income.TaxDateRate); });
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "computation/ForeignIncomeFields.h"
#include "computation/TaxYearFigures.h"
#include "export/FieldLimits.h"
#include "model/Currency.h"

class mTCurrencyIncome;

// The tax rules of the foreign income page: rouble values at a rate, the deduction an income
// carries, the controlled foreign company's fields and the checks of one income. An amount's value
// at a rate is the model's own roublesAtRate, which the page and the rules count by too.

// Whether a row of rates holds both the number of units and their rate, each above 0: no rouble
// value is counted from a row that lacks either.
bool rateGiven(std::int32_t units, Currency rate);

// The rouble value of the income's amount at the rate of the income date, and of its tax paid
// abroad at the rate of the tax-payment date, from the income's own amounts and rates. A value
// beyond the range of an amount leaves the rouble value as it was: the rules below refuse the
// income until the amount or the rate is corrected.
void takeIncomeRoubles(mTCurrencyIncome& income);
void takeTaxRoubles(mTCurrencyIncome& income);
// The rouble values the income holds; nullopt where the amount at its rate lies beyond the range,
// for which no value can stand.
std::optional<Currency> heldIncomeRoubles(const mTCurrencyIncome& income);
std::optional<Currency> heldTaxRoubles(const mTCurrencyIncome& income);

// The digits of the page's figures. The exchange file holds the amounts, rates and taxes withheld
// in Russia with as many.
inline constexpr MoneyDigits AmountDigits = ForeignAmountDigits;
inline constexpr MoneyDigits RateDigits = ForeignRateDigits;
inline constexpr int UnitsDigits = ForeignUnitsDigits;
inline constexpr int WithheldTaxDigits = CompanyTaxDigits;
// The characters of a currency's name, which has no digits.
inline constexpr int CurrencyNameLength = 30;
static_assert([] {
    constexpr FieldFacet amount = FieldFacetOf("РасчДохНалИно", "ДоходИноВал");
    constexpr FieldFacet rate = FieldFacetOf("РасчДохНалИно", "КурсВалютДох");
    return amount.totalDigits - amount.fractionDigits == AmountDigits.whole
           && amount.fractionDigits == AmountDigits.fraction && rate.fractionDigits == RateDigits.fraction
           && FieldFacetOf("РасчДохНалИно", "НалИсчКИК").totalDigits == WithheldTaxDigits;
}());

// The rules one foreign income is checked by, in the order they are tried.
enum class CurrencyIncomeRule {
    CurrencyCode,             // no currency
    CurrencyCodeRefused,      // a currency code other than three digits
    CurrencyNameRefused,      // a currency name its field refuses
    SourceNameMissing,        // no name of the payment source
    SourceNameRefused,        // a source name its field refuses
    SourceCountryMissing,     // a source country the country directory does not hold
    SourceCountryNone,        // the source country "999", which stands for none
    CreditCountryMissing,     // a crediting country the country directory does not hold
    IncomeDateRefused,        // an income date outside the tax year
    TaxDateRefused,           // a tax paid abroad on a date outside its field's bounds
    IncomeUnitsRefused,       // units on the income date that their field refuses
    IncomeRateRefused,        // a rate on the income date that its field refuses
    Rate,                     // no units or no rate on the income date
    TaxUnitsRefused,          // units on the tax-payment date that their field refuses
    TaxRateRefused,           // a rate on the tax-payment date that its field refuses
    TaxRate,                  // tax paid abroad without units or rate on the tax-payment date
    IncomeAmountRefused,      // an income in the currency that its field refuses
    DeductionSumRefused,      // a deduction that its field refuses
    TaxAmountRefused,         // a tax paid abroad in the currency that its field refuses
    IncomeRoubles,            // the income in roubles lies beyond the range of an amount
    TaxRoubles,               // the tax paid abroad in roubles lies beyond the range
    IncomeRoublesDiffer,      // the income in roubles is not its amount at its rate
    TaxRoublesDiffer,         // the tax paid abroad in roubles is not its amount at its rate
    IncomeCode,               // no income code
    IncomeCodeUnknown,        // an income code the page does not offer for a foreign income
    DeductionCodeUnknown,     // a deduction code the income's dictionary entry does not allow
    FixedProfitNumber,        // the fixed profit's company number is malformed
    DividendsWithFixedProfit, // company dividends beside a fixed profit
    ProfitWithFixedProfit,    // company profit beside a fixed profit
    CompanyNumberMissing,     // company profit without the company's number
    CompanyNumberMalformed,   // company profit with a malformed number
    ProfitOrder,              // company profit without the way it was determined
    CompanyFieldsNotAsked,    // a company's data on an income whose code asks for none of it
    CompanyTaxNotWhole,       // taxes withheld in Russia other than whole roubles the file holds
    DeductionSum,             // a deduction code without its sum
};

// The rules of an income's payment source, of those above, that its name and country codes break,
// in order: the source's dialog judges what it shows by them, and failedRules what an income holds.
std::vector<CurrencyIncomeRule> failedSourceRules(const QString& name, const std::string& sourceCountry,
                                                  const std::string& creditCountry);
// The rules the income breaks, in order; `fixedProfitItem` is the declaration's KIKItemNumber.
// The page and the whole-declaration check both judge an income by them.
std::vector<CurrencyIncomeRule> failedRules(const mTCurrencyIncome& income, std::int32_t fixedProfitItem);
// A broken rule as the page words it.
QString ruleMessage(CurrencyIncomeRule rule);
// The same as the whole check words it: the page's text, but for the fixed profit's malformed
// company number, which the whole check names without the page's advice on several companies.
QString wholeCheckRuleMessage(CurrencyIncomeRule rule);

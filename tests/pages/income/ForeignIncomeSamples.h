/*
 * Builds named declarations whose foreign income departs from a valid pound-dividend line in the
 * ways each name lists. Each entry also gives the finding both checks are expected to report first
 * and the item it concerns. poundDividends adds the baseline line and returns it for the case to
 * alter. SetIncomeAmount and SetTaxAmount recompute the rouble values from the rates and units
 * stored at that moment. So a case that changes a rate or units calls them again, while a case
 * that assigns IncomeRoubles or TaxRoubles directly leaves the roubles apart from the amounts.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/Declaration.h"
#include "model/DayDate.h"
#include "model/NumberText.h"
#include "tests/pages/income/CurrencyRuleMessages.h"

// Declarations whose foreign incomes hold what the page's fields refuse or never make, as files
// written elsewhere hold them: opening them, walking their pages and saving changes no byte, and
// the page's check and the whole check name what contradicts a rule.

struct ForeignIncomeSample {
    const char* name;
    // Adds the case's income to the declaration it is given and changes the fields the name lists.
    std::function<void(mTDeclaration&)> fill;
    const char* finding = nullptr; // what both checks name first; nullptr: nothing
    // Counted from 1, the first income each case adds.
    std::uint16_t item = 1;        // the income it names
};

namespace foreign_income_samples {

inline Currency amount(const char* text)
{
    // Every text passed must be one parseCurrency accepts, since its result is dereferenced
    // unchecked.
    return *parseCurrency(text);
}

// 1 000.00 GBP of dividends on 10.03.2021, 100.00 GBP withheld there the same day; a pound was
// 102.3041 roubles.
inline mTCurrencyIncome& poundDividends(mTDeclaration& d)
{
    // The foreign-income flag is OR-ed in, so kinds already set on the declaration are kept.
    d.SetIncomeKinds(d.IncomeKinds() | IncomeKindForeign);
    // The result of AddCurrencyIncome is passed to GetCurrencyIncome, and the line it yields is
    // filled in place through the returned reference.
    mTCurrencyIncome& income = *d.GetCurrencyIncome(d.AddCurrencyIncome());
    income.RatePercent = 13;
    income.IncomeCode = 1010;
    income.IncomeCodeName = "Дивиденды";
    income.SourceName = "Barclays Bank PLC";
    income.SourceCountry = "826";
    income.CreditCountry = "826";
    income.IncomeDate = *encodeDate(2021, 3, 10);
    income.TaxPaymentDate = income.IncomeDate;
    income.CurrencyCode = "826";
    income.CurrencyName = "Фунт стерлингов";
    // Both rows quote 1 pound at 102.3041 roubles, so 1 000 pounds convert to 102 304.10 roubles
    // and the 100 withheld to 10 230.41.
    income.IncomeDateUnits = 1;
    income.IncomeDateRate = amount("102.3041");
    income.TaxDateUnits = 1;
    income.TaxDateRate = amount("102.3041");
    // The amounts are set after the rates and units they are converted with, so the roubles come
    // out of the figures above.
    income.SetIncomeAmount(amount("1000"));
    income.SetTaxAmount(amount("100"));
    return income;
}

// The rouble values taken anew from the amounts at the rates the income holds now.
inline void setAmountsAgain(mTCurrencyIncome& income)
{
    // Each stored amount goes back through its setter, so only the rouble side changes, following
    // the rates and units now stored.
    income.SetIncomeAmount(income.IncomeAmount);
    income.SetTaxAmount(income.TaxAmount);
}

} // namespace foreign_income_samples

inline std::vector<ForeignIncomeSample> foreignIncomeSamples()
{
    using namespace foreign_income_samples;
    using namespace currency_rule_messages;
    // Entries with no third field expect neither check to name anything.
    return {
        {"the tax date's rate left empty, the tax paid abroad saved as 0 roubles",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.TaxDateUnits = 0;
             income.TaxDateRate = Currency();
             // Recomputing after clearing the tax row ties the tax roubles to the empty rate.
             income.SetTaxAmount(income.TaxAmount);
         },
         TaxRateMissing},
        {"the income date's units left empty",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.IncomeDateUnits = 0;
             // Recomputed with 0 units, so the income's roubles follow the empty row just as the
             // tax's do in the case above.
             income.SetIncomeAmount(income.IncomeAmount);
         },
         IncomeRateMissing},
        {"a company's number, profit method and line 150 on dividends",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.CompanyNumber = "АБ 12345";
             income.ProfitMethod = 2;
             income.Line150Sum = amount("1200");
         },
         CompanyFieldsNotAsked},
        {"a profit method and line 150 beside the company number of an unincorporated structure",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.IncomeCode = 1001;
             income.IncomeCodeName = "Прибыль контролируемой иностранной компании, полученная от участия в "
                                     "иностранной структуре без образования юридического лица";
             income.CompanyNumber = "АБ 12345";
             income.ProfitMethod = 1;
             income.Line150Sum = amount("500");
         },
         CompanyFieldsNotAsked},
        {"a company's profit with a method of no meaning and kopecks in line 150",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.IncomeCode = 1000;
             income.IncomeCodeName = "Прибыль контролируемой иностранной компании";
             income.CompanyNumber = "АБ 12345";
             // The method is 3, while the other company cases use 1 and 2.
             income.ProfitMethod = 3;
             income.Line150Sum = amount("1200.5");
         },
         ProfitOrderMissing},
        {"rouble values other than the amounts at their rates",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             // At 102.3041 the amounts give 102 304.10 and 10 230.41 roubles, so the stored values
             // differ from them by 304.10 and by 0.01.
             income.IncomeRoubles = amount("102000");
             income.TaxRoubles = amount("10230.4");
         },
         IncomeRoublesDiffer},
        {"rouble values beside amounts whose value at the rate is beyond the range",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             // 99 999.9999 times 999 999 999 999.99 is about 10^17 roubles. The fields are
             // assigned without the setters, so the stored roubles remain the baseline's.
             income.IncomeDateRate = amount("99999.9999");
             income.IncomeAmount = amount("999999999999.99");
             income.TaxDateRate = amount("99999.9999");
             income.TaxAmount = amount("999999999999.99");
         },
         IncomeRoublesBeyondRange},
        {"a rate and units for a tax never paid, without their rouble value",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             // The setter zeroes the tax but leaves the tax date's rate and units as they are; the
             // tax roubles are then set by hand to 15.
             income.SetTaxAmount(Currency());
             income.TaxRoubles = amount("15");
         },
         TaxRoublesDiffer},
        {"names and a deduction's percentage other than the directories give",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.CurrencyCode = "840";
             income.CurrencyName = "Доллар";
             income.IncomeCode = 2201;
             income.IncomeCodeName = "Авторские вознаграждения";
             income.DeductionCode = 405;
             // None of these values matches what the directories give for the codes, and the case
             // expects no finding.
             income.DeductionPercent = 25;
             income.DeductionSum = amount("20000");
         }},
        {"automatic rates other than the directory's",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.CurrencyCode = "840";
             income.CurrencyName = "Доллар США";
             // Rates marked automatic, yet still the pound's 102.3041, while the currency code is
             // now 840; the roubles are recomputed from them.
             income.AutoRate = 1;
             income.SetIncomeAmount(income.IncomeAmount);
         }},
        {"an income below 0 and a tax paid abroad of 13 whole digits",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.SetIncomeAmount(amount("-1000"));
             // 1 000 000 000 000 has 13 whole digits, and the income is negative.
             income.SetTaxAmount(amount("1000000000000"));
         },
         IncomeAmountRefused},
        {"units of 8 digits on the income date and a rate below 0 on the tax date",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.IncomeDateUnits = 10000000;
             income.TaxDateRate = amount("-102.3041");
             // Both rouble values are recomputed from the 8-digit units and the negative rate, so
             // they agree with these inputs.
             setAmountsAgain(income);
         },
         IncomeUnitsRefused},
        {"automatic rates of 6 whole digits, of a currency the directory has",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.CurrencyCode = "840";
             income.CurrencyName = "Доллар США";
             income.AutoRate = 1;
             // 737 011 roubles for 10 000 units is 73.7011 a unit, yet the rate itself has 6 whole
             // digits where the rate field takes 5.
             income.IncomeDateRate = amount("737011");
             income.IncomeDateUnits = 10000;
             income.TaxDateRate = amount("737011");
             income.TaxDateUnits = 10000;
             setAmountsAgain(income);
         },
         IncomeRateRefused},
        {"amounts with tenths of a kopeck and a deduction below 0",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.SetIncomeAmount(amount("1000.125"));
             income.SetTaxAmount(amount("100.0001"));
             // The amounts carry fractions below a kopeck, and the deduction is assigned directly
             // as a negative sum.
             income.DeductionSum = amount("-500");
         },
         IncomeAmountRefused},
        {"an automatic rate flag the window never writes, beside a tax date's row held empty",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             // 2 is neither 0 nor 1, the only flag values the other cases use.
             income.AutoRate = 2;
             income.SetTaxAmount(Currency());
             income.TaxDateUnits = 0;
             income.TaxDateRate = Currency();
         }},
        {"an income code, a deduction and countries outside the directories, dates of other years",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.IncomeCode = 9999;
             income.IncomeCodeName = "Неизвестный доход";
             income.DeductionCode = 777;
             income.DeductionSum = amount("100");
             income.CurrencyCode = "999";
             income.CurrencyName = "Неизвестная валюта";
             income.SourceCountry = "000";
             income.CreditCountry = "999";
             // Both dates fall before 2021, the first year the date bounds accept.
             income.IncomeDate = *encodeDate(2019, 7, 1);
             income.TaxPaymentDate = *encodeDate(2018, 1, 1);
         },
         SourceCountryMissing},
        {"a source country 999, a currency code and name the fields refuse",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             income.SourceCountry = "999";
             income.CurrencyCode = "US";
             income.CurrencyName = "Доллар 2";
         },
         CurrencyCodeRefused},
        {"a source name of two lines and blanks, a tax paid before the tax year",
         [](mTDeclaration& d) {
             mTCurrencyIncome& income = poundDividends(d);
             // The name keeps its outer blanks and an inner tab; the tax date is the day before
             // the first day the tax date bounds accept.
             income.SourceName = " Barclays\tBank ";
             income.TaxPaymentDate = *encodeDate(2020, 12, 31);
         },
         SourceNameRefused},
        {"automatic rates of a currency the directory has no rates of",
         [](mTDeclaration& d) { poundDividends(d).AutoRate = 1; }},
        {"the fixed profit of a controlled company, whose number is not yet given",
         [](mTDeclaration& d) {
             poundDividends(d);
             // Two incomes are added: the first stays the plain dividend and the second becomes
             // the fixed profit. That makes the profit second in the list, the number passed to
             // SetKIKItemNumber.
             mTCurrencyIncome& profit = poundDividends(d);
             d.SetKIKItemNumber(2);
             profit.RatePercent = 13;
             profit.IncomeCode = 1003;
             profit.IncomeCodeName.clear();
             profit.SourceName = "Фиксированная прибыль КИК";
             profit.IncomeDate = *encodeDate(2021, 12, 31);
             profit.TaxPaymentDate = profit.IncomeDate;
             profit.CurrencyCode = "643";
             profit.CurrencyName.clear();
             profit.AutoRate = 1;
             for (Currency* rate : {&profit.IncomeDateRate, &profit.TaxDateRate})
                 *rate = amount("1000");
             // A rate of 1000 for 1000 units is 1 rouble a unit, so the amount of 34 000 000
             // converts to 34 000 000 roubles.
             profit.IncomeDateUnits = 1000;
             profit.TaxDateUnits = 1000;
             profit.SetIncomeAmount(amount("34000000"));
             // The setter leaves the tax amount at zero.
             profit.SetTaxAmount(Currency());
         }},
    };
}

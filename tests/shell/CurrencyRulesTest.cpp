/*
 * Checks that the foreign income page's own check and the check of the whole declaration report
 * the same finding, on the same income, for each rule a currency income can break. The tests are
 * driven by tables. Each case spoils a declaration through a lambda, and the loop builds that
 * declaration once for each check and compares the result with the expected message and income
 * number. A separate test calls failedRules directly to show that one refused value yields one
 * rule. The last two tests start from files: samples written elsewhere, and single refused values
 * that are saved and reloaded, which the export must also refuse by naming the field.
 */
#include "pages/income/CurrencyRules.h"

#include <functional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/ExchangeFile.h"
#include "model/DayDate.h"
#include "pages/income/CurrencyFrame.h"
#include "tests/pages/income/CurrencyRuleMessages.h"
#include "tests/pages/income/ForeignIncomeSamples.h"
#include "tests/shell/PageAndWholeCheck.h"

namespace {

using namespace currency_rule_messages;

// One row of the first test's table. `spoil` turns a fresh declaration into the case. `item` is
// the number of the income the finding points at, counted from 1 (the case that spoils the second
// income expects 2), or 0 where nothing is found.
struct CurrencyCase {
    const char* name;
    std::function<void(mTDeclaration&)> spoil;
    const char* message; // what both checks find; nullptr: both pass
    std::uint16_t item;
    const char* wholeCheckMessage = nullptr; // where the whole check words the finding otherwise
};

// Adds an income with the given code and company number and returns it, so a case can set more
// fields, such as ProfitMethod, on the same income. An empty `number` makes an income without its
// number.
mTCurrencyIncome& companyIncome(mTDeclaration& d, std::int32_t code, const char* number)
{
    mTCurrencyIncome& income = addForeignIncome(d);
    income.IncomeCode = code;
    income.CompanyNumber = number;
    return income;
}

// An income whose amount, 999 999 999 999,99, at its rate, 99 999,9999 roubles a unit, is more
// than an amount holds.
void beyondTheRange(mTDeclaration& d, Currency mTCurrencyIncome::*amount, Currency mTCurrencyIncome::*rate)
{
    mTCurrencyIncome& income = addForeignIncome(d);
    // Each figure stays inside its own field's range: the next rate, 99 999,9999, is the largest
    // the table accepts, and the amount has 12 whole digits. Only their product, about 10^17
    // roubles with 18 whole digits, breaks a rule, so the finding must be the rouble range alone.
    income.*rate = Currency::fromUnits(999'999'999);
    // The pointers to members let one function build both the income case and the tax case, as the
    // two table rows that use it show.
    income.*amount = Currency::fromUnits(9'999'999'999'999'900);
}

// 1 000,00 GBP of income and 100,00 GBP of tax paid abroad on one day, the first row of rates
// 1 / 102,3041, the second `units` / `rate`; the tax in roubles as the model derives it.
void noTaxDateRate(mTDeclaration& d, Currency rate, std::int32_t units)
{
    mTCurrencyIncome& income = addForeignIncome(d);
    // Both rows of rates are filled before the setters run below, so the rouble values the setters
    // derive use these rows.
    income.CurrencyCode = "826";
    income.IncomeDateUnits = 1;
    income.IncomeDateRate = Currency::fromUnits(1'023'041);
    income.TaxDateUnits = units;
    income.TaxDateRate = rate;
    // With the first row, 1 000,00 at 102,3041 gives 102 304,10 roubles of income. The tax in
    // roubles follows from whatever the second row holds.
    income.SetIncomeAmount(Currency::fromWholeRoubles(1000));
    income.SetTaxAmount(Currency::fromWholeRoubles(100));
}

// A company's profit, complete but for the taxes withheld in Russia, `withheld`.
void withheldInRussia(mTDeclaration& d, Currency withheld)
{
    // Code 1000 with a well-formed number and ProfitMethod 1 passes every company rule, as the
    // 12-digit case that expects nullptr shows, so only `withheld` can break one.
    mTCurrencyIncome& income = companyIncome(d, 1000, "АБ 12345");
    income.ProfitMethod = 1;
    income.Line150Sum = withheld;
}

// An income that `spoil` leaves holding a figure, its rouble values taken from its amounts and
// rates as the model takes them: the figure alone breaks a rule.
void storedFigure(mTDeclaration& d, const std::function<void(mTCurrencyIncome&)>& spoil)
{
    mTCurrencyIncome& income = addForeignIncome(d);
    // The spoil runs first, and only then are the amounts set again.
    spoil(income);
    // Setting each amount to itself through its setter derives the rouble values again from
    // whatever `spoil` left. The roubles therefore never differ from amount times rate, and no
    // second finding about them joins the one under test.
    income.SetIncomeAmount(income.IncomeAmount);
    income.SetTaxAmount(income.TaxAmount);
}

// The cases are grouped by field: presence of the currency and the rates, the ranges of rates and
// amounts, the roubles derived from them, and the company and deduction fields.
const CurrencyCase currencyCases[] = {
    {"a valid income", [](mTDeclaration& d) { addForeignIncome(d); }, nullptr, 0},
    {"the second income without currency",
     [](mTDeclaration& d) {
         addForeignIncome(d);
         // The first income stays valid, so the finding must point at the second one, item 2.
         addForeignIncome(d).CurrencyCode.clear();
     },
     CurrencyCodeMissing, 2},
    {"no rate", [](mTDeclaration& d) { addForeignIncome(d).IncomeDateRate = Currency(); }, IncomeRateMissing, 1},
    {"no rate units", [](mTDeclaration& d) { addForeignIncome(d).IncomeDateUnits = 0; }, IncomeRateMissing, 1},
    // 1 000 GBP of income and 100 GBP of tax paid abroad on one day, the second row of rates left
    // empty: the tax abroad would count as 0 roubles, and about 13 300 be asked where 3 070 is due.
    {"tax paid abroad, the tax date's row empty",
     [](mTDeclaration& d) { noTaxDateRate(d, Currency(), 0); }, TaxRateMissing, 1},
    {"tax paid abroad, the tax date's rate without its units",
     [](mTDeclaration& d) { noTaxDateRate(d, Currency::fromUnits(1'023'041), 0); }, TaxRateMissing, 1},
    {"tax paid abroad, the tax date's units at a rate of 0",
     [](mTDeclaration& d) { noTaxDateRate(d, Currency(), 1); }, TaxRateMissing, 1},
    {"no tax paid abroad, no rate of its date",
     [](mTDeclaration& d) {
         // Clearing the tax amount and both values of its row, with nothing reported, shows that
         // the tax date's rate is asked for only where tax was paid abroad.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.TaxDateUnits = 0;
         income.TaxDateRate = Currency();
         // This goes through SetTaxAmount, so the tax in roubles is derived again and nothing
         // stale is left to differ. The case that clears TaxAmount directly is found with
         // TaxRoublesDiffer.
         income.SetTaxAmount(Currency());
     },
     nullptr, 0},
    // What the fields of the rates take: up to 7 digits of units, a rate of up to 5 whole digits
    // and 4 decimals, neither below 0.
    {"units of 8 digits on the income date",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateUnits = 10'000'000; }); },
     IncomeUnitsRefused, 1},
    {"units of 7 digits on the income date",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateUnits = 9'999'999; }); }, nullptr,
     0},
    {"units below 0 on the income date",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateUnits = -1; }); },
     IncomeUnitsRefused, 1},
    {"a rate of 6 whole digits on the income date",
     [](mTDeclaration& d) {
         // 100 000 whole roubles is the smallest rate with 6 whole digits, just past the 99
         // 999,9999 that the next case accepts.
         storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateRate = Currency::fromWholeRoubles(100'000); });
     },
     IncomeRateRefused, 1},
    {"a rate of 5 whole digits and 4 decimals on the income date",
     [](mTDeclaration& d) {
         // 999 999 999 units is 99 999,9999, the largest rate the field takes.
         storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateRate = Currency::fromUnits(999'999'999); });
     },
     nullptr, 0},
    {"a rate below 0 on the income date",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeDateRate = Currency::fromWholeRoubles(-75); });
     },
     IncomeRateRefused, 1},
    {"units of 8 digits on the tax date, no tax paid abroad",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) {
             // With the tax amount cleared, the units are still refused for their 8 digits, even
             // though no tax paid abroad asks for the row.
             i.TaxAmount = Currency();
             i.TaxDateUnits = 10'000'000;
         });
     },
     TaxUnitsRefused, 1},
    {"units below 0 on the tax date",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.TaxDateUnits = -100; }); }, TaxUnitsRefused,
     1},
    {"a rate below 0 on the tax date",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) { i.TaxDateRate = Currency::fromWholeRoubles(-75); });
     },
     TaxRateRefused, 1},
    {"a rate of 6 whole digits on the tax date",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) { i.TaxDateRate = Currency::fromWholeRoubles(100'000); });
     },
     TaxRateRefused, 1},
    // What the fields of the amounts take: up to 12 whole digits and kopecks, not below 0.
    {"an income of 13 whole digits",
     [](mTDeclaration& d) {
         // 1 000 000 000 000 is the smallest amount with 13 whole digits, one past what the field
         // takes.
         storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeAmount = Currency::fromWholeRoubles(1'000'000'000'000); });
     },
     IncomeAmountRefused, 1},
    {"an income below 0",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeAmount = Currency::fromWholeRoubles(-100); });
     },
     IncomeAmountRefused, 1},
    {"an income with a tenth of a kopeck",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeAmount = Currency::fromUnits(1'001'250); }); },
     IncomeAmountRefused, 1},
    {"an income to the kopeck",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.IncomeAmount = Currency::fromUnits(1'001'200); }); },
     nullptr, 0},
    {"a deduction below 0",
     [](mTDeclaration& d) {
         // No deduction code is set here, yet the sum is refused, so the range rule on the sum
         // does not depend on a code.
         storedFigure(d, [](mTCurrencyIncome& i) { i.DeductionSum = Currency::fromWholeRoubles(-1); });
     },
     DeductionSumRefused, 1},
    {"a deduction of 13 whole digits",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) {
             // A code is set beside the 13-digit sum, and the finding is still about the sum's
             // size.
             i.DeductionCode = 601;
             i.DeductionSum = Currency::fromWholeRoubles(1'000'000'000'000);
         });
     },
     DeductionSumRefused, 1},
    {"a tax paid abroad below 0",
     [](mTDeclaration& d) {
         storedFigure(d, [](mTCurrencyIncome& i) { i.TaxAmount = Currency::fromWholeRoubles(-10); });
     },
     TaxAmountRefused, 1},
    {"a tax paid abroad with tenths of a kopeck",
     [](mTDeclaration& d) { storedFigure(d, [](mTCurrencyIncome& i) { i.TaxAmount = Currency::fromUnits(100'005); }); },
     TaxAmountRefused, 1},
    {"the income in roubles other than its amount at its rate",
     [](mTDeclaration& d) { addForeignIncome(d).IncomeRoubles = Currency::fromWholeRoubles(7600); },
     IncomeRoublesDiffer,
     1},
    {"the tax in roubles other than its amount at its rate",
     [](mTDeclaration& d) { addForeignIncome(d).TaxRoubles = Currency::fromUnits(7'500'001); }, TaxRoublesDiffer, 1},
    {"tax in roubles held without tax paid or its rate",
     [](mTDeclaration& d) {
         // TaxAmount is cleared directly, not through SetTaxAmount, and the units are set to 0.
         // Whatever tax in roubles the income held stays, while nothing it could be derived from
         // remains.
         mTCurrencyIncome& income = addForeignIncome(d);
         income.TaxAmount = Currency();
         income.TaxDateUnits = 0;
     },
     TaxRoublesDiffer, 1},
    {"an income beyond the range in roubles",
     [](mTDeclaration& d) { beyondTheRange(d, &mTCurrencyIncome::IncomeAmount, &mTCurrencyIncome::IncomeDateRate); },
     IncomeRoublesBeyondRange,
     1},
    {"a tax beyond the range in roubles",
     [](mTDeclaration& d) { beyondTheRange(d, &mTCurrencyIncome::TaxAmount, &mTCurrencyIncome::TaxDateRate); },
     TaxRoublesBeyondRange,
     1},
    {"no income code", [](mTDeclaration& d) { addForeignIncome(d).IncomeCode = 0; },
     IncomeCodeMissing, 1},
    {"a fixed profit with a short company number", [](mTDeclaration& d) { companyIncome(d, 1003, "AB 1234"); },
     FixedProfitNumberMalformed,
     1, "Номер КИК указан некорректно (состоит из двух букв и пяти цифр)"},
    {"a fixed profit without a company number", [](mTDeclaration& d) { companyIncome(d, 1003, ""); }, nullptr, 0},
    {"company dividends beside the fixed profit",
     [](mTDeclaration& d) {
         addForeignIncome(d);
         companyIncome(d, 1012, "АБ 12345");
         // The declaration's KIK item number points at the first income, while the second holds
         // company dividends (1012), so the finding falls on item 2.
         d.SetKIKItemNumber(1);
     },
     DividendsWithFixedProfit, 2},
    {"company profit beside the fixed profit",
     [](mTDeclaration& d) {
         // Here the KIK item number points at the same income that carries the company profit.
         companyIncome(d, 1000, "АБ 12345").ProfitMethod = 1;
         d.SetKIKItemNumber(1);
     },
     ProfitWithFixedProfit, 1},
    {"company profit without its number", [](mTDeclaration& d) { companyIncome(d, 1000, "").ProfitMethod = 1; },
     CompanyNumberMissing, 1},
    {"company profit with a long number",
     [](mTDeclaration& d) { companyIncome(d, 1000, "AB 123456").ProfitMethod = 2; },
     CompanyNumberMalformed, 1},
    {"company profit with a number of Latin letters",
     [](mTDeclaration& d) { companyIncome(d, 1000, "AB 12345").ProfitMethod = 1; }, CompanyNumberMalformed, 1},
    {"company dividends with a number of digits", [](mTDeclaration& d) { companyIncome(d, 1012, "01 12345"); },
     CompanyNumberMalformed, 1},
    {"a fixed profit with a number without its space", [](mTDeclaration& d) { companyIncome(d, 1003, "АБ123456"); },
     FixedProfitNumberMalformed, 1, "Номер КИК указан некорректно (состоит из двух букв и пяти цифр)"},
    {"company profit without the way of its profit", [](mTDeclaration& d) { companyIncome(d, 1000, "АБ 12345"); },
     ProfitOrderMissing, 1},
    {"company profit with a way of determining it that is neither",
     [](mTDeclaration& d) { companyIncome(d, 1000, "АБ 12345").ProfitMethod = 3; },
     ProfitOrderMissing, 1},
    {"an unincorporated structure's profit with the company's number",
     [](mTDeclaration& d) { companyIncome(d, 1001, "АБ 12345"); }, nullptr, 0},
    {"dividends with a company's number", [](mTDeclaration& d) { companyIncome(d, 1010, "АБ 12345"); },
     CompanyFieldsNotAsked, 1},
    {"dividends with a way of determining a company's profit",
     [](mTDeclaration& d) { companyIncome(d, 1010, "").ProfitMethod = 2; }, CompanyFieldsNotAsked, 1},
    {"an unincorporated structure's profit with taxes withheld in Russia",
     [](mTDeclaration& d) { companyIncome(d, 1001, "АБ 12345").Line150Sum = Currency::fromWholeRoubles(1200); },
     CompanyFieldsNotAsked, 1},
    {"company profit with kopecks of taxes withheld in Russia",
     [](mTDeclaration& d) { withheldInRussia(d, Currency::fromUnits(12'005'000)); }, CompanyTaxNotWhole, 1},
    {"company profit with taxes withheld in Russia below 0",
     [](mTDeclaration& d) { withheldInRussia(d, Currency::fromWholeRoubles(-1)); }, CompanyTaxNotWhole, 1},
    {"company profit with taxes withheld in Russia of 13 digits",
     [](mTDeclaration& d) { withheldInRussia(d, Currency::fromWholeRoubles(1'000'000'000'000)); },
     CompanyTaxNotWhole, 1},
    {"company profit with taxes withheld in Russia of 12 digits",
     [](mTDeclaration& d) { withheldInRussia(d, Currency::fromWholeRoubles(999'999'999'999)); }, nullptr, 0},
    {"a fixed profit with a way of determining the profit",
     [](mTDeclaration& d) {
         addForeignIncome(d);
         companyIncome(d, 1003, "").ProfitMethod = 1;
         // The number 2 points at the second income, a code 1003 income that still holds a
         // ProfitMethod, and the finding names that income.
         d.SetKIKItemNumber(2);
     },
     CompanyFieldsNotAsked, 2},
    {"a deduction code without its sum",
     [](mTDeclaration& d) {
         mTCurrencyIncome& income = addForeignIncome(d);
         // Income code 2010 with deduction 403 and no sum is found. The next two cases keep the
         // same shape with other codes and pass, so the income code decides whether a sum is
         // required.
         income.IncomeCode = 2010;
         income.DeductionCode = 403;
     },
     DeductionSumMissing, 1},
    // Expenses of securities are counted in their own sheets.
    {"a sale of securities with a deduction of no sum",
     [](mTDeclaration& d) {
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 1530;
         income.DeductionCode = 201;
     },
     nullptr, 0},
    {"a sale of derivatives with a deduction of no sum",
     [](mTDeclaration& d) {
         mTCurrencyIncome& income = addForeignIncome(d);
         income.IncomeCode = 9552;
         income.DeductionCode = 232;
     },
     nullptr, 0},
};

TEST(CurrencyRules, ThePageAndTheWholeCheckFindTheSame)
{
    for (const CurrencyCase& test : currencyCases) {
        SCOPED_TRACE(test.name);
        // Handed to pageFinding and not looked at afterwards.
        std::vector<QString> skipped;
        // spoiltDeclaration is called once for each check, so each check gets its own declaration
        // built by the same spoil.
        expectFinding(pageFinding<TfrCurrency>(spoiltDeclaration(test.spoil), 0, skipped), test.message, test.item);
        // wholeCheckMessage replaces the message only for the whole check. Both checks must still
        // name the same item.
        expectFinding(wholeCheckFinding(spoiltDeclaration(test.spoil), CheckForeign),
                      test.wholeCheckMessage ? test.wholeCheckMessage : test.message, test.item);
    }
}

// A value its field refuses is named by its field's rule alone: a row of rates that holds one is
// not named as wanting too, and a row held empty is named as wanting only.
TEST(CurrencyRules, AValueIsNamedOnce)
{
    using enum CurrencyIncomeRule;
    // `named` lists the rules in the order failedRules returns them, since EXPECT_EQ on vectors
    // also compares order.
    struct Case {
        const char* name;
        std::function<void(mTCurrencyIncome&)> spoil;
        std::vector<CurrencyIncomeRule> named;
    };
    const Case cases[] = {
        {"units below 0 at a rate", [](mTCurrencyIncome& i) { i.IncomeDateUnits = -1; }, {IncomeUnitsRefused}},
        {"no units, a rate below 0",
         [](mTCurrencyIncome& i) {
             // Units of 0 alone would make the row count as wanting. The rate below 0 must be
             // named in place of that.
             i.IncomeDateUnits = 0;
             i.IncomeDateRate = Currency::fromWholeRoubles(-75);
         },
         {IncomeRateRefused}},
        {"an empty row",
         [](mTCurrencyIncome& i) {
             // With both values empty, only Rate is named, the rule for a wanting row.
             i.IncomeDateUnits = 0;
             i.IncomeDateRate = Currency();
         },
         {Rate}},
        {"tax paid abroad, units of 8 digits at no rate",
         [](mTCurrencyIncome& i) {
             // Too many digits of units with no rate is named only as refused units, not also as a
             // missing tax rate.
             i.TaxDateUnits = 10'000'000;
             i.TaxDateRate = Currency();
         },
         {TaxUnitsRefused}},
        {"tax paid abroad, both values of its row below 0",
         [](mTCurrencyIncome& i) {
             // Both values refused gives two rules, units before rate.
             i.TaxDateUnits = -1;
             i.TaxDateRate = Currency::fromWholeRoubles(-1);
         },
         {TaxUnitsRefused, TaxRateRefused}},
        {"an income and a tax below 0",
         [](mTCurrencyIncome& i) {
             i.IncomeAmount = Currency::fromWholeRoubles(-100);
             i.TaxAmount = Currency::fromWholeRoubles(-10);
         },
         {IncomeAmountRefused, TaxAmountRefused}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own declaration. storedFigure adds its one income, which is then read
        // at index 0.
        mTDeclaration d;
        storedFigure(d, test.spoil);
        EXPECT_EQ(failedRules(*d.GetCurrencyIncome(0), 0), test.named);
    }
}

// Files written elsewhere: what both checks name in each.
TEST(CurrencyRules, BothChecksNameWhatAFileHoldsAgainstTheRules)
{
    // Each sample carries its own fill, the finding and the income it points at.
    for (const ForeignIncomeSample& sample : foreignIncomeSamples()) {
        SCOPED_TRACE(sample.name);
        std::vector<QString> skipped;
        // As in the first test, each check gets its own declaration built from the sample.
        expectFinding(pageFinding<TfrCurrency>(spoiltDeclaration(sample.fill), 0, skipped), sample.finding,
                      sample.item);
        expectFinding(wholeCheckFinding(spoiltDeclaration(sample.fill), CheckForeign), sample.finding, sample.item);
    }
}

// A field of the foreign income page and a value it refuses, stored in a file: what both checks
// say of it, and the field the export names in refusing the file (nullptr: the value is never
// written, and the file is made without it).
struct RefusedValue {
    const char* field;
    // `store` writes into the one income added for the case, so both checks expect item 1.
    std::function<void(mTCurrencyIncome&)> store;
    const char* message;
    const char* exportedField;
};

// Several values share one exported field: the deduction code, the deduction sum and the company
// number on dividends are all named by the export under the income code's field.
const RefusedValue refusedValues[] = {
    {"currency code of letters", [](mTCurrencyIncome& i) { i.CurrencyCode = "USD"; }, CurrencyCodeRefused,
     "Код и наименование валюты"},
    {"currency code of two digits", [](mTCurrencyIncome& i) { i.CurrencyCode = "84"; }, CurrencyCodeRefused,
     "Код и наименование валюты"},
    {"currency name with a digit", [](mTCurrencyIncome& i) { i.CurrencyName = "Доллар 2"; }, CurrencyNameRefused,
     nullptr},
    {"currency name of 31 characters", [](mTCurrencyIncome& i) { i.CurrencyName = std::string(31, 'D'); },
     CurrencyNameRefused, nullptr},
    {"source name of blanks", [](mTCurrencyIncome& i) { i.SourceName = "   "; }, SourceNameMissing,
     "Наименование источника выплаты"},
    {"source name of two lines", [](mTCurrencyIncome& i) { i.SourceName = "Apple\nInc."; }, SourceNameRefused,
     "Наименование источника выплаты"},
    {"source name of 1001 characters", [](mTCurrencyIncome& i) { i.SourceName = std::string(1001, 'A'); },
     SourceNameRefused, "Наименование источника выплаты"},
    {"source country outside the directory", [](mTCurrencyIncome& i) { i.SourceCountry = "000"; },
     SourceCountryMissing, "Код страны источника выплаты"},
    {"source country 999", [](mTCurrencyIncome& i) { i.SourceCountry = "999"; }, SourceCountryNone,
     "Код страны источника выплаты"},
    {"crediting country outside the directory", [](mTCurrencyIncome& i) { i.CreditCountry = "000"; },
     CreditCountryMissing, "Код страны зачисления выплаты"},
    {"income date of an earlier year", [](mTCurrencyIncome& i) { i.IncomeDate = *encodeDate(2019, 7, 1); },
     IncomeDateRefused, "Дата получения дохода"},
    {"income date of the year after", [](mTCurrencyIncome& i) { i.IncomeDate = *encodeDate(2022, 1, 1); },
     IncomeDateRefused, "Дата получения дохода"},
    {"tax paid before the tax year", [](mTCurrencyIncome& i) { i.TaxPaymentDate = *encodeDate(2018, 1, 1); },
     TaxDateRefused, "Дата уплаты налога"},
    {"income code outside the dictionary", [](mTCurrencyIncome& i) { i.IncomeCode = 9999; }, IncomeCodeUnknown,
     "Код дохода"},
    {"income code of a Russian source only", [](mTCurrencyIncome& i) { i.IncomeCode = 1002; }, IncomeCodeUnknown,
     "Код дохода"},
    {"deduction code the income does not allow",
     [](mTCurrencyIncome& i) {
         // A sum is stored with the code, since a code held without one is found as
         // DeductionSumMissing in the first table.
         i.DeductionCode = 777;
         i.DeductionSum = Currency::fromWholeRoubles(100);
     },
     DeductionCodeUnknown, "Код дохода"},
    {"units below 0 on the income date",
     [](mTCurrencyIncome& i) {
         i.IncomeDateUnits = -1;
         // The units go in first and setAmountsAgain runs after them, the same order storedFigure
         // keeps between spoiling and setting the amounts again.
         foreign_income_samples::setAmountsAgain(i);
     },
     IncomeUnitsRefused, "Курс валюты на дату дохода"},
    {"rate of 6 whole digits on the tax date",
     [](mTCurrencyIncome& i) {
         i.TaxDateRate = Currency::fromWholeRoubles(100'000);
         foreign_income_samples::setAmountsAgain(i);
     },
     TaxRateRefused, "Курс валюты на дату уплаты налога"},
    {"income below 0", [](mTCurrencyIncome& i) { i.SetIncomeAmount(Currency::fromWholeRoubles(-100)); },
     IncomeAmountRefused, "Полученный доход в иностранной валюте"},
    {"tax paid abroad with tenths of a kopeck", [](mTCurrencyIncome& i) { i.SetTaxAmount(Currency::fromUnits(100'005)); },
     TaxAmountRefused, "Налог, уплаченный в иностранном государстве, в иностранной валюте"},
    {"deduction below 0", [](mTCurrencyIncome& i) { i.DeductionSum = Currency::fromWholeRoubles(-1); },
     DeductionSumRefused, "Код дохода"},
    {"income in roubles other than at its rate", [](mTCurrencyIncome& i) { i.IncomeRoubles = Currency::fromWholeRoubles(7600); },
     IncomeRoublesDiffer, "Полученный доход в рублях по курсу ЦБ"},
    {"company number on dividends", [](mTCurrencyIncome& i) { i.CompanyNumber = "АБ 12345"; }, CompanyFieldsNotAsked,
     "Код дохода"},
    {"company number of Latin letters",
     [](mTCurrencyIncome& i) {
         // Code 1012 asks for a company number, so the Latin letters are found as a malformed
         // number and not as a field that is not asked for.
         i.IncomeCode = 1012;
         i.CompanyNumber = "AB 12345";
     },
     CompanyNumberMalformed, "Номер КИК"},
    {"taxes withheld in Russia with kopecks",
     [](mTCurrencyIncome& i) {
         i.IncomeCode = 1000;
         i.CompanyNumber = "АБ 12345";
         i.ProfitMethod = 1;
         // Code 1000, a well-formed number and ProfitMethod 1 meet every other company rule, so
         // only the kopecks of 1 200,50 (12 005 000 units) are refused.
         i.Line150Sum = Currency::fromUnits(12'005'000);
     },
     CompanyTaxNotWhole, "Налоги с доходов КИК, удержанные в РФ"},
};

// Reads the file into a new declaration. The test calls this separately for each check and for the
// export, so none of them works on a copy another has used.
std::unique_ptr<mTDeclaration> loaded(const std::string& path)
{
    auto declaration = std::make_unique<mTDeclaration>();
    declaration->LoadFromFile(path);
    return declaration;
}

TEST(CurrencyRules, EveryFieldsRefusedValueFromAFileIsNamedByBothChecksAndRefusedByTheExport)
{
    for (const RefusedValue& value : refusedValues) {
        SCOPED_TRACE(value.field);
        // A new temporary folder for each value. It goes, with its file, when `folder` leaves
        // scope at the end of the iteration, including after the continue.
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("stored.fv1")).toStdString();
        // The value reaches the checks through a save and a load, so what is tested is a value
        // read from a file, not one set in memory.
        spoiltDeclaration([&](mTDeclaration& d) { value.store(addForeignIncome(d)); })->SaveToFile(path);

        std::vector<QString> skipped;
        // One income is stored, so the finding points at item 1.
        expectFinding(pageFinding<TfrCurrency>(loaded(path), 0, skipped), value.message, 1);
        expectFinding(wholeCheckFinding(loaded(path), CheckForeign), value.message, 1);

        // The export runs on a third load of the same file.
        const ExportResult exported = ExportDeclarationXml({}, *loaded(path), ExportMode::Text);
        // A null exportedField means the export must succeed, printing its error if it does not.
        // The continue skips the field check.
        if (!value.exportedField) {
            EXPECT_TRUE(exported.ok) << exported.error;
            continue;
        }
        EXPECT_FALSE(exported.ok);
        // The error must name the expected field in «» followed by the page. This shows the export
        // refused that field, and did not fail for some other reason.
        EXPECT_NE(exported.error.find(std::string("поле «") + value.exportedField + "» на странице «Доходы за пределами РФ»"),
                  std::string::npos)
            << exported.error;
    }
}

} // namespace

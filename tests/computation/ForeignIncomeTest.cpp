/*
 * Tests how the foreign-income sheet, kTSvodSumPril2, is worked out from a declaration's currency
 * incomes. Each test builds a declaration with the foreign income kind switched on, adds incomes
 * through addIncome and runs Calculate through calculated. It then checks each row's tax in
 * Russia, credit, uncredited and exempt amounts and the row's texts in the exchange-file format,
 * the rows of controlled companies, and the totals by income kind. The figures are worked by hand
 * at the 13 % and 15 % rates named in the tests' comments.
 */
#include "computation/ForeignIncome.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>

#include "ComputationTestSupport.h"
#include "CurrencyPrinting.h"
#include "model/CommaDecimalLocale.h"
#include "model/Declaration.h"

namespace {

// Rouble figures of one test income, in aggregate order: code, income, foreign tax, deduction, tax
// withheld in Russia on a controlled company's income, and company number. Fields left out of a
// brace list stay at 0 and the empty number, so {2010, 1'000} is an income of 1 000 with no tax.
struct ForeignIncome {
    std::int32_t incomeCode = 2010;
    long double income = 0;
    long double foreignTax = 0;
    long double deduction = 0;
    long double kikTaxWithheld = 0;
    const char* companyNumber = "";
};

// Appends a new currency income to the declaration and fills it through rub, putting the withheld
// tax into Line150Sum. It returns the income so a test can set currency, rates and dates before
// calculating.
mTCurrencyIncome& addIncome(mTDeclaration& decl, const ForeignIncome& values)
{
    mTCurrencyIncome& income = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
    income.IncomeCode = values.incomeCode;
    income.IncomeRoubles = rub(values.income);
    income.TaxRoubles = rub(values.foreignTax);
    income.DeductionSum = rub(values.deduction);
    income.Line150Sum = rub(values.kikTaxWithheld);
    income.CompanyNumber = values.companyNumber;
    return income;
}

// A false from Calculate is reported without stopping the test, so the sheet's figures are still
// checked and show where the run went wrong.
kTSvodSumPril2 calculated(mTDeclaration& decl)
{
    kTSvodSumPril2 sheet;
    EXPECT_TRUE(sheet.Calculate(decl));
    return sheet;
}

// Expected figures of a sheet that has a single row. exemptionKind is the expected КодВидОсв, 0
// where nothing is exempt.
struct RowCase {
    const char* name;
    ForeignIncome income;
    long double taxInRussia;
    long double credit;
    long double uncredited;
    long double exempt;
    std::int32_t exemptionKind;
};

// Figures worked by hand at the 13 % rate: tax = 13 % of (income - exempt - deduction) in
// whole roubles half up, credit = the foreign tax up to that tax, uncredited = income less
// the income the foreign tax stands for at 13 % (foreign tax / 0.13 to kopecks).
const RowCase RowCases[] = {
    {"credit below the Russian tax", {2010, 100'000, 10'000}, 13'000, 10'000, 23'076.92L, 0, 0},
    {"foreign tax above the Russian tax", {2010, 100'000, 20'000}, 13'000, 13'000, 0, 0, 0},
    {"no foreign tax leaves the whole income", {2010, 100'000, 0}, 13'000, 0, 100'000, 0, 0},
    {"credit rounds half up to roubles", {2010, 100'000, 100.50L}, 13'000, 101, 99'226.92L, 0, 0},
    {"half a rouble of tax rounds up", {2010, 50, 0}, 7, 0, 50, 0, 0},
    {"deduction lowers the tax", {2010, 100'000, 5'000, 40'000}, 7'800, 5'000, 61'538.46L, 0, 0},
    {"deduction counts up to the income", {2010, 100'000, 5'000, 150'000}, 0, 0, 0, 0, 0},
    {"exempt income of code 1001 gives neither tax nor a negative credit", {1001, 1'000, 100, 50}, 0, 0, 0,
     1'000, 1},
    {"exempt income of code 1002", {1002, 2'000}, 0, 0, 2'000, 2'000, 2},
    {"fixed profit carries a tax of 5 000 000", {1003, 1'000'000, 6'000'000}, 5'000'000, 5'000'000, 0, 0, 0},
    {"taxes withheld on a company's income add to the credit", {1003, 300'000, 1'000.40L, 0, 2'000}, 5'000'000,
     3'000, 292'304.62L, 0, 0},
    // The income the tax stands for, 15 384 615 384 615.38, holds more kopecks than an amount
    // holds roubles.
    {"a foreign tax of two trillion", {2010, 100'000'000'000'000, 2'000'000'000'000}, 13'000'000'000'000,
     2'000'000'000'000, 84'615'384'615'384.62L, 0, 0},
};

} // namespace

// Take the first case: 10 000 of foreign tax stand for 10 000 / 0.13 = 76 923.08 of income, which
// leaves 100 000 − 76 923.08 = 23 076.92 uncredited.
TEST(ForeignIncomeSheet, TaxCreditAndUncreditedIncomeOfOneIncome)
{
    for (const RowCase& c : RowCases) {
        SCOPED_TRACE(c.name);
        // A fresh declaration for each case, so the rows of earlier cases do not pile up.
        mTDeclaration decl;
        // Without this kind the sheet takes no rows at all, as
        // IncomeKindsWithoutForeignIncomeGiveNothing shows.
        decl.SetIncomeKinds(IncomeKindForeign);
        addIncome(decl, c.income);

        const kTSvodSumPril2 sheet = calculated(decl);
        // Both the count and the vector are checked, since a test indexes Rows[0] just below.
        ASSERT_EQ(sheet.RowCount, 1);
        ASSERT_EQ(sheet.Rows.size(), 1u);
        const bmPril2Rec& row = sheet.Rows[0];
        EXPECT_EQ(row.TaxInRussia, rub(c.taxInRussia));
        EXPECT_EQ(row.TaxCredit, rub(c.credit));
        EXPECT_EQ(row.UncreditedIncome, rub(c.uncredited));
        EXPECT_EQ(row.ExemptAmount, rub(c.exempt));
        EXPECT_EQ(row.КодВидОсв, c.exemptionKind);
        // Holds for every case, including code 1001, where a deduction and a foreign tax stand
        // beside income that is wholly exempt.
        EXPECT_GE(row.TaxCredit, Currency());
    }
}

TEST(ForeignIncomeSheet, RowTextsAreInTheFormatOfTheExchangeFile)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    mTCurrencyIncome& income = addIncome(decl, {1010});
    income.SourceCountry = "840";
    income.CreditCountry = "826";
    income.SourceName = "Apple Inc.";
    income.CurrencyCode = "840";
    income.IncomeDate = 44300;
    income.TaxPaymentDate = 44310;
    income.ProfitMethod = 2;
    income.DeductionCode = 201;
    income.IncomeDateRate = rub(73.5L);
    income.IncomeDateUnits = 1;
    income.SetIncomeAmount(rub(1'000));
    income.TaxDateRate = rub(7'400);
    income.TaxDateUnits = 100;
    income.SetTaxAmount(rub(100));

    // The second pass calculates while a CommaDecimalLocale is alive. Both passes expect the same
    // texts, so the sheet must write a point whatever the locale.
    for (bool commaLocale : {false, true}) {
        SCOPED_TRACE(commaLocale ? "decimal-comma locale" : "classic locale");
        std::optional<CommaDecimalLocale> comma;
        if (commaLocale)
            comma.emplace();
        const kTSvodSumPril2 sheet = calculated(decl);
        ASSERT_EQ(sheet.RowCount, 1);
        const bmPril2Rec& row = sheet.Rows[0];
        EXPECT_EQ(row.ОКСМИст, "840");
        EXPECT_EQ(row.ОКСМЗач, "826");
        EXPECT_EQ(row.НаимИстДох, "Apple Inc.");
        EXPECT_EQ(row.КодВалют, "840");
        EXPECT_EQ(row.ВидДоход, "01");
        EXPECT_EQ(row.НомерКИК, "-");
        EXPECT_EQ(row.ДатаДох, 44300);
        EXPECT_EQ(row.ДатаУплНал, 44310);
        EXPECT_EQ(row.Ставка, "");
        EXPECT_EQ(row.ПорядПрибКИК, 2);
        EXPECT_EQ(row.DeductionCode, 201);
        EXPECT_EQ(row.IncomeRate, rub(73.5L));
        EXPECT_EQ(row.КурсВалютДох, "73.5");
        EXPECT_EQ(row.TaxRate, rub(74));
        EXPECT_EQ(row.КурсВалютНал, "74");
        EXPECT_EQ(row.ДоходИноВал, "1000.00");
        EXPECT_EQ(row.ДоходИноРуб, "73500.00");
        EXPECT_EQ(row.НалУплИноВал, "100.00");
        EXPECT_EQ(row.НалУплИноРуб, "7400.00");
        EXPECT_EQ(row.ДоходОсв, "");
        EXPECT_EQ(row.НалИсчКИК, "0");
        // 73 500 at 13 % is 9 555; the 7 400 paid abroad are credited in full.
        EXPECT_EQ(row.НалЗачРФОбщ, "9555");
        EXPECT_EQ(row.НалогЗачРФОбщ, "7400");
    }
}

// addIncome leaves the units at 0. A rate over zero units comes out as 0, both as an amount and as
// the text "0".
TEST(ForeignIncomeSheet, NoUnitsGiveRateZero)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    mTCurrencyIncome& income = addIncome(decl, {2010, 1'000});
    income.IncomeDateRate = rub(73.5L);
    income.TaxDateRate = rub(74);

    const bmPril2Rec row = calculated(decl).Rows.at(0);
    EXPECT_EQ(row.IncomeRate, Currency());
    EXPECT_EQ(row.КурсВалютДох, "0");
    EXPECT_EQ(row.TaxRate, Currency());
    EXPECT_EQ(row.КурсВалютНал, "0");
}

// The rate of one unit is the rate over the units, exact to 1/10000 of a rouble with an exact
// half going to the even neighbour, and its text is that amount's, up to the field's 14 digits.
TEST(ForeignIncomeSheet, TheRateOfOneUnitIsExact)
{
    // Rates are in 1/10000 of a rouble, through Currency::fromUnits. For "two and a half", 5 / 2 =
    // 2.5 goes to the even 2. For "units taken as unsigned", −1 is read as 4 294 967 295, and 42
    // 949 672 950 000 / 4 294 967 295 = 10 000, which is 1 rouble.
    struct Case {
        const char* name;
        std::int64_t rate; // in 1/10000 rouble
        std::int32_t units;
        std::int64_t perUnit;
        const char* text;
    } const cases[] = {
        {"a third", 10'000, 3, 3'333, "0.3333"},
        {"one and a half units of 1/10000 go to 2", 3, 2, 2, "0.0002"},
        {"half a unit goes to 0", 1, 2, 0, "0"},
        {"two and a half go to 2", 5, 2, 2, "0.0002"},
        {"the page's largest rate for its most units", 999'999'999, 9'999'999, 100, "0.01"},
        {"the field's largest rate", 99'999'999'999'999, 1, 99'999'999'999'999, "9999999999.9999"},
        {"four decimals", 743'615, 1, 743'615, "74.3615"},
        {"units taken as unsigned", 42'949'672'950'000, -1, 10'000, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        decl.SetIncomeKinds(IncomeKindForeign);
        mTCurrencyIncome& income = addIncome(decl, {2010, 1'000});
        // One rate and one unit count serve both dates, so each case checks the income rate and
        // the tax rate together.
        income.IncomeDateRate = income.TaxDateRate = Currency::fromUnits(c.rate);
        income.IncomeDateUnits = income.TaxDateUnits = c.units;
        const bmPril2Rec row = calculated(decl).Rows.at(0);
        EXPECT_EQ(row.IncomeRate, Currency::fromUnits(c.perUnit));
        EXPECT_EQ(row.КурсВалютДох, c.text);
        EXPECT_EQ(row.TaxRate, Currency::fromUnits(c.perUnit));
        EXPECT_EQ(row.КурсВалютНал, c.text);
    }
}

// The exempt amount is written with two decimals, while totals such as НалЗачРФОбщ are written in
// whole roubles.
TEST(ForeignIncomeSheet, ExemptIncomeIsWrittenWithKopecks)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    addIncome(decl, {1001, 1'000});
    EXPECT_EQ(calculated(decl).Rows.at(0).ДоходОсв, "1000.00");
}

// The third character is dropped whatever it is, so "01-123456789" gives the same text as "01
// 12345". Characters beyond the seventh are cut. Cyrillic letters count as single characters.
TEST(ForeignIncomeSheet, CompanyNumberTakesTwoCharactersAHyphenAndFiveMore)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"01 12345", "01-12345"},
        {"", "-"},
        {"0", "0-"},
        {"01-123456789", "01-12345"},
        {"АБ ВГДЕЖЗ", "АБ-ВГДЕЖ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        mTDeclaration decl;
        decl.SetIncomeKinds(IncomeKindForeign);
        addIncome(decl, {2010, 1'000, 0, 0, 0, c.typed});
        EXPECT_EQ(calculated(decl).Rows.at(0).НомерКИК, c.expected);
    }
}

// Dividends of a controlled company are exempt up to the company's profit declared in the
// same declaration, the earlier dividends first, wherever the profit stands in the list. The
// marked item (the second) is weighed against 15 %, every other against 13 %.
TEST(ForeignIncomeSheet, ControlledCompanyProfitExemptsItsDividends)
{
    // Item 2, the profit of code 1000, is the marked one. Company 01-12345 declares 100 000 + 50
    // 000 = 150 000 of profit. The first dividend takes 120 000 of it, although it stands before
    // the profit in the list. The second dividend takes the 30 000 left.
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    decl.SetKIKItemNumber(2);
    addIncome(decl, {1012, 120'000, 6'000, 0, 500, "01 12345"});
    addIncome(decl, {1000, 100'000, 0, 0, 2'000, "01 12345"});
    addIncome(decl, {1000, 50'000, 0, 0, 0, "01 12345"});
    addIncome(decl, {1012, 50'000, 5'000, 0, 1'000, "01 12345"});
    addIncome(decl, {1012, 40'000, 10'000, 0, 0, "02 54321"});

    // Row 4 belongs to company 02-54321, which declares no profit. Its 40 000 is taxed in full: 13
    // % is 5 200, credited from the 10 000 paid.
    const kTSvodSumPril2 sheet = calculated(decl);
    ASSERT_EQ(sheet.RowCount, 5);

    const struct {
        const char* name;
        long double exempt;
        std::int32_t exemptionKind;
        const char* exemptText;
        long double taxInRussia;
        long double credit;
        long double uncredited;
    } expected[] = {
        {"first dividend, wholly covered", 120'000, 3, "120000.00", 0, 0, 0},
        {"profit with taxes withheld in Russia", 0, 0, "", 15'000, 2'000, 100'000},
        {"further profit", 0, 0, "", 6'500, 0, 50'000},
        {"second dividend, 30 000 covered", 30'000, 3, "30000.00", 2'600, 2'600, 0},
        {"dividend of a company without profit", 0, 0, "", 5'200, 5'200, 0},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const bmPril2Rec& row = sheet.Rows[i];
        EXPECT_EQ(row.ExemptAmount, rub(expected[i].exempt));
        EXPECT_EQ(row.КодВидОсв, expected[i].exemptionKind);
        EXPECT_EQ(row.ДоходОсв, expected[i].exemptText);
        EXPECT_EQ(row.TaxInRussia, rub(expected[i].taxInRussia));
        EXPECT_EQ(row.TaxCredit, rub(expected[i].credit));
        EXPECT_EQ(row.UncreditedIncome, rub(expected[i].uncredited));
    }
    EXPECT_EQ(sheet.Rows[4].НомерКИК, "02-54321");

    // Only the company that declares profit gets a controlled-company row. All 150 000 of its
    // profit are used, so nothing is left.
    ASSERT_EQ(sheet.KIKRowCount, 1);
    ASSERT_EQ(sheet.KIKRows.size(), 1u);
    EXPECT_EQ(sheet.KIKRows[0].KIKNumber, "01-12345");
    EXPECT_EQ(sheet.KIKRows[0].ProfitLeft, Currency());

    // Kind 1 holds the three dividends, 120 000 + 50 000 + 40 000. Its credit is 0 + 2 600 + 5 200
    // = 7 800. Kind 5 holds the two profits, whose credit is the 2 000 withheld on the marked
    // item.
    EXPECT_EQ(sheet.IncomeOfKind(1), rub(210'000));
    EXPECT_EQ(sheet.ExemptKind1, rub(150'000));
    EXPECT_EQ(sheet.CreditOfKind(1), rub(7'800));
    EXPECT_EQ(sheet.IncomeOfKind(5), rub(150'000));
    EXPECT_EQ(sheet.CreditOfKind(5), rub(2'000));
    EXPECT_EQ(sheet.TotalIncome, rub(360'000));
}

// Marking an item as a controlled company's fixed profit weighs that item against 15 %; every
// other foreign income keeps its 13 %, so the credit of its foreign tax stays what it is
// without the mark.
TEST(ForeignIncomeSheet, OnlyTheMarkedFixedProfitIsWeighedAgainst15Percent)
{
    // Mark 0 leaves no item marked. Mark 2 names the fixed profit, which is the second item.
    for (std::int32_t marked : {0, 2}) {
        SCOPED_TRACE(marked == 0 ? "without the mark" : "with the fixed profit marked");
        mTDeclaration decl;
        decl.SetIncomeKinds(IncomeKindForeign);
        addIncome(decl, {2000, 100'000, 15'000});
        addIncome(decl, {1003, 1'000'000, 30'000});
        addIncome(decl, {2000, 100'000, 10'000});
        decl.SetKIKItemNumber(marked);

        const kTSvodSumPril2 sheet = calculated(decl);
        ASSERT_EQ(sheet.RowCount, 3);
        // 13 % of 100 000 is 13 000: 15 000 paid abroad are credited up to it, and nothing of
        // the income is left to tax in Russia.
        EXPECT_EQ(sheet.Rows[0].TaxInRussia, rub(13'000));
        EXPECT_EQ(sheet.Rows[0].TaxCredit, rub(13'000));
        EXPECT_EQ(sheet.Rows[0].UncreditedIncome, Currency());
        // 10 000 paid stand for 76 923.08 of income at 13 %.
        EXPECT_EQ(sheet.Rows[2].TaxCredit, rub(10'000));
        EXPECT_EQ(sheet.Rows[2].UncreditedIncome, rub(23'076.92L));
        // 13 000 from row 0 plus 10 000 from row 2, the same in both passes. The fixed profit adds
        // nothing to kind 10.
        EXPECT_EQ(sheet.CreditOfKind(10), rub(23'000));

        // The fixed profit's tax is 5 000 000 either way; the 30 000 paid stand for 200 000 of
        // it at 15 % when marked, for 230 769.23 at 13 % when not.
        const bmPril2Rec& fixedProfit = sheet.Rows[1];
        EXPECT_EQ(fixedProfit.TaxInRussia, rub(5'000'000));
        EXPECT_EQ(fixedProfit.TaxCredit, rub(30'000));
        EXPECT_EQ(fixedProfit.UncreditedIncome, marked != 0 ? rub(800'000) : rub(769'230.77L));
    }
}

// Kind 10 takes both the taxed 100 000 and the exempt 3 000, so its income is 103 000. Its
// uncredited income is 23 076.92 + 3 000.
TEST(ForeignIncomeSheet, TotalsByIncomeKind)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    addIncome(decl, {2010, 100'000, 10'000}); // kind 10
    addIncome(decl, {1530, 50'000});          // kind 03
    addIncome(decl, {1400, 20'000});          // kind 08
    addIncome(decl, {1200, 10'000, 1'300});   // kind 17
    addIncome(decl, {4000, 5'000, 100});      // kind 07: no totals
    addIncome(decl, {1001, 3'000});           // kind 10, exempt

    const kTSvodSumPril2 sheet = calculated(decl);
    EXPECT_EQ(sheet.RowCount, 6);
    EXPECT_EQ(sheet.IncomeOfKind(10), rub(103'000));
    EXPECT_EQ(sheet.IncomeOfKind(3), rub(50'000));
    EXPECT_EQ(sheet.IncomeOfKind(8), rub(20'000));
    // 1 300 paid on 10 000 is 13 % exactly, so none of kind 17 is left uncredited.
    EXPECT_EQ(sheet.IncomeOfKind(17), rub(10'000));
    EXPECT_EQ(sheet.IncomeOfKind(7), Currency());
    EXPECT_EQ(sheet.CreditOfKind(10), rub(10'000));
    EXPECT_EQ(sheet.CreditOfKind(17), rub(1'300));
    EXPECT_EQ(sheet.UncreditedOfKind(10), rub(26'076.92L));
    EXPECT_EQ(sheet.UncreditedOfKind(8), rub(20'000));
    EXPECT_EQ(sheet.UncreditedOfKind(17), Currency());
    EXPECT_EQ(sheet.ExemptKind10, rub(3'000));
    EXPECT_EQ(sheet.ExemptKind1, Currency());
    // Kinds 8, 10 and 17 make 20 000 + 103 000 + 10 000. The total adds kind 3's 50 000 to these
    // and leaves out kind 7.
    EXPECT_EQ(sheet.IncomeOfKinds8To18, rub(133'000));
    EXPECT_EQ(sheet.TotalIncome, rub(183'000));
    // 26 076.92 from kind 10 plus 20 000 from kind 8. Kind 3's income adds nothing to this total.
    EXPECT_EQ(sheet.UncreditedTotal, rub(46'076.92L));
}

TEST(ForeignIncomeSheet, IncomeKindsWithoutForeignIncomeGiveNothing)
{
    mTDeclaration decl;
    // Only sources are switched on, and the income goes straight into the list without addIncome.
    // The sheet must ignore it.
    decl.SetIncomeKinds(IncomeKindSources);
    auto income = std::make_unique<mTCurrencyIncome>();
    income->IncomeCode = 2010;
    income->IncomeRoubles = rub(100'000);
    decl.CurrencyIncomes.add(std::move(income));

    const kTSvodSumPril2 sheet = calculated(decl);
    EXPECT_EQ(sheet.RowCount, 0);
    EXPECT_TRUE(sheet.Rows.empty());
    EXPECT_EQ(sheet.IncomeOfKind(10), Currency());
    EXPECT_EQ(sheet.TotalIncome, Currency());
    EXPECT_EQ(sheet.UncreditedTotal, Currency());
}

// Calculate runs twice on one sheet. Rows, controlled-company rows and totals must not double. The
// profit stays unused because no dividend draws on it.
TEST(ForeignIncomeSheet, ASecondRunStartsAfresh)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    addIncome(decl, {1000, 100'000, 0, 0, 0, "01 12345"});
    kTSvodSumPril2 sheet;
    sheet.Calculate(decl);
    sheet.Calculate(decl);
    EXPECT_EQ(sheet.RowCount, 1);
    ASSERT_EQ(sheet.KIKRowCount, 1);
    EXPECT_EQ(sheet.KIKRows[0].ProfitLeft, rub(100'000));
    EXPECT_EQ(sheet.TotalIncome, rub(100'000));
}

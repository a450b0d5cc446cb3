/*
 * Checks how the sheet kTSvodSumPril4 sums a declaration's exempt income. Each test builds an
 * mTDeclaration with addPayer and income lines, runs Calculate, and compares the sheet's fields
 * with hand-worked figures. Those fields are the sum of each exemption, the sum of each numbered
 * kind and the totals. Table-driven tests go through calculatedFrom13, which puts every line into
 * one payer's 13 % list. The other tests fill the 15 % list, the list filled by AddIncome99,
 * foreign incomes or a non-resident's declaration by hand. The expectations fix the cap of each
 * exemption, the one yearly cap on deposit interest and how a non-resident's caps are split
 * between kinds.
 */
#include "computation/NonTaxableIncome.h"

#include <gtest/gtest.h>

#include <vector>

#include "ComputationTestSupport.h"

namespace {

// One income line as the tests write it: an income code with its amount and a deduction code with
// its sum, both in roubles. They are long double so a case can give kopecks, and rub converts them
// when the line is added.
struct Line {
    std::int32_t incomeCode;
    long double amount;
    std::int32_t deductionCode;
    long double deduction;
};

// Builds a declaration with one payer whose 13 % list holds every line in order, calculates a
// fresh sheet and returns it by value. EXPECT_TRUE is used because gtest's ASSERT macros need a
// void function, so a failed Calculate is reported and the case still checks its fields.
kTSvodSumPril4 calculatedFrom13(const std::vector<Line>& lines)
{
    mTDeclaration decl;
    mbTSourse& payer = addPayer(decl);
    for (const Line& line : lines)
        payer.AddIncome13(incomeLine(line.incomeCode, rub(line.amount), line.deductionCode, rub(line.deduction)));
    kTSvodSumPril4 sheet;
    EXPECT_TRUE(sheet.Calculate(decl));
    return sheet;
}

// The 4 000 a year of exempt gifts is for gifts of organisations and entrepreneurs only; a
// gift of an individual gets nothing from it, whatever deduction its line carries.
TEST(NonTaxableIncome, OnlyGiftsOfOrganisationsAreExemptUpTo4000)
{
    // Each case gives its lines and the exempt gift sum expected both in СтоимПодар and in kind
    // 17, while kind 10 must stay zero.
    struct Case {
        const char* name;
        std::vector<Line> lines;
        Currency gifts;
    };
    // Worked: in the first case the 2720 line's 3 000 counts and the individual's 2 500 does not,
    // giving 3 000; in the second only 4 000 of the 5 000 counts. A 2720 line with deduction code
    // 502 instead of 501 gives 0.
    const Case cases[] = {
        {"3 000 and a gift of an individual", {{2720, 3'000, 501, 0}, {2721, 2'500, 501, 0}}, rub(3'000)},
        {"above the limit", {{2720, 5'000, 501, 0}, {2721, 1'000, 501, 0}}, rub(4'000)},
        {"a gift of an individual alone", {{2721, 4'500, 501, 0}}, rub(0)},
        {"below the limit", {{2720, 500.5, 501, 0}}, rub(500.5)},
        {"another deduction code", {{2720, 3'000, 502, 0}}, rub(0)},
    };
    for (const Case& c : cases) {
        const kTSvodSumPril4 sheet = calculatedFrom13(c.lines);
        // The name streamed after each check labels a failure with its case, since one test runs
        // them all.
        EXPECT_EQ(sheet.СтоимПодар, c.gifts) << c.name;
        EXPECT_EQ(sheet.NonTaxableKind17, c.gifts) << c.name;
        EXPECT_EQ(sheet.NonTaxableKind10, Currency()) << c.name;
    }
}

// Each case puts a single line on the 13 % list and names the field to check through a pointer to
// member, so one loop covers many exemptions. ДохНеНалОбщ must equal the same sum, which holds
// because the line is alone.
TEST(NonTaxableIncome, EachExemptionHasItsLimit)
{
    using Field = Currency kTSvodSumPril4::*;
    struct Case {
        const char* name;
        Line line;
        Field field;
        Currency exempt;
    };
    // Worked limits: a lottery win of 4 000.01 stops at 4 000, 15 000 of veterans' aid at 10 000,
    // and 20 000 of pension contributions at 12 000. For aid at a birth the exempt sum is the
    // line's deduction: 30 000 is taken whole and 60 000 is cut to 50 000. The advertising prize
    // on a 13 % line gives nothing even with a deduction of 10 000.
    const Case cases[] = {
        {"lottery at the limit", {3011, 4'000, 511, 0}, &kTSvodSumPril4::ВыигрЛотер, rub(4'000)},
        {"lottery above the limit", {3011, 4'000.01, 511, 0}, &kTSvodSumPril4::ВыигрЛотер, rub(4'000)},
        {"prize", {2730, 9'000, 502, 0}, &kTSvodSumPril4::СтоимПриз, rub(4'000)},
        {"material aid of the employer", {2760, 3'999.99, 503, 0}, &kTSvodSumPril4::МатПомРаб, rub(3'999.99)},
        {"medicines", {2770, 5'000, 504, 0}, &kTSvodSumPril4::ВозмМед, rub(4'000)},
        {"aid to the disabled", {2761, 5'000, 506, 0}, &kTSvodSumPril4::МатПомИнв, rub(4'000)},
        {"aid to pupils", {2763, 5'000, 512, 0}, &kTSvodSumPril4::МатПомОбр, rub(4'000)},
        {"aid of veterans", {2790, 15'000, 507, 0}, &kTSvodSumPril4::ПомПодар, rub(10'000)},
        {"pension contributions", {1211, 20'000, 510, 0}, &kTSvodSumPril4::ДопСВПенс, rub(12'000)},
        {"aid at a birth counts the deduction", {2762, 100'000, 508, 30'000}, &kTSvodSumPril4::МатПомРожд,
         rub(30'000)},
        {"aid at a birth at the limit of a child", {2762, 100'000, 508, 50'000}, &kTSvodSumPril4::МатПомРожд,
         rub(50'000)},
        {"aid at a birth above the limit of a child", {2762, 100'000, 508, 60'000}, &kTSvodSumPril4::МатПомРожд,
         rub(50'000)},
        {"other exempt income, unlimited", {2799, 100'000, 599, 0}, &kTSvodSumPril4::ДоходИн, rub(100'000)},
        {"advertising prize on a 13 % line", {2740, 10'000, 505, 10'000}, &kTSvodSumPril4::ПризРекл, rub(0)},
    };
    for (const Case& c : cases) {
        const kTSvodSumPril4 sheet = calculatedFrom13({c.line});
        // sheet.*c.field reads the member the case names.
        EXPECT_EQ(sheet.*c.field, c.exempt) << c.name;
        EXPECT_EQ(sheet.ДохНеНалОбщ, c.exempt) << c.name;
    }
}

// Each line of aid at a birth stands for one child, with a limit of its own, from whatever
// employer and in whatever list.
TEST(NonTaxableIncome, AidAtBirthIsLimitedForEachChild)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;
        Currency exempt;
    };
    // Each line is capped at 50 000 on its own. So 60 000 and 60 000 give 50 000 + 50 000 = 100
    // 000, 50 000 and 20 000 stay 70 000, and a line with deduction code 503 counts nothing.
    const Case cases[] = {
        {"two children, 60 000 each", {{2762, 60'000, 508, 60'000}, {2762, 60'000, 508, 60'000}}, rub(100'000)},
        {"two children, 50 000 and 20 000", {{2762, 50'000, 508, 50'000}, {2762, 20'000, 508, 20'000}},
         rub(70'000)},
        {"another deduction code", {{2762, 60'000, 503, 60'000}}, rub(0)},
    };
    for (const Case& c : cases) {
        const kTSvodSumPril4 sheet = calculatedFrom13(c.lines);
        EXPECT_EQ(sheet.МатПомРожд, c.exempt) << c.name;
        EXPECT_EQ(sheet.NonTaxableKind10, c.exempt) << c.name;
    }

    // Two children spread over a 15 % line and a foreign income: 80 000 capped to 50 000 plus 70
    // 000 capped to 50 000 gives 100 000, so the cap follows the line, not the list.
    mTDeclaration decl;
    mbTSourse& payer = addPayer(decl);
    payer.AddIncome15(incomeLine(2762, rub(80'000), 508, rub(80'000)));
    // The foreign kind is turned on; ForeignIncomesCountOnlyWithTheirKindOn shows the currency
    // list left unread while it is off.
    decl.SetIncomeKinds(decl.IncomeKinds() | IncomeKindForeign);
    mTCurrencyIncome& foreign = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
    foreign.IncomeCode = 2762;
    foreign.DeductionCode = 508;
    foreign.IncomeRoubles = rub(70'000);
    foreign.DeductionSum = rub(70'000);
    kTSvodSumPril4 sheet;
    sheet.Calculate(decl);
    EXPECT_EQ(sheet.МатПомРожд, rub(100'000)) << "a 15 % line and a foreign income";
}

// One payer with lines in all three lists checks the sum of each kind and the totals built from
// them; the trailing comments give how each expected figure is made up.
TEST(NonTaxableIncome, SumsOfTheSection2Kinds)
{
    mTDeclaration decl;
    mbTSourse& payer = addPayer(decl);
    payer.AddIncome13(incomeLine(3010, rub(50'000), 280, rub(20'000)));
    // No deduction sum here: the lottery's part of kind 2 is the 4 000 cap of the 5 000 won.
    payer.AddIncome13(incomeLine(3011, rub(5'000), 511));
    payer.AddIncome13(incomeLine(6014, rub(9'000), 914, rub(7'000)));
    payer.AddIncome15(incomeLine(6015, rub(8'000), 915, rub(6'000)));
    payer.AddIncome13(incomeLine(2799, rub(1'000), 599));
    payer.AddIncome13(incomeLine(2760, rub(2'000), 503));
    payer.AddIncome13(incomeLine(2721, rub(500), 501)); // a gift of an individual: nothing
    payer.AddIncome13(incomeLine(2720, rub(700), 501));
    // Only this prize line, with deduction code 505, feeds NonTaxableAdPrizes and kind 19, both 3
    // 000.
    payer.AddIncome99(incomeLine(2740, rub(9'000), 505, rub(3'000)));
    payer.AddIncome99(incomeLine(2740, rub(9'000), 0, rub(5'000))); // no deduction code: nothing
    payer.AddIncome99(incomeLine(6014, rub(9'000), 914, rub(9'000))); // not among other rates
    kTSvodSumPril4 sheet;
    sheet.Calculate(decl);

    EXPECT_EQ(sheet.NonTaxableKind2, rub(24'000));   // 20 000 + lottery 4 000
    EXPECT_EQ(sheet.NonTaxableKind14, rub(7'000));
    // Code 6015 is a non-resident's: a resident's line of it is counted in no kind's income.
    EXPECT_EQ(sheet.NonTaxableKind15, rub(0));
    EXPECT_EQ(sheet.ExemptDepositInterest, rub(13'000)); // 7 000 + 6 000
    EXPECT_EQ(sheet.NonTaxableKind10, rub(3'000));   // 1 000 + 2 000
    EXPECT_EQ(sheet.NonTaxableKind17, rub(700));
    EXPECT_EQ(sheet.NonTaxableKind19, rub(3'000));
    // Kinds 10, 14 and 17 add up: 3 000 + 7 000 + 700 = 10 700.
    EXPECT_EQ(sheet.NonTaxableKinds10_14_17, rub(10'700));
    EXPECT_EQ(sheet.ДоходИн, rub(34'000));           // 20 000 + 7 000 + 6 000 + 1 000
    EXPECT_EQ(sheet.NonTaxableExceptAdPrizes, rub(40'700)); // 34 000 + 4 000 + 2 000 + 700
    EXPECT_EQ(sheet.NonTaxableAdPrizes, rub(3'000));
    // The grand total adds the advertising prizes to the rest: 40 700 + 3 000 = 43 700.
    EXPECT_EQ(sheet.ДохНеНалОбщ, rub(43'700));
}

// The exempt interest on deposits is one sum for the year, 1 000 000 at the key rate of 4.25 %,
// whichever banks paid the interest; each bank's statement may show it whole.
TEST(NonTaxableIncome, ExemptDepositInterestIsOneLimitForTheYear)
{
    struct Case {
        const char* name;
        std::vector<Line> bank1, bank2;
        Currency exempt;
    };
    // Expected is the lesser of 42 500 and the deductions together. So 42 500 and 42 500 give 42
    // 500, 20 000 and 22 499.99 give 42 499.99, and one line of 50 000 gives 42 500.
    const Case cases[] = {
        {"two banks each showing the whole limit", {{6015, 100'000, 915, 42'500}}, {{6015, 100'000, 915, 42'500}},
         rub(42'500)},
        {"below the limit together", {{6015, 100'000, 915, 20'000}}, {{6015, 100'000, 915, 22'499.99}},
         rub(42'499.99)},
        {"one line beyond the limit", {{6015, 100'000, 915, 50'000}}, {}, rub(42'500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        // On a non-resident's declaration the test expects the whole exempt interest in kind 15
        // and nothing in kinds 16 or 20.
        decl.DeclarationType = DeclarationNonResident;
        // A payer is added even for an empty bank2, so the third case has a second bank with no
        // lines.
        for (const auto* lines : {&c.bank1, &c.bank2}) {
            mbTSourse& bank = addPayer(decl);
            for (const Line& line : *lines)
                bank.AddIncome13(incomeLine(line.incomeCode, rub(line.amount), line.deductionCode, rub(line.deduction)));
        }
        kTSvodSumPril4 sheet;
        sheet.Calculate(decl);
        EXPECT_EQ(sheet.ExemptDepositInterest, c.exempt);
        EXPECT_EQ(sheet.ДоходИн, c.exempt);
        EXPECT_EQ(sheet.ДохНеНалОбщ, c.exempt);
        EXPECT_EQ(sheet.NonTaxableKind15, c.exempt);
        EXPECT_EQ(sheet.NonTaxableKind16, rub(0));
        EXPECT_EQ(sheet.NonTaxableKind20, rub(0));
    }
}

// A non-resident's exempt sums lower the kind each line is counted in: its list gives it. One
// limit over lines of two kinds goes to the income at 30 % first.
TEST(NonTaxableIncome, ANonResidentsExemptSumsGoToTheKindsOfTheirLines)
{
    mTDeclaration decl;
    decl.DeclarationType = DeclarationNonResident;
    mbTSourse& payer = addPayer(decl);
    payer.AddIncome13(incomeLine(2760, rub(3'000), 503, rub(3'000)));   // 16
    payer.AddIncome13(incomeLine(6015, rub(90'000), 915, rub(10'000)));  // 15
    payer.AddIncome15(incomeLine(2762, rub(30'000), 508, rub(30'000)));  // 16
    payer.AddIncome99(incomeLine(2760, rub(3'000), 503, rub(3'000)));   // 20
    payer.AddIncome99(incomeLine(2740, rub(9'000), 505, rub(3'000)));   // 20
    payer.AddIncome99(incomeLine(6015, rub(50'000), 915, rub(40'000)));  // 15
    kTSvodSumPril4 sheet;
    sheet.Calculate(decl);

    // The 4 000 cap is shared by both 2760 lines, 3 000 in the 13 % list and 3 000 in the other.
    EXPECT_EQ(sheet.МатПомРаб, rub(4'000));
    EXPECT_EQ(sheet.NonTaxableKind20, rub(6'000)); // 3 000 of aid first, the prize's 3 000
    EXPECT_EQ(sheet.NonTaxableKind16, rub(31'000)); // the aid's 1 000 left, aid at a birth 30 000
    // The two interest lines give 10 000 + 40 000 = 50 000, cut to 42 500.
    EXPECT_EQ(sheet.NonTaxableKind15, rub(42'500)); // 50 000 within the limit of the year
    // The kinds add up: 6 000 + 31 000 + 42 500 = 79 500.
    EXPECT_EQ(sheet.ДохНеНалОбщ, rub(79'500));
    // NonTaxableOfKind reads a kind by its number; each kind the resident tests fill must stay
    // zero here.
    for (int kind : {2, 10, 14, 17, 19})
        EXPECT_EQ(sheet.NonTaxableOfKind(kind), rub(0)) << kind;
}

TEST(NonTaxableIncome, ForeignIncomesCountOnlyWithTheirKindOn)
{
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindForeign);
    // Adds one currency income with its rouble amount, deduction code and deduction; every income
    // gets the same date.
    auto addForeign = [&decl](std::int32_t incomeCode, long double roubles, std::int32_t deductionCode,
                              long double deduction) {
        mTCurrencyIncome& income = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
        income.IncomeCode = incomeCode;
        income.IncomeDate = *encodeDate(2021, 3, 1);
        income.IncomeRoubles = rub(roubles);
        income.DeductionCode = deductionCode;
        income.DeductionSum = rub(deduction);
    };
    addForeign(2799, 1'500, 0, 0);        // any deduction code
    addForeign(2740, 6'000, 505, 0);      // a prize the foreign incomes' list does not offer: nothing
    addForeign(3010, 9'000, 0, 2'000);    // the deduction counts
    addForeign(2720, 3'000, 501, 0);
    kTSvodSumPril4 sheet;
    sheet.Calculate(decl);
    EXPECT_EQ(sheet.NonTaxableKind10, rub(1'500));
    EXPECT_EQ(sheet.ПризРекл, rub(0));
    // Kind 2 takes the 3010 line's deduction of 2 000, not its 9 000.
    EXPECT_EQ(sheet.NonTaxableKind2, rub(2'000));
    EXPECT_EQ(sheet.СтоимПодар, rub(3'000));

    // With the kind switched off a foreign income put into the list past the add operation
    // (which would switch the kind on) is not read.
    decl.SetIncomeKinds(IncomeKindSources);
    auto held = std::make_unique<mTCurrencyIncome>();
    held->IncomeCode = 2799;
    held->IncomeRoubles = rub(1'500);
    // CurrencyIncomes.add puts the income straight into the list, and the kind stays off.
    decl.CurrencyIncomes.add(std::move(held));
    // The same sheet is calculated again; a zero total shows that the first run's sums are gone as
    // well as that the held income is skipped.
    sheet.Calculate(decl);
    EXPECT_EQ(sheet.ДохНеНалОбщ, rub(0));
}

// The first payer has 1010 lines in both lists, with 1 000 of profit tax on the 13 % list and 500
// on the 15 %. A second payer has no 1010 line, and its 7 000 must not count. The 13 % list holds
// two 1010 lines yet only 1 000 is expected, so the tax counts once per list. A resident gets 1
// 500 in FixedAdvances; a non-resident's 500 from the 15 % list moves to FixedAdvancesNonResident.
TEST(NonTaxableIncome, ProfitTaxOfThePayerCountsOncePerList)
{
    struct Case {
        const char* name;
        std::uint8_t declarationType;
        Currency fixedAdvances, fixedAdvancesNonResident;
    };
    const Case cases[] = {
        {"resident", DeclarationOrdinary, rub(1'500), rub(0)},
        {"non-resident", DeclarationNonResident, rub(1'000), rub(500)},
    };
    for (const Case& c : cases) {
        mTDeclaration decl;
        decl.DeclarationType = c.declarationType;
        mbTSourse& payer = addPayer(decl);
        payer.AddIncome13(incomeLine(1010, rub(10'000)));
        payer.AddIncome13(incomeLine(1010, rub(20'000)));
        payer.AddIncome15(incomeLine(1010, rub(30'000)));
        payer.OrgProfitTax13 = rub(1'000);
        payer.OrgProfitTax15 = rub(500);
        mbTSourse& withoutDividends = addPayer(decl, "7702000002");
        withoutDividends.AddIncome13(incomeLine(2000, rub(10'000)));
        withoutDividends.OrgProfitTax13 = rub(7'000);
        kTSvodSumPril4 sheet;
        sheet.Calculate(decl);
        EXPECT_EQ(sheet.FixedAdvances, c.fixedAdvances) << c.name;
        EXPECT_EQ(sheet.FixedAdvancesNonResident, c.fixedAdvancesNonResident) << c.name;
    }
}

TEST(NonTaxableIncome, NothingToExemptGivesZeros)
{
    mTDeclaration decl;
    kTSvodSumPril4 sheet;
    // ДоходИн starts at 1 so that zero afterwards shows Calculate clears old figures even with
    // nothing to exempt, and still returns true.
    sheet.ДоходИн = rub(1);
    EXPECT_TRUE(sheet.Calculate(decl));
    EXPECT_EQ(sheet.ДоходИн, rub(0));
    EXPECT_EQ(sheet.ДохНеНалОбщ, rub(0));
}

} // namespace

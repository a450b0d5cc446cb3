/*
 * Tests the business advance-payment sheet `PrilV1Dop` in two ways. The first two tests fill the
 * summary's business sheet, the quarterly standard deductions and section-2 sheet "07" by hand,
 * then call only `PrilV1Dop.Calculate`. The rest fill a business activity of a declaration and run
 * the whole summary. They check the income, deductions, base and advance payment of each period
 * counted from 1 January, and the year's base and tax, which must match sheet "07". Each expected
 * figure is in roubles and goes through `rub` before comparison.
 */
#include "computation/BusinessAdvances.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ComputationTestSupport.h"
#include "CurrencyPrinting.h"
#include "computation/Summary.h"
#include "model/Declaration.h"

namespace {

// The three periods counted from 1 January: first quarter, half-year and nine months, each in
// roubles.
struct Periods {
    long double quarter;
    long double halfYear;
    long double nineMonths;
};

// One hand-worked case. The inputs are the declaration type, the four quarters' income and
// expenses, the first three quarters' standard deductions and sheet "07"'s deductions. The
// expectations are each period's base and advance payment, and the year's base and tax.
struct AdvanceCase {
    const char* name;
    std::uint8_t declarationType;
    std::array<long double, 4> income;
    std::array<long double, 4> expense;
    std::array<long double, 3> standardDeductions; // by quarter
    long double sheet07Deductions;
    Periods base;
    Periods advance;
    long double yearBase;
    long double yearTax;
};

// Advance payments worked by hand: 13 % of a resident's base up to 5 000 000 roubles and 15 %
// beyond, on ending the business too, 30 % for a non-resident, each period counted from 1 January.
const AdvanceCase AdvanceCases[] = {
    {"resident beyond the band in nine months", DeclarationOrdinary, {2'000'000, 2'000'000, 2'000'000, 0}, {}, {}, 0,
     {2'000'000, 4'000'000, 6'000'000}, {260'000, 520'000, 800'000}, 6'000'000, 800'000},
    {"resident exactly at the band", DeclarationOrdinary, {5'000'000, 0, 0, 0}, {}, {}, 0,
     {5'000'000, 5'000'000, 5'000'000}, {650'000, 650'000, 650'000}, 5'000'000, 650'000},
    {"non-resident's first quarter", DeclarationNonResident, {100'000, 0, 0, 0}, {}, {}, 0,
     {100'000, 100'000, 100'000}, {30'000, 30'000, 30'000}, 100'000, 30'000},
    // At 30 % no deduction lowers a period's base, nor the year's.
    {"non-resident's expenses and standard deductions", DeclarationNonResident,
     {500'000, 500'000, 500'000, 500'000}, {150'000, 150'000, 150'000, 150'000}, {1'400, 1'400, 0}, 0,
     {500'000, 1'000'000, 1'500'000}, {150'000, 300'000, 450'000}, 2'000'000, 600'000},
    {"non-resident beyond 5 000 000", DeclarationNonResident, {6'000'000, 0, 0, 0}, {}, {}, 0,
     {6'000'000, 6'000'000, 6'000'000}, {1'800'000, 1'800'000, 1'800'000}, 6'000'000, 1'800'000},
    {"ending the business", DeclarationClosingBusiness, {100'000, 0, 0, 0}, {}, {}, 0,
     {100'000, 100'000, 100'000}, {13'000, 13'000, 13'000}, 100'000, 13'000},
    // 650 000 on the first 5 000 000 and 15 % of the 1 000 000 beyond.
    {"ending the business beyond the band in the half-year", DeclarationClosingBusiness,
     {3'000'000, 3'000'000, 0, 0}, {}, {}, 0, {3'000'000, 6'000'000, 6'000'000}, {390'000, 800'000, 800'000},
     6'000'000, 800'000},
    {"kopecks of the periods are cut off", DeclarationOrdinary, {100'000.75L, 0, 0, 0}, {0.75L, 0, 0, 0}, {}, 0.75L,
     {100'000, 100'000, 100'000}, {13'000, 13'000, 13'000}, 100'000, 13'000},
    {"deductions above the income leave no base", DeclarationOrdinary, {10'000, 10'000, 0, 0}, {8'000, 0, 0, 0},
     {3'000, 1'400, 0}, 8'000, {0, 7'600, 7'600}, {0, 988, 988}, 12'000, 1'560},
    {"the year's other deductions come from section 2", DeclarationOrdinary,
     {250'000, 250'000, 250'000, 250'000.50L}, {50'000, 50'000, 50'000, 50'000}, {}, 230'000,
     {200'000, 400'000, 600'000}, {26'000, 52'000, 78'000}, 770'000.50L, 100'100},
};

// Compares the three period fields of one row of the sheet with the expected roubles, so a failure
// names the period that differs.
void expectPeriods(const AdvancePeriods& actual, const Periods& expected)
{
    EXPECT_EQ(actual.ЗаКв, rub(expected.quarter));
    EXPECT_EQ(actual.ЗаПг, rub(expected.halfYear));
    EXPECT_EQ(actual.За9м, rub(expected.nineMonths));
}

} // namespace

// Table-driven: the case name and then "base" or "advance payment" are traced, so a failure shows
// which case and which row broke. Example "deductions above the income leave no base": the first
// quarter gives 10 000 − 8 000 − 3 000 < 0, so the base is 0. The half-year gives 20 000 − 8 000 −
// 4 400 = 7 600, and 13 % of that is 988.
TEST(BusinessAdvancesSheet, AdvancePaymentsByPeriodAndTheYearsTax)
{
    for (const AdvanceCase& c : AdvanceCases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        decl.DeclarationType = c.declarationType;
        auto svod = std::make_unique<kTSvodSum>();
        // The sheet reads the quarterly income and expenses from the business income sheet of the
        // same summary.
        kTSvodSumPrilV1& business = svod->PrilV1;
        business.IncomeQ1 = rub(c.income[0]);
        business.IncomeQ2 = rub(c.income[1]);
        business.IncomeQ3 = rub(c.income[2]);
        business.IncomeQ4 = rub(c.income[3]);
        business.ExpenseQ1 = rub(c.expense[0]);
        business.ExpenseQ2 = rub(c.expense[1]);
        business.ExpenseQ3 = rub(c.expense[2]);
        business.ExpenseQ4 = rub(c.expense[3]);
        // Only the first three quarters' standard deductions are set; the fourth stays as the new
        // summary holds it.
        for (int q = 0; q < 3; ++q)
            svod->PrilE1.QuarterTotal[q] = rub(c.standardDeductions[q]);
        // The year's deductions come from sheet "07", not from the quarters. Year base = year
        // income − this amount, e.g. 1 000 000.50 − 230 000 = 770 000.50.
        svod->Razd2Sheet(7).СумНалВыч = rub(c.sheet07Deductions);

        kTSvodSumPrilV1Dop& sheet = svod->PrilV1Dop;
        // The sheet is computed on its own from the figures above; the whole summary is not run.
        EXPECT_TRUE(sheet.Calculate(decl, *svod));
        {
            SCOPED_TRACE("base");
            expectPeriods(sheet.НалБазаИсч, c.base);
        }
        {
            SCOPED_TRACE("advance payment");
            expectPeriods(sheet.СумИсчАванс, c.advance);
        }
        EXPECT_EQ(sheet.YearBase, rub(c.yearBase));
        EXPECT_EQ(sheet.YearTax, rub(c.yearTax));
    }
}

// Periods add up the quarters first and then drop the kopecks. Income 100 000.75 + 0.50 gives 100
// 001 for the half-year. The year keeps kopecks: the base 100 018.25 − 5 000 = 95 018.25 gives a
// tax of 12 352.37, written as 12 352.
TEST(BusinessAdvancesSheet, PeriodFiguresAreCumulativeWholeRoubles)
{
    mTDeclaration decl;
    auto svod = std::make_unique<kTSvodSum>();
    svod->PrilV1.IncomeQ1 = rub(100'000.75L);
    svod->PrilV1.IncomeQ2 = rub(0.50L);
    svod->PrilV1.IncomeQ3 = rub(10);
    svod->PrilV1.IncomeQ4 = rub(7);
    svod->PrilV1.ExpenseQ1 = rub(1'000.99L);
    svod->PrilV1.ExpenseQ4 = rub(3);
    // Here the fourth quarter's 1 400 is set, yet the nine-month standard deduction stays 2 800: a
    // period adds only its own quarters.
    svod->PrilE1.QuarterTotal = {rub(1'400), rub(1'400), rub(0), rub(1'400)};
    svod->Razd2Sheet(7).СумНалВыч = rub(5'000);

    kTSvodSumPrilV1Dop& sheet = svod->PrilV1Dop;
    sheet.Calculate(decl, *svod);
    expectPeriods(sheet.СумПолДох, {100'000, 100'001, 100'011});
    expectPeriods(sheet.СумПрофВыч, {1'000, 1'000, 1'000});
    expectPeriods(sheet.СумСтандВыч, {1'400, 2'800, 2'800});
    EXPECT_EQ(sheet.YearIncome, rub(100'018.25L));
    EXPECT_EQ(sheet.YearProfDeduction, rub(1'003.99L));
    // Other deductions are sheet "07"'s 5 000 less the year's professional deduction of 1 003.99.
    EXPECT_EQ(sheet.YearOtherDeductions, rub(3'996.01L));
    EXPECT_EQ(sheet.YearBase, rub(95'018.25L));
    EXPECT_EQ(sheet.YearTax, rub(12'352));
}

// Through the whole computation: the business income sheet, section-2 sheet "07" and the
// advance payments, for a resident without other deductions.
TEST(BusinessAdvancesSheet, FollowsTheBusinessIncomeThroughTheSummary)
{
    // The year's sums go to sheet "07"; the quarterly arrays feed the periods. Here the bases are
    // 200 000, 400 000 and 600 000 and the year's base is 800 000.
    mTDeclaration decl;
    decl.SetIncomeKinds(IncomeKindBusiness);
    mTBusinessNew& activity = *decl.GetBusiness(decl.AddBusiness());
    activity.ActivityKind = "1";
    activity.IncomeSum = rub(1'000'000);
    activity.ExpenseSum = rub(200'000);
    activity.QuarterIncome.fill(rub(250'000));
    activity.QuarterExpense.fill(rub(50'000));

    auto svod = std::make_unique<kTSvodSum>();
    svod->Calculate(decl);
    const kTSvodSumPrilV1Dop& sheet = svod->PrilV1Dop;
    expectPeriods(sheet.НалБазаИсч, {200'000, 400'000, 600'000});
    expectPeriods(sheet.СумИсчАванс, {26'000, 52'000, 78'000});
    EXPECT_EQ(sheet.YearOtherDeductions, Currency());
    EXPECT_EQ(sheet.YearBase, rub(800'000));
    EXPECT_EQ(sheet.YearTax, rub(104'000));
    // The year's tax of the advance sheet and the tax computed on sheet "07" must be the same
    // figure.
    EXPECT_EQ(sheet.YearTax, svod->Razd2Sheet(7).Исчисл);
}

// An entrepreneur without documented expenses, with quarterly income of 300 000, 500 000,
// 400 000 and 800 000. The deduction is 20 % of each period's income from 1 January:
// 60 000, 160 000 and 240 000, and 400 000 for the year. The bases are 240 000, 640 000 and
// 960 000, the advance payments 13 % of them: 31 200, 83 200 and 124 800; the year's base is
// 1 600 000 and its tax 208 000. Whether the dialog stored the norm in the quarterly expenses,
// nothing was stored, or the same expenses were documented, the sheets are the same.
TEST(BusinessAdvancesSheet, UndocumentedExpensesAreTheNormInEveryPeriod)
{
    // A stored-expense variant: whether the expenses are documented, and what the dialog left in
    // the quarterly and year expense fields.
    struct Case {
        const char* name;
        bool documented;
        std::array<long double, 4> storedQuarterExpense;
        long double storedExpense;
    };
    const Case cases[] = {
        {"norm stored by the dialog", false, {60'000, 100'000, 80'000, 160'000}, 400'000},
        {"nothing stored", false, {}, 0},
        {"something else stored", false, {1'000, 0, 300'000, 0}, 5},
        {"the same expenses documented", true, {60'000, 100'000, 80'000, 160'000}, 400'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        decl.SetIncomeKinds(IncomeKindBusiness);
        mTBusinessNew& activity = *decl.GetBusiness(decl.AddBusiness());
        activity.ActivityKind = "1";
        // With 0 the stored expenses are not used. The "something else stored" case shows that
        // unrelated values change nothing.
        activity.ExpensesConfirmed = c.documented ? 1 : 0;
        activity.IncomeSum = rub(2'000'000);
        activity.ExpenseSum = rub(c.storedExpense);
        activity.QuarterIncome = {rub(300'000), rub(500'000), rub(400'000), rub(800'000)};
        // The quarterly expenses are copied one by one from the case's table of roubles.
        for (int q = 0; q < 4; ++q)
            activity.QuarterExpense[std::size_t(q)] = rub(c.storedQuarterExpense[std::size_t(q)]);

        auto svod = std::make_unique<kTSvodSum>();
        svod->Calculate(decl);
        const kTSvodSumRazd2& business = svod->Razd2Sheet(7);
        // 20 % of the year's 2 000 000 is 400 000, whichever way the expenses were stored.
        EXPECT_EQ(svod->PrilV1.ВычПрофИт, rub(400'000));
        EXPECT_EQ(business.СумНалВыч, rub(400'000));
        EXPECT_EQ(business.НалБаза, rub(1'600'000));
        EXPECT_EQ(business.Исчисл, rub(208'000));

        const kTSvodSumPrilV1Dop& sheet = svod->PrilV1Dop;
        expectPeriods(sheet.СумПолДох, {300'000, 800'000, 1'200'000});
        expectPeriods(sheet.СумПрофВыч, {60'000, 160'000, 240'000});
        // No standard deductions are claimed, so every period's standard deduction is 0.
        expectPeriods(sheet.СумСтандВыч, {0, 0, 0});
        expectPeriods(sheet.НалБазаИсч, {240'000, 640'000, 960'000});
        expectPeriods(sheet.СумИсчАванс, {31'200, 83'200, 124'800});
        EXPECT_EQ(sheet.YearIncome, rub(2'000'000));
        EXPECT_EQ(sheet.YearProfDeduction, rub(400'000));
        EXPECT_EQ(sheet.YearOtherDeductions, Currency());
        EXPECT_EQ(sheet.YearBase, rub(1'600'000));
        EXPECT_EQ(sheet.YearTax, rub(208'000));
    }
}

// An entrepreneur with income of 500 000 and documented expenses of 150 000 in every quarter,
// through the whole computation: a resident, on ending the business too, deducts the expenses
// and pays 13 % of 350 000, 700 000, 1 050 000 and 1 400 000; a non-resident deducts nothing and
// pays 30 % of 500 000, 1 000 000, 1 500 000 and 2 000 000. The same with the 20 % norm instead
// of the expenses.
TEST(BusinessAdvancesSheet, ANonResidentsPeriodsAndYearTakeNoDeduction)
{
    // One taxpayer variant: declaration type, documented or norm, and the expected period and year
    // figures.
    struct Case {
        const char* name;
        std::uint8_t declarationType;
        bool documented;
        Periods deduction;
        Periods base;
        Periods advance;
        long double yearDeduction, yearBase, yearTax;
    };
    const Case cases[] = {
        {"resident", DeclarationOrdinary, true, {150'000, 300'000, 450'000}, {350'000, 700'000, 1'050'000},
         {45'500, 91'000, 136'500}, 600'000, 1'400'000, 182'000},
        {"ending the business", DeclarationClosingBusiness, true, {150'000, 300'000, 450'000},
         {350'000, 700'000, 1'050'000}, {45'500, 91'000, 136'500}, 600'000, 1'400'000, 182'000},
        {"non-resident", DeclarationNonResident, true, {}, {500'000, 1'000'000, 1'500'000},
         {150'000, 300'000, 450'000}, 0, 2'000'000, 600'000},
        {"resident on the norm", DeclarationOrdinary, false, {100'000, 200'000, 300'000},
         {400'000, 800'000, 1'200'000}, {52'000, 104'000, 156'000}, 400'000, 1'600'000, 208'000},
        {"non-resident on the norm", DeclarationNonResident, false, {}, {500'000, 1'000'000, 1'500'000},
         {150'000, 300'000, 450'000}, 0, 2'000'000, 600'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        decl.DeclarationType = c.declarationType;
        decl.SetIncomeKinds(IncomeKindBusiness);
        mTBusinessNew& activity = *decl.GetBusiness(decl.AddBusiness());
        activity.ActivityKind = "1";
        activity.ExpensesConfirmed = c.documented ? 1 : 0;
        activity.IncomeSum = rub(2'000'000);
        // Without documents nothing is stored in the expenses, so any deduction the resident gets
        // comes from the norm.
        activity.ExpenseSum = rub(c.documented ? 600'000 : 0);
        activity.QuarterIncome.fill(rub(500'000));
        activity.QuarterExpense.fill(rub(c.documented ? 150'000 : 0));

        auto svod = std::make_unique<kTSvodSum>();
        svod->Calculate(decl);
        const kTSvodSumPrilV1Dop& sheet = svod->PrilV1Dop;
        // Income is the same in every case: 500 000 a quarter, added up from 1 January.
        expectPeriods(sheet.СумПолДох, {500'000, 1'000'000, 1'500'000});
        {
            SCOPED_TRACE("deduction");
            // Empty for a non-resident: at 30 % no professional deduction lowers a period's base.
            expectPeriods(sheet.СумПрофВыч, c.deduction);
        }
        expectPeriods(sheet.СумСтандВыч, {0, 0, 0});
        {
            SCOPED_TRACE("base");
            expectPeriods(sheet.НалБазаИсч, c.base);
        }
        {
            SCOPED_TRACE("advance payment");
            expectPeriods(sheet.СумИсчАванс, c.advance);
        }
        // The year's income does not depend on residence or on how the expenses are counted.
        EXPECT_EQ(sheet.YearIncome, rub(2'000'000));
        EXPECT_EQ(sheet.YearProfDeduction, rub(c.yearDeduction));
        EXPECT_EQ(sheet.YearOtherDeductions, Currency());
        EXPECT_EQ(sheet.YearBase, rub(c.yearBase));
        EXPECT_EQ(sheet.YearTax, rub(c.yearTax));
        // The year's figures are sheet "07"'s.
        const kTSvodSumRazd2& business = svod->Razd2Sheet(7);
        // A non-resident's year deduction on sheet "07" is 0 too, so the year's base is the full 2
        // 000 000.
        EXPECT_EQ(business.СумНалВыч, rub(c.yearDeduction));
        EXPECT_EQ(business.НалБаза, sheet.YearBase);
        EXPECT_EQ(business.Исчисл, sheet.YearTax);
    }
}

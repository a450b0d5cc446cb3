// A value a file holds that its field refuses counts nothing: each declaration below holds one
// beside a value its field takes, and the figure is worked by hand from the good value alone.
#include "computation/Summary.h"

#include <gtest/gtest.h>

#include <functional>

#include "DeductionSheetTestSupport.h"
#include "computation/MonthlyStandardDeductions.h"
#include "model/DayDate.h"

namespace {

// An employer paying 100 000 a month (1 200 000 of wages, kind 10) and withholding their 13 %.
mbTSourse& addEmployer(mTDeclaration& decl)
{
    // 156 000 is exactly 13 % of the 1 200 000, so the wages of kind 10 carry a whole tax; the
    // case on income code 9999 raises it to 156 650 and still expects all of it on kind 10.
    mbTSourse& employer = addMonthlyWages(decl, rub(100'000));
    employer.WithheldTax13 = rub(156'000);
    return employer;
}

// Every object is a flat of 2021 made by addFlat; the cases change one field of the second object,
// so only the first object's 800 000 should reach CostTotal.
mTConstructionDeductObj& addObject(mTDeclaration& decl, long double cost)
{
    return addFlat(decl, cost, 2021);
}

// Sets Granted to 1, so the social deduction is on before any contract is added. Every contract is
// dated 15 January 2021, inside the year, unless a case overwrites ContractDate afterwards, as the
// case named for 1899 does with 0.
mTPens& addContract(mTDeclaration& decl, std::int32_t kind, long double sum)
{
    mTSocialDeduct& social = decl.SocialDeduct;
    social.Granted = 1;
    // AddPens gives the new contract's index, which GetPens turns into the contract returned for
    // the caller to change.
    mTPens& contract = *social.GetPens(social.AddPens());
    contract.ContractKind = kind;
    contract.ContractDate = *encodeDate(2021, 1, 15);
    contract.Sum = rub(sum);
    return contract;
}

// A foreign income of the year, received at 75 roubles a dollar.
mTCurrencyIncome& addForeign(mTDeclaration& decl, std::int32_t code, long double dollars)
{
    // The income kinds are set outright from the mask. IncomeKindSources is named alongside the
    // foreign kind so that the employer's wages stay on.
    decl.SetIncomeKinds(IncomeKindSources | IncomeKindForeign);
    mTCurrencyIncome& income = *decl.GetCurrencyIncome(decl.AddCurrencyIncome());
    income.IncomeCode = code;
    income.IncomeDate = *encodeDate(2021, 3, 15);
    // One unit at a rate of 75 makes IncomeRoubles the dollars times 75: the dividend of 100 gives
    // the 7 500 that every foreign case expects.
    income.IncomeDateUnits = 1;
    income.IncomeDateRate = rub(75);
    income.IncomeAmount = rub(dollars);
    income.IncomeRoubles = rub(dollars * 75);
    return income;
}

// The line goes to the payer's 13 % list with the given month; the cases pass month 13 or an
// unknown code to see the line counted for nothing.
void addLine(mbTSourse& payer, std::int32_t code, long double amount, std::uint16_t month)
{
    auto line = incomeLine(code, rub(amount));
    line->Month = month;
    payer.AddIncome13(std::move(line));
}

// One scenario. build adds a refused value and its good neighbour on top of the employer. figure
// picks the one summary field to check. expected is in roubles and goes through rub at the check.
struct RefusedCase {
    const char* name;
    std::function<void(mTDeclaration&)> build;
    std::function<Currency(const kTSvodSum&)> figure;
    long double expected;
};

TEST(RefusedValues, CountNothingBesideTheValuesTheirFieldsTake)
{
    const RefusedCase cases[] = {
        // Property: the flat of 800 000 alone decides the limit of 2 000 000.
        {"a property object of kind 9 beside a flat",
         [](mTDeclaration& d) {
             addObject(d, 800'000);
             // The refused object code must keep its 1 000 000 out of the flat's 800 000.
             addObject(d, 1'000'000).ObjectCode = 9;
         },
         [](const kTSvodSum& s) { return s.Pril7.CostTotal; }, 800'000},
        {"an owner sign 9",
         [](mTDeclaration& d) {
             addObject(d, 800'000);
             addObject(d, 1'000'000).OwnerSign = 9;
         },
         [](const kTSvodSum& s) { return s.Pril7.CostTotal; }, 800'000},
        {"an interest of -1 takes its object's cost with it",
         [](mTDeclaration& d) {
             addObject(d, 800'000);
             addObject(d, 1'000'000).InterestPaid = rub(-1);
         },
         [](const kTSvodSum& s) { return s.Pril7.CostTotal; }, 800'000},
        {"a simplified deduction of -1 000",
         [](mTDeclaration& d) {
             addObject(d, 800'000);
             // The negative sum leaves ВычНАУпр at 0, not at -1 000.
             d.ConstructionDeduct.SimplifiedDeduction = rub(-1'000);
         },
         [](const kTSvodSum& s) { return s.Pril7.ВычНАУпр; }, 0},
        // Social: each child's education up to 50 000; the common limit of 120 000.
        {"a child's education of -100 beside 30 000",
         [](mTDeclaration& d) {
             d.SocialDeduct.Granted = 1;
             // Each child's sum is kept apart, so only the negative one drops and ChildEduSum
             // stays at the 30 000 beside it.
             d.SocialDeduct.AddChildEduSum(rub(30'000));
             d.SocialDeduct.AddChildEduSum(rub(-100));
         },
         [](const kTSvodSum& s) { return s.Pril5.ChildEduSum; }, 30'000},
        {"a medical sum in a fraction of a kopeck beside an own education of 20 000",
         [](mTDeclaration& d) {
             d.SocialDeduct.Granted = 1;
             d.SocialDeduct.SelfEducationSum = rub(20'000);
             // The trailing comment reads 10 000 001 units as 1 000.0001 roubles. That sum is off
             // the kopeck grid, so it is refused, and ОбщСумРасх holds only the 20 000 of own
             // education.
             d.SocialDeduct.MedicalSum = Currency::fromUnits(10'000'001); // 1 000.0001
         },
         [](const kTSvodSum& s) { return s.Pril5.ОбщСумРасх; }, 20'000},
        {"a pension contract dated 1899 beside one of 2021",
         [](mTDeclaration& d) {
             addContract(d, 2, 20'000);
             // A date of 0 refuses this contract, so ОбщВзносВыч holds only the 20 000 of the 2021
             // contract.
             addContract(d, 1, 10'000).ContractDate = 0;
         },
         [](const kTSvodSum& s) { return s.Pril5Dop.ОбщВзносВыч; }, 20'000},
        // Investment accounts: 400 000 a year of what was paid in.
        {"an account opened in 1980 beside one of 2021",
         [](mTDeclaration& d) {
             d.InvDeduct.Granted = 1;
             addAccount(d.InvDeduct, rub(200'000));
             // The account opened in 1980 is refused with its 300 000. The 200 000 alone stays
             // under the 400 000 limit, so СумИнвВыч219 is 200 000.
             addAccount(d.InvDeduct, rub(300'000)).OpenDate = *encodeDate(1980, 1, 1);
         },
         [](const kTSvodSum& s) { return s.Pril5.СумИнвВыч219; }, 200'000},
        {"an account's deduction to return of -7 000",
         [](mTDeclaration& d) {
             d.InvDeduct.Granted = 1;
             addAccount(d.InvDeduct, rub(200'000));
             // The negative sum leaves ИнвВычПредВосст at 0.
             d.InvDeduct.IISDeductionToReturn = rub(-7'000);
         },
         [](const kTSvodSum& s) { return s.Pril5.ИнвВычПредВосст; }, 0},
        // Children: 3 000 a month for a third child while the income since January stays within
        // 350 000, January to March at 100 000 a month.
        {"ten first children in their one-digit box beside a third child",
         [](mTDeclaration& d) {
             mTStandartDeduct& standard = d.StandardDeduct;
             standard.Granted = 1;
             standard.PersonalCode = PersonalCodeNone;
             standard.ParentStatus = ParentStatusParent;
             // With the box of first children refused, only the third child counts. Income since
             // January is 300 000 by March and 400 000 by April, so 3 000 is given for January to
             // March: 9 000.
             standard.Children.YearCount = 10;
             standard.ThirdChildren.YearCount = 1;
         },
         [](const kTSvodSum& s) { return s.PrilE1.ChildTotal; }, 9'000},
        // Foreign incomes: the dividend of 100 dollars at 75 roubles.
        {"a foreign income under code 9999 beside a dividend",
         [](mTDeclaration& d) {
             addForeign(d, 1010, 100);
             // Code 9999 is refused, so TotalIncome holds only 100 × 75 = 7 500.
             addForeign(d, 9999, 200);
         },
         [](const kTSvodSum& s) { return s.Pril2.TotalIncome; }, 7'500},
        {"a foreign prize under code 2740, which the foreign incomes' list does not offer",
         [](mTDeclaration& d) {
             addForeign(d, 1010, 100);
             // The prize's 200 dollars (15 000 roubles) must stay out of the total.
             addForeign(d, 2740, 200);
         },
         [](const kTSvodSum& s) { return s.Pril2.TotalIncome; }, 7'500},
        {"a foreign civil contract with deduction 777 beside a dividend",
         [](mTDeclaration& d) {
             addForeign(d, 1010, 100);
             mTCurrencyIncome& contract = addForeign(d, 2010, 400);
             // Deduction code 777 refuses the whole line of 400 dollars, not only its 3 000
             // deduction, so the total stays at the dividend's 7 500.
             contract.DeductionCode = 777;
             contract.DeductionSum = rub(3'000);
         },
         [](const kTSvodSum& s) { return s.Pril2.TotalIncome; }, 7'500},
        // Payers' lines: the employer's 1 200 000 of wages, whose tax stays whole on kind 10.
        {"a line of income code 9999: its income",
         [](mTDeclaration& d) { addLine(*d.GetSource(0), 9999, 5'000, 1); },
         [](const kTSvodSum& s) { return s.Pril1.TotalIncome; }, 1'200'000},
        {"a line of income code 9999: the tax withheld with it stays on the wages",
         [](mTDeclaration& d) {
             addLine(*d.GetSource(0), 9999, 5'000, 1);
             // 156 650 is the 156 000 on the wages plus 650, which is 13 % of the refused line's 5
             // 000. All of it is still expected under kind 10, because the refused line gives no
             // kind of its own to take a share.
             d.GetSource(0)->WithheldTax13 = rub(156'650);
         },
         [](const kTSvodSum& s) { return s.Pril1.WithheldOfKind(10); }, 156'650},
        {"a line of month 13",
         [](mTDeclaration& d) { addLine(*d.GetSource(0), 2000, 5'000, 13); },
         [](const kTSvodSum& s) { return s.Pril1.TotalIncome; }, 1'200'000},
    };
    // Each case starts from a fresh declaration with the employer added first, so GetSource(0) in
    // the builders is that employer.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        mTDeclaration decl;
        addEmployer(decl);
        c.build(decl);
        kTSvodSum summary;
        // Calculate runs over the whole declaration, and the case's figure then reads one field of
        // the summary it filled.
        summary.Calculate(decl);
        EXPECT_EQ(c.figure(summary), rub(c.expected));
    }
}

} // namespace

/*
 * Works out professional deductions in two ways. For business activities, it finds each activity's
 * deduction for the four cumulative periods from documented expenses or the expense norm, and
 * kTSvodSumPrilV1 gathers these into quarterly income and expense totals. For payers' lines and
 * foreign incomes, addLine sorts documented civil-contract expenses, documented author-fee
 * expenses and the author-fee norm into the three sums of kTSvodSumPril3 and kTSvodSumPril3_In.
 * Each Calculate clears its sheet first, so a second call recomputes from the declaration alone.
 * Only lines that PayerLineCounts or ForeignIncomeCounts accept are summed.
 */
#include "computation/BusinessIncome.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "computation/CountedValues.h"
#include "computation/Residency.h"
#include "computation/TaxArithmetic.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"

namespace {

// addLine pairs these codes. 2010 goes only with 403. The author-fee range 2201 to 2209, both ends
// included, goes with 404 for documented expenses or 405 for the norm.
constexpr std::int32_t CivilContractIncome = 2010;
constexpr std::int32_t FirstAuthorFeeIncome = 2201;
constexpr std::int32_t LastAuthorFeeIncome = 2209;
constexpr std::int32_t CivilContractExpense = 403;
constexpr std::int32_t AuthorFeeExpense = 404;
constexpr std::int32_t AuthorFeeNorm = 405;

// The sum of the first `quarters` quarters of the year.
Currency firstQuarters(const std::array<Currency, mTBusinessNew::QuarterCount>& byQuarter, int quarters)
{
    Currency sum;
    for (int q = 0; q < quarters; ++q)
        sum += byQuarter[std::size_t(q)];
    return sum;
}

// A line's deduction counts up to its income, under the code that belongs to its income code.
void addLine(ProfessionalDeductions& sheet, std::int32_t incomeCode, std::int32_t deductionCode, Currency amount,
             Currency deduction)
{
    // The deduction is capped by the line's own income: an amount of 10 000 with a deduction of 12
    // 000 adds 10 000. Pairs outside the three below, such as 2010 with 404, add nothing.
    const Currency allowed = std::min(amount, deduction);
    const bool authorFee = incomeCode >= FirstAuthorFeeIncome && incomeCode <= LastAuthorFeeIncome;
    if (incomeCode == CivilContractIncome && deductionCode == CivilContractExpense)
        sheet.РасхФактДогГПХ += allowed;
    else if (authorFee && deductionCode == AuthorFeeExpense)
        sheet.РасхФактАвтВозн += allowed;
    else if (authorFee && deductionCode == AuthorFeeNorm)
        sheet.РасхНормАвтВозн += allowed;
}

// Lines are judged with resident set, so the month of 13 % and 15 % lines is checked, and a line
// PayerLineCounts refuses adds nothing.
void addLines(ProfessionalDeductions& sheet, const OwnedList<mTIncome>& lines, PayerLines list)
{
    for (const auto& line : lines)
        if (PayerLineCounts(*line, list, true))
            addLine(sheet, line->IncomeCode, line->DeductionCode, line->Amount, line->Deduction);
}

// The total is rebuilt from the three sums, so it has to run after every addLine of the sheet.
void setTotal(ProfessionalDeductions& sheet)
{
    sheet.ОбщРасхВыч = sheet.РасхФактДогГПХ + sheet.РасхФактАвтВозн + sheet.РасхНормАвтВозн;
}

} // namespace

bool MayUseExpenseNorm(const std::string& activityKind)
{
    return activityKind == "1" || activityKind == "5";
}

// Expenses count as documented when the confirmed flag is set, or when the activity kind may not
// use the norm, so kinds other than "1" and "5" always take their recorded expenses.
bool DocumentsExpenses(const mTBusinessNew& activity)
{
    return activity.ExpensesConfirmed != 0 || !MayUseExpenseNorm(activity.ActivityKind);
}

Currency ExpenseNorm(Currency income)
{
    return percentOf(income, BusinessExpenseNormPercent);
}

Currency ProfessionalDeduction(const mTBusinessNew& activity, BusinessPeriod period)
{
    const bool documented = DocumentsExpenses(activity);
    if (period == BusinessPeriod::Year)
        return documented ? activity.ExpenseSum : ExpenseNorm(activity.IncomeSum);
    // The norm of a period is taken on the period's income as a whole, like the year's.
    const int quarters = static_cast<int>(period);
    // The period's enum value is cast to the number of quarters summed from January, so the period
    // enumerators must equal their quarter counts.
    return documented ? firstQuarters(activity.QuarterExpense, quarters)
                      : ExpenseNorm(firstQuarters(activity.QuarterIncome, quarters));
}

void kTSvodSumPrilV1::Clear()
{
    *this = kTSvodSumPrilV1();
}

bool kTSvodSumPrilV1::Calculate(mTDeclaration& Decl)
{
    Clear();
    // Without business income the sheet stays cleared, and the declaration's patent payments and
    // trade levy are also reset to zero.
    if (!Decl.HasIncomeKind(IncomeKindBusiness)) {
        Decl.PatentPayments = Currency();
        Decl.TradeLevy = Currency();
        return true;
    }
    // Each activity's deduction is computed for all four cumulative periods, but only the year's
    // goes into ВычПрофИт.
    for (const auto& activity : Decl.BusinessIncomes) {
        ДоходИт += activity->IncomeSum;
        const Currency firstQuarter = ProfessionalDeduction(*activity, BusinessPeriod::FirstQuarter);
        const Currency halfYear = ProfessionalDeduction(*activity, BusinessPeriod::HalfYear);
        const Currency nineMonths = ProfessionalDeduction(*activity, BusinessPeriod::NineMonths);
        const Currency year = ProfessionalDeduction(*activity, BusinessPeriod::Year);
        ВычПрофИт += year;
        IncomeQ1 += activity->QuarterIncome[0];
        IncomeQ2 += activity->QuarterIncome[1];
        IncomeQ3 += activity->QuarterIncome[2];
        IncomeQ4 += activity->QuarterIncome[3];
        // The quarters of the periods add up to the period's deduction, and all four to the
        // year's, so the advance payments and the year count the same deduction.
        ExpenseQ1 += firstQuarter;
        // Documented quarters of 100, 200 and 300 with an ExpenseSum of 1 000 give cumulative 100,
        // 300, 600, 1 000 and quarters 100, 200, 300, 400. The fourth quarter absorbs any gap
        // between the year's sum and the quarters, and it can come out negative.
        ExpenseQ2 += halfYear - firstQuarter;
        ExpenseQ3 += nineMonths - halfYear;
        ExpenseQ4 += year - nineMonths;
    }
    УплФактАвИт = Decl.ActualAdvancePayments;
    // The cap applies to the total of all activities after the loop, not to each activity, and the
    // quarterly expense sums stay uncapped.
    ВычПрофИт = std::min(ВычПрофИт, ДоходИт);
    return true;
}

void kTSvodSumPril3::Clear()
{
    *this = kTSvodSumPril3();
}

bool kTSvodSumPril3::Calculate(mTDeclaration& Decl)
{
    Clear();
    // Only an ordinary declaration gathers lines, and only from the 13 % and 15 % lists. Otherwise
    // the sheet and its total stay zero.
    if (IsOrdinaryDeclaration(Decl)) {
        for (const auto& source : Decl.Sources) {
            addLines(*this, source->Incomes13, PayerLines::At13);
            addLines(*this, source->Incomes15, PayerLines::At15);
        }
    }
    setTotal(*this);
    return true;
}

void kTSvodSumPril3_In::Clear()
{
    *this = kTSvodSumPril3_In();
}

bool kTSvodSumPril3_In::Calculate(mTDeclaration& Decl)
{
    Clear();
    // Foreign incomes add their converted IncomeRoubles with the deduction code and sum each one
    // carries, under the same pairing as payers' lines.
    if (ForeignIncomesCount(Decl)) {
        for (const auto& income : Decl.CurrencyIncomes)
            if (ForeignIncomeCounts(*income))
                addLine(*this, income->IncomeCode, income->DeductionCode, income->IncomeRoubles, income->DeductionSum);
    }
    setTotal(*this);
    return true;
}

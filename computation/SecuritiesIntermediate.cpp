/*
 * Builds the securities sheets and the partnership sheet from the declaration's payer lines, and
 * from its foreign incomes for the securities sheets. Each line is sorted by income code into a
 * group or row, expenses are capped at income, and then the page's deductions and losses are
 * applied in a fixed order. kTSvodSumPrilJ is filled twice, by CalculateA with the first code set
 * and CalculateB with the second. Both read the partnership sheet's Loss13 or Loss28 from Svod, so
 * kTSvodSumPrilI::Calculate has to run first for that loss to count. Page amounts pass through
 * GrantedAmounts, which honours the boxes and the counted field values.
 */
#include "computation/SecuritiesIntermediate.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "computation/CountedValues.h"
#include "computation/InvestmentAmounts.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "model/Declaration.h"

namespace {

// The income and deduction codes of one instance of the securities sheet.
struct SecuritiesCodes {
    // Index n-1 holds the income code of group n; for groups 7 and 8 it is the code of part a.
    std::array<std::int32_t, kTSvodSumPrilJ::GroupCount> income; // groups 7 and 8: part a
    // Parts a and b are kept apart because a part-a loss offsets group 1 and a part-b loss offsets
    // group 3.
    std::int32_t income7b;
    std::int32_t income8b;
    // Deduction codes that sort a line's deduction in groups 1 and 3: expenses, or a loss
    // of earlier periods carried forward.
    std::int32_t expense1;
    std::int32_t carriedLoss1;
    std::int32_t expense3;
    std::int32_t carriedLoss3;
};

// CalculateA uses the first set and CalculateB the second.
constexpr SecuritiesCodes OrdinaryAccountCodes{{1530, 1536, 1531, 1532, 1535, 1533, 1537, 1538}, 9537, 9538,
                                               201, 218, 202, 219};
constexpr SecuritiesCodes InvestmentAccountCodes{{1544, 1549, 1545, 1546, 1548, 1547, 1551, 1552}, 9551, 9552,
                                                 225, 233, 226, 234};

// Subtracting this from an income code gives the partnership row code; for example, 5013 gives row
// 13.
constexpr std::int32_t PartnershipIncomeBase = 5000;

// An amount of the page counts only while its box is ticked, as the declaration file keeps none
// of its values otherwise, and while its field takes it.
template <typename IsIt>
Currency claimedAmount(const CountedDeductionValues& counted, bool granted, Currency value, IsIt isIt)
{
    // An unticked box yields zero whatever the field holds.
    if (!granted)
        return Currency();
    // An amount missing from the InvestmentAmounts table counts as it stands; a listed one goes
    // through the counted value of its element.
    const auto found = std::find_if(InvestmentAmounts.begin(), InvestmentAmounts.end(), isIt);
    if (found == InvestmentAmounts.end())
        return value;
    return counted.amount(found->element, value);
}

// The investment page's values that count, judged once for all its amounts.
class GrantedAmounts {
public:
    // Holds a reference to the declaration, so the declaration must outlive this object; the
    // counted values are built once.
    explicit GrantedAmounts(const mTDeclaration& declaration)
        : declaration_(declaration), counted_(declaration, DeductionPage::Investment)
    {
    }

    // Losses are gated by the CBDeduct box, and deductions by the InvDeduct box.
    Currency loss(Currency mTCBDeduct::*loss) const
    {
        return claimedAmount(counted_, declaration_.CBDeduct.Granted != 0, declaration_.CBDeduct.*loss,
                             [loss](const InvestmentAmount& claimed) { return claimed.loss == loss; });
    }

    Currency deduction(Currency mTInvDeduct::*deduction) const
    {
        return claimedAmount(counted_, declaration_.InvDeduct.Granted != 0, declaration_.InvDeduct.*deduction,
                             [deduction](const InvestmentAmount& claimed) { return claimed.deduction == deduction; });
    }

private:
    const mTDeclaration& declaration_;
    CountedDeductionValues counted_;
};

// Both the investment page and its income-deduction flag must be set.
bool incomeDeductionApplied(const mTDeclaration& Decl)
{
    return Decl.InvDeduct.Granted != 0 && Decl.InvDeduct.ApplyIncomeDeduction != 0;
}

// Calls visit(incomeCode, deductionCode, amount, deduction) for the 13 % and then the 15 %
// lines of every payer, and then, when asked and declared, for the foreign incomes. A line
// without a deduction code is not a securities operation of the form and is left out.
template <typename Visit>
void forEachOperationLine(const mTDeclaration& Decl, bool withForeignIncomes, Visit visit)
{
    // Residency is judged once and passed to PayerLineCounts for every line.
    const bool resident = IsResidentDeclaration(Decl);
    const auto visitLines = [&](const OwnedList<mTIncome>& lines, PayerLines list) {
        for (const auto& line : lines)
            if (line->DeductionCode != 0 && PayerLineCounts(*line, list, resident))
                visit(line->IncomeCode, line->DeductionCode, line->Amount, line->Deduction);
    };
    // Visits each source's 13 % lines, then its 15 % lines.
    for (const auto& source : Decl.Sources) {
        visitLines(source->Incomes13, PayerLines::At13);
        visitLines(source->Incomes15, PayerLines::At15);
    }
    // Foreign incomes use their rouble amount and DeductionSum, and only when asked for and
    // counted.
    if (!withForeignIncomes || !ForeignIncomesCount(Decl))
        return;
    for (const auto& income : Decl.CurrencyIncomes)
        if (income->DeductionCode != 0 && ForeignIncomeCounts(*income))
            visit(income->IncomeCode, income->DeductionCode, income->IncomeRoubles, income->DeductionSum);
}

// An income code matching none of the codes adds nothing. For groups 1 and 3, a deduction code
// that is neither expense nor carried loss is dropped while its income still counts.
void addLine(kTSvodSumPrilJ& sheet, const SecuritiesCodes& codes, std::int32_t incomeCode,
             std::int32_t deductionCode, Currency amount, Currency deduction)
{
    if (incomeCode == codes.income[6]) {
        sheet.Income7a += amount;
        sheet.Expense7a += deduction;
    } else if (incomeCode == codes.income7b) {
        sheet.Income7b += amount;
        sheet.Expense7b += deduction;
    } else if (incomeCode == codes.income[7]) {
        sheet.Income8a += amount;
        sheet.Expense8a += deduction;
    } else if (incomeCode == codes.income8b) {
        sheet.Income8b += amount;
        sheet.Expense8b += deduction;
    } else if (incomeCode == codes.income[0]) {
        sheet.Group(1).Income += amount;
        if (deductionCode == codes.expense1)
            sheet.Group(1).Expense += deduction;
        else if (deductionCode == codes.carriedLoss1)
            sheet.CarriedLoss1 += deduction;
    } else if (incomeCode == codes.income[2]) {
        sheet.Group(3).Income += amount;
        if (deductionCode == codes.expense3)
            sheet.Group(3).Expense += deduction;
        else if (deductionCode == codes.carriedLoss3)
            sheet.CarriedLoss3 += deduction;
    } else {
        // Groups 2, 4, 5 and 6 take the whole deduction as expense, whatever its code.
        for (int n : {2, 4, 5, 6}) {
            if (incomeCode == codes.income[n - 1]) {
                sheet.Group(n).Income += amount;
                sheet.Group(n).Expense += deduction;
            }
        }
    }
}

void accumulate(kTSvodSumPrilJ& sheet, const mTDeclaration& Decl, const SecuritiesCodes& codes)
{
    forEachOperationLine(Decl, true, [&](std::int32_t incomeCode, std::int32_t deductionCode, Currency amount,
                                         Currency deduction) {
        addLine(sheet, codes, incomeCode, deductionCode, amount, deduction);
    });
    // The totals of groups 7 and 8 are rebuilt from their parts only after every line has been
    // added.
    sheet.Group(7).Income = sheet.Income7a + sheet.Income7b;
    sheet.Group(7).Expense = sheet.Expense7a + sheet.Expense7b;
    sheet.Group(8).Income = sheet.Income8a + sheet.Income8b;
    sheet.Group(8).Expense = sheet.Expense8a + sheet.Expense8b;
    // Caps used expense at income; for example, income 100 and expense 150 give 100.
    for (OperationGroup& group : sheet.Groups)
        group.ExpenseUsed = std::min(group.Expense, group.Income);
    // These remainders are what take() lets later offsets draw on.
    sheet.Remainder1 = sheet.Group(1).Income - sheet.Group(1).ExpenseUsed;
    sheet.Remainder3 = sheet.Group(3).Income - sheet.Group(3).ExpenseUsed;
}

// What a part of group 7 or 8 may give: its own excess of expenses, at most the loss of the
// whole group.
Currency partLoss(Currency partIncome, Currency partExpense, const OperationGroup& group)
{
    // For example, part income 20 with expense 50 and group income 100 with expense 110 give
    // min(30, 10) = 10. A group with a gain gives 0.
    return std::max(Currency(), std::min(partExpense - partIncome, group.Expense - group.Income));
}

// Takes at most what is left of the income and lowers what is left.
Currency take(Currency& remainder, Currency available)
{
    // For example, remainder 40 and available 100 use 40 and leave 0.
    const Currency used = std::min(remainder, available);
    remainder -= used;
    return used;
}

// The order in which losses offset income: losses of groups 7 and 8 and declared carried losses
// against groups 1 and 3, a partnership's loss against group 3, carried securities losses against
// group 1, carried derivatives losses against group 5 and then 4, and the losses of groups 1, 4
// and 5 against one another's income.
void offsetLosses(kTSvodSumPrilJ& s, Currency partnershipLoss, Currency securitiesLoss, Currency derivativesLoss)
{
    // These are references, so they always read the current groups.
    const OperationGroup& group1 = s.Group(1);
    const OperationGroup& group2 = s.Group(2);
    const OperationGroup& group4 = s.Group(4);
    const OperationGroup& group5 = s.Group(5);

    // Part-a losses become available only while group 1 has income left; otherwise they keep the
    // zero from Clear.
    if (s.Remainder1 > Currency()) {
        s.Loss7aAvail = partLoss(s.Income7a, s.Expense7a, s.Group(7));
        s.Loss8aAvail = partLoss(s.Income8a, s.Expense8a, s.Group(8));
    }
    if (s.Remainder3 > Currency()) {
        s.Loss7bAvail = partLoss(s.Income7b, s.Expense7b, s.Group(7));
        s.Loss8bAvail = partLoss(s.Income8b, s.Expense8b, s.Group(8));
    }
    // Draws in order: 7a, then 8a, then the carried loss, each from what the previous left.
    // CarriedLoss1 is overwritten with the part used.
    s.Loss7aUsed = take(s.Remainder1, s.Loss7aAvail);
    s.Loss8aUsed = take(s.Remainder1, s.Loss8aAvail);
    s.CarriedLoss1 = take(s.Remainder1, s.CarriedLoss1);
    // Uses the whole group expense rather than ExpenseUsed, so Loss1 shows any excess of
    // reductions over income.
    s.Reductions1 = group1.Expense + s.Loss7aUsed + s.Loss8aUsed + s.CarriedLoss1 + s.Deduction2191;
    s.Base1 = std::max(Currency(), group1.Income - s.Reductions1);
    s.Loss1 = std::max(Currency(), s.Reductions1 - group1.Income);

    // Same order for group 3, with the partnership loss drawn last; no base is computed for group
    // 3 here.
    s.Loss7bUsed = take(s.Remainder3, s.Loss7bAvail);
    s.Loss8bUsed = take(s.Remainder3, s.Loss8bAvail);
    s.CarriedLoss3 = take(s.Remainder3, s.CarriedLoss3);
    s.PartnershipLossUsed = take(s.Remainder3, partnershipLoss);

    // Groups 4 and 5 take their base and loss from the whole expense.
    s.Base4 = std::max(Currency(), group4.Income - group4.Expense);
    s.Loss4 = std::max(Currency(), group4.Expense - group4.Income);
    s.Base5 = std::max(Currency(), group5.Income - group5.Expense);
    s.Loss5 = std::max(Currency(), group5.Expense - group5.Income);

    s.PriorSecLoss = securitiesLoss;
    s.PriorDerivLoss = derivativesLoss;
    if (s.Base1 > Currency())
        s.PriorSecLossUsed = std::min(s.PriorSecLoss, s.Base1);
    // Prior derivatives losses go to group 5 first and the rest to group 4. For example, a loss of
    // 100 with Base5 60 and Base4 70 gives 60 and 40.
    if (s.Base5 > Currency())
        s.PriorDerivLossUsed5 = std::min(s.PriorDerivLoss, s.Base5);
    if (s.Base4 > Currency())
        s.PriorDerivLossUsed4 = std::min(s.PriorDerivLoss - s.PriorDerivLossUsed5, s.Base4);

    // Group 4's loss covers what remains of group 5, then what remains of group 1.
    if (s.PriorDerivLossUsed5 < s.Base5)
        s.Loss4Used5 = std::min(s.Base5 - s.PriorDerivLossUsed5, s.Loss4);
    if (s.PriorSecLossUsed < s.Base1)
        s.Loss4Used1 = std::min(s.Base1 - s.PriorSecLossUsed, s.Loss4 - s.Loss4Used5);
    if (s.PriorDerivLossUsed4 < s.Base4)
        s.Loss5Used4 = std::min(s.Base4 - s.PriorDerivLossUsed4, s.Loss5);
    // Group 1's loss goes to group 2's net income first, then to what is left of group 4.
    if (group2.Expense < group2.Income)
        s.Loss1Used2 = std::min(group2.Income - group2.Expense, s.Loss1);
    if (s.Base4 > s.PriorDerivLossUsed4 + s.Loss5Used4)
        s.Loss1Used4 = std::min(s.Base4 - s.PriorDerivLossUsed4 - s.Loss5Used4, s.Loss1 - s.Loss1Used2);
}

// Linear search; an unknown code throws std::out_of_range, so callers check the code against
// RowCodes first.
std::size_t partnershipRowIndex(int code)
{
    const auto& codes = kTSvodSumPrilI::RowCodes;
    const auto found = std::find(codes.begin(), codes.end(), code);
    if (found == codes.end())
        throw std::out_of_range("Нет строки операций товарищества с кодом " + std::to_string(code));
    return static_cast<std::size_t>(found - codes.begin());
}

} // namespace

// Resets every field, which both calculations rely on because accumulation uses +=.
void kTSvodSumPrilJ::Clear()
{
    *this = kTSvodSumPrilJ();
}

// The securities deduction is taken from group 1's remainder before offsetLosses, so losses offset
// only what it left. Always returns true.
bool kTSvodSumPrilJ::CalculateA(mTDeclaration& Decl, kTSvodSum& Svod)
{
    Clear();
    accumulate(*this, Decl, OrdinaryAccountCodes);
    const GrantedAmounts granted(Decl);
    Deduction2191 = take(Remainder1, granted.deduction(&mTInvDeduct::SecuritiesDeduction));
    offsetLosses(*this, Svod.PrilI.Loss13, granted.loss(&mTCBDeduct::LossSecurities),
                 granted.loss(&mTCBDeduct::LossDerivatives));
    return true;
}

// With the income deduction, the net income is exempt, the carried losses are zeroed and
// offsetLosses is skipped, so the bases keep their zero from Clear.
bool kTSvodSumPrilJ::CalculateB(mTDeclaration& Decl, kTSvodSum& Svod)
{
    Clear();
    accumulate(*this, Decl, InvestmentAccountCodes);
    if (incomeDeductionApplied(Decl)) {
        // The whole net income of the accounts is exempt, so no loss is used against it.
        for (OperationGroup& group : Groups)
            group.Exempt = group.Income - group.ExpenseUsed;
        CarriedLoss1 = Currency();
        CarriedLoss3 = Currency();
        return true;
    }
    const GrantedAmounts granted(Decl);
    offsetLosses(*this, Svod.PrilI.Loss28, granted.loss(&mTCBDeduct::LossSecuritiesIIS),
                 granted.loss(&mTCBDeduct::LossDerivativesIIS));
    return true;
}

// Both overloads share the lookup and its exception.
kTSvodSumPrilI::Row& kTSvodSumPrilI::RowOf(int code)
{
    return Rows[partnershipRowIndex(code)];
}

const kTSvodSumPrilI::Row& kTSvodSumPrilI::RowOf(int code) const
{
    return Rows[partnershipRowIndex(code)];
}

void kTSvodSumPrilI::Clear()
{
    *this = kTSvodSumPrilI();
}

// Foreign incomes are excluded, and income codes whose row code is not in RowCodes are skipped.
bool kTSvodSumPrilI::Calculate(mTDeclaration& Decl)
{
    Clear();
    forEachOperationLine(Decl, false, [this](std::int32_t incomeCode, std::int32_t, Currency amount,
                                             Currency deduction) {
        const int code = incomeCode - PartnershipIncomeBase;
        if (std::find(RowCodes.begin(), RowCodes.end(), code) == RowCodes.end())
            return;
        RowOf(code).Income += amount;
        RowOf(code).Expense += deduction;
    });
    for (Row& row : Rows)
        row.ExpenseUsed = std::min(row.Expense, row.Income);

    const GrantedAmounts granted(Decl);
    Row& row02 = RowOf(2);
    // Capped by row 2's net income, which is never negative because ExpenseUsed is at most Income.
    Deduction2191 = std::min(row02.Income - row02.ExpenseUsed, granted.deduction(&mTInvDeduct::PartnershipDeduction));
    // Loss13 and Loss28 are read by CalculateA and CalculateB respectively.
    Loss13 = std::max(Currency(), RowOf(13).Expense - RowOf(13).Income);
    Loss28 = std::max(Currency(), RowOf(28).Expense - RowOf(28).Income);

    // A partnership's loss of earlier years goes to the rows in this order, each up to its net income.
    PriorPartnershipLoss = granted.loss(&mTCBDeduct::LossPartnership);
    if (PriorPartnershipLoss > Currency()) {
        // For example, a loss of 100 against net incomes of 30 and 50 in rows 2 and 5 uses 30,
        // then 50, leaving 20 for row 9.
        for (int code : {2, 5, 9, 11, 14}) {
            Row& row = RowOf(code);
            // Row 2's net income is first lowered by the deduction already taken from it.
            const Currency net = row.Income - row.ExpenseUsed - (code == 2 ? Deduction2191 : Currency());
            row.LossUsed = std::min(net, PriorPartnershipLoss);
            PriorPartnershipLoss -= row.LossUsed;
        }
    }

    // Row 28 is exempted here but takes no prior loss below.
    if (incomeDeductionApplied(Decl)) {
        for (int code : {17, 20, 24, 26, 29, 28})
            RowOf(code).Exempt = RowOf(code).Income - RowOf(code).ExpenseUsed;
        return true;
    }
    // Otherwise the prior loss is spread over the rows in order, each up to its net income.
    PriorPartnershipLossIIS = granted.loss(&mTCBDeduct::LossPartnershipIIS);
    if (PriorPartnershipLossIIS > Currency()) {
        for (int code : {17, 20, 24, 26, 29}) {
            Row& row = RowOf(code);
            row.LossUsed = std::min(row.Income - row.ExpenseUsed, PriorPartnershipLossIIS);
            PriorPartnershipLossIIS -= row.LossUsed;
        }
    }
    return true;
}

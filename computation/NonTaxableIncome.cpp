#include "computation/NonTaxableIncome.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "computation/CountedValues.h"
#include "computation/Residency.h"
#include "computation/TaxYearFigures.h"
#include "model/Declaration.h"
#include "model/IncomeKinds.h"

namespace {

using Field = Currency kTSvodSumPril4::*;

// Where an exempt income is looked for: the payers' 13 % and 15 % lists, their lists at other
// rates, or the incomes in foreign currency, where the amount is the income in roubles.
enum Lines : std::uint8_t {
    In13And15 = 1,
    InOtherRates = 2,
    InForeignIncomes = 4,
    InPayerLines = In13And15 | InOtherRates,
    InAllLines = InPayerLines | InForeignIncomes,
};

constexpr std::int32_t AnyDeduction = -1;
constexpr std::int32_t AnyDeductionButNone = -2;

// An exempt income found by its pair (income code, deduction code). Its sum lowers the income of
// the kind its line is counted in, which its code and, for a non-resident, its list give.
struct ExemptIncome {
    std::int32_t incomeCode;
    std::int32_t deductionCode; // or AnyDeduction, AnyDeductionButNone
    Lines lines;
    bool countsDeduction;       // the deduction amount counts, not the income
    Field field;
    Currency lineLimit = Currency(); // the most one line counts; 0 for no such limit
};

const std::array<ExemptIncome, 18> Exemptions{{
    // One-off aid at the birth or adoption of a child is exempt up to 50 000 roubles a child,
    // from all employers together; a line stands for one child.
    {2762, 508, InAllLines, true, &kTSvodSumPril4::МатПомРожд, ExemptBirthAidLimit},
    {2720, 501, InAllLines, false, &kTSvodSumPril4::СтоимПодар},
    {2730, 502, InAllLines, false, &kTSvodSumPril4::СтоимПриз},
    {2760, 503, InAllLines, false, &kTSvodSumPril4::МатПомРаб},
    {2770, 504, InAllLines, false, &kTSvodSumPril4::ВозмМед},
    // Prizes of advertising campaigns are taxed at 35 %: among the payers' lines they stand at
    // the other rates.
    {2740, 505, InForeignIncomes, false, &kTSvodSumPril4::ПризРекл},
    {2740, AnyDeductionButNone, InOtherRates, true, &kTSvodSumPril4::ПризРекл},
    {2761, 506, InAllLines, false, &kTSvodSumPril4::МатПомИнв},
    {3011, 511, InAllLines, false, &kTSvodSumPril4::ВыигрЛотер},
    {2763, 512, InAllLines, false, &kTSvodSumPril4::МатПомОбр},
    {2790, 507, InAllLines, false, &kTSvodSumPril4::ПомПодар},
    {1211, 510, InAllLines, false, &kTSvodSumPril4::ДопСВПенс},
    {2799, 599, InPayerLines, false, &kTSvodSumPril4::ДоходИн},
    {2799, AnyDeduction, InForeignIncomes, false, &kTSvodSumPril4::ДоходИн},
    {3010, 280, InPayerLines, true, &kTSvodSumPril4::ДоходИн},
    {3010, AnyDeduction, InForeignIncomes, true, &kTSvodSumPril4::ДоходИн},
    // Interest on deposits, a resident's (6014) and a non-resident's (6015); the payers'
    // statements show a resident's exempt interest among the 13 % and 15 % lines only.
    {6014, 914, In13And15, true, &kTSvodSumPril4::ExemptDepositInterest},
    {6015, 915, InPayerLines, true, &kTSvodSumPril4::ExemptDepositInterest},
}};

// The fields that collect exempt income, each with its limit for the year (0: none).
struct ExemptGroup {
    Field field;
    Currency yearlyLimit;
};

const std::array<ExemptGroup, 13> Groups{{
    {&kTSvodSumPril4::МатПомРожд, Currency()},
    {&kTSvodSumPril4::СтоимПодар, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::СтоимПриз, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::МатПомРаб, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::ВозмМед, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::ПризРекл, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::МатПомИнв, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::ВыигрЛотер, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::МатПомОбр, ExemptGiftsAndAidLimit},
    {&kTSvodSumPril4::ПомПодар, ExemptVeteransAidLimit},
    {&kTSvodSumPril4::ДопСВПенс, ExemptPensionContributionsLimit},
    {&kTSvodSumPril4::ДоходИн, Currency()},
    {&kTSvodSumPril4::ExemptDepositInterest, ExemptDepositInterestLimit},
}};

// The field of a kind's exempt sum; none for a kind that no exempt income is counted in.
Field kindField(int kind)
{
    switch (kind) {
    case 2: return &kTSvodSumPril4::NonTaxableKind2;
    case 10: return &kTSvodSumPril4::NonTaxableKind10;
    case 14: return &kTSvodSumPril4::NonTaxableKind14;
    case 15: return &kTSvodSumPril4::NonTaxableKind15;
    case 16: return &kTSvodSumPril4::NonTaxableKind16;
    case 17: return &kTSvodSumPril4::NonTaxableKind17;
    case 19: return &kTSvodSumPril4::NonTaxableKind19;
    case 20: return &kTSvodSumPril4::NonTaxableKind20;
    default: return nullptr;
    }
}

// Where one limit covers lines of several kinds (a non-resident's aid paid at 30 % and at 13 %),
// it is set against the income at 30 % first, the kinds in their order after it.
constexpr int KindTakingLimitsFirst = 20;

constexpr std::array<int, 25> kindsInOrderOfLimits()
{
    std::array<int, 25> kinds{};
    kinds[0] = KindTakingLimitsFirst;
    std::size_t next = 1;
    for (int kind = 1; kind <= 25; ++kind)
        if (kind != KindTakingLimitsFirst)
            kinds[next++] = kind;
    return kinds;
}

bool matches(const ExemptIncome& exemption, Lines lines, std::int32_t incomeCode, std::int32_t deductionCode)
{
    if ((exemption.lines & lines) == 0 || exemption.incomeCode != incomeCode)
        return false;
    switch (exemption.deductionCode) {
    case AnyDeduction: return true;
    case AnyDeductionButNone: return deductionCode != 0;
    default: return exemption.deductionCode == deductionCode;
    }
}

// The exempt sums of one line: amount and deduction as the line carries them, the kind its
// income is counted in.
template <typename AddFound>
void forEachExemption(Lines lines, std::int32_t incomeCode, std::int32_t deductionCode, Currency amount,
                      Currency deduction, int kind, AddFound&& add)
{
    for (const ExemptIncome& exemption : Exemptions) {
        if (!matches(exemption, lines, incomeCode, deductionCode))
            continue;
        Currency counted = exemption.countsDeduction ? deduction : amount;
        if (exemption.lineLimit != Currency())
            counted = std::min(counted, exemption.lineLimit);
        add(kTSvodSumPril4::Found{exemption.field, kind, counted});
    }
}

Lines linesOfList(PayerLines list)
{
    return list == PayerLines::AtOtherRates ? InOtherRates : In13And15;
}

template <typename IncomeLines>
bool hasDividends(const IncomeLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line->IncomeCode == 1010; });
}

} // namespace

void kTSvodSumPril4::Clear()
{
    *this = kTSvodSumPril4();
}

Currency kTSvodSumPril4::NonTaxableOfKind(int kind) const
{
    const Field field = kindField(kind);
    return field ? this->*field : Currency();
}

void kTSvodSumPril4::add(const Found& found)
{
    this->*found.field += found.amount;
    found_.push_back(found);
}

void kTSvodSumPril4::addSource(const mbTSourse& source, bool resident, const LineFilter& counts)
{
    const auto addLines = [&](const OwnedList<mTIncome>& lines, PayerLines list) {
        for (const auto& line : lines)
            if (PayerLineCounts(*line, list, resident) && counts(*line, list))
                forEachExemption(linesOfList(list), line->IncomeCode, line->DeductionCode, line->Amount,
                                 line->Deduction, KindOfPayerLine(line->IncomeCode, list, resident),
                                 [this](const Found& found) { add(found); });
    };
    addLines(source.Incomes13, PayerLines::At13);
    addLines(source.Incomes15, PayerLines::At15);
    addLines(source.Incomes99, PayerLines::AtOtherRates);

    // The profit tax that the paying company offsets is a sum of the payer, not of a line: it
    // counts once however many dividend lines the payer has.
    if (hasDividends(source.Incomes13))
        FixedAdvances += source.OrgProfitTax13;
    if (hasDividends(source.Incomes15))
        (resident ? FixedAdvances : FixedAdvancesNonResident) += source.OrgProfitTax15;
}

bool kTSvodSumPril4::Calculate(mTDeclaration& Decl)
{
    Clear();
    const bool resident = IsOrdinaryDeclaration(Decl);
    const auto everyLine = [](const mTIncome&, PayerLines) { return true; };
    for (const auto& source : Decl.Sources)
        addSource(*source, resident, everyLine);

    // Only a resident's foreign incomes count; each is counted in the kind of its income code.
    if (ForeignIncomesCount(Decl)) {
        for (const auto& income : Decl.CurrencyIncomes)
            if (ForeignIncomeCounts(*income))
                forEachExemption(InForeignIncomes, income->IncomeCode, income->DeductionCode, income->IncomeRoubles,
                                 income->DeductionSum, IncomeKindCode(income->IncomeCode),
                                 [this](const Found& found) { add(found); });
    }
    applyLimits();
    return true;
}

kTSvodSumPril4 kTSvodSumPril4::OfPayerLines(const mbTSourse& source, bool resident, const LineFilter& counts)
{
    kTSvodSumPril4 sheet;
    sheet.addSource(source, resident, counts);
    sheet.applyLimits();
    return sheet;
}

void kTSvodSumPril4::applyLimits()
{
    for (const ExemptGroup& group : Groups)
        if (group.yearlyLimit != Currency())
            this->*group.field = std::min(this->*group.field, group.yearlyLimit);
    setKindsNonTaxable();
    ДоходИн += ExemptDepositInterest;

    NonTaxableExceptAdPrizes = МатПомРожд + СтоимПодар + СтоимПриз + МатПомРаб + ВозмМед + МатПомИнв + ВыигрЛотер
        + МатПомОбр + ПомПодар + ДопСВПенс + ДоходИн;
    NonTaxableAdPrizes = ПризРекл;
    ДохНеНалОбщ = NonTaxableExceptAdPrizes + NonTaxableAdPrizes;
    NonTaxableKinds10_14_17 = NonTaxableKind10 + NonTaxableKind17 + NonTaxableKind14;
}

void kTSvodSumPril4::setKindsNonTaxable()
{
    constexpr std::array<int, 25> kindsInOrder = kindsInOrderOfLimits();
    for (const ExemptGroup& group : Groups) {
        Currency left = this->*group.field;
        for (int kind : kindsInOrder) {
            Currency foundInKind;
            for (const Found& found : found_)
                if (found.field == group.field && found.kind == kind)
                    foundInKind += found.amount;
            const Currency exempt = std::min(left, foundInKind);
            left -= exempt;
            if (const Field field = kindField(kind))
                this->*field += exempt;
        }
    }
}

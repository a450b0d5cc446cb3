#include "computation/RussianIncome.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "computation/CountedValues.h"
#include "computation/KindTotals.h"
#include "computation/PropertySaleIncome.h"
#include "computation/Residency.h"
#include "computation/Summary.h"
#include "computation/TaxArithmetic.h"
#include "model/Declaration.h"
#include "model/IncomeKinds.h"
#include "model/Money.h"
#include "model/SplitByShares.h"

namespace {

// The form's fields for the payer's requisites hold 255 characters.
std::string first255Characters(std::string_view utf8)
{
    constexpr std::size_t capacity = 255;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > capacity)
            return std::string(utf8.substr(0, i));
    }
    return std::string(utf8);
}

bmPril1Rec payerRow(const mbTSourse& source, std::size_t payer, PayerLines lines, int kind)
{
    bmPril1Rec row;
    row.Payer = payer;
    row.Lines = lines;
    row.ВидДоход = TwoDigitText(kind);
    row.ИНН = first255Characters(source.Inn);
    row.КПП = first255Characters(source.Kpp);
    row.ОКТМО = first255Characters(source.Oktmo);
    row.Наим = source.Name;
    return row;
}

// A line's income as the sheets count it: a sale of real estate below the cadastral floor is
// taxed on the floor, and it also weighs by the floor in the split of the withheld tax.
Currency countedIncome(const mTIncome& line, PayerLines list)
{
    return list == PayerLines::At13 ? TaxedIncome(line) : line.Amount;
}

// The income of each kind of a payer's lines that `counts` keeps, as appendix 1 totals the
// declaration's.
kTSvodSumPril1 incomeOfPayerLines(const mbTSourse& source, bool resident, const kTSvodSumPril4::LineFilter& counts)
{
    kTSvodSumPril1 totals;
    const auto addLines = [&](const OwnedList<mTIncome>& lines, PayerLines list) {
        for (const auto& line : lines)
            if (PayerLineCounts(*line, list, resident) && counts(*line, list))
                AddToKind(kTSvodSumPril1::TotalKinds, totals.IncomeByKind,
                          KindOfPayerLine(line->IncomeCode, list, resident), countedIncome(*line, list));
    };
    addLines(source.Incomes13, PayerLines::At13);
    addLines(source.Incomes15, PayerLines::At15);
    addLines(source.Incomes99, PayerLines::AtOtherRates);
    return totals;
}

// The tax that each sheet charges on the payer's lines that `counts` keeps.
std::array<Currency, 25> taxesOfPayerLines(const mbTSourse& source, bool resident,
                                           const kTSvodSumPril4::LineFilter& counts)
{
    const kTSvodSumPril1 income = incomeOfPayerLines(source, resident, counts);
    const kTSvodSumPril4 exempt = kTSvodSumPril4::OfPayerLines(source, resident, counts);
    return kTSvodSum::TaxesOfPaidLines(resident, PaidLines{income, exempt});
}

// What a kind of a payer's list weighs in the split of the list's withheld tax, where the kind's
// sheet taxes payers' lines alone: what the sheet charges for the list's lines of the kind, the
// payer's other lines taking their part of the band and of the exempt sums first. One payer's
// withholding knows that payer's lines alone, so the bands are whole for each payer.
std::array<Currency, 25> taxOfListKinds(const ShareTable& table, const mbTSourse& source, PayerLines list,
                                        bool resident)
{
    const std::array<Currency, 25> withAll = taxesOfPayerLines(source, resident, [](const mTIncome&, PayerLines) {
        return true;
    });
    std::array<Currency, 25> weights{};
    for (int kind = 1; kind <= static_cast<int>(table.size()); ++kind) {
        if (table[kind - 1].IncomeSum <= Currency() || !kTSvodSumRazd2::TaxesPaidLinesAlone(kind))
            continue;
        const auto othersOnly = [&](const mTIncome& line, PayerLines lineList) {
            return lineList != list || KindOfPayerLine(line.IncomeCode, lineList, resident) != kind;
        };
        const std::array<Currency, 25> withoutKind = taxesOfPayerLines(source, resident, othersOnly);
        weights[kind - 1] = NotBelowZero(withAll[kind - 1] - withoutKind[kind - 1]);
    }
    return weights;
}

// The tax of an amount at the rate of a list, to 1/10 000 of a rouble.
Currency atRateOfList(Currency amount, PayerLines list)
{
    const TaxRate rate = list == PayerLines::At15 ? Rate15 : Rate13;
    return Currency::fromUnits(static_cast<std::int64_t>(__int128(amount.units()) * rate.hundredthsOfPercent
                                                       / HundredthsOfPercentPerWhole));
}

// The withheld tax of a list split over its kinds by what each kind's sheet charges for the
// list's lines, so that a list withheld in full leaves no kind short and none with tax beyond its
// own. A kind whose sheet also counts other figures (pools of deductions, foreign income) is
// charged the list's rate on the lines' income less their deductions. A list of such kinds alone
// splits by income less deductions, which weighs the same.
ShareTable splitWithheld(const ShareTable& table, Currency withheld, const mbTSourse& source, PayerLines list,
                         bool resident)
{
    bool sheetsCharge = false;
    for (int kind = 1; kind <= static_cast<int>(table.size()); ++kind)
        sheetsCharge = sheetsCharge
            || (table[kind - 1].IncomeSum > Currency() && kTSvodSumRazd2::TaxesPaidLinesAlone(kind));
    if (!sheetsCharge)
        return SplitByShares(table, withheld);
    std::array<Currency, 25> taxes = taxOfListKinds(table, source, list, resident);
    for (int kind = 1; kind <= static_cast<int>(table.size()); ++kind)
        if (!kTSvodSumRazd2::TaxesPaidLinesAlone(kind))
            taxes[kind - 1] = atRateOfList(table[kind - 1].NetSum, list);
    // Amounts whose tax rounds to nothing still carry what was withheld on them.
    if (std::none_of(taxes.begin(), taxes.end(), [](Currency tax) { return tax > Currency(); }))
        return SplitByShares(table, withheld);
    ShareTable byTax = table;
    for (std::size_t i = 0; i < byTax.size(); ++i)
        byTax[i].IncomeSum = byTax[i].NetSum = taxes[i];
    byTax = SplitByShares(byTax, withheld);
    ShareTable split = table;
    for (std::size_t i = 0; i < split.size(); ++i)
        split[i].Share = byTax[i].Share;
    return split;
}

// The income, deductions and net sum of each kind of a list's lines; with `countedOnly`, of the
// lines that count alone.
ShareTable shareTableOf(const OwnedList<mTIncome>& lines, PayerLines list, bool resident, bool countedOnly)
{
    ShareTable table{};
    for (const auto& line : lines) {
        if (countedOnly && !PayerLineCounts(*line, list, resident))
            continue;
        const int kind = KindOfPayerLine(line->IncomeCode, list, resident);
        if (kind < 1 || kind > static_cast<int>(table.size()))
            continue;
        ShareRow& row = table[kind - 1];
        row.IncomeSum += countedIncome(*line, list);
        row.DeductionSum += line->Deduction;
        row.NetSum = row.IncomeSum - row.DeductionSum;
    }
    for (ShareRow& row : table)
        row.NetSum = std::max(row.NetSum, Currency());
    return table;
}

// One row per kind of the list's lines, with its part of the tax withheld on the list. A line
// that does not count brings no income, and takes no part of the withheld tax while a line of the
// list counts. Where none counts, the tax the payer withheld still counts: it stays with the kinds
// of the lines, which show no income.
void appendSharedRows(std::vector<bmPril1Rec>& rows, const mbTSourse& source, std::size_t payer,
                      const OwnedList<mTIncome>& lines, Currency withheld, PayerLines list, bool resident)
{
    const ShareTable counted = shareTableOf(lines, list, resident, true);
    ShareTable table = counted;
    if (withheld != Currency()) {
        const bool anyCounted = std::any_of(counted.begin(), counted.end(),
                                            [](const ShareRow& row) { return row.IncomeSum > Currency(); });
        if (!anyCounted)
            table = shareTableOf(lines, list, resident, false);
        table = splitWithheld(table, withheld, source, list, resident);
    }

    for (int kind = 1; kind <= static_cast<int>(table.size()); ++kind) {
        const ShareRow& share = table[kind - 1];
        if (share.IncomeSum <= Currency())
            continue;
        bmPril1Rec row = payerRow(source, payer, list, kind);
        row.Доход = counted[kind - 1].IncomeSum;
        row.НалУдерж = share.Share;
        if (list == PayerLines::At15)
            row.WithheldAt15 = share.Share;
        rows.push_back(std::move(row));
    }
}

// Under resident rules each line taxed at another rate carries its own withheld tax.
void appendOwnTaxRows(std::vector<bmPril1Rec>& rows, Currency& withheld2620, const mbTSourse& source,
                      std::size_t payer)
{
    for (const auto& line : source.Incomes99) {
        if (line->IncomeCode == 2620) {
            // Interest on deposits: only the tax withheld is shown, under a kind of its own.
            withheld2620 += line->WithheldTax;
            bmPril1Rec row;
            row.Payer = payer;
            row.Lines = PayerLines::AtOtherRates;
            row.ВидДоход = "35";
            row.ОКТМО = first255Characters(source.Oktmo);
            row.НалУдерж = line->WithheldTax;
            rows.push_back(std::move(row));
            continue;
        }
        bmPril1Rec row = payerRow(source, payer, PayerLines::AtOtherRates, IncomeKindCode(line->IncomeCode));
        // A line that does not count keeps the tax withheld on it, which the payer did withhold.
        if (PayerLineCounts(*line, PayerLines::AtOtherRates, true))
            row.Доход = line->Amount;
        row.НалУдерж = line->WithheldTax;
        rows.push_back(std::move(row));
    }
}

bool samePayerAndKind(const bmPril1Rec& a, const bmPril1Rec& b)
{
    return a.ВидДоход == b.ВидДоход && a.Ставка == b.Ставка && a.ИНН == b.ИНН && a.КПП == b.КПП && a.ОКТМО == b.ОКТМО
        && a.Наим == b.Наим;
}

std::vector<bmPril1Rec> merged(const std::vector<bmPril1Rec>& rawRows)
{
    std::vector<bmPril1Rec> rows;
    for (const bmPril1Rec& raw : rawRows) {
        const auto same = std::find_if(rows.begin(), rows.end(),
                                       [&raw](const bmPril1Rec& row) { return samePayerAndKind(row, raw); });
        if (same == rows.end()) {
            rows.push_back(raw);
            continue;
        }
        same->Доход += raw.Доход;
        same->НалУдерж += raw.НалУдерж;
        same->WithheldAt15 += raw.WithheldAt15;
    }
    return rows;
}

int kindNumber(const std::string& kindText)
{
    int kind = 0;
    std::from_chars(kindText.data(), kindText.data() + kindText.size(), kind);
    return kind;
}

} // namespace

int KindOfPayerLine(std::int32_t incomeCode, PayerLines list, bool resident)
{
    if (resident)
        return IncomeKindCode(incomeCode);
    switch (list) {
    case PayerLines::At13:
        return incomeCode == 6015 ? 15 : 16;
    case PayerLines::At15:
        return incomeCode == 6015 ? 15 : incomeCode == 1010 ? 21 : 16;
    case PayerLines::AtOtherRates:
        break;
    }
    return DeductionKindCode(incomeCode);
}

Currency kTSvodSumPril1::IncomeOfKind(int kind) const
{
    return TotalOfKind(TotalKinds, IncomeByKind, kind);
}

Currency kTSvodSumPril1::WithheldOfKind(int kind) const
{
    return TotalOfKind(TotalKinds, WithheldByKind, kind);
}

Currency kTSvodSumPril1::WithheldAt15OfKind(int kind) const
{
    return TotalOfKind(TotalKinds, WithheldAt15ByKind, kind);
}

void kTSvodSumPril1::Clear()
{
    *this = kTSvodSumPril1();
}

bool kTSvodSumPril1::Calculate(mTDeclaration& Decl)
{
    Clear();
    const bool resident = IsOrdinaryDeclaration(Decl);

    for (std::size_t payer = 0; payer < Decl.SourceCount(); ++payer) {
        const mbTSourse& source = *Decl.Sources.get(payer);
        appendSharedRows(RawRows, source, payer, source.Incomes13, source.WithheldTax13, PayerLines::At13, resident);
        appendSharedRows(RawRows, source, payer, source.Incomes15, source.WithheldTax15, PayerLines::At15, resident);
        if (resident)
            appendOwnTaxRows(RawRows, Withheld2620, source, payer);
        else
            appendSharedRows(RawRows, source, payer, source.Incomes99, source.WithheldTax99, PayerLines::AtOtherRates,
                             resident);
    }
    RawRowCount = static_cast<std::int32_t>(RawRows.size());

    Rows = merged(RawRows);
    RowCount = static_cast<std::int32_t>(Rows.size());

    for (const bmPril1Rec& row : Rows) {
        const int kind = kindNumber(row.ВидДоход);
        AddToKind(TotalKinds, IncomeByKind, kind, row.Доход);
        AddToKind(TotalKinds, WithheldByKind, kind, row.НалУдерж);
        AddToKind(TotalKinds, WithheldAt15ByKind, kind, row.WithheldAt15);
    }
    for (int kind : {8, 9, 10, 14, 17, 18})
        IncomeOfKinds8To18 += IncomeOfKind(kind);
    for (const Currency& income : IncomeByKind)
        TotalIncome += income;
    return true;
}

#include "computation/RefundApplication.h"

#include <algorithm>
#include <optional>

#include "computation/Summary.h"
#include "model/Declaration.h"

namespace {

// An entry spends only the amount of its own kind: the page keeps both sums, and the one of
// the other kind is what was left when the user switched the entry over.
Currency amountOf(const mTTrata& entry)
{
    return entry.IsRefund ? entry.RefundSum : entry.OffsetSum;
}

bool refundsAllLeft(const mTTrata& entry)
{
    return entry.IsRefund && entry.AllIn;
}

} // namespace

Currency TrataMatching::Entry::placed() const
{
    Currency sum;
    for (const Part& part : parts)
        sum += part.amount;
    return sum;
}

Currency TrataMatching::offered() const
{
    Currency sum;
    for (const bmTList1* row : rows)
        sum += row->ПодлВозв;
    return sum;
}

Currency TrataMatching::asked() const
{
    Currency sum;
    for (const Entry& entry : entries)
        sum += entry.asked;
    return sum;
}

std::optional<std::size_t> TrataMatching::firstShort() const
{
    const auto first = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.shortOfAsked(); });
    if (first == entries.end())
        return std::nullopt;
    return std::size_t(first - entries.begin());
}

TrataMatching MatchTratas(const OwnedList<mTTrata>& entries, const std::vector<bmTList1>& rows)
{
    TrataMatching matching;
    for (const bmTList1& row : rows)
        if (row.ПодлВозв > Currency())
            matching.rows.push_back(&row);
    const std::size_t rowCount = matching.rows.size();
    // The row being placed, and what it still holds.
    std::size_t row = 0;
    Currency need = rowCount > 0 ? matching.rows.front()->ПодлВозв : Currency();
    const auto placeOnRow = [&](TrataMatching::Entry& taker, Currency amount) {
        taker.parts.push_back({row, amount});
        need -= amount;
        if (need <= Currency() && ++row < rowCount)
            need = matching.rows[row]->ПодлВозв;
    };

    for (const auto& slot : entries) {
        const mTTrata& entry = *slot;
        TrataMatching::Entry& taker = matching.entries.emplace_back();
        if (refundsAllLeft(entry)) {
            // It takes all that is left, and leaves nothing to the entries after it.
            if (row < rowCount)
                taker.asked = need;
            for (std::size_t later = row + 1; later < rowCount; ++later)
                taker.asked += matching.rows[later]->ПодлВозв;
            while (row < rowCount)
                placeOnRow(taker, need);
            continue;
        }
        Currency have = amountOf(entry);
        if (have <= Currency())
            continue;
        taker.asked = have;
        while (have > Currency() && row < rowCount) {
            const Currency placed = std::min(have, need);
            placeOnRow(taker, placed);
            have -= placed;
        }
    }
    return matching;
}

void kTSvodKudaTratit::Clear()
{
    *this = kTSvodKudaTratit();
}

bool kTSvodKudaTratit::Calculate(mTDeclaration& Decl, kTSvodSum& Svod)
{
    Clear();
    const TrataMatching matching = MatchTratas(Decl.Tratas, Svod.R1.Rows);
    // Applications are numbered on from the correction number times 1000.
    std::int64_t lastNumber = std::int64_t(Decl.CorrectionNumber) * 1000;
    const auto nextNumber = [&lastNumber] { return std::to_string(++lastNumber); };
    const mTPersonName& name = Decl.Person.Name;
    // An offset application covers one row and collects the lines of the offset entries that
    // follow each other on it; a refund in between closes it.
    bool offsetOpen = false;
    std::size_t offsetRow = 0;

    std::size_t index = 0;
    for (const auto& slot : Decl.Tratas) {
        const mTTrata& entry = *slot;
        for (const TrataMatching::Entry::Part& part : matching.entries[index].parts) {
            const bmTList1& row = *matching.rows[part.row];
            if (entry.IsRefund) {
                Refunds.push_back({nextNumber(), part.amount, row.КБК, row.ОКТМО, PeriodOfYear, entry.BankName,
                                   entry.BankBik, entry.AccountKind == 1 ? "02" : "07", entry.AccountNumber,
                                   name.SurName, name.FirstName, name.Patronymic});
                offsetOpen = false;
                continue;
            }
            if (!offsetOpen || offsetRow != part.row) {
                Offsets.push_back({nextNumber(), row.КБК, row.ОКТМО, PeriodOfYear, 0, {}});
                offsetOpen = true;
                offsetRow = part.row;
            }
            Offsets.back().Payments.push_back({std::to_string(entry.OffsetPurpose), part.amount, entry.Note,
                                               entry.Kbk, entry.Oktmo, entry.TaxOfficeCode});
        }
        ++index;
    }

    for (bmTRecord1_ZachNalog& offset : Offsets)
        offset.PaymentCount = static_cast<std::int32_t>(offset.Payments.size());
    OffsetCount = static_cast<std::int32_t>(Offsets.size());
    RefundCount = static_cast<std::int32_t>(Refunds.size());
    return true;
}

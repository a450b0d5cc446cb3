#pragma once

#include <cstdint>
#include <vector>

#include "computation/DeductionFieldRules.h"
#include "computation/RussianIncome.h"
#include "model/Currency.h"

class mTCurrencyIncome;
class mTDeclaration;
struct mTIncome;

// What the computation counts of what a declaration holds: only the values their fields take.
// A file may hold a value its field refuses; the checks name it and the export refuses it, by
// the same rules as here. Counted as it stands it would move the figures the window shows (the
// refund a check offers, a page's total) by a value no field took, so it counts nothing:
// - a payer's line or a foreign income, each figure of which is its own, counts no part of itself
//   where any of its values is refused (its income without its code would lie in no base);
// - a deduction object's item (a property object, a contract, a child's education sum, an
//   investment account) counts nothing where one of its fields is refused, and the others count
//   as though it were not there: the items are independent of each other;
// - one sum of a page (a year's social sum, one of the property or investment page's amounts)
//   counts as 0.
// The payer's withheld tax is no line's value: it stays counted whatever its lines hold.

// Whether a payer's line counts: its income code, its month (which under resident rules its 13 %
// and 15 % lines carry), its amounts and the figures of a sale at the cadastral floor are all ones
// its fields take. Its deduction code is not judged here: the sheets count some codes on incomes
// whose dictionary row does not list them (601 on dividends, 218 on securities).
bool PayerLineCounts(const mTIncome& line, PayerLines list, bool resident);

// Whether a foreign income counts: its codes, dates, rates and amounts are all ones its fields
// take.
bool ForeignIncomeCounts(const mTCurrencyIncome& income);

// The stored values of one deduction page that count, by the page's check elements.
class CountedDeductionValues {
public:
    CountedDeductionValues(const mTDeclaration& declaration, DeductionPage page);

    bool counts(std::uint16_t element) const;
    // The amount, or 0 where its element is refused.
    Currency amount(std::uint16_t element, Currency value) const { return counts(element) ? value : Currency(); }

private:
    std::vector<std::uint16_t> refused_;
};

#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "shell/DeclarationCheck.h"

class kTSvodSum;
class mTDeclaration;
class mbTSourse;

// A total that the computation forms of amounts each within the range of an amount, and that
// lies beyond it: the block of the whole check whose page holds the amounts, the dialog's title,
// the message that names the total, and the element to focus (the first record that adds to it).
struct TotalBeyondRange {
    CheckSection section;
    QString title;
    QString message;
    std::uint16_t element;
};

// Each names the first total of its page, in the order the computation adds them up, that lies
// beyond the range; none when every total of the page is within it. The element is the first
// record that adds to the total, and for a payer the frame is the one that shows that record.

// Of one payer in Russia, `number` its 1-based place: the income at 13 %, 15 % and other rates,
// all of it together, the tax withheld, the deductions of the lines, those the payer granted,
// and the organisation's profit tax on dividends.
std::optional<TotalBeyondRange> payerTotalBeyondRange(const mbTSourse& payer, std::uint16_t number);
// The same totals over all payers in Russia.
std::optional<TotalBeyondRange> sourcesTotalBeyondRange(const mTDeclaration& declaration);
// Over the foreign incomes the computation counts: the income in roubles, the deductions.
std::optional<TotalBeyondRange> foreignTotalBeyondRange(const mTDeclaration& declaration);
// Over the business activities: the income and the expenses of the year and of the quarters.
std::optional<TotalBeyondRange> businessTotalBeyondRange(const mTDeclaration& declaration);
// Over the property objects: their costs, the loan interest.
std::optional<TotalBeyondRange> deductionsTotalBeyondRange(const mTDeclaration& declaration);
// Over the offset and refund applications: the sums they ask for, which the check itself adds up
// to weigh them against the refund.
std::optional<TotalBeyondRange> applicationsTotalBeyondRange(const mTDeclaration& declaration);

// A total the computation forms of several pages' totals each within the range (the income of
// one section-2 kind from Russia and from abroad, the income that the tax withheld on it stands
// for, the income that the social and property deductions are weighed against, the pools of
// deductions, section 1 over the kinds), as the computation recorded the step on which `svod`'s
// computation of the declaration failed. None where the failure is none of these.
std::optional<TotalBeyondRange> computedTotalBeyondRange(const mTDeclaration& declaration, const kTSvodSum& svod);

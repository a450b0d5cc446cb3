#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

class mTDeclaration;
class mbTSourse;
struct mTIncome;

// The rules of a payer's income lines: every value the income line dialog shows of a line is
// judged by the rule its field takes it by when typed — an income code of the dictionary, the
// month of the year, a deduction the income allows, amounts within their fields, the sale's flag.
// A file from elsewhere may hold any value; the sources page and the whole check both judge the
// lines by these.

// The lists of a payer's lines, in the order the page's rate buttons show them.
enum class PayerLineList : std::uint8_t { At13, At15, Other };

// Whether the line carries the month it was received in: a resident's 13 % and 15 % lines.
bool monthCounts(PayerLineList list, bool resident);

// Why a line's month is none of the year; empty when it is one. The line dialog says it of what
// its field holds.
QString lineMonthFailure(std::uint16_t month);

// The digits the withheld tax of a line at other rates takes, in whole roubles.
int lineWithheldTaxDigits();

// Why the line breaks the first rule of its fields; empty when it keeps them all. `resident`: a
// resident's declaration, whose 13 % and 15 % lines carry their month.
QString payerLineFailure(const mTIncome& line, PayerLineList list, bool resident);

struct PayerLineFailure {
    std::size_t source; // 0-based
    PayerLineList list;
    std::optional<std::size_t> line; // 0-based within its list; none for the list's tax sums
    QString message;                 // names the list and the line
};

// The first of the source's tax sums or lines, list by list, that breaks a rule of its fields. A
// tax sum is judged by its sign and its digits; its kopecks have a rule of their own.
std::optional<PayerLineFailure> sourceLineFailure(const mbTSourse& source, std::size_t sourceIndex, bool resident);
// The element of the foreigner's fixed advance payments on the sources page, beyond any source's
// number.
inline constexpr std::uint16_t ForeignerPaymentsElement = 0x7FFE;

// Why the foreigner's fixed advance payments break the rule of their field (whole roubles, no
// sign, the digits the exchange file takes); empty when they keep it.
QString foreignerPaymentsFailure(const mTDeclaration& declaration);

// Over the declaration's sources, in order.
std::optional<PayerLineFailure> payerLineFailure(const mTDeclaration& declaration);

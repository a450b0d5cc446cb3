#pragma once

#include <cstdint>
#include <optional>

#include <QDate>
#include <QString>
#include <QStringView>

#include "model/Currency.h"

struct ReferenceElement;

// A rate of the currency rate directory "CurrencyRates.xml": roubles for a number of units of
// the currency. The rate is kept as an amount is, to 1/10000 of a rouble: a directory that writes
// more decimals gives its rate rounded, and the page shows and counts the rate so kept. The root
// holds one element per currency with "Code" and "Name", each holding one element per rate with
// "Date" (dd.mm.yyyy, the day the rate applies from), "Rate" (digits with a decimal comma) and
// "Quantity" (digits); element names do not count.
struct CurrencyRate {
    Currency rate;         // above 0
    std::int32_t quantity; // above 0

    bool operator==(const CurrencyRate&) const = default;
};

// The first currency whose code is `code`; nullptr for an empty code or without a directory.
const ReferenceElement* findCurrency(const ReferenceElement* ratesRoot, QStringView code);

// The rate in force on `date`: the currency's rate of that very day, else the latest one before
// it, wherever they stand in the directory; of two rates of one day the first stands. A rate
// whose date is not dd.mm.yyyy is never taken. Nothing before the currency's first rate, and
// nothing where the rate in force lacks its rate or quantity, writes either other than as a
// figure above 0, or holds more digits than the page's row of rates takes: the user then types
// the rate, which the directory would otherwise give as a text no field can read.
std::optional<CurrencyRate> findRateForDate(const ReferenceElement& currency, QDate date);

// Both lookups at once: nothing when the currency or its rate is not found.
std::optional<CurrencyRate> findRate(const ReferenceElement* ratesRoot, QStringView code, QDate date);

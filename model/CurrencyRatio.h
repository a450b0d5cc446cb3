#pragma once

#include "model/Currency.h"

// Exact products and quotients of amounts. A product of two 64-bit values is formed in 128 bits,
// where none overflows, and divided once with one rounding rule: money never passes through a
// binary fraction. Every denominator must be positive and below 2^125.

// numerator / denominator rounded by the RoundHalfUp rule: half up, negatives truncated toward
// zero.
constexpr __int128 RoundedRatio(__int128 numerator, __int128 denominator)
{
    __int128 whole = numerator / denominator; // truncates toward zero
    if (numerator > 0 && (numerator % denominator) * 2 >= denominator)
        ++whole;
    return whole;
}

// numerator / denominator rounded to the nearest, an exact half to the even neighbour: the
// rounding of a value stored into an amount.
constexpr __int128 NearestRatio(__int128 numerator, __int128 denominator)
{
    __int128 whole = numerator / denominator; // truncates toward zero
    const __int128 rest = numerator % denominator; // of the numerator's sign
    const __int128 twiceRest = (rest < 0 ? -rest : rest) * 2;
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0))
        whole += numerator < 0 ? -1 : 1;
    return whole;
}

// `count` steps of `unitsPerStep` as Currency; beyond the range of an amount it raises
// std::overflow_error as the amount's own arithmetic does.
constexpr Currency CurrencyOfSteps(__int128 count, std::int64_t unitsPerStep)
{
    std::int64_t units = 0;
    if (__builtin_mul_overflow(count, unitsPerStep, &units))
        Currency::throwOutOfRange();
    return Currency::fromUnits(units);
}

// numerator / denominator in whole roubles, rounded by the RoundHalfUp rule, as Currency. The
// denominator must count the units of the numerator per rouble.
constexpr Currency RoundedRoublesOfRatio(__int128 numerator, __int128 denominator)
{
    return CurrencyOfSteps(RoundedRatio(numerator, denominator), Currency::UnitsPerRouble);
}

// numerator / denominator in kopecks, rounded by the RoundHalfUp rule, as Currency. The
// denominator must count the units of the numerator per kopeck.
constexpr Currency RoundedKopecksOfRatio(__int128 numerator, __int128 denominator)
{
    return CurrencyOfSteps(RoundedRatio(numerator, denominator), Currency::UnitsPerKopeck);
}

// numerator / denominator to the nearest 1/10000 of a rouble, an exact half to the even
// neighbour, as Currency. The denominator must count the units of the numerator per 1/10000.
constexpr Currency NearestCurrencyOfRatio(__int128 numerator, __int128 denominator)
{
    return CurrencyOfSteps(NearestRatio(numerator, denominator), 1);
}

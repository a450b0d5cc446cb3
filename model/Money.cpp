/*
 * Rounds doubles to whole roubles or hundredths, and writes currency and floating values as
 * decimal-point text for fixed-width fields. An amount too long for some widths is replaced by
 * nines. The rounding steps widen to long double, so the split into whole part and fraction and
 * the scaling by 100 or 10000 happen in extended precision before narrowing back.
 */
#include "model/Money.h"

#include <cmath>
#include <limits>

#include "model/NumberText.h"
#include "model/Trimmed.h"

// The steps below are done in 80-bit long double where the figures must match the
// extended-precision arithmetic of the tax computation; the core is compiled without
// floating contraction, so no step is fused with another.

std::int64_t RoundHalfUp(double x)
{
    if (std::isnan(x))
        return 0;
    const long double whole = std::truncl(x);
    const long double fraction = static_cast<long double>(x) - whole; // exact
    // For a negative x the fraction is zero or negative and never reaches 0.5, which is what makes
    // negatives truncate toward zero.
    const long double rounded = fraction >= 0.5L ? whole + 1 : whole;

    // Converting a long double at or beyond 2^63 to int64 is undefined, so both ends are clamped
    // before the cast.
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

double RoundTo2(double x)
{
    // The hundredths are narrowed to double before rounding, so half-up is decided on that double
    // rather than on the extended product. The negated test below also returns NaN and infinities
    // unchanged.
    const double hundredths = static_cast<double>(static_cast<long double>(x) * 100.0L);
    // So far out a double has no fraction left to round, and no int64 holds the hundredths.
    if (!(std::fabs(hundredths) < 9223372036854775808.0))
        return x;
    return static_cast<double>(static_cast<long double>(RoundHalfUp(hundredths)) / 100.0L);
}

std::string MoneyToFieldText(int width, Currency value)
{
    // A negative amount is written as zero, and the integer divisions drop any decimals past the
    // kopecks.
    const std::int64_t units = value.units() > 0 ? value.units() : 0;
    const std::int64_t kopecks = units % Currency::UnitsPerRouble / Currency::UnitsPerKopeck;
    std::string text = std::to_string(units / Currency::UnitsPerRouble) + '.';
    text += static_cast<char>('0' + kopecks / 10);
    text += static_cast<char>('0' + kopecks % 10);

    // Width 13 and widths outside 6 to 15 are never clamped. The point is not counted, so width 6
    // keeps "1234.56" (7 characters), while "12345.67" becomes "9999.99".
    const bool clampedWidth = width >= 6 && width <= 15 && width != 13;
    if (clampedWidth && text.size() > static_cast<std::size_t>(width) + 1)
        return std::string(width - 2, '9') + ".99";
    return text;
}

std::string CurrToFieldText(int width, Currency value)
{
    const std::string text = currencyText(value);
    if ((width == 12 || width == 13) && text.size() > static_cast<std::size_t>(width))
        return std::string(width, '9');
    return text;
}

std::string FloatToPointText(long double x)
{
    const double tenThousandths = static_cast<double>(x * 10000.0L);
    return generalFloatText(static_cast<long double>(RoundHalfUp(tenThousandths)) / 10000.0L);
}

std::string CommaToPoint(std::string_view s)
{
    if (s.find(',') == std::string_view::npos)
        return std::string(s);

    std::string text(Trimmed(s));
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

std::string TwoDigitText(std::int32_t n)
{
    std::string text = std::to_string(n);
    if (text.size() == 1)
        text.insert(0, 1, '0');
    return text;
}

bool AmountFitsDigits(Currency amount, int wholeDigits, int fractionDigits)
{
    // The whole roubles must have fewer than wholeDigits digits, and every unit below the last
    // allowed decimal must be zero. With fractionDigits 0, any kopecks fail.
    return amount >= Currency() && amount.units() / Currency::UnitsPerRouble < PowerOfTen(wholeDigits)
           && amount.units() % (Currency::UnitsPerRouble / PowerOfTen(fractionDigits)) == 0;
}

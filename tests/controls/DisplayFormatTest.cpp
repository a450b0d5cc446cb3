/*
 * Checks the money and date texts of DisplayFormat against texts worked out by hand. Money is
 * counted in units of 10,000 to the rouble: currencyDisplayText writes a decimal comma and drops
 * trailing zeros, groupedRoublesText drops the kopecks and sets thousands apart, and
 * parseCurrencyDisplayText reads text back into an optional Currency. Dates are day counts that
 * dateDisplayText writes as dd.MM.yyyy and parseDateDisplayText reads. The fixture runs every test
 * twice, once under the C locale and once under a comma-decimal process locale with a German Qt
 * default, so that any text which follows the locale fails in the second run.
 */
#include "controls/DisplayFormat.h"

#include <initializer_list>

#include <QLocale>

#include <gtest/gtest.h>

#include "model/DayDate.h"
#include "tests/model/CommaDecimalLocale.h"

namespace {

// The texts must not follow the locale: every case runs under the C locale and again under a
// locale whose decimal separator is a comma and whose dates are written otherwise.
class DisplayFormatTest : public ::testing::TestWithParam<bool> {
protected:
    // A true parameter selects the comma run. The guard is created first, then Qt's default locale
    // is switched for that run only.
    void SetUp() override
    {
        if (GetParam()) {
            commaLocale_.emplace();
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
    }
    // TearDown runs even after a failed expectation, so the next test always starts under the C
    // locale.
    void TearDown() override
    {
        commaLocale_.reset();
        QLocale::setDefault(QLocale::c());
    }

private:
    // Empty in the C-locale run. Resetting the optional ends the guard's lifetime.
    std::optional<CommaDecimalLocale> commaLocale_;
};

// Raw units, not roubles: units(1) is the smallest amount and is written 0,0001.
Currency units(std::int64_t n)
{
    return Currency::fromUnits(n);
}

// Money written by one of the formats, against the text worked out by hand.
struct MoneyTextCase {
    const char* name;
    Currency value;
    const char* text;
};

// Takes a plain function pointer, so any lambda passed here must be captureless in order to
// convert to it.
void expectTexts(QString (*format)(Currency), std::initializer_list<MoneyTextCase> cases)
{
    for (const MoneyTextCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(format(test.value), QString::fromUtf8(test.text));
    }
}

TEST_P(DisplayFormatTest, MoneyTextHasADecimalCommaAndNoTrailingZeros)
{
    // kopecks: 12,345,000 units are 1234,5000 roubles, written 1234,5. large:
    // 999,999,999,999,990,000 units are a whole number of roubles, so no comma appears.
    expectTexts(currencyDisplayText, {
                                         {"zero", units(0), "0"},
                                         {"whole", units(1000000), "100"},
                                         {"kopecks", units(12345000), "1234,5"},
                                         {"four decimals", units(1), "0,0001"},
                                         {"negative", units(-15000), "-1,5"},
                                         {"large", units(999999999999990000), "99999999999999"},
                                     });
}

TEST_P(DisplayFormatTest, GroupedRoublesSetThousandsApart)
{
    // groupedRoublesText also takes a separator, so it is wrapped in a lambda to fit the
    // one-argument pointer. kopecks dropped: 12,345,678,900 units are 1,234,567.89 roubles, and
    // the result 1 234 567 shows the fraction is cut off, not rounded up to 568.
    expectTexts([](Currency value) { return groupedRoublesText(value); }, {
                                        {"zero", units(0), "0"},
                                        {"three digits", Currency::fromWholeRoubles(500), "500"},
                                        {"four digits", Currency::fromWholeRoubles(3'000), "3 000"},
                                        {"six digits", Currency::fromWholeRoubles(400'000), "400 000"},
                                        {"seven digits", Currency::fromWholeRoubles(5'000'000), "5 000 000"},
                                        {"kopecks dropped", units(12'345'678'900), "1 234 567"},
                                        {"negative", Currency::fromWholeRoubles(-650'000), "-650 000"},
                                    });
    // The same grouping with a point as the separator; three digits still get none.
    expectTexts([](Currency value) { return groupedRoublesText(value, QLatin1Char('.')); },
                {
                    {"three digits, with points", Currency::fromWholeRoubles(500), "500"},
                    {"six digits, with points", Currency::fromWholeRoubles(400'000), "400.000"},
                    {"seven digits, with points", Currency::fromWholeRoubles(5'000'000), "5.000.000"},
                });
}

TEST_P(DisplayFormatTest, MoneyParsing)
{
    // The parser trims blanks, reads empty text as zero and takes a point for the comma. It
    // refuses a second separator, a grouping blank inside the number and letters by returning
    // nullopt.
    const struct {
        const char* name;
        const char* text;
        std::optional<Currency> value;
    } cases[] = {
        {"empty is zero", "", units(0)},
        {"blanks are zero", "   ", units(0)},
        {"comma", "1234,56", units(12345600)},
        {"point taken as comma", "1234.56", units(12345600)},
        {"blanks around", " 7 ", units(70000)},
        {"negative", "-0,5", units(-5000)},
        {"two separators", "1,2,3", std::nullopt},
        {"grouping", "1 234", std::nullopt},
        {"letters", "12a", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(parseCurrencyDisplayText(QString::fromUtf8(test.text)), test.value);
    }
}

TEST_P(DisplayFormatTest, MoneyTextReadsBack)
{
    // Each amount written and read again must come back unchanged, down to single units such as
    // -7, which is written -0,0007.
    for (const std::int64_t n : {0LL, 1LL, 99LL, 12345600LL, -7LL, 50000LL}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(parseCurrencyDisplayText(currencyDisplayText(units(n))), units(n));
    }
}

TEST_P(DisplayFormatTest, DatesAreDayMonthYearWithPoints)
{
    // Writing pads the day and month to two digits. Reading accepts them unpadded and trims
    // blanks, but returns nullopt for a non-leap 29 February, the ISO form and empty text.
    EXPECT_EQ(dateDisplayText(*encodeDate(2021, 1, 5)), QStringLiteral("05.01.2021"));
    EXPECT_EQ(dateDisplayText(*encodeDate(2000, 12, 31)), QStringLiteral("31.12.2000"));
    EXPECT_EQ(parseDateDisplayText(QStringLiteral("5.1.2021")), encodeDate(2021, 1, 5));
    EXPECT_EQ(parseDateDisplayText(QStringLiteral(" 29.02.2020 ")), encodeDate(2020, 2, 29));
    EXPECT_EQ(parseDateDisplayText(QStringLiteral("29.02.2021")), std::nullopt);
    EXPECT_EQ(parseDateDisplayText(QStringLiteral("2021-01-05")), std::nullopt);
    EXPECT_EQ(parseDateDisplayText(QString()), std::nullopt);
}

// Names each instance after its locale, so a failure report tells which run it came from.
INSTANTIATE_TEST_SUITE_P(Locales, DisplayFormatTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CommaLocale" : "CLocale"; });

} // namespace

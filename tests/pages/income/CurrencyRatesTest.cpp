/*
 * Checks how currencies and their rates are looked up in a reference directory parsed from the XML
 * text above. findCurrency picks a currency element by its code, findRate goes from the directory
 * to the rate in force on a date, and findRateForDate does the same for a currency element already
 * found. Each test walks a table of cases under SCOPED_TRACE, so a failure names its case. The
 * directory is parsed once and shared by every case. Expected rates are built by rate() from units
 * of 1/10000 of a rouble, so the XML's 75,1234 is 751'234 here.
 */
#include "pages/income/CurrencyRates.h"

#include <gtest/gtest.h>

#include "controls/ReferenceDocument.h"

namespace {

// Rates out of date order, with dates the directory never writes, attributes missing, and
// figures the directory never writes.
const char* const Directory = R"(<?xml version="1.0" encoding="UTF-8"?>
<CurrencyRates>
  <Currency Code="840" Name="Доллар США">
    <Rate Date="15.03.2021" Rate="75,1234" Quantity="1"/>
    <Rate Date="1.3.2021" Rate="99,0001" Quantity="1"/>
    <Rate Date="01.03.2021" Rate="74,0000" Quantity="1"/>
    <Rate Date="31.02.2021" Rate="99,0002" Quantity="1"/>
    <Rate Date="2021-03-05" Rate="99,0003" Quantity="1"/>
    <Rate Rate="99,0004" Quantity="1"/>
    <Rate Date=" 04.03.2021" Rate="99,0005" Quantity="1"/>
    <Rate Date="22.03.2021"/>
    <Rate Date="10.03.2021" Rate="74,5000" Quantity="1"/>
    <Rate Date="13.03.2021" Rate="74,6000"/>
    <Rate Date="15.03.2021" Rate="99,0006" Quantity="1"/>
  </Currency>
  <Currency Code="949" Name="Турецкая лира"/>
  <Currency Code="840" Name="Второй доллар">
    <Rate Date="01.01.2021" Rate="99,0007" Quantity="1"/>
  </Currency>
  <Currency Name="Без кода">
    <Rate Date="01.01.2021" Rate="99,0008" Quantity="1"/>
  </Currency>
  <Currency Code="051" Name="Армянский драм">
    <Rate Date="31.12.2020" Rate="14,1457" Quantity="100"/>
  </Currency>
  <Currency Code="826" Name="Фунт стерлингов">
    <Rate Date="01.02.2021" Rate="101,1234" Quantity="1"/>
    <Rate Date="02.02.2021" Rate="abc" Quantity="1"/>
    <Rate Date="03.02.2021" Rate="102.50" Quantity="1"/>
    <Rate Date="04.02.2021" Rate="0" Quantity="1"/>
    <Rate Date="05.02.2021" Rate="-102,5" Quantity="1"/>
    <Rate Date="06.02.2021" Rate=" 102,5" Quantity="1"/>
    <Rate Date="07.02.2021" Rate="1 020,5" Quantity="1"/>
    <Rate Date="08.02.2021" Rate="99999999999999999999" Quantity="1"/>
    <Rate Date="09.02.2021" Rate="102,5" Quantity="0"/>
    <Rate Date="10.02.2021" Rate="102,5" Quantity="1,5"/>
    <Rate Date="11.02.2021" Rate="102,5" Quantity="-1"/>
    <Rate Date="12.02.2021" Rate="102,5" Quantity="9999999999"/>
    <Rate Date="13.02.2021" Rate="102,5" Quantity="один"/>
    <Rate Date="14.02.2021" Rate="102,5" Quantity="100"/>
    <Rate Date="15.02.2021" Rate="102,30416" Quantity="1"/>
    <Rate Date="16.02.2021" Rate="0,00004" Quantity="1"/>
    <Rate Date="17.02.2021" Rate="99999,9999" Quantity="9999999"/>
    <Rate Date="18.02.2021" Rate="100000" Quantity="1"/>
    <Rate Date="19.02.2021" Rate="102,5" Quantity="10000000"/>
  </Currency>
</CurrencyRates>
)";

// A rate in 1/10000 of a rouble for `quantity` units.
CurrencyRate rate(std::int64_t units, std::int32_t quantity)
{
    // Currency::fromUnits counts 1/10000 of a rouble, so 141'457 with quantity 100 is the
    // directory's 14,1457 for 100 units of code 051.
    return {Currency::fromUnits(units), quantity};
}

// The root is parsed on the first call only, and every later call returns that same element. Every
// case therefore searches one tree, and its address is the same each time.
const ReferenceElement& directory()
{
    static const ReferenceElement root = parseReferenceXml(Directory);
    return root;
}

// Code 840 appears twice in the directory, and the expected name is the first entry's. A lookup
// that returned the later duplicate would fail. Only exact code text matches, so a shorter code, a
// leading blank, or a dropped leading zero ("51" for "051") finds nothing.
TEST(CurrencyRates, FindsTheFirstCurrencyWithTheCode)
{
    const struct {
        const char* code;
        const char* name; // nullptr: none
    } cases[] = {
        {"840", "Доллар США"}, {"949", "Турецкая лира"}, {"051", "Армянский драм"},
        {"", nullptr},         {"978", nullptr},         {"84", nullptr},
        {" 840", nullptr},     {"51", nullptr},
    };
    for (const auto& test : cases) {
        // Tags each failure in the loop with the code tried, since all cases share the same
        // assertions.
        SCOPED_TRACE(test.code);
        const ReferenceElement* currency = findCurrency(&directory(), QString::fromUtf8(test.code));
        if (!test.name) {
            EXPECT_EQ(currency, nullptr);
            continue;
        }
        // An ASSERT failure leaves the test at once, so the dereference below never meets a null
        // pointer; later cases are then not run.
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->attribute(u"Name"), QString::fromUtf8(test.name));
    }
    // A null directory means none is loaded, and the lookup must answer null for it.
    EXPECT_EQ(findCurrency(nullptr, u"840"), nullptr) << "no directory loaded";
}

// A rate in force that the directory does not write as figures above 0 gives none, and no
// earlier rate either: the user types the rate of the day.
TEST(CurrencyRates, TakesTheRateOfTheDayElseTheLatestEarlierOne)
{
    // Each case carries a name for the trace; expected is empty where no rate may come back.
    const struct {
        const char* name;
        const char* code;
        QDate date;
        // A rate is kept to four decimals by rounding, not cutting: 102,30416 becomes 1'023'042
        // rather than 1'023'041, and 0,00004 becomes 0, which is refused. For 12.03.2021 the dated
        // rates on or before it are 01.03 (74,0000) and 10.03 (74,5000), so 745'000 comes back.
        // For 20.03.2021 the latest is 15.03, where the first of its two entries (75,1234) wins.
        std::optional<CurrencyRate> expected;
    } cases[] = {
        {"the day's rate", "840", {2021, 3, 15}, rate(751'234, 1)},
        {"the day's rate, stated before in another form", "840", {2021, 3, 1}, rate(740'000, 1)},
        {"the latest earlier, past dates in no form of the directory", "840", {2021, 3, 5},
         rate(740'000, 1)},
        {"the latest earlier, placed after a later rate", "840", {2021, 3, 12}, rate(745'000, 1)},
        {"the latest earlier, placed before earlier rates", "840", {2021, 3, 20}, rate(751'234, 1)},
        {"the day's rate without attributes", "840", {2021, 3, 22}, std::nullopt},
        {"the day's rate without a quantity, not an earlier rate", "840", {2021, 3, 13}, std::nullopt},
        {"the latest earlier without a quantity", "840", {2021, 3, 14}, std::nullopt},
        {"long after a last rate without attributes", "840", {2021, 12, 31}, std::nullopt},
        {"before the first rate", "840", {2021, 2, 28}, std::nullopt},
        {"no date", "840", QDate(), std::nullopt},
        {"a currency without rates", "949", {2021, 3, 15}, std::nullopt},
        {"a rate of the previous year", "051", {2021, 1, 1}, rate(141'457, 100)},
        {"the previous year's day", "051", {2020, 12, 31}, rate(141'457, 100)},
        {"before the previous year's rate", "051", {2020, 12, 30}, std::nullopt},
        {"unknown currency", "978", {2021, 3, 15}, std::nullopt},
        {"a rate the directory writes as it should", "826", {2021, 2, 1}, rate(1'011'234, 1)},
        {"a rate of letters", "826", {2021, 2, 2}, std::nullopt},
        {"a rate with a decimal point", "826", {2021, 2, 3}, std::nullopt},
        {"a rate of 0", "826", {2021, 2, 4}, std::nullopt},
        {"a rate below 0", "826", {2021, 2, 5}, std::nullopt},
        {"a rate behind a blank", "826", {2021, 2, 6}, std::nullopt},
        {"a rate with its thousands set apart", "826", {2021, 2, 7}, std::nullopt},
        {"a rate beyond the range of an amount", "826", {2021, 2, 8}, std::nullopt},
        {"a quantity of 0", "826", {2021, 2, 9}, std::nullopt},
        {"a quantity with a fraction", "826", {2021, 2, 10}, std::nullopt},
        {"a quantity below 0", "826", {2021, 2, 11}, std::nullopt},
        {"a quantity beyond the range of a number", "826", {2021, 2, 12}, std::nullopt},
        {"a quantity in words", "826", {2021, 2, 13}, std::nullopt},
        {"a quantity of 100", "826", {2021, 2, 14}, rate(1'025'000, 100)},
        {"a rate of five decimals, kept to four as an amount is", "826", {2021, 2, 15}, rate(1'023'042, 1)},
        {"a rate of 0 once kept to four decimals", "826", {2021, 2, 16}, std::nullopt},
        // What the page's row of rates takes: 5 whole digits of rate, 7 digits of units.
        {"a rate and a quantity of as many digits as their fields take", "826", {2021, 2, 17},
         rate(999'999'999, 9'999'999)},
        {"a rate of 6 whole digits", "826", {2021, 2, 18}, std::nullopt},
        {"a quantity of 8 digits", "826", {2021, 2, 19}, std::nullopt},
        {"no code, beside an entry without one", "", {2021, 3, 15}, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The empty code of the last case must find nothing, even though the directory holds a
        // currency with no Code attribute.
        const std::optional<CurrencyRate> found = findRate(&directory(), QString::fromUtf8(test.code), test.date);
        // Presence is compared first, so the lines below dereference expected only when both sides
        // hold a rate.
        ASSERT_EQ(found.has_value(), test.expected.has_value());
        if (found) {
            EXPECT_EQ(found->rate, test.expected->rate);
            EXPECT_EQ(found->quantity, test.expected->quantity);
        }
        // Where the code names a currency, the two-step lookup must agree with findRate, empty
        // results included. For unknown or empty codes findCurrency gives null and this check is
        // skipped.
        if (const ReferenceElement* currency = findCurrency(&directory(), QString::fromUtf8(test.code))) {
            EXPECT_EQ(findRateForDate(*currency, test.date), found) << "the lookup under a currency found before";
        }
    }
    // With no directory, a date that has a rate in the XML still gives no rate.
    EXPECT_EQ(findRate(nullptr, u"840", QDate(2021, 3, 15)), std::nullopt) << "no directory loaded";
}

} // namespace

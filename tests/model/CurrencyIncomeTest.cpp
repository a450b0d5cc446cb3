/*
 * Tests mTCurrencyIncome, an income in foreign currency saved to and loaded from a document
 * storage stream named after its index. The tests check the order of the saved values, round
 * trips, the section names of older files, the remapping of one old income code on loading, and
 * the rouble conversion done by SetIncomeAmount, SetTaxAmount and roublesAtRate. Amounts are
 * Currency values in 1/10000 of a unit, so units(1000100) is 100.01. The tests also check the byte
 * count StorageSize reports and the exception codes of storage failures.
 */
#include "model/CurrencyIncome.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>

#include "CommaDecimalLocale.h"
#include "IncomeRecordTestSupport.h"
#include "model/DayDate.h"

// Lets googletest print a mismatched income as its saved values instead of raw bytes.
void PrintTo(const mTCurrencyIncome& income, std::ostream* out)
{
    *out << storedValuesText(savedBytes([&](mTDocumentStorage& s) { income.Save(s, 0); }));
}

namespace {

Currency units(std::int64_t value) { return Currency::fromUnits(value); }

// Every field holds a distinct value, mostly nonzero, so a field saved or loaded in the wrong
// place changes the result.
mTCurrencyIncome filledIncome()
{
    mTCurrencyIncome income;
    income.RatePercent = 30;
    income.IncomeCode = 1010;
    income.IncomeCodeName = "Dividends";
    income.SourceName = "Apple Inc.";
    income.SourceCountry = "840";
    income.CreditCountry = "826";
    income.IncomeDate = 44300;
    income.TaxPaymentDate = 44310.5;
    income.AutoRate = 1;
    income.CurrencyCode = "840";
    income.IncomeDateRate = units(735831);
    income.IncomeDateUnits = 1;
    income.TaxDateRate = units(736000);
    income.TaxDateUnits = 10;
    income.CurrencyName = "US dollar";
    income.IncomeAmount = units(1000100);
    income.IncomeRoubles = units(73590000);
    income.TaxAmount = units(100000);
    income.TaxRoubles = units(736000);
    income.DeductionCode = 501;
    income.DeductionSum = units(123400);
    income.DeductionPercent = 20;
    income.Reserved = 7;
    income.ProfitMethod = 2;
    income.CompanyNumber = "K-1";
    // units(-5000) is saved as "-0.5": trailing zeros are dropped.
    income.Line150Sum = units(-5000);
    return income;
}

std::string savedIncome(const mTCurrencyIncome& income, std::uint16_t index)
{
    return savedBytes([&](mTDocumentStorage& s) { income.Save(s, index); });
}

// A whole container with the given minor version holding `values`.
std::string containerOfVersion(const char* minorVersion, const std::string& values)
{
    // The header is 12 blanks between two markers, a two-character minor version and 32 'F's,
    // followed by the saved values.
    return "DLSG" + std::string(12, ' ') + "Forv2021" + "01" + minorVersion + std::string(32, 'F')
           + values;
}

} // namespace

TEST(CurrencyIncome, NewIncomeIsDatedFirstOfJanuary2021)
{
    const mTCurrencyIncome income;
    EXPECT_EQ(dateText(income.IncomeDate), "01.01.2021");
    EXPECT_EQ(dateText(income.TaxPaymentDate), "01.01.2021");

    // The stream name followed by 26 values; both dates default to day 44197.
    const std::vector<std::string> expected = {
        "@CurrencyIncome0000", "0", "0", "", "", "", "", "44197", "44197", "0", "", "0", "0",
        "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "", "0",
    };
    EXPECT_EQ(storedValues(savedIncome(income, 0)), expected);
}

TEST(CurrencyIncome, SavesItsValuesInFileOrder)
{
    const std::vector<std::string> expected = {
        "@CurrencyIncome0007",
        "30", "1010", "Dividends", "Apple Inc.", "840", "826", // rate, code, names, countries
        "44300", "44310.5", "1", "840",                        // dates, AutoRate, currency code
        "73.5831", "1", "73.6", "10", "US dollar",             // rates with their units
        "100.01", "7359", "10", "73.6",                        // amounts in currency and roubles
        "501", "12.34", "20", "7", "2", "K-1", "-0.5",
    };
    EXPECT_EQ(storedValues(savedIncome(filledIncome(), 7)), expected);

    // A locale with a decimal comma must change neither the saved text nor the values loaded from
    // it.
    const CommaDecimalLocale commaLocale;
    EXPECT_EQ(storedValues(savedIncome(filledIncome(), 7)), expected) << "with a decimal comma";
    mTCurrencyIncome loaded;
    loadFrom(savedIncome(filledIncome(), 7), [&](mTDocumentStorage& s) { loaded.Load(s, 7); });
    EXPECT_EQ(loaded, filledIncome()) << "with a decimal comma";
}

TEST(CurrencyIncome, ReadsBackEveryFieldFromItsOwnSection)
{
    mTCurrencyIncome original = filledIncome();
    original.SourceName = "Компания «Юг»";
    for (std::uint16_t index : {std::uint16_t(1), std::uint16_t(1000)}) {
        SCOPED_TRACE(index);
        const std::string bytes = savedBytes([&](mTDocumentStorage& s) {
            // A default income is saved first at the index below, so Load must find its own
            // section rather than simply the first one.
            mTCurrencyIncome().Save(s, std::uint16_t(index - 1));
            original.Save(s, index);
        });
        mTCurrencyIncome loaded;
        loadFrom(bytes, [&](mTDocumentStorage& s) { loaded.Load(s, index); });
        EXPECT_EQ(loaded, original);
    }
}

TEST(CurrencyIncome, StreamNamesHaveAtLeastFourDigits)
{
    struct Case {
        std::uint16_t index;
        const char* stream;
    } const cases[] = {
        {0, "@CurrencyIncome0000"},
        {999, "@CurrencyIncome0999"},
        {1000, "@CurrencyIncome1000"},
        {10000, "@CurrencyIncome10000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedValues(savedIncome(mTCurrencyIncome(), c.index)).at(0), c.stream);
}

TEST(CurrencyIncome, FilesBeforeVersion13NameTheSectionWithThreeDigits)
{
    const mTCurrencyIncome original = filledIncome();
    std::string values = savedIncome(original, 0);
    // Each saved section is prefixed with the name's length in four digits: "@CurrencyIncome0000"
    // has 19 characters.
    const std::string fourDigitName = "0019@CurrencyIncome0000";
    ASSERT_EQ(values.rfind(fourDigitName, 0), 0u);
    // Rewrites the prefix to the older form, an 18-character name with a three-digit index.
    values.replace(0, fourDigitName.size(), "0018@CurrencyIncome000");

    const std::string version12 = containerOfVersion("02", values);
    mTCurrencyIncome loaded;
    loadFrom(version12, [&](mTDocumentStorage& s) {
        // Open reads the container header, which gives the minor version that decides the name
        // form.
        s.Open();
        loaded.Load(s, 0);
    });
    EXPECT_EQ(loaded, original);
    // Saving again always writes the four-digit name.
    EXPECT_EQ(storedValues(savedIncome(loaded, 0)).at(0), "@CurrencyIncome0000");

    const std::string version13 = containerOfVersion("03", values);
    loadFrom(version13, [&](mTDocumentStorage& s) {
        s.Open();
        mTCurrencyIncome notFound;
        // With minor version "03" the three-digit name is not looked for, so loading fails as a
        // missing stream.
        expectStorageFailure<mEOpenStream>([&] { notFound.Load(s, 0); }, 210, 378);
    });
}

TEST(CurrencyIncome, FixedProfitUnderItsOldCodeIsReadAsCode3030At13Percent)
{
    struct Case {
        // Code 3020 is read as 3030 at 13 % whatever rate was stored; 3030 and other codes keep
        // their stored rate.
        std::int32_t storedCode, storedRate, code, rate;
    } const cases[] = {
        {3020, 0, 3030, 13},
        {3020, 30, 3030, 13},
        {3030, 15, 3030, 15},
        {1010, 30, 1010, 30},
    };
    for (const Case& c : cases) {
        mTCurrencyIncome stored = filledIncome();
        stored.IncomeCode = c.storedCode;
        stored.RatePercent = c.storedRate;
        mTCurrencyIncome loaded;
        loadFrom(savedIncome(stored, 0), [&](mTDocumentStorage& s) { loaded.Load(s, 0); });
        EXPECT_EQ(loaded.IncomeCode, c.code) << c.storedCode << " at " << c.storedRate;
        EXPECT_EQ(loaded.RatePercent, c.rate) << c.storedCode << " at " << c.storedRate;
        EXPECT_EQ(loaded.IncomeRoubles, stored.IncomeRoubles); // as stored, not recomputed
    }
}

TEST(CurrencyIncome, RoubleAmountsAreAmountOverUnitsTimesRateRoundedToKopecks)
{
    struct Case {
        const char* name;
        // 1/10000 rouble, so 725000 is 72.5 roubles.
        std::int64_t rate;   // in 1/10000 rouble
        std::int32_t units;
        std::int64_t amount; // in 1/10000 of the currency
        std::int64_t roubles;
    } const cases[] = {
        {"no units given", 725000, 0, 1000100, 0},
        {"72.5 per unit, 7250.725 rounds up", 725000, 1, 1000100, 72507300},
        {"0.6712 per 100 units", 6712, 100, 123450000, 828600},
        {"a negative amount is cut toward zero", 10000, 1, -12390, -12300},
        {"1.005 is half a kopeck, rounded up", 10000, 1, 10050, 10100},
        {"units taken as unsigned", 10000, -1, 42949672950000, 10000},
        {"fixed profit of a controlled company", 10000000, 1000, 340000000000, 340000000000},
    };
    for (const Case& c : cases) {
        mTCurrencyIncome income;
        // Both rouble sums start at 50 000 units to show that each setter changes only its own.
        income.IncomeRoubles = income.TaxRoubles = units(50000);
        income.IncomeDateRate = units(c.rate);
        income.IncomeDateUnits = c.units;
        // The tax's own rate differs, so that each amount must use its own.
        income.TaxDateRate = units(c.rate * 3);
        income.TaxDateUnits = c.units;
        income.SetIncomeAmount(units(c.amount));
        EXPECT_EQ(income.IncomeAmount, units(c.amount)) << c.name;
        EXPECT_EQ(income.IncomeRoubles, units(c.roubles)) << c.name;
        EXPECT_EQ(income.TaxRoubles, units(50000)) << c.name;

        // The income rate is changed before SetTaxAmount, so an unchanged IncomeRoubles proves
        // that the tax setter leaves it alone.
        income.IncomeDateRate = units(c.rate * 5);
        income.TaxDateRate = units(c.rate);
        income.SetTaxAmount(units(c.amount));
        EXPECT_EQ(income.TaxAmount, units(c.amount)) << c.name;
        EXPECT_EQ(income.TaxRoubles, units(c.roubles)) << c.name;
        EXPECT_EQ(income.IncomeRoubles, units(c.roubles)) << c.name;
    }
}

// Near the limits of the page's fields (12 digits and 2 decimals of an amount, 5 and 4 of a rate,
// 7 digits of units) and of an amount: the rouble value is the exact product to the kopeck, never
// a binary fraction's neighbour. The values are worked by exact decimal arithmetic.
TEST(CurrencyIncome, RoubleValuesAreExactNearTheFieldsLimits)
{
    struct Case {
        const char* name;
        std::int64_t amount; // in 1/10000 of the currency
        std::int64_t rate;   // in 1/10000 rouble
        std::int32_t units;
        std::int64_t roubles;
    } const cases[] = {
        // 74 361 499 999 925.6385
        {"999 999 999 999 at 74.3615", 9'999'999'999'990'000, 743'615, 1, 743'614'999'999'256'400},
        // 74 361 499 999 999.2563615
        {"999 999 999 999.99 at 74.3615", 9'999'999'999'999'900, 743'615, 1, 743'614'999'999'992'600},
        {"its negative is cut toward zero", -9'999'999'999'999'900, 743'615, 1, -743'614'999'999'992'500},
        // 499 999 999 999.995: an exact half kopeck
        {"999 999 999 999.99 at 0.5, half a kopeck up", 9'999'999'999'999'900, 5'000, 1, 5'000'000'000'000'000},
        // 10 000 000 989.999999
        {"the largest amount at the largest rate for the most units", 9'999'999'999'999'900, 999'999'999,
         9'999'999, 100'000'009'900'000},
        // 10.000001
        {"the largest amount at the smallest rate for the most units", 9'999'999'999'999'900, 1, 9'999'999,
         100'000},
        // 922 337 203 685 477.5: the largest number of kopecks an amount holds
        {"the largest value an amount holds", 9'223'372'036'854'775, 10'000'000, 1, 9'223'372'036'854'775'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // roublesAtRate is checked directly and through both setters, which must agree with it.
        EXPECT_EQ(roublesAtRate(units(c.amount), c.units, units(c.rate)), units(c.roubles));
        mTCurrencyIncome income;
        income.IncomeDateRate = income.TaxDateRate = units(c.rate);
        income.IncomeDateUnits = income.TaxDateUnits = c.units;
        income.SetIncomeAmount(units(c.amount));
        income.SetTaxAmount(units(c.amount));
        EXPECT_EQ(income.IncomeRoubles, units(c.roubles));
        EXPECT_EQ(income.TaxRoubles, units(c.roubles));
    }
}

// A value beyond an amount's range is an error, whatever the fields hold; the product of the
// largest amount and the largest rate is formed without overflowing on the way.
TEST(CurrencyIncome, RoubleValuesBeyondAnAmountAreAnError)
{
    const Currency largest = units(std::numeric_limits<std::int64_t>::max());
    const Currency smallest = units(std::numeric_limits<std::int64_t>::min());
    // 922 337 203 685.4776 at 1 000 roubles goes one kopeck-fraction past the largest amount.
    EXPECT_THROW(roublesAtRate(units(9'223'372'036'854'776), 1, units(10'000'000)), std::overflow_error);
    EXPECT_THROW(roublesAtRate(units(9'999'999'999'999'900), 1, units(999'999'999)), std::overflow_error);
    EXPECT_THROW(roublesAtRate(largest, 1, largest), std::overflow_error);
    EXPECT_THROW(roublesAtRate(smallest, 1, largest), std::overflow_error);
    // Over the most units a 32-bit count holds, the largest amount at the largest rate is still
    // beyond the range; at one rouble a unit it is the amount itself, to the kopeck.
    EXPECT_THROW(roublesAtRate(largest, -1, largest), std::overflow_error);
    // A rate of 42 949 672 950 000 units over 4 294 967 295 units is one rouble each; 922 337 203
    // 685 477.5807 rounds to .58.
    EXPECT_EQ(roublesAtRate(largest, -1, units(42'949'672'950'000)), units(9'223'372'036'854'775'800));
    // At 0.0001 rouble the largest amount is 92 233 720 368.5477…, rounded up to 92 233 720
    // 368.55.
    EXPECT_EQ(roublesAtRate(largest, 1, units(1)), units(922'337'203'685'500));
}

TEST(CurrencyIncome, SizeIsTheNumberOfBytesSaved)
{
    mTCurrencyIncome cyrillic = filledIncome();
    cyrillic.SourceName = "ООО «Ромашка»";
    cyrillic.CurrencyName = "Евро";
    mTCurrencyIncome negative = filledIncome();
    // A negative sum saves its sign as an extra byte, which the size must count.
    negative.IncomeRoubles = units(-999999999999);
    negative.DeductionSum = units(-1);
    struct Case {
        const char* name;
        mTCurrencyIncome income;
        std::uint16_t index;
    } const cases[] = {
        {"new", mTCurrencyIncome(), 0},
        {"filled", filledIncome(), 3},
        {"windows-1251 texts", cyrillic, 3},
        {"negative sums", negative, 1000},
    };
    // StorageSize depends on the index, since wider indexes lengthen the stream name.
    for (const Case& c : cases)
        EXPECT_EQ(c.income.StorageSize(c.index), savedIncome(c.income, c.index).size()) << c.name;
}

TEST(CurrencyIncome, StorageFailuresCarryItsOuterCodes)
{
    const std::string noBytes;
    // A storage opened for reading makes Save fail, and holding no bytes makes Load fail.
    mTDocumentStorage reading = mTDocumentStorage::forReading(noBytes);
    expectStorageFailure<mEWriteStorage>([&] { filledIncome().Save(reading, 0); }, 81, 377);
    mTCurrencyIncome loaded;
    expectStorageFailure<mEOpenStream>([&] { loaded.Load(reading, 0); }, 210, 378);
}

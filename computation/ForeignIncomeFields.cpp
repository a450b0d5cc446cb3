#include "computation/ForeignIncomeFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "computation/TaxYearFigures.h"
#include "model/CheckedFigure.h"
#include "model/CurrencyIncome.h"
#include "model/DayDate.h"

namespace {

std::int64_t powerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int digit = 0; digit < exponent; ++digit)
        power *= 10;
    return power;
}

// Ascending: the income codes the foreign income page offers.
constexpr std::int32_t foreignIncomeCodes[] = {
    1000, 1001, 1003, 1010, 1011, 1012, 1200, 1201, 1202, 1203, 1211, 1212, 1213, 1215, 1219, 1220, 1240, 1300,
    1301, 1400, 1401, 1402, 1510, 1511, 1512, 1520, 1521, 1530, 1531, 1532, 1533, 1535, 1536, 1537, 1538, 1540,
    1542, 1544, 1545, 1546, 1547, 1548, 1549, 1550, 1551, 1552, 1560, 1570, 2000, 2001, 2002, 2003, 2004, 2010,
    2201, 2202, 2203, 2204, 2205, 2206, 2207, 2208, 2209, 2210, 2301, 2400, 2530, 2611, 2630, 2640, 2641, 2710,
    2720, 2721, 2730, 2750, 2760, 2761, 2762, 2763, 2770, 2780, 2790, 2799, 2800, 2900, 3010, 3011, 3012, 3023,
    4800, 4900, 4910, 4920, 6009, 6011, 6012, 6013, 6024, 9537, 9538, 9551, 9552,
};
static_assert(std::is_sorted(std::begin(foreignIncomeCodes), std::end(foreignIncomeCodes)));

// The deductions of those that allow any, besides 0.
struct IncomeDeductions {
    std::int32_t income;
    std::array<std::int32_t, 2> deductions; // 0 where there is no second
};

constexpr IncomeDeductions foreignDeductions[] = {
    {1211, {510}},      {1510, {901, 903}}, {1511, {904, 903}}, {1512, {902, 903}}, {1520, {906, 903}},
    {1521, {906, 903}}, {1530, {201}},      {1531, {202}},      {1532, {206}},      {1533, {207}},
    {1535, {206, 208}}, {1536, {203}},      {1537, {211, 222}}, {1538, {215, 216}}, {1540, {315, 905}},
    {1542, {316, 907}}, {1544, {225}},      {1545, {226}},      {1546, {228}},      {1547, {229}},
    {1548, {235}},      {1549, {227}},      {1550, {314}},      {1551, {230, 239}}, {1552, {232, 237}},
    {1560, {317}},      {1570, {318}},      {2010, {403}},      {2201, {404, 405}}, {2202, {404, 405}},
    {2203, {404, 405}}, {2204, {404, 405}}, {2205, {404, 405}}, {2206, {404, 405}}, {2207, {404, 405}},
    {2208, {404, 405}}, {2209, {404, 405}}, {2720, {501}},      {2730, {502}},      {2760, {503}},
    {2761, {506}},      {2762, {508}},      {2763, {512}},      {2770, {504}},      {2790, {507}},
    {2799, {599}},      {3010, {280}},      {3011, {511}},      {4900, {908}},      {4910, {910}},
    {4920, {912}},      {9537, {211}},      {9538, {215}},      {9551, {230}},      {9552, {232}},
};

// Ascending: the codes of the shipped country directory.
constexpr std::string_view countryCodes[] = {
    "004", "008", "010", "012", "016", "020", "024", "028", "031", "032", "036", "040", "044", "048", "050", "051",
    "052", "056", "060", "064", "068", "070", "072", "074", "076", "084", "086", "090", "092", "096", "100", "104",
    "108", "112", "116", "120", "124", "132", "136", "140", "144", "148", "152", "156", "158", "162", "166", "170",
    "174", "175", "178", "180", "184", "188", "191", "192", "196", "203", "204", "208", "212", "214", "218", "222",
    "226", "231", "232", "233", "234", "238", "239", "242", "246", "248", "250", "254", "258", "260", "262", "266",
    "268", "270", "275", "276", "288", "292", "296", "300", "304", "308", "312", "316", "320", "324", "328", "332",
    "334", "336", "340", "344", "348", "352", "356", "360", "364", "368", "372", "376", "380", "384", "388", "392",
    "398", "400", "404", "408", "410", "414", "417", "418", "422", "426", "428", "430", "434", "438", "440", "442",
    "446", "450", "454", "458", "462", "466", "470", "474", "478", "480", "484", "492", "496", "498", "499", "500",
    "504", "508", "512", "516", "520", "524", "528", "531", "533", "534", "535", "540", "548", "554", "558", "562",
    "566", "570", "574", "578", "580", "581", "583", "584", "585", "586", "591", "598", "600", "604", "608", "612",
    "616", "620", "624", "626", "630", "634", "638", "642", "643", "646", "652", "654", "659", "660", "662", "663",
    "666", "670", "674", "678", "682", "686", "688", "690", "694", "702", "703", "704", "705", "706", "710", "716",
    "724", "728", "729", "732", "740", "744", "748", "752", "756", "760", "762", "764", "768", "772", "776", "780",
    "784", "788", "792", "795", "796", "798", "800", "804", "807", "818", "826", "831", "832", "833", "834", "840",
    "850", "854", "858", "860", "862", "876", "882", "887", "894", "895", "896", "999",
};
static_assert(std::is_sorted(std::begin(countryCodes), std::end(countryCodes)));

bool isDigits(std::string_view text, std::size_t count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double dayOf(int year, int month, int day)
{
    return *encodeDate(year, month, day);
}

// The last day the program's date fields take.
constexpr int LastFieldYear = 2050;

} // namespace

bool FitsDigits(Currency value, FigureDigits digits)
{
    return value >= Currency() && value.units() / Currency::UnitsPerRouble < powerOfTen(digits.whole)
           && value.units() % (Currency::UnitsPerRouble / powerOfTen(digits.fraction)) == 0;
}

bool FitsUnits(std::int32_t units)
{
    return units >= 0 && units < powerOfTen(ForeignUnitsDigits);
}

bool RateRowFits(std::int32_t units, Currency rate)
{
    return FitsUnits(units) && FitsDigits(rate, ForeignRateDigits);
}

bool IsForeignIncomeCode(std::int32_t incomeCode)
{
    return std::binary_search(std::begin(foreignIncomeCodes), std::end(foreignIncomeCodes), incomeCode);
}

bool IsForeignDeductionCode(std::int32_t incomeCode, std::int32_t deductionCode)
{
    if (deductionCode == 0)
        return true;
    const auto entry = std::find_if(std::begin(foreignDeductions), std::end(foreignDeductions),
                                    [incomeCode](const IncomeDeductions& d) { return d.income == incomeCode; });
    return entry != std::end(foreignDeductions)
           && std::find(entry->deductions.begin(), entry->deductions.end(), deductionCode) != entry->deductions.end();
}

bool IsCountryCode(std::string_view code)
{
    return std::binary_search(std::begin(countryCodes), std::end(countryCodes), code);
}

bool IsSourceCountryCode(std::string_view code)
{
    return code != NoCountryCode && IsCountryCode(code);
}

bool IsCurrencyCode(std::string_view code)
{
    return isDigits(code, 3);
}

DateBounds ForeignIncomeDateBounds()
{
    return {dayOf(TaxYear, 1, 1), dayOf(TaxYear, 12, 31)};
}

DateBounds ForeignTaxPaymentDateBounds()
{
    return {dayOf(TaxYear, 1, 1), dayOf(LastFieldYear, 12, 31)};
}

bool IsWithin(DateBounds bounds, double dayCount)
{
    const double day = std::floor(dayCount);
    return day >= bounds.first && day <= bounds.last;
}

CompanyFields companyFieldsFor(std::int32_t incomeCode)
{
    switch (incomeCode) {
    case CompanyProfitIncomeCode:
        return {true, true};
    case 1001:
    case 1002:
    case CompanyDividendsIncomeCode:
    case FixedProfitIncomeCode:
        return {true, false};
    default:
        return {};
    }
}

CompanyFields companyFieldsHeld(const mTCurrencyIncome& income)
{
    return {!income.CompanyNumber.empty(), income.ProfitMethod != 0 || income.Line150Sum != Currency()};
}

bool holdsCompanyFieldsNotAsked(const mTCurrencyIncome& income)
{
    const CompanyFields asked = companyFieldsFor(income.IncomeCode);
    const CompanyFields held = companyFieldsHeld(income);
    return (held.number && !asked.number) || (held.full && !asked.full);
}

bool IsCompanyNumber(std::string_view number)
{
    // А-Я are U+0410 to U+042F: 0xD0 0x90 to 0xD0 0xAF in UTF-8.
    const auto isLetter = [](std::string_view letter) {
        return static_cast<unsigned char>(letter[0]) == 0xD0 && static_cast<unsigned char>(letter[1]) >= 0x90
               && static_cast<unsigned char>(letter[1]) <= 0xAF;
    };
    return number.size() == 10 && isLetter(number.substr(0, 2)) && isLetter(number.substr(2, 2)) && number[4] == ' '
           && isDigits(number.substr(5), 5);
}

std::optional<Currency> ForeignIncomeAtRate(const mTCurrencyIncome& income)
{
    return checkedFigure(
        [&] { return roublesAtRate(income.IncomeAmount, income.IncomeDateUnits, income.IncomeDateRate); });
}

std::optional<Currency> ForeignTaxAtRate(const mTCurrencyIncome& income)
{
    return checkedFigure([&] { return roublesAtRate(income.TaxAmount, income.TaxDateUnits, income.TaxDateRate); });
}

// A payer's lists of income lines: the lines of several kinds on one list carry one withheld
// sum, which each kind takes in proportion to the tax its sheet charges for them. In the table,
// a non-resident's income at other rates, every figure worked by hand: salary (code 2000) is
// taxed at 30 %, dividends (1010) at 15 %, code 1005 at 5 %, and code 6015 at 13 % up to
// 5 000 000 and 15 % beyond, after the payer's lines taxed as a resident's (the 13 % list) have
// taken their part of that band; exempt aid lowers the income at 30 % it is paid in, exempt
// interest the interest; each sheet rounds its tax to roubles.
#include "computation/Summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ComputationTestSupport.h"
#include "CurrencyPrinting.h"
#include "ExportableDeclaration.h"
#include "Section1Checks.h"
#include "computation/TaxYearFigures.h"

namespace {

struct KindWithheld {
    int kind;
    long double withheld;
};

struct OtherRatesList {
    const char* name;
    std::vector<LineFigures> lines;
    long double withheld;
    std::vector<KindWithheld> sheets;
    long double toPay;
    long double toRefund;
    // The same payer's lines taxed as a resident's, and the tax it withheld on them.
    std::vector<LineFigures> lines13 = {};
    long double withheld13 = 0;
    // Another payer's, added before this one.
    std::vector<LineFigures> otherPayerLines13 = {};
    long double otherPayerWithheld13 = 0;
};

const OtherRatesList Lists[] = {
    // Tax 90 000 + 30 000: the sum withheld is the tax due, and each kind has its own.
    {"salary and dividends withheld exactly", {{2000, 300'000}, {1010, 200'000}}, 120'000,
     {{20, 90'000}, {21, 30'000}}, 0, 0},
    // 100 000 falls 3 : 1 as the tax does; each kind is short by a quarter of its own share.
    {"salary and dividends withheld short", {{2000, 300'000}, {1010, 200'000}}, 100'000,
     {{20, 75'000}, {21, 25'000}}, 20'000, 0},
    // Tax withheld beyond the tax of a kind at a fixed rate is the payer's to return: the
    // declaration refunds none of it.
    {"salary and dividends withheld beyond the tax", {{2000, 300'000}, {1010, 200'000}}, 140'000,
     {{20, 105'000}, {21, 35'000}}, 0, 0},
    {"salary alone", {{2000, 300'000}}, 80'000, {{20, 80'000}}, 10'000, 0},
    // 30 000 + 15 000 + 5 000 + 13 000 = 63 000.
    {"each of the four kinds withheld exactly", {{2000, 100'000}, {1010, 100'000}, {1005, 100'000}, {6015, 100'000}},
     63'000, {{20, 30'000}, {21, 15'000}, {22, 5'000}, {15, 13'000}}, 0, 0},
    // 56 700 is nine tenths of the tax: each kind keeps a tenth of its tax to pay.
    {"each of the four kinds withheld short", {{2000, 100'000}, {1010, 100'000}, {1005, 100'000}, {6015, 100'000}},
     56'700, {{20, 27'000}, {21, 13'500}, {22, 4'500}, {15, 11'700}}, 6'300, 0},
    // Aid less its exempt 4 000 is taxed 28 800: 28 800 + 30 000 withheld in full.
    {"aid less its exempt part and dividends", {{2760, 100'000, 503, 4'000}, {1010, 200'000}}, 58'800,
     {{20, 28'800}, {21, 30'000}}, 0, 0},
    // 8 000 000 of kind 15 is taxed 650 000 within the band and 450 000 beyond it: 1 100 000.
    {"kind 15 beyond the band and salary withheld exactly", {{6015, 8'000'000}, {2000, 1'000'000}}, 1'400'000,
     {{15, 1'100'000}, {20, 300'000}}, 0, 0},
    {"kind 15 beyond the band and dividends withheld exactly", {{6015, 8'000'000}, {1010, 1'000'000}}, 1'250'000,
     {{15, 1'100'000}, {21, 150'000}}, 0, 0},
    {"kind 15 beyond the band and code 1005 withheld exactly", {{6015, 8'000'000}, {1005, 1'000'000}}, 1'150'000,
     {{15, 1'100'000}, {22, 50'000}}, 0, 0},
    // Half the tax: each kind pays the other half of its own.
    {"kind 15 beyond the band and salary withheld short", {{6015, 8'000'000}, {2000, 1'000'000}}, 700'000,
     {{15, 550'000}, {20, 150'000}}, 700'000, 0},
    // 990,39 rounds to 990, 225,807 to 226 and 87,5135 to 88: 1 304 withheld is each sheet's tax.
    {"three kinds taxed in kopecks withheld to the rouble", {{2000, 3'301.30}, {1010, 1'505.38}, {1005, 1'750.27}},
     1'304, {{20, 990}, {21, 226}, {22, 88}}, 0, 0},
    // The aid is exempt whole and taxed nothing; the dividends, whose deduction the sheet does
    // not count, are taxed 1 500 and take all 900 withheld.
    {"every kind's income offset by its deductions", {{2760, 4'000, 503, 4'000}, {1010, 10'000, 601, 10'000}}, 900,
     {{20, 0}, {21, 900}}, 600, 0},
    // Sheet 20 taxes the aid less its exempt 4 000 (28 800); sheet 21 the dividends whole, their
    // deduction aside (30 000): 58 800 withheld is exactly both.
    {"aid less its exempt part and dividends with a deduction", {{2760, 100'000, 503, 4'000}, {1010, 200'000, 601, 100'000}},
     58'800, {{20, 28'800}, {21, 30'000}}, 0, 0},
    // Kind 15 is taxed on its income less the exempt interest, which the line shows as 200 000
    // but which is 42 500 at most for the year: 13 % of 957 500 is 124 475. The deductions of the
    // dividends and of code 1005 count on no sheet: 15 000 and 5 000.
    {"a deduction on each kind", {{6015, 1'000'000, 915, 200'000}, {1010, 100'000, 601, 50'000}, {1005, 100'000, 601, 100'000}},
     144'475, {{15, 124'475}, {21, 15'000}, {22, 5'000}}, 0, 0},
    // The payer's salary of 4 500 000 taxed as a resident's (kind 16, 585 000) leaves 500 000 of
    // the band: code 6015 pays 65 000 on it and 150 000 on the 1 000 000 beyond; code 1005 pays
    // 10 000. Every rouble of the tax is withheld.
    {"the payer's band used by its 13 % list", {{6015, 1'500'000}, {1005, 200'000}}, 225'000,
     {{15, 215'000}, {22, 10'000}, {16, 585'000}}, 0, 0, {{2000, 4'500'000}}, 585'000},
    // Kind 16: 4 999 999,37 at 13 % is 649 999,9181, 650 000. It leaves 0,63 of the band: kind 15
    // pays 0,0819 on it and 1 499,988 on 9 999,92 beyond, 1 500 once rounded; salary 990,39 is
    // 990 and dividends 225,807 are 226: 2 716 withheld.
    {"kopecks on every kind and on the band", {{6015, 10'000.55}, {2000, 3'301.30}, {1010, 1'505.38}}, 2'716,
     {{15, 1'500}, {20, 990}, {21, 226}, {16, 650'000}}, 0, 0, {{2000, 4'999'999.37}}, 650'000},
    // Kind 15 wholly beyond the band that the 13 % list's 5 000 000 fills: 15 % of 2 000 000 is
    // 300 000; the salary at 30 % 60 000; half of each is withheld.
    {"kind 15 wholly beyond the band withheld short", {{6015, 2'000'000}, {2000, 200'000}}, 180'000,
     {{15, 150'000}, {20, 30'000}, {16, 650'000}}, 180'000, 0, {{2000, 5'000'000}}, 650'000},
    // Another payer's salary of 4 500 000 (kind 16, 585 000) is none of this payer's business:
    // it weighs code 6015 at 13 % of 1 500 000 with the band whole, 195 000, and code 1005 at
    // 10 000. Section 2 taxes the 6015 line on what the salary left of the band, 215 000, so
    // 20 000 is to pay.
    {"another payer's lines leave the band whole", {{6015, 1'500'000}, {1005, 200'000}}, 205'000,
     {{15, 195'000}, {22, 10'000}, {16, 585'000}}, 20'000, 0, {}, 0, {{2000, 4'500'000}}, 585'000},
    // No kind's tax reaches a rouble: the withheld rouble falls by income, 5 : 1, and is not lost.
    {"taxes that round to nothing", {{1005, 5}, {2000, 1}}, 1, {{22, 1}, {20, 0}}, 0, 0},
};

Currency payOfRows(const kTSvodSumR1& section1)
{
    Currency pay;
    for (const bmTList1& row : section1.Rows)
        pay += row.ПодлУпл;
    return pay;
}

TEST(NonResidentOtherRates, EachKindTakesTheWithheldTaxByItsTax)
{
    for (const OtherRatesList& list : Lists) {
        SCOPED_TRACE(list.name);
        mTDeclaration decl;
        decl.DeclarationType = DeclarationNonResident;
        decl.Person.Address.OKTMO = TaxpayerOktmo;
        if (!list.otherPayerLines13.empty()) {
            mbTSourse& other = addPayer(decl, "7701000002", "ООО Лютик");
            for (const LineFigures& line : list.otherPayerLines13)
                other.AddIncome13(incomeLine(line));
            other.WithheldTax13 = rub(list.otherPayerWithheld13);
        }
        mbTSourse& payer = addPayer(decl);
        for (const LineFigures& line : list.lines)
            payer.AddIncome99(incomeLine(line));
        payer.WithheldTax99 = rub(list.withheld);
        for (const LineFigures& line : list.lines13)
            payer.AddIncome13(incomeLine(line));
        payer.WithheldTax13 = rub(list.withheld13);
        auto svod = std::make_unique<kTSvodSum>();
        svod->Calculate(decl);

        for (const KindWithheld& sheet : list.sheets) {
            SCOPED_TRACE("kind " + std::to_string(sheet.kind));
            EXPECT_EQ(svod->Pril1.WithheldOfKind(sheet.kind), rub(sheet.withheld));
            EXPECT_EQ(svod->Razd2Sheet(sheet.kind).Удерж, rub(sheet.withheld));
        }
        EXPECT_EQ(payOfRows(svod->R1), rub(list.toPay));
        EXPECT_EQ(refundOfRows(svod->R1), rub(list.toRefund));
        EXPECT_EQ(exchangeFileErrors(decl), "");
    }
}

// A line of a payer drawn at random: its list, the section-2 kind its income is counted in (as
// the rules of residence and the list give it), and its figures.
struct DrawnLine {
    PayerLines list;
    int kind;
    std::int32_t code;
    Currency amount;
    std::int32_t deductionCode;
    Currency deduction;
};

// One payer drawn at random, of a non-resident or of a resident, with lines of several kinds on
// each list and one kind now and then on two lists. Draws use the generator's raw output, which
// the standard fixes, not the distributions.
class OnePayerDraw {
public:
    explicit OnePayerDraw(std::uint32_t seed) : rng_(seed) {}

    bool resident() const { return resident_; }
    const std::vector<DrawnLine>& lines() const { return lines_; }
    const std::string& log() const { return log_; }

    void fill()
    {
        resident_ = between(0, 3) == 0;
        log_ = resident_ ? "resident\n" : "non-resident\n";
        if (resident_)
            fillResidents();
        else
            fillNonResidents();
    }

private:
    // A non-resident: pay, aid and deposit interest as a resident's on the 13 % list, within
    // the band as a payer keeps it; pay, deposit interest and dividends with their deduction on
    // the 15 % list; anything at the other rates, rent at 30 % beside the deposit interest.
    void fillNonResidents()
    {
        Currency listAt13;
        for (int i = between(0, 3); i > 0; --i) {
            const Currency lineAmount = amount();
            if (listAt13 + lineAmount > RateBand)
                continue;
            listAt13 += lineAmount;
            switch (between(0, 3)) {
            case 0: add(PayerLines::At13, 16, 2760, lineAmount, 503, aidExempt()); break;
            case 1: add(PayerLines::At13, 15, 6015, lineAmount, 915, interestExempt()); break;
            default: add(PayerLines::At13, 16, between(0, 1) == 0 ? 2000 : 2010, lineAmount); break;
            }
        }
        for (int i = between(0, 3); i > 0; --i) {
            switch (between(0, 2)) {
            case 0: add(PayerLines::At15, 15, 6015, amount(), 915, interestExempt()); break;
            case 1: add(PayerLines::At15, 21, 1010, amount(), 601, dividendDeduction()); break;
            default: add(PayerLines::At15, 16, 2000, amount()); break;
            }
        }
        for (int i = between(1, 4); i > 0; --i) {
            switch (between(0, 5)) {
            case 0: add(PayerLines::AtOtherRates, 15, 6015, amount(), 915, interestExempt()); break;
            case 1: add(PayerLines::AtOtherRates, 20, 2000, amount()); break;
            case 2: add(PayerLines::AtOtherRates, 20, 2760, amount(), 503, aidExempt()); break;
            case 3: add(PayerLines::AtOtherRates, 21, 1010, amount(), 601, dividendDeduction()); break;
            case 4: add(PayerLines::AtOtherRates, 20, 1400, amount()); break;
            default: add(PayerLines::AtOtherRates, 22, 1005, amount()); break;
            }
        }
    }

    // A resident: pay, dividends and aid whose deduction is its exempt part on the 13 % list,
    // pay and dividends on the 15 % list, within each base's band: at most 4 800 000 of each.
    void fillResidents()
    {
        for (int i = between(1, 4); i > 0; --i) {
            switch (between(0, 2)) {
            case 0: add(PayerLines::At13, 1, 1010, hundreds(800'000)); break;
            case 1: {
                const Currency aid = hundreds(50'000);
                const Currency exempt = std::min(aid, ExemptGiftsAndAidLimit - residentAidExempt_);
                residentAidExempt_ += exempt;
                add(PayerLines::At13, 10, 2760, aid, 503, exempt);
                break;
            }
            default: add(PayerLines::At13, 10, 2000, hundreds(800'000)); break;
            }
        }
        for (int i = between(0, 2); i > 0; --i) {
            if (between(0, 1) == 0)
                add(PayerLines::At15, 1, 1010, hundreds(800'000));
            else
                add(PayerLines::At15, 10, 2000, hundreds(800'000));
        }
    }

    int between(int low, int high) { return low + static_cast<int>(rng_() % std::uint32_t(high - low + 1)); }

    // Whole hundreds of roubles below a ceiling, so that every rate's tax of them is whole.
    Currency hundreds(std::int64_t ceiling)
    {
        return Currency::fromWholeRoubles(std::int64_t(rng_() % std::uint32_t(ceiling / 100)) * 100);
    }

    // Mostly whole hundreds, now and then kopecks; from small sums to beyond the band.
    Currency amount()
    {
        static constexpr std::int64_t Ceilings[] = {1'000, 100'000, 3'000'000, 8'000'000};
        const std::int64_t ceiling = Ceilings[between(0, 3)];
        if (between(0, 3) != 0)
            return hundreds(ceiling);
        return Currency::fromUnits(std::int64_t(rng_() % std::uint32_t(ceiling)) * Currency::UnitsPerRouble
                                   + between(0, 99) * (Currency::UnitsPerRouble / 100));
    }

    Currency aidExempt() { return Currency::fromWholeRoubles(between(0, 60) * 100); }
    // Up to beyond the limit of the year, which a bank's statement may show whole.
    Currency interestExempt() { return Currency::fromWholeRoubles(between(0, 1) == 0 ? 42'500 : between(0, 500) * 100); }
    Currency dividendDeduction() { return Currency::fromWholeRoubles(between(0, 100) * 1'000); }

    void add(PayerLines list, int kind, std::int32_t code, Currency amount, std::int32_t deductionCode = 0,
             Currency deduction = Currency())
    {
        lines_.push_back({list, kind, code, amount, deductionCode, deduction});
        static const char* const ListNames[] = {"13 %", "15 %", "other rates"};
        log_ += std::string(ListNames[static_cast<int>(list)]) + ": " + std::to_string(code) + " "
            + ::testing::PrintToString(amount) + ", deduction " + std::to_string(deductionCode) + " "
            + ::testing::PrintToString(deduction) + "\n";
    }

    std::mt19937 rng_;
    bool resident_ = false;
    Currency residentAidExempt_;
    std::vector<DrawnLine> lines_;
    std::string log_;
};

constexpr PayerLines AllLists[] = {PayerLines::At13, PayerLines::At15, PayerLines::AtOtherRates};

// The declaration of the drawn payer with the lines `keeps` keeps and the tax withheld on each
// list, summed up.
template <typename Keeps>
std::unique_ptr<kTSvodSum> summaryOf(const OnePayerDraw& draw, Keeps&& keeps, const std::array<Currency, 3>& withheld)
{
    mTDeclaration decl;
    decl.DeclarationType = draw.resident() ? DeclarationOrdinary : DeclarationNonResident;
    decl.Person.Address.OKTMO = TaxpayerOktmo;
    mbTSourse& payer = addPayer(decl);
    for (const DrawnLine& line : draw.lines()) {
        if (!keeps(line))
            continue;
        auto income = incomeLine(line.code, line.amount, line.deductionCode, line.deduction);
        switch (line.list) {
        case PayerLines::At13: payer.AddIncome13(std::move(income)); break;
        case PayerLines::At15: payer.AddIncome15(std::move(income)); break;
        case PayerLines::AtOtherRates: payer.AddIncome99(std::move(income)); break;
        }
    }
    payer.WithheldTax13 = withheld[0];
    payer.WithheldTax15 = withheld[1];
    payer.WithheldTax99 = withheld[2];
    auto svod = std::make_unique<kTSvodSum>();
    svod->Calculate(decl);
    return svod;
}

// Each list of the drawn payer withholds what its lines add to the tax of each sheet, as the
// sheets reckon it: the tax of the kind with all the payer's lines less its tax without the
// list's lines of the kind, nothing where they lower it (exempt interest shown on one bank's
// line beyond its interest takes the place of another line's). Each kind's sheet then holds exactly what its lines on every list
// add, and nothing of the withheld tax is lost. Where those parts make up the sheet's tax (its
// lines stand on one list, or their tax is in proportion to them), every sheet has its tax
// withheld, nothing to pay and nothing beyond. Residents' lists, taxed at the list's rate by
// income less the lines' deductions, are drawn within the bands and in whole hundreds, where
// this holds.
TEST(NonResidentOtherRates, ListsWithheldInFullLeaveNothingToPayAndNothingBeyondOnAnySheet)
{
    constexpr std::array<Currency, 3> NothingWithheld{};
    for (std::uint32_t seed = 1; seed <= 2'000; ++seed) {
        OnePayerDraw draw(seed);
        draw.fill();
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + draw.log());
        const auto every = [](const DrawnLine&) { return true; };
        const std::unique_ptr<kTSvodSum> untaxed = summaryOf(draw, every, NothingWithheld);

        std::array<Currency, 3> withheld{};
        std::array<Currency, 25> partsOfKinds{};
        std::set<int> kinds;
        for (PayerLines list : AllLists) {
            std::set<int> kindsOfList;
            for (const DrawnLine& line : draw.lines())
                if (line.list == list)
                    kindsOfList.insert(line.kind);
            for (int kind : kindsOfList) {
                const auto othersOnly = [&](const DrawnLine& line) { return line.list != list || line.kind != kind; };
                const Currency part = NotBelowZero(untaxed->Razd2Sheet(kind).Исчисл
                                                   - summaryOf(draw, othersOnly, NothingWithheld)->Razd2Sheet(kind).Исчисл);
                withheld[static_cast<std::size_t>(list)] += part;
                partsOfKinds[kind - 1] += part;
                kinds.insert(kind);
            }
        }
        if (draw.resident())
            withheld[2] = Currency(); // a resident's other-rate lines each carry their own tax

        const std::unique_ptr<kTSvodSum> svod = summaryOf(draw, every, withheld);
        Currency withheldOnSheets;
        bool partsMakeUpTheTaxes = true;
        for (int kind : kinds) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            const kTSvodSumRazd2& sheet = svod->Razd2Sheet(kind);
            EXPECT_EQ(sheet.Исчисл, untaxed->Razd2Sheet(kind).Исчисл);
            EXPECT_EQ(sheet.Удерж, partsOfKinds[kind - 1]);
            withheldOnSheets += sheet.Удерж;
            if (partsOfKinds[kind - 1] != sheet.Исчисл) {
                partsMakeUpTheTaxes = false;
                continue;
            }
            EXPECT_EQ(sheet.ПодлУпл, Currency());
            EXPECT_EQ(sheet.ПодлВозв, Currency());
        }
        EXPECT_EQ(withheldOnSheets, withheld[0] + withheld[1] + withheld[2]);
        if (draw.resident()) {
            EXPECT_TRUE(partsMakeUpTheTaxes) << "a resident's draw outside the bands or whole hundreds";
        }
        if (partsMakeUpTheTaxes) {
            EXPECT_EQ(payOfRows(svod->R1), Currency());
            EXPECT_EQ(refundOfRows(svod->R1), Currency());
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace

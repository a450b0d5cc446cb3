// A non-resident's income at other rates from one payer: the lines of several kinds carry one
// withheld sum, which each kind takes in proportion to the tax its sheet computes. Every figure
// is worked by hand: salary (code 2000) is taxed at 30 %, dividends (1010) at 15 %, code 1005 at
// 5 %, and code 6015 at 13 % up to 5 000 000 and 15 % beyond; each sheet rounds its tax to
// roubles.
#include "computation/Summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ComputationTestSupport.h"
#include "ExportableDeclaration.h"
#include "Section1Checks.h"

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
    // Every kind's income is offset by its deductions: the kinds share by the tax of their income,
    // 1 200 and 1 500. The aid is exempt; the dividends, whose deduction the sheet does not
    // count, are taxed 1 500, of which 500 were withheld.
    {"every kind's income offset by its deductions", {{2760, 4'000, 503, 4'000}, {1010, 10'000, 601, 10'000}}, 900,
     {{20, 400}, {21, 500}}, 1'000, 0},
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
        mbTSourse& payer = addPayer(decl);
        for (const LineFigures& line : list.lines)
            payer.AddIncome99(incomeLine(line));
        payer.WithheldTax99 = rub(list.withheld);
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

} // namespace

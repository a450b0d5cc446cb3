// A non-resident's income at other rates from one payer: the lines of several kinds carry one
// withheld sum, which each kind takes in proportion to its tax. Every figure is worked by hand:
// salary (code 2000) is taxed at 30 %, dividends (1010) at 15 %, code 1005 at 5 % and code 6015
// at 13 %.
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

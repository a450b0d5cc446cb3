// Declarations worked out by hand from the tax law as it stands for income of 2021, each run
// through the whole summary and ended in an exchange file that the format's schema accepts.
#include "computation/Summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ComputationTestSupport.h"
#include "DeductionSheetTestSupport.h"
#include "ExportableDeclaration.h"
#include "Section1Checks.h"
#include "export/DeclarationBuilders.h"

namespace {

constexpr std::int32_t Salary = 2000;

// One section-2 sheet as worked by hand, in roubles; `exempt` is its non-taxable income.
struct SheetFigures {
    int kind;
    long double income, deductions, base, at13, at15, tax, withheld, toPay, toRefund, exempt = 0;
};

struct WorkedDeclaration {
    const char* name;
    std::function<void(mTDeclaration&)> build;
    std::vector<SheetFigures> sheets;
    std::vector<bmTList1> section1;
    std::function<void(const kTSvodSum&)> moreFigures = nullptr;
    // The field the export refuses, in the page's words; none where the file is written.
    const char* refusedField = nullptr;
};

mbTSourse& addPayerWith(mTDeclaration& decl, std::vector<LineFigures> at13, long double withheld13,
                        std::vector<LineFigures> at15 = {}, long double withheld15 = 0)
{
    mbTSourse& payer = addPayer(decl);
    for (const LineFigures& line : at13)
        payer.AddIncome13(incomeLine(line));
    for (const LineFigures& line : at15)
        payer.AddIncome15(incomeLine(line));
    payer.WithheldTax13 = rub(withheld13);
    payer.WithheldTax15 = rub(withheld15);
    return payer;
}

// A payer of a non-resident with lines in each of its lists and the tax it withheld on each.
mbTSourse& addNonResidentsPayer(mTDeclaration& decl, std::vector<LineFigures> at13, long double withheld13,
                                std::vector<LineFigures> at15, long double withheld15,
                                std::vector<LineFigures> atOtherRates, long double withheldAtOtherRates)
{
    decl.DeclarationType = DeclarationNonResident;
    mbTSourse& payer = addPayerWith(decl, std::move(at13), withheld13, std::move(at15), withheld15);
    for (const LineFigures& line : atOtherRates)
        payer.AddIncome99(incomeLine(line));
    payer.WithheldTax99 = rub(withheldAtOtherRates);
    return payer;
}

// Interest on deposits of a non-resident (6015) with its exempt part (915): the 42 500 of the
// year are 1 000 000 at the key rate of 4.25 % (tax law, article 214.2, point 1).
constexpr std::int32_t DepositInterest = 6015;
constexpr std::int32_t ExemptInterest = 915;

// Wages of 6 000 000: 5 000 000 taxed at 13 % and 1 000 000 at 15 % by the employer.
void addWagesBeyondTheBand(mTDeclaration& decl)
{
    addPayerWith(decl, {{Salary, 5'000'000}}, 650'000, {{Salary, 1'000'000}}, 150'000);
}

// An employer that paid 600 000 in the year and granted the first child's deduction of
// 1 400 a month, withholding 13 % of the rest.
void addEmployerGrantingTheFirstChildsDeduction(mTDeclaration& decl)
{
    mbTSourse& employer = addPayerWith(decl, {{Salary, 600'000}}, 75'816);
    employer.AddSSCDeduct(std::make_unique<mbTSSCDeduct>(mbTSSCDeduct{126, rub(16'800)}));
}

// An employer paying 20 000 a month, 240 000 in the year, at which the standard deductions are
// computed, withholding 13 % of it; the declaration claims one child's deduction with the parent
// status `status` (and month statuses, where given).
void claimOneChildAt20000AMonth(mTDeclaration& decl, std::int32_t status, std::vector<std::int32_t> monthStatuses = {})
{
    addMonthlyWages(decl, rub(20'000)).WithheldTax13 = rub(31'200);
    mTStandartDeduct& standard = decl.StandardDeduct;
    standard.Granted = 1;
    standard.ParentStatus = status;
    standard.Children.YearCount = 1;
    standard.HasMonthParentStatus = monthStatuses.empty() ? 0 : 1;
    for (std::size_t m = 0; m < monthStatuses.size(); ++m)
        standard.MonthParentStatus[m] = monthStatuses[m];
}

// The refund of tax withheld by the employer of the tests' payers.
std::vector<bmTList1> withheldRefund(long double refund)
{
    return {{Kbk010, "45382000", {}, rub(refund)}};
}

// A flat bought in 2016 or later, sold for its price to a company and taxed on the larger of
// the price and 0.7 of its cadastral value.
void addSaleOfFlat(mTDeclaration& decl, long double price, long double cost, long double cadastralValue)
{
    mbTSourse& buyer = addPayerWith(decl, {{1510, price, 903, cost}}, 0);
    mTIncome& sale = buyer.GetIncome13(0);
    sale.PropertyFlag = 1;
    sale.CadastralNumber = "77:01:0004042:1234";
    sale.CadastralValue = rub(cadastralValue);
    sale.ContractPrice = rub(price);
}

void expectSheet(const kTSvodSum& svod, const SheetFigures& expected)
{
    const kTSvodSumRazd2& sheet = svod.Razd2Sheet(expected.kind);
    SCOPED_TRACE("kind " + std::to_string(expected.kind));
    EXPECT_EQ(sheet.СумДох, rub(expected.income));
    EXPECT_EQ(sheet.СумДохНеНал, rub(expected.exempt));
    EXPECT_EQ(sheet.СумНалВыч + sheet.СумРасх, rub(expected.deductions));
    EXPECT_EQ(sheet.НалБаза, rub(expected.base));
    EXPECT_EQ(sheet.НалБаза2_1_224, rub(expected.at13));
    EXPECT_EQ(sheet.НалБаза3_1_224, rub(expected.at15));
    EXPECT_EQ(sheet.Исчисл, rub(expected.tax));
    EXPECT_EQ(sheet.Удерж, rub(expected.withheld));
    EXPECT_EQ(sheet.ПодлУпл, rub(expected.toPay));
    EXPECT_EQ(sheet.ПодлВозв, rub(expected.toRefund));
}

const bmTList1 NothingToPay{Kbk030, TaxpayerOktmo, {}, {}};

bmTList1 declaredTax(long double toPay)
{
    return {Kbk030, TaxpayerOktmo, rub(toPay), {}};
}

const WorkedDeclaration Declarations[] = {
    {"wages beyond the band and dividends, each base with its own band",
     [](mTDeclaration& d) {
         addWagesBeyondTheBand(d);
         addPayerWith(d, {{1010, 1'000'000}}, 130'000);
     },
     {{10, 6'000'000, 0, 6'000'000, 5'000'000, 1'000'000, 800'000, 800'000, 0, 0},
      {1, 1'000'000, 0, 1'000'000, 1'000'000, 0, 130'000, 130'000, 0, 0}},
     {NothingToPay}},
    {"wages and dividends, each under its own threshold",
     [](mTDeclaration& d) {
         addPayerWith(d, {{Salary, 4'000'000}}, 520'000);
         addPayerWith(d, {{1010, 2'000'000}}, 260'000);
     },
     {{10, 4'000'000, 0, 4'000'000, 4'000'000, 0, 520'000, 520'000, 0, 0},
      {1, 2'000'000, 0, 2'000'000, 2'000'000, 0, 260'000, 260'000, 0, 0}},
     {NothingToPay}},
    // Rent (kind 08) comes before wages (kind 10) in the main base's band: it leaves
    // 5 000 000 - 4 000 001.70 = 999 998.30 of the band, and the wages lie 3.50 beyond it. The tax
    // of the two parts is rounded once: 129 999.779 + 0.525 = 130 000.304, so 130 000; each part
    // rounded apart would give 130 000 + 1.
    {"rent leaving kopecks of the band to wages that reach beyond it",
     [](mTDeclaration& d) {
         addPayerWith(d, {{1400, 4'000'001.70}}, 520'000);
         addPayerWith(d, {{Salary, 1'000'001.80}}, 130'000);
     },
     {{8, 4'000'001.70, 0, 4'000'001.70, 4'000'001.70, 0, 520'000, 520'000, 0, 0},
      {10, 1'000'001.80, 0, 1'000'001.80, 999'998.30, 3.50, 130'000, 130'000, 0, 0}},
     {NothingToPay}},
    {"wages beyond the band and a broker's result on securities",
     [](mTDeclaration& d) {
         addWagesBeyondTheBand(d);
         addPayerWith(d, {{1530, 1'000'000}}, 130'000);
     },
     {{3, 1'000'000, 0, 1'000'000, 1'000'000, 0, 130'000, 130'000, 0, 0}},
     {NothingToPay}},
    // Each base's band holds 650 000 of tax at 13 %: the dividends' tax withheld does not cover
    // the 15 % part of the wages, which goes under the code of the tax beyond the band.
    {"wages short of their 15 % part beside dividends taxed in full",
     [](mTDeclaration& d) {
         addPayerWith(d, {{Salary, 6'000'000}}, 650'000);
         addPayerWith(d, {{1010, 5'000'000}}, 650'000);
     },
     {{10, 6'000'000, 0, 6'000'000, 5'000'000, 1'000'000, 800'000, 650'000, 150'000, 0},
      {1, 5'000'000, 0, 5'000'000, 5'000'000, 0, 650'000, 650'000, 0, 0}},
     {{Kbk080, TaxpayerOktmo, rub(150'000), {}}}},
    // What the employer withheld beyond the 650 000 of the wages' band covers their 15 % part
    // only, not the dividends' tax at 13 %: that is due under the code of the 13 % tax.
    {"wages beyond the band taxed in full beside dividends with nothing withheld",
     [](mTDeclaration& d) {
         addWagesBeyondTheBand(d);
         addPayerWith(d, {{1010, 100'000}}, 0);
     },
     {{10, 6'000'000, 0, 6'000'000, 5'000'000, 1'000'000, 800'000, 800'000, 0, 0},
      {1, 100'000, 0, 100'000, 100'000, 0, 13'000, 0, 13'000, 0}},
     {declaredTax(13'000)}},
    {"a flat bought in 2019 sold below 0.7 of its cadastral value",
     [](mTDeclaration& d) { addSaleOfFlat(d, 4'000'000, 3'500'000, 6'000'000); },
     {{18, 4'200'000, 3'500'000, 700'000, 0, 0, 91'000, 0, 91'000, 0}},
     {declaredTax(91'000)},
     [](const kTSvodSum& svod) {
         ASSERT_EQ(svod.Pril1_Dop.Rows.size(), 1u);
         EXPECT_EQ(svod.Pril1_Dop.Rows[0].КадСтоимКоэф, rub(4'200'000));
         EXPECT_EQ(svod.Pril1_Dop.Rows[0].ДохПродНалОбл, rub(4'200'000));
     }},
    // The cost of the car above its price is lost: it takes nothing of the wages, which the
    // purchase of the flat takes whole. 2 000 000 - 1 000 000 is carried to later years.
    {"a car sold below its cost beside wages and a flat bought",
     [](mTDeclaration& d) {
         addPayerWith(d, {{Salary, 1'000'000}}, 130'000);
         addPayerWith(d, {{1520, 500'000, 903, 800'000}}, 0);
         addFlat(d, 2'000'000, 2021);
     },
     {{10, 1'000'000, 1'000'000, 0, 0, 0, 0, 130'000, 0, 130'000},
      {18, 500'000, 500'000, 0, 0, 0, 0, 0, 0, 0}},
     {{Kbk010, "45382000", {}, rub(130'000)}},
     [](const kTSvodSum& svod) {
         EXPECT_EQ(svod.Pril6.OtherPropertyCost, rub(500'000));
         EXPECT_EQ(svod.Pril7.РасхНовВычНД, rub(1'000'000));
         EXPECT_EQ(svod.Pril7.ОстИВБезПроц, rub(1'000'000));
     }},
    // The flat bought in 2019 for 2 400 000 is taxed on its price, 0.7 of its cadastral value
    // being lower: its cost counts up to 2 000 000 and the 400 000 beyond is lost. The car's
    // 250 000 is taxed: 13 % of it is to pay.
    {"a flat sold below its cost and a car sold with the deduction of 250 000",
     [](mTDeclaration& d) {
         addPayerWith(d, {{Salary, 1'000'000}}, 130'000);
         addSaleOfFlat(d, 2'000'000, 2'400'000, 2'500'000);
         addPayerWith(d, {{1520, 500'000, 906, 250'000}}, 0);
     },
     {{10, 1'000'000, 0, 1'000'000, 1'000'000, 0, 130'000, 130'000, 0, 0},
      {18, 2'500'000, 2'250'000, 250'000, 0, 0, 32'500, 0, 32'500, 0}},
     {declaredTax(32'500)},
     [](const kTSvodSum& svod) {
         EXPECT_EQ(svod.Pril6.РасхПриобИмущ, rub(2'000'000));
         EXPECT_EQ(svod.Pril6.OtherPropertySaleDeduction, rub(250'000));
         ASSERT_EQ(svod.Pril1_Dop.Rows.size(), 1u);
         EXPECT_EQ(svod.Pril1_Dop.Rows[0].КадСтоимКоэф, rub(1'750'000));
         EXPECT_EQ(svod.Pril1_Dop.Rows[0].ДохПродНалОбл, rub(2'000'000));
     }},
    {"a car sold for 600 000 with the deduction of 250 000",
     [](mTDeclaration& d) { addPayerWith(d, {{1520, 600'000, 906, 250'000}}, 0); },
     {{18, 600'000, 250'000, 350'000, 0, 0, 45'500, 0, 45'500, 0}},
     {declaredTax(45'500)}},
    {"premises and a motorbike held under three years share one 250 000",
     [](mTDeclaration& d) {
         addPayerWith(d, {{1512, 200'000, 902, 200'000}}, 0);
         addPayerWith(d, {{1521, 150'000, 906, 150'000}}, 0);
     },
     {{18, 350'000, 250'000, 100'000, 0, 0, 13'000, 0, 13'000, 0}},
     {declaredTax(13'000)}},
    {"a flat received as a gift from a friend after wages beyond the band",
     [](mTDeclaration& d) {
         addPayerWith(d, {{Salary, 5'000'000}}, 650'000, {{Salary, 500'000}}, 75'000);
         addPayerWith(d, {{2721, 2'000'000}}, 0);
     },
     {{10, 5'500'000, 0, 5'500'000, 5'000'000, 500'000, 725'000, 725'000, 0, 0},
      {17, 2'000'000, 0, 2'000'000, 0, 0, 260'000, 0, 260'000, 0}},
     {declaredTax(260'000)}},
    {"the first child's deduction granted by two employers counts once",
     [](mTDeclaration& d) {
         addEmployerGrantingTheFirstChildsDeduction(d);
         addEmployerGrantingTheFirstChildsDeduction(d);
     },
     // 13 % of 1 183 200 is 153 816; the employers withheld 2 x 75 816.
     {{10, 1'200'000, 16'800, 1'183'200, 1'183'200, 0, 153'816, 151'632, 2'184, 0}},
     {declaredTax(2'184)}},
    // The cost of a dwelling counts up to 2 000 000 in all (tax law, article 220, point 3): the
    // employer's two records add up beyond it, and the deduction is 2 000 000, the base 1 000 000
    // and its tax 130 000 of the 390 000 withheld.
    {"an employer's property deduction counts up to the dwelling's limit, however many records",
     [](mTDeclaration& d) {
         mbTSourse& employer = addPayerWith(d, {{Salary, 3'000'000}}, 390'000);
         addAgentDeduction(employer, 311, rub(2'000'000));
         addAgentDeduction(employer, 311, rub(250'000));
         addFlat(d, 3'000'000, 2021);
     },
     {{10, 3'000'000, 2'000'000, 1'000'000, 1'000'000, 0, 130'000, 390'000, 0, 260'000}},
     withheldRefund(260'000),
     [](const kTSvodSum& svod) {
         EXPECT_EQ(svod.Pril7.ВычНАУвед, rub(2'000'000));
         EXPECT_EQ(svod.Pril7.РасхНовВычНД, Currency());
         EXPECT_EQ(svod.Pril7.ОстИВБезПроц, Currency());
     }},
    // The loan interest counts up to 3 000 000 (point 4): what the employer granted beyond it
    // counts nothing, nor what the earlier years took of it.
    {"an employer's interest deduction counts up to what the limit leaves after earlier years",
     [](mTDeclaration& d) {
         mbTSourse& employer = addPayerWith(d, {{Salary, 5'000'000}}, 195'000);
         addAgentDeduction(employer, 312, rub(2'000'000));
         addAgentDeduction(employer, 312, rub(1'500'000));
         addFlat(d, 2'000'000, 2019).InterestPaid = rub(4'000'000);
         d.ConstructionDeduct.PrevYearsDeduction = rub(2'000'000);
         d.ConstructionDeduct.PrevYearsInterestDeduction = rub(1'000'000);
     },
     // 3 000 000 - 1 000 000 of the earlier years leaves 2 000 000: 13 % of the other 3 000 000
     // is 390 000; the employer withheld 13 % of the 1 500 000 left after its 3 500 000.
     {{10, 5'000'000, 2'000'000, 3'000'000, 3'000'000, 0, 390'000, 195'000, 195'000, 0}},
     {declaredTax(195'000)},
     [](const kTSvodSum& svod) { EXPECT_EQ(svod.Pril7.ПроцНАУвед, rub(2'000'000)); }},
    // A child's deduction of 1 400 a month, doubled for a single parent (tax law, article 218,
    // point 1, subpoint 4): 16 800 or 33 600 of the year's 240 000, tax 29 016 or 26 832 of the
    // 31 200 withheld.
    {"a parent's deduction for one child",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 101); },
     {{10, 240'000, 16'800, 223'200, 223'200, 0, 29'016, 31'200, 0, 2'184}},
     withheldRefund(2'184)},
    {"a single parent's deduction for one child",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 102); },
     {{10, 240'000, 33'600, 206'400, 206'400, 0, 26'832, 31'200, 0, 4'368}},
     withheldRefund(4'368)},
    // Six months doubled, six single: 6 x 2 800 + 6 x 1 400 = 25 200; tax 27 924.
    {"a single parent for half the year",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 103, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}); },
     {{10, 240'000, 25'200, 214'800, 214'800, 0, 27'924, 31'200, 0, 3'276}},
     withheldRefund(3'276)},
    // A status the program does not know, which only a file brings, counts nothing: for the
    // year, or for the months it stands in.
    {"an unknown parent status counts no child's deduction",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 7); },
     {{10, 240'000, 0, 240'000, 240'000, 0, 31'200, 31'200, 0, 0}},
     {NothingToPay}},
    {"a personal code as the parent status counts no child's deduction",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 104); },
     {{10, 240'000, 0, 240'000, 240'000, 0, 31'200, 31'200, 0, 0}},
     {NothingToPay}},
    {"an unknown month status counts no child's deduction for its months",
     [](mTDeclaration& d) { claimOneChildAt20000AMonth(d, 103, {0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2}); },
     {{10, 240'000, 16'800, 223'200, 223'200, 0, 29'016, 31'200, 0, 2'184}},
     withheldRefund(2'184),
     nullptr,
     "«Статус менялся: Июль»"},
    {"an unknown personal code counts no deduction",
     [](mTDeclaration& d) {
         claimOneChildAt20000AMonth(d, 101);
         d.StandardDeduct.PersonalCode = 7;
     },
     {{10, 240'000, 16'800, 223'200, 223'200, 0, 29'016, 31'200, 0, 2'184}},
     withheldRefund(2'184)},
    // An employer's record the deduction dialog would not take (a code it does not offer, a sum
    // below zero) counts nothing: 13 % of the whole 240 000 was due and withheld.
    {"an employer's deductions of an unknown code or a negative sum count nothing",
     [](mTDeclaration& d) {
         mbTSourse& employer = addPayerWith(d, {{Salary, 240'000}}, 31'200);
         addAgentDeduction(employer, 999, rub(1'400));
         addAgentDeduction(employer, 126, rub(-1'400));
         addAgentDeduction(employer, 311, rub(-100'000));
         addFlat(d, 1'000'000, 2021);
     },
     // The flat takes the whole base: 31 200 back.
     {{10, 240'000, 240'000, 0, 0, 0, 0, 31'200, 0, 31'200}},
     withheldRefund(31'200),
     [](const kTSvodSum& svod) {
         EXPECT_EQ(svod.Pril5.ОбщВычСтандПер, Currency());
         EXPECT_EQ(svod.Pril7.ВычНАУвед, Currency());
         EXPECT_EQ(svod.Pril7.ОстИВБезПроц, rub(760'000));
     }},
    // The social expenses of the common limit count 120 000 in all (tax law, article 219, point 2),
    // whichever employers granted them; an expensive treatment has no limit. Employers granted
    // 120 000 for education and 120 000 for medical services: the agents' part is 120 000, the
    // declaration's the treatment's 200 000; 13 % of 680 000 is 88 400 of the 98 800 withheld.
    {"employers' social deductions share the common limit",
     [](mTDeclaration& d) {
         mbTSourse& employer = addPayerWith(d, {{Salary, 1'000'000}}, 98'800);
         addAgentDeduction(employer, 320, rub(120'000));
         addAgentDeduction(employer, 324, rub(120'000));
         mTSocialDeduct& social = d.SocialDeduct;
         social.Granted = 1;
         social.SelfEducationSum = rub(120'000);
         social.MedicalSum = rub(120'000);
         social.ExpensiveMedicalSum = rub(200'000);
     },
     {{10, 1'000'000, 320'000, 680'000, 680'000, 0, 88'400, 98'800, 0, 10'400}},
     withheldRefund(10'400),
     [](const kTSvodSum& svod) {
         EXPECT_EQ(svod.Pril5.ОбщСНВОтчПерНА, rub(120'000));
         EXPECT_EQ(svod.Pril5.ОбщВычСоциал, rub(200'000));
     }},
    {"an entrepreneur without documented expenses: the 20 % norm in every period",
     [](mTDeclaration& d) {
         mTBusinessNew& business = addBusiness(d, {"1", 2'000'000, 0, 0});
         setQuarters(business, {300'000, 500'000, 400'000, 800'000}, {0, 0, 0, 0});
     },
     {{7, 2'000'000, 400'000, 1'600'000, 1'600'000, 0, 208'000, 0, 208'000, 0}},
     {},
     [](const kTSvodSum& svod) {
         // 13 % of 80 % of 300 000, 800 000, 1 200 000 and 2 000 000: 31 200, 83 200, 124 800
         // and 208 000, paid period by period.
         const AdvancePaymentsOfCode advances{rub(31'200), rub(52'000), {}, rub(41'600), {}, rub(83'200), {}};
         EXPECT_EQ(svod.R1_punkt2.FirstCodeAdvances, advances);
         EXPECT_EQ(svod.R1_punkt2.SecondCodeAdvances, AdvancePaymentsOfCode{});
     }},
    // A non-resident's business income is taxed at 30 %, on the whole of it: 30 % of 500 000,
    // 1 000 000, 1 500 000 and 2 000 000 for the periods and the year, the expenses lowering
    // none of them.
    {"a non-resident entrepreneur's documented expenses lower no tax",
     [](mTDeclaration& d) {
         d.DeclarationType = DeclarationNonResident;
         mTBusinessNew& business = addBusiness(d, {"1", 2'000'000, 600'000, 1});
         setQuarters(business, {500'000, 500'000, 500'000, 500'000}, {150'000, 150'000, 150'000, 150'000});
     },
     {{7, 2'000'000, 0, 2'000'000, 0, 0, 600'000, 0, 600'000, 0}},
     {},
     [](const kTSvodSum& svod) {
         const AdvancePaymentsOfCode advances{rub(150'000), rub(150'000), {}, rub(150'000), {}, rub(150'000), {}};
         EXPECT_EQ(svod.R1_punkt2.FirstCodeAdvances, advances);
         EXPECT_EQ(svod.R1_punkt2.SecondCodeAdvances, AdvancePaymentsOfCode{});
     }},
    // 30 % of 300 000, 800 000, 1 200 000 and 2 000 000: 90 000, 240 000, 360 000 and 600 000.
    {"a non-resident entrepreneur takes no 20 % norm",
     [](mTDeclaration& d) {
         d.DeclarationType = DeclarationNonResident;
         mTBusinessNew& business = addBusiness(d, {"1", 2'000'000, 0, 0});
         setQuarters(business, {300'000, 500'000, 400'000, 800'000}, {0, 0, 0, 0});
     },
     {{7, 2'000'000, 0, 2'000'000, 0, 0, 600'000, 0, 600'000, 0}},
     {},
     [](const kTSvodSum& svod) {
         const AdvancePaymentsOfCode advances{rub(90'000), rub(150'000), {}, rub(120'000), {}, rub(240'000), {}};
         EXPECT_EQ(svod.R1_punkt2.FirstCodeAdvances, advances);
     }},
    // The same business of a resident, and on ending it: 13 % of 350 000, 700 000, 1 050 000 and
    // 1 400 000.
    {"a resident entrepreneur's documented expenses lower the tax",
     [](mTDeclaration& d) {
         mTBusinessNew& business = addBusiness(d, {"1", 2'000'000, 600'000, 1});
         setQuarters(business, {500'000, 500'000, 500'000, 500'000}, {150'000, 150'000, 150'000, 150'000});
     },
     {{7, 2'000'000, 600'000, 1'400'000, 1'400'000, 0, 182'000, 0, 182'000, 0}},
     {},
     [](const kTSvodSum& svod) {
         const AdvancePaymentsOfCode advances{rub(45'500), rub(45'500), {}, rub(45'500), {}, rub(45'500), {}};
         EXPECT_EQ(svod.R1_punkt2.FirstCodeAdvances, advances);
     }},
    {"the expenses lower the tax on ending a business",
     [](mTDeclaration& d) {
         d.DeclarationType = DeclarationClosingBusiness;
         mTBusinessNew& business = addBusiness(d, {"1", 2'000'000, 600'000, 1});
         setQuarters(business, {500'000, 500'000, 500'000, 500'000}, {150'000, 150'000, 150'000, 150'000});
     },
     {{7, 2'000'000, 600'000, 1'400'000, 1'400'000, 0, 182'000, 0, 182'000, 0}},
     {},
     [](const kTSvodSum& svod) {
         const AdvancePaymentsOfCode advances{rub(45'500), rub(45'500), {}, rub(45'500), {}, rub(45'500), {}};
         EXPECT_EQ(svod.R1_punkt2.FirstCodeAdvances, advances);
     }},
    // The exempt interest of the year is 1 000 000 at the key rate of 4.25 % (tax law, article
    // 214.2, point 1) over all banks: each bank's statement shows 42 500, the year holds it once.
    // 13 % of 300 000 - 42 500 is 33 475.
    {"a resident's deposit interest from two banks shares one exempt sum of the year",
     [](mTDeclaration& d) {
         addPayerWith(d, {{6014, 100'000, 914, 42'500}}, 0);
         addPayerWith(d, {{6014, 200'000, 914, 42'500}}, 0);
     },
     {{14, 300'000, 0, 257'500, 257'500, 0, 33'475, 0, 33'475, 0, 42'500}},
     {{Kbk060, TaxpayerOktmo, rub(33'475), {}}}},
    {"a non-resident's dividend from abroad is not taxed in Russia",
     [](mTDeclaration& d) {
         d.DeclarationType = DeclarationNonResident;
         mbTSourse& payer = addPayer(d);
         payer.AddIncome99(incomeLine(4800, rub(100'000)));
         payer.WithheldTax99 = rub(30'000);
         payForeignTax(addForeignIncome(d, {1010, "840", "Apple Inc", "840", 73.5, 1'000, *encodeDate(2021, 5, 10)}),
                       100);
     },
     {{20, 100'000, 0, 100'000, 0, 0, 30'000, 30'000, 0, 0},
      {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
     {NothingToPay}},
};

// A non-resident's income from payers in Russia (tax law, article 224): pay and other income
// of a highly qualified specialist at 13 % up to 5 000 000 and 15 % beyond (sheet 16), interest
// on deposits at the same rates less its exempt 42 500 of the year (sheet 15), dividends at 15 %
// (sheet 21) and every other income at 30 % (sheet 20), each taxed whole but for its own exempt
// part (article 210, point 3). One payer's withheld tax goes to each kind as the kind's sheet
// charges for the lines of it.
const WorkedDeclaration NonResidentsDeclarations[] = {
    // 13 % of 150 000 - 42 500 = 107 500 is 13 975, all to pay; the pay's 156 000 is its tax.
    {"a non-resident's deposit interest lowered by its exempt sum alone",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{Salary, 1'200'000}}, 156'000, {}, 0, {}, 0);
         addNonResidentsPayer(d, {{DepositInterest, 150'000, ExemptInterest, 42'500}}, 0, {}, 0, {}, 0);
     },
     {{16, 1'200'000, 0, 1'200'000, 1'200'000, 0, 156'000, 156'000, 0, 0},
      {15, 150'000, 0, 107'500, 107'500, 0, 13'975, 0, 13'975, 0, 42'500}},
     {{Kbk060, TaxpayerOktmo, rub(13'975), {}}}},
    // Each bank shows the whole 42 500, which the year holds once: 13 % of 200 000 - 42 500.
    {"two banks' deposit interest shares one exempt sum of the year",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{DepositInterest, 100'000, ExemptInterest, 42'500}}, 0, {}, 0, {}, 0);
         addNonResidentsPayer(d, {{DepositInterest, 100'000, ExemptInterest, 42'500}}, 0, {}, 0, {}, 0);
     },
     {{15, 200'000, 0, 157'500, 157'500, 0, 20'475, 0, 20'475, 0, 42'500}},
     {{Kbk060, TaxpayerOktmo, rub(20'475), {}}}},
    // The rent is taxed whole at 30 %, 60 000, withheld; the interest's exempt part lowers the
    // interest alone: 13 % of 57 500 is 7 475.
    {"a non-resident tenant's rent at 30 % beside deposit interest",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{DepositInterest, 100'000, ExemptInterest, 42'500}}, 0, {}, 0, {}, 0);
         addNonResidentsPayer(d, {}, 0, {}, 0, {{1400, 200'000}}, 60'000);
     },
     {{20, 200'000, 0, 200'000, 0, 0, 60'000, 60'000, 0, 0},
      {15, 100'000, 0, 57'500, 57'500, 0, 7'475, 0, 7'475, 0, 42'500}},
     {{Kbk060, TaxpayerOktmo, rub(7'475), {}}}},
    // One list: pay 130 000 and 13 % of 200 000 - 42 500, 20 475, withheld in full.
    {"a non-resident's pay and deposit interest on one 13 % list withheld in full",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{Salary, 1'000'000}, {DepositInterest, 200'000, ExemptInterest, 42'500}}, 150'475,
                              {}, 0, {}, 0);
     },
     {{16, 1'000'000, 0, 1'000'000, 1'000'000, 0, 130'000, 130'000, 0, 0},
      {15, 200'000, 0, 157'500, 157'500, 0, 20'475, 20'475, 0, 0, 42'500}},
     {NothingToPay}},
    // Pay of 6 000 000: 650 000 on the band and 15 % of 1 000 000 beyond it; the 15 % list's
    // 165 000 is the 150 000 that its pay adds to the pay's tax and 15 % of the whole dividend,
    // 15 000, whose deduction no sheet counts.
    {"a non-resident specialist's pay on two lists beside dividends at 15 %",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{Salary, 5'000'000}}, 650'000, {{Salary, 1'000'000}, {1010, 100'000, 601, 50'000}},
                              165'000, {}, 0);
     },
     {{16, 6'000'000, 0, 6'000'000, 5'000'000, 1'000'000, 800'000, 800'000, 0, 0},
      {21, 100'000, 0, 100'000, 0, 0, 15'000, 15'000, 0, 0}},
     {NothingToPay}},
    // Deposit interest on two lists, its exempt sum on the 13 % line: the interest's tax is 13 %
    // of 200 000 - 42 500, 20 475. The 13 % list's interest adds 7 475 to the 13 000 of the other
    // list's interest alone, 13 % of 57 500 + 42 500 (no exempt sum among its lines): 137 475 is
    // the pay's 130 000 and that 7 475. The other-rates list's interest adds 13 000 to the 7 475
    // of the 13 % line alone, beside 30 % of 100 000: 43 000.
    {"a non-resident's deposit interest on two lists of one bank, withheld in full",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{Salary, 1'000'000}, {DepositInterest, 100'000, ExemptInterest, 42'500}}, 137'475,
                              {}, 0, {{DepositInterest, 100'000}, {Salary, 100'000}}, 43'000);
     },
     {{16, 1'000'000, 0, 1'000'000, 1'000'000, 0, 130'000, 130'000, 0, 0},
      {15, 200'000, 0, 157'500, 157'500, 0, 20'475, 20'475, 0, 0, 42'500},
      {20, 100'000, 0, 100'000, 0, 0, 30'000, 30'000, 0, 0}},
     {NothingToPay}},
    // The aid's exempt 4 000 lowers the aid, taxed at 13 % on the 13 % list: 13 % of 96 000 and
    // of the pay; the rent at 30 % is taxed whole.
    {"a non-resident's exempt aid on the 13 % list leaves the income at 30 % whole",
     [](mTDeclaration& d) {
         addNonResidentsPayer(d, {{Salary, 400'000}, {2760, 100'000, 503, 4'000}}, 64'480, {}, 0, {{1400, 100'000}},
                              30'000);
     },
     {{16, 500'000, 0, 496'000, 496'000, 0, 64'480, 64'480, 0, 0, 4'000},
      {20, 100'000, 0, 100'000, 0, 0, 30'000, 30'000, 0, 0}},
     {NothingToPay}},
};

void expectWorkedFigures(const WorkedDeclaration& worked)
{
    SCOPED_TRACE(worked.name);
    mTDeclaration decl;
    decl.Person.Address.OKTMO = TaxpayerOktmo;
    worked.build(decl);
    auto svod = std::make_unique<kTSvodSum>();
    svod->Calculate(decl);

    for (const SheetFigures& sheet : worked.sheets)
        expectSheet(*svod, sheet);
    EXPECT_EQ(svod->R1.Rows, worked.section1);
    EXPECT_EQ(netOfRows(svod->R1), netOfSheets(*svod));
    if (worked.moreFigures)
        worked.moreFigures(*svod);
    if (worked.refusedField)
        EXPECT_THAT(exchangeFileErrors(decl), testing::HasSubstr(worked.refusedField));
    else
        EXPECT_EQ(exchangeFileErrors(decl), "");
}

TEST(WorkedDeclarations, GiveTheFiguresOfTheLaw)
{
    for (const WorkedDeclaration& worked : Declarations)
        expectWorkedFigures(worked);
}

TEST(WorkedDeclarations, NonResidentsIncomeFromPayersInRussia)
{
    for (const WorkedDeclaration& worked : NonResidentsDeclarations)
        expectWorkedFigures(worked);
}

} // namespace

/*
 * Tests how the Pril5 sheet of the summary works out standard, social and investment deductions
 * from a declaration and from employers' records of granted deductions. The fixture holds one
 * declaration and one empty summary, and its calculate() runs PrilE1, Pril5Dop and then Pril5 on
 * the same summary, so each later sheet sees what the earlier ones wrote. The table-driven tests
 * build a fresh declaration and summary for each case and call Pril5.Calculate directly, sometimes
 * after Pril5Dop, with the inputs those sheets need set by hand. Amounts are built with rub(), and
 * a default Currency is the expected figure where nothing should be counted.
 */
#include "computation/StandardSocialDeductions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeductionSheetTestSupport.h"

namespace {

class StandardSocialDeductions : public testing::Test {
protected:
    // Runs the sheets this one reads, then this one, as the driver does.
    const kTSvodSumPril5& calculate()
    {
        // EXPECT_TRUE rather than ASSERT lets a failing earlier sheet be reported while the test
        // still goes on to check the Pril5 figures.
        EXPECT_TRUE(svod->PrilE1.Calculate(decl, *svod));
        EXPECT_TRUE(svod->Pril5Dop.Calculate(decl, *svod));
        EXPECT_TRUE(svod->Pril5.Calculate(decl, *svod));
        // The reference points into svod, so a later Calculate on the same summary overwrites what
        // it shows.
        return svod->Pril5;
    }

    mbTSourse& employer()
    {
        // If a helper such as addMonthlyWages already added a source, that source is returned
        // instead, so agents' records and wages share one payer.
        if (decl.SourceCount() == 0)
            addPayer(decl);
        return *decl.GetSource(0);
    }

    void claimSocial(const std::function<void(mTSocialDeduct&)>& fill)
    {
        // Granted is set before fill runs; a test that skips claimSocial shows the agents' social
        // codes counting nothing unclaimed.
        decl.SocialDeduct.Granted = 1;
        fill(decl.SocialDeduct);
    }

    mTDeclaration decl;
    // Tests write other sheets' totals, such as Pril1.TotalIncome, into this summary before
    // calling calculate(), and Pril5 reads them from there.
    std::unique_ptr<kTSvodSum> svod = emptySummary();
};

struct AgentRecord {
    // Indexes the two payers that summaryOfAgentRecords creates, so any other value is out of
    // range.
    std::size_t employer; // 0 or 1
    std::int32_t code;
    long double sum;
};

// This sheet over what two employers recorded, the declaration claiming no deduction itself.
std::unique_ptr<kTSvodSum> summaryOfAgentRecords(const std::vector<AgentRecord>& records)
{
    // Local to this call; only the returned summary keeps the results.
    mTDeclaration declaration;
    // Both payers are added whatever the records are, so every case has two sources even when all
    // records name employer 0.
    mbTSourse* employers[] = {&addPayer(declaration, "7701000001"), &addPayer(declaration, "7701000002")};
    for (const AgentRecord& record : records)
        addAgentDeduction(*employers[record.employer], record.code, rub(record.sum));
    auto summary = emptySummary();
    // Neither PrilE1 nor Pril5Dop runs and the declaration claims nothing, so the figures rest on
    // the agents' records alone.
    summary->Pril5.Calculate(declaration, *summary);
    return summary;
}

// Without the standard deductions claimed month by month, what the employers granted is all
// there is: 3 000 (105) or 500 (104) a month, only the larger for one month, and never more
// than a year of either.
TEST_F(StandardSocialDeductions, AgentsPersonalDeductionsGiveOneAmountAMonth)
{
    struct Case {
        const char* name;
        std::vector<AgentRecord> records;
        // Expected figures of ВычСт218_1_1 and ВычСт218_1_2 respectively, in roubles.
        long double deduction105, deduction104;
    };
    // Worked cases: 40 000 of 105 is cut to 12 x 3 000 = 36 000; 9 000 of 105 takes 3 months,
    // leaving 9 x 500 = 4 500 of room, so the 3 000 of 104 is kept whole.
    const Case cases[] = {
        {"105 above the year's 36 000", {{0, 105, 20'000}, {1, 105, 20'000}}, 36'000, 0},
        {"104 above the year's 6 000", {{0, 104, 4'000}, {1, 104, 4'000}}, 0, 6'000},
        {"104 alone all year", {{1, 104, 6'000}}, 0, 6'000},
        // 6 months of 105 at one employer leave 6 months of 104 of the other's 12.
        {"105 for six months, 104 all year elsewhere", {{0, 105, 18'000}, {1, 104, 6'000}}, 18'000, 3'000},
        {"both codes at one employer", {{0, 105, 18'000}, {0, 104, 6'000}}, 18'000, 3'000},
        {"105 all year leaves no month to 104", {{0, 105, 36'000}, {1, 104, 6'000}}, 36'000, 0},
        {"105 beyond the year leaves no month to 104", {{0, 105, 40'000}, {1, 104, 500}}, 36'000, 0},
        {"104 below the months left is kept", {{0, 105, 9'000}, {1, 104, 3'000}}, 9'000, 3'000},
        // 4 500 is a month and a half of 105: two months are taken, ten of 104 are left.
        {"a month begun of 105 counts whole", {{0, 105, 4'500}, {1, 104, 6'000}}, 4'500, 5'000},
    };
    for (const Case& c : cases) {
        // All cases run in one test, so the trace names the case behind each failed check.
        SCOPED_TRACE(c.name);
        const auto summary = summaryOfAgentRecords(c.records);
        const kTSvodSumPril5& sheet = summary->Pril5;
        EXPECT_EQ(sheet.ВычСт218_1_1, rub(c.deduction105));
        EXPECT_EQ(sheet.ВычСт218_1_2, rub(c.deduction104));
        EXPECT_EQ(sheet.ОбщВычСтандПер, rub(c.deduction105 + c.deduction104));
        // The declaration claims no standard deduction, so nothing goes to its part and the period
        // total is just the two codes added.
        EXPECT_EQ(sheet.ОбщВычСтандДекл, Currency());
    }
}

// Claimed month by month, 3 000 a month all year is due; the employers' 18 000 of 105 and
// 6 000 of 104 stand as granted, and the declaration adds the 12 000 left of the year's due.
TEST_F(StandardSocialDeductions, ClaimedPersonalDeductionKeepsWhatTheAgentsGranted)
{
    mbTSourse& payer = addMonthlyWages(decl, rub(40'000));
    decl.StandardDeduct.Granted = 1;
    decl.StandardDeduct.PersonalCode = 105;
    // 18 000 of 105 and 6 000 of 104 make the 24 000 of ОбщВычСтандПер; with 105 claimed for the
    // whole year, the 104 figure stays empty though its sum still counts in that total.
    addAgentDeduction(payer, 105, rub(18'000));
    addAgentDeduction(addPayer(decl, "7701000002"), 104, rub(6'000));
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.ВычСт218_1_1, rub(36'000));
    EXPECT_EQ(sheet.ВычСт218_1_2, Currency());
    EXPECT_EQ(sheet.ОбщВычСтандПер, rub(24'000));
    EXPECT_EQ(sheet.ОбщВычСтандДекл, rub(12'000));
}

struct AgentCodeCase {
    std::int32_t code;
    // Pointer to the one child-deduction figure the code should land in.
    Currency kTSvodSumPril5::*field; // null: not counted
};

TEST_F(StandardSocialDeductions, AgentsChildrenDeductionsGoByCode)
{
    // Each code is tested alone at 2 800; the codes paired with nullptr must leave all four
    // figures and the period total empty.
    const AgentCodeCase cases[] = {
        {126, &kTSvodSumPril5::ВычСтРеб},       {128, &kTSvodSumPril5::ВычСтРеб},
        {130, &kTSvodSumPril5::ВычСтРеб},       {132, &kTSvodSumPril5::ВычСтРеб},
        {129, &kTSvodSumPril5::ВычСтРебИнв},    {133, &kTSvodSumPril5::ВычСтРебИнв},
        {134, &kTSvodSumPril5::ВычСтРебЕд},     {139, &kTSvodSumPril5::ВычСтРебЕд},
        {142, &kTSvodSumPril5::ВычСтРебЕд},     {147, &kTSvodSumPril5::ВычСтРебЕд},
        {140, &kTSvodSumPril5::ВычСтРебИнвЕд},  {141, &kTSvodSumPril5::ВычСтРебИнвЕд},
        {148, &kTSvodSumPril5::ВычСтРебИнвЕд},  {149, &kTSvodSumPril5::ВычСтРебИнвЕд},
        {125, nullptr}, {150, nullptr}, {103, nullptr}, {311, nullptr},
    };
    for (const AgentCodeCase& c : cases) {
        // A fresh declaration and summary for each code keep one case's figures out of the next.
        mTDeclaration one;
        addAgentDeduction(addPayer(one), c.code, rub(2'800));
        auto summary = emptySummary();
        summary->Pril5.Calculate(one, *summary);
        const kTSvodSumPril5& sheet = summary->Pril5;
        for (const auto field : {&kTSvodSumPril5::ВычСтРеб, &kTSvodSumPril5::ВычСтРебИнв,
                                 &kTSvodSumPril5::ВычСтРебЕд, &kTSvodSumPril5::ВычСтРебИнвЕд})
            EXPECT_EQ(sheet.*field, field == c.field ? rub(2'800) : Currency()) << "code " << c.code;
        EXPECT_EQ(sheet.ОбщВычСтандПер, c.field != nullptr ? rub(2'800) : Currency()) << "code " << c.code;
    }
}

struct SeveralEmployersCase {
    const char* name;
    std::vector<AgentRecord> records;
    // Expected ВычСтРеб, ВычСтРебЕд, ВычСтРебИнв and ВычСтРебИнвЕд in that order, in roubles.
    long double child, childDouble, disabledChild, disabledChildDouble;
};

// A child's deduction is granted for each month by one employer only: whatever several
// employers recorded under one code counts up to one employer's year, 12 months of the code's
// amount of 2021.
TEST_F(StandardSocialDeductions, ChildDeductionsOfSeveralEmployersCountOneEmployersYear)
{
    // Worked cases: two records of 10 000 under 127 make 20 000, cut to 16 800; 128 twice is cut
    // to 36 000, and 20 000 of 130 to 16 800, giving 52 800; 288 000 and 10 000 of 140 make 298
    // 000, cut to 288 000.
    const SeveralEmployersCase cases[] = {
        // 1 400 x 12 recorded twice for the same first child.
        {"one code over two employers", {{0, 126, 16'800}, {1, 126, 16'800}}, 16'800, 0, 0, 0},
        {"first and second child, one at each employer", {{0, 126, 16'800}, {1, 127, 16'800}}, 33'600, 0, 0, 0},
        // 3 000 x 12 for the third child, 1 400 x 12 for a guardian's first child.
        {"third child twice and a guardian's first child", {{0, 128, 36'000}, {1, 128, 36'000}, {1, 130, 20'000}},
         52'800, 0, 0, 0},
        // 2 800 x 12 for a single parent's first child.
        {"a double code", {{0, 134, 33'600}, {1, 134, 33'600}}, 0, 33'600, 0, 0},
        // 8 400 for January to June and 7 000 for August to December: below 16 800, kept.
        {"a sum below the cap kept", {{0, 126, 8'400}, {1, 126, 7'000}}, 15'400, 0, 0, 0},
        {"two records of one code at one employer", {{0, 127, 10'000}, {0, 127, 10'000}}, 16'800, 0, 0, 0},
        // 12 000 x 12 for a parent, 6 000 x 12 for a guardian.
        {"a parent's disabled child", {{0, 129, 144'000}, {1, 129, 144'000}}, 0, 0, 144'000, 0},
        {"a guardian's disabled child", {{0, 133, 72'000}, {1, 133, 72'000}}, 0, 0, 72'000, 0},
        // 1 400 x 12 for a guardian's second child.
        {"a guardian's second child over two employers", {{0, 131, 16'800}, {1, 131, 16'800}}, 16'800, 0, 0, 0},
        // 24 000 x 12 for a single parent, 12 000 x 12 for a single guardian.
        {"a single parent's disabled child", {{0, 140, 288'000}, {1, 140, 10'000}}, 0, 0, 0, 288'000},
        {"a single guardian's disabled child", {{0, 141, 144'000}, {1, 141, 144'000}}, 0, 0, 0, 144'000},
        // The code of the third and each later child, and of each disabled child, stands for
        // several children: one employer's year of two such children is kept.
        {"the third and the fourth child at one employer", {{0, 128, 72'000}}, 72'000, 0, 0, 0},
        {"two disabled children at one employer, again at another",
         {{0, 129, 288'000}, {1, 129, 288'000}}, 0, 0, 288'000, 0},
    };
    for (const SeveralEmployersCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own summary, so figures never carry over between cases.
        const auto summary = summaryOfAgentRecords(c.records);
        const kTSvodSumPril5& sheet = summary->Pril5;
        EXPECT_EQ(sheet.ВычСтРеб, rub(c.child));
        EXPECT_EQ(sheet.ВычСтРебЕд, rub(c.childDouble));
        EXPECT_EQ(sheet.ВычСтРебИнв, rub(c.disabledChild));
        EXPECT_EQ(sheet.ВычСтРебИнвЕд, rub(c.disabledChildDouble));
        EXPECT_EQ(sheet.ОбщВычСтандПер, rub(c.child + c.childDouble + c.disabledChild + c.disabledChildDouble));
        EXPECT_EQ(sheet.ОбщВычСтандДекл, Currency());
    }
}

// With the standard deductions worked out month by month, the declaration's figures stand and
// the employers' doubled child deduction counts once against them.
TEST_F(StandardSocialDeductions, ClaimedChildDeductionsStandBesideTwoEmployersRecords)
{
    // One child, 10 000 a month all year: 12 x 1 400.
    mbTSourse& payer = addMonthlyWages(decl, rub(10'000));
    decl.StandardDeduct.Granted = 1;
    decl.StandardDeduct.SetChildCountConst(1);
    // The employers recorded 8 400 and 16 800 for the same child, 25 200 in all, but only the 16
    // 800 worked out month by month counts, and the declaration adds nothing.
    addAgentDeduction(payer, 126, rub(8'400));
    addAgentDeduction(addPayer(decl, "7701000002"), 126, rub(16'800));
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.ВычСтРеб, rub(16'800));
    EXPECT_EQ(sheet.ОбщВычСтандПер, rub(16'800));
    EXPECT_EQ(sheet.ОбщВычСтандДекл, Currency());
}

// The existing comment's arithmetic gives 22 400 due; the employer's 14 000 stays as the period
// figure and the remaining 8 400 goes to the declaration.
TEST_F(StandardSocialDeductions, ClaimedStandardDeductionsReplaceTheAgentsFigures)
{
    // Two children, 40 000 a month: January to August, 8 x 2 x 1 400.
    mbTSourse& payer = addMonthlyWages(decl, rub(40'000));
    decl.StandardDeduct.Granted = 1;
    decl.StandardDeduct.SetChildCountConst(2);
    addAgentDeduction(payer, 126, rub(14'000));
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.ВычСтРеб, rub(22'400));
    EXPECT_EQ(sheet.ОбщВычСтандПер, rub(14'000));
    EXPECT_EQ(sheet.ОбщВычСтандДекл, rub(8'400));
    // With no business income the declaration's part goes entirely to StandardDeclOther, and with
    // no social claim ВычСтандСоц equals that same 8 400.
    EXPECT_EQ(sheet.StandardDeclOther, rub(8'400));
    EXPECT_EQ(sheet.StandardDeclBusiness, Currency());
    EXPECT_EQ(sheet.ВычСтандСоц, rub(8'400));
}

// Same wages and children as above: of the 33 600 recorded only the 22 400 due counts, and nothing
// is left to the declaration.
TEST_F(StandardSocialDeductions, AgentsCannotHaveGrantedMoreThanTheYearsDue)
{
    mbTSourse& payer = addMonthlyWages(decl, rub(40'000));
    decl.StandardDeduct.Granted = 1;
    decl.StandardDeduct.SetChildCountConst(2);
    addAgentDeduction(payer, 126, rub(33'600)); // the whole year, beyond the income limit
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.ОбщВычСтандПер, rub(22'400));
    EXPECT_EQ(sheet.ОбщВычСтандДекл, Currency());
}

TEST_F(StandardSocialDeductions, StandardDeductionOfAnEntrepreneurGoesToBusinessIncome)
{
    // The declaration has business income only and no payers, so every month of 105 is a business
    // month.
    decl.SetIncomeKinds(IncomeKindBusiness);
    decl.AddBusiness();
    decl.StandardDeduct.Granted = 1;
    decl.StandardDeduct.PersonalCode = 105;
    decl.StandardDeduct.HasBusinessMonths = 1;
    for (std::uint8_t m = 0; m < 12; ++m) {
        // SetBusinessMonth takes months from 0 and SetMonthIncome from 1, as the loop passes m and
        // m + 1.
        decl.StandardDeduct.SetBusinessMonth(m, 1);
        decl.StandardDeduct.SetMonthIncome(m + 1, rub(10'000));
    }
    const kTSvodSumPril5& sheet = calculate();
    // 12 x 3 000 = 36 000, all of it set against business income.
    EXPECT_EQ(sheet.ОбщВычСтандДекл, rub(36'000));
    EXPECT_EQ(sheet.StandardDeclBusiness, rub(36'000));
    EXPECT_EQ(sheet.StandardDeclOther, Currency());
}

struct SocialCase {
    const char* name;
    // Written to Pril1.TotalIncome, the base that the charity limits are taken from.
    long double income; // appendix 1
    std::function<void(mTSocialDeduct&)> fill;
    long double donations;
    long double childEducation;
    // ИтогВычСоциал and ОбщСумРасх together must make ОбщВычСоциал, as the loop checks.
    long double withoutCommonLimit; // ИтогВычСоциал
    long double withinCommonLimit;  // ОбщСумРасх
};

TEST_F(StandardSocialDeductions, SocialDeductionsFollowTheirLimits)
{
    // Worked cases: charity 25 % of 200 000 is 50 000 of the 80 000 given; 30 % of 200 000 is 60
    // 000 of the 100 000; 25 % of 100.03 is 25.0075, cut to 25.
    const SocialCase cases[] = {
        {"medical 80 000 and own education 70 000 share the 120 000 limit", 1'000'000,
         [](mTSocialDeduct& s) {
             s.MedicalSum = rub(80'000);
             s.SelfEducationSum = rub(70'000);
         },
         0, 0, 0, 120'000},
        {"charity up to 25 % of the income", 200'000, [](mTSocialDeduct& s) { s.CharitySum = rub(80'000); },
         50'000, 0, 50'000, 0},
        {"both charities together up to 30 %", 200'000,
         [](mTSocialDeduct& s) {
             s.CharitySum = rub(50'000);
             s.CharitySum30 = rub(50'000);
         },
         60'000, 0, 60'000, 0},
        {"25 % cut to whole kopecks", 100.03, [](mTSocialDeduct& s) { s.CharitySum = rub(1'000); }, 25, 0, 25, 0},
        {"each child's education up to 50 000", 1'000'000,
         [](mTSocialDeduct& s) {
             // 70 000 is cut to 50 000, and the two 30 000 are kept: 110 000.
             s.AddChildEduSum(rub(70'000));
             s.AddChildEduSum(rub(30'000));
             s.AddChildEduSum(rub(30'000));
         },
         0, 110'000, 110'000, 0},
        {"expensive treatment has no limit", 1'000'000,
         [](mTSocialDeduct& s) {
             s.ExpensiveMedicalSum = rub(500'000);
             // Medicaments fall within the common limit, unlike the treatment.
             s.MedicamentSum = rub(10'000);
         },
         0, 0, 500'000, 10'000},
        {"own education 100 000 and medical services 50 000", 1'000'000,
         [](mTSocialDeduct& s) {
             s.SelfEducationSum = rub(100'000);
             s.MedicalSum = rub(50'000);
         },
         0, 0, 0, 120'000},
        {"contributions count within the common limit", 1'000'000,
         [](mTSocialDeduct& s) {
             s.InsuranceSum = rub(30'000);
             s.QualificationSum = rub(10'000);
             mTPens& pens = *s.GetPens(s.AddPens());
             pens.ContractKind = 1;
             pens.ContractDate = *encodeDate(2021, 1, 15);
             // 30 000 + 10 000 + 100 000 = 140 000 is cut to the common 120 000.
             pens.Sum = rub(100'000);
         },
         0, 0, 0, 120'000},
    };
    for (const SocialCase& c : cases) {
        mTDeclaration one;
        one.SocialDeduct.Granted = 1;
        c.fill(one.SocialDeduct);
        auto summary = emptySummary();
        summary->Pril1.TotalIncome = rub(c.income);
        // PrilE1 is not run here; Pril5Dop runs first because Pril5 reads it.
        summary->Pril5Dop.Calculate(one, *summary);
        summary->Pril5.Calculate(one, *summary);
        const kTSvodSumPril5& sheet = summary->Pril5;
        EXPECT_EQ(sheet.СумБлагЦел, rub(c.donations)) << c.name;
        EXPECT_EQ(sheet.ChildEduSum, rub(c.childEducation)) << c.name;
        EXPECT_EQ(sheet.ИтогВычСоциал, rub(c.withoutCommonLimit)) << c.name;
        EXPECT_EQ(sheet.ОбщСумРасх, rub(c.withinCommonLimit)) << c.name;
        EXPECT_EQ(sheet.ОбщВычСоциал, rub(c.withoutCommonLimit + c.withinCommonLimit)) << c.name;
        // With no standard deduction claimed, ВычСтандСоц is the social total alone.
        EXPECT_EQ(sheet.ВычСтандСоц, sheet.ОбщВычСоциал) << c.name;
    }
}

TEST_F(StandardSocialDeductions, CharityBaseIsTheTaxableIncome)
{
    claimSocial([](mTSocialDeduct& s) { s.CharitySum = rub(1'000'000); });
    // Base: 300 000 + 100 000 + 50 000 - 40 000 - 10 000 = 400 000.
    svod->Pril1.TotalIncome = rub(300'000);
    svod->Pril2.TotalIncome = rub(100'000);
    svod->PrilV1.ДоходИт = rub(50'000);
    svod->Pril4.NonTaxableExceptAdPrizes = rub(40'000);
    svod->Pril4.NonTaxableAdPrizes = rub(10'000);
    EXPECT_EQ(calculate().DonationPart25, rub(100'000)); // 25 % of 400 000
}

TEST_F(StandardSocialDeductions, NoCharityOnANegativeBase)
{
    claimSocial([](mTSocialDeduct& s) { s.CharitySum = rub(1'000); });
    // Only this sheet is set, so the base is -4 000; the 25 % part stays empty rather than
    // negative, and the 1 000 given counts nothing.
    svod->Pril4.NonTaxableExceptAdPrizes = rub(4'000);
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.DonationPart25, Currency());
    EXPECT_EQ(sheet.СумБлагЦел, Currency());
}

TEST_F(StandardSocialDeductions, AgentsSocialDeductionsCountAsFarAsTheDeclarationShowsTheExpense)
{
    claimSocial([](mTSocialDeduct& s) {
        s.SelfEducationSum = rub(30'000);
        s.MedicalSum = rub(200'000);
        s.ExpensiveMedicalSum = rub(10'000);
    });
    svod->Pril1.TotalIncome = rub(1'000'000);
    addAgentDeduction(employer(), 320, rub(50'000));  // own education: 30 000
    addAgentDeduction(employer(), 324, rub(150'000)); // medical services: 120 000
    addAgentDeduction(employer(), 326, rub(5'000));   // expensive treatment: all of it
    addAgentDeduction(employer(), 321, rub(5'000));   // no child's education declared
    addAgentDeduction(employer(), 322, rub(5'000));   // not a counted code
    const kTSvodSumPril5& sheet = calculate();
    // Worked: 30 000 + 90 000 + 5 000 = 125 000 for the agents; the 322 record has no figure of
    // its own to check.
    EXPECT_EQ(sheet.AgentSocial320, rub(30'000));
    // The 120 000 of medical services share the common limit with the education's 30 000.
    EXPECT_EQ(sheet.AgentSocial324, rub(90'000));
    EXPECT_EQ(sheet.AgentSocial326, rub(5'000));
    EXPECT_EQ(sheet.AgentSocial321, Currency());
    // The agents' part is the common limit's 120 000 and 5 000 of the treatment; the rest of the
    // treatment, 5 000, is left to the declaration.
    EXPECT_EQ(sheet.ОбщСНВОтчПерНА, rub(125'000));
    EXPECT_EQ(sheet.ОбщВычСоциал, rub(5'000));
}

TEST_F(StandardSocialDeductions, AgentsSocialDeductionsWithoutAClaimCountNothing)
{
    // Without Granted, 50 000 under each code counts nothing.
    addAgentDeduction(employer(), 324, rub(50'000));
    addAgentDeduction(employer(), 327, rub(50'000));
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.AgentSocial324, Currency());
    EXPECT_EQ(sheet.AgentSocial327, Currency());
    EXPECT_EQ(sheet.ОбщСНВОтчПерНА, Currency());
}

TEST_F(StandardSocialDeductions, AgentsContributionsAreCappedByTheirKind)
{
    claimSocial([](mTSocialDeduct& s) {
        mTPens& contract = *s.GetPens(s.AddPens());
        contract.ContractKind = 2;
        contract.ContractDate = *encodeDate(2021, 1, 15);
        contract.Sum = rub(20'000);
        mTPens& funded = *s.GetPens(s.AddPens());
        funded.ContractKind = 4;
        funded.Sum = rub(7'000);
    });
    addAgentDeduction(employer(), 327, rub(25'000));
    addAgentDeduction(employer(), 328, rub(25'000));
    const kTSvodSumPril5& sheet = calculate();
    // 20 000 of kind 2 and 7 000 of kind 4.
    EXPECT_EQ(sheet.СумПенсСтрах, rub(27'000));
    // Each agent code is cut to the declared sum of its own kind, 25 000 to 20 000 and 25 000 to 7
    // 000, leaving nothing to the declaration.
    EXPECT_EQ(sheet.AgentSocial327, rub(20'000));
    EXPECT_EQ(sheet.AgentSocial328, rub(7'000));
    EXPECT_EQ(sheet.ОбщВычСоциал, Currency());
}

TEST_F(StandardSocialDeductions, ClosingABusinessClaimsNoSocialDeductions)
{
    decl.DeclarationType = DeclarationClosingBusiness;
    claimSocial([](mTSocialDeduct& s) { s.MedicalSum = rub(10'000); });
    // With this income the 10 000 of medical services would fall within the limit, yet the sheet
    // counts none of it.
    svod->Pril1.TotalIncome = rub(1'000'000);
    EXPECT_EQ(calculate().ОбщСумРасх, Currency());
}

TEST_F(StandardSocialDeductions, NonResidentsGetAnEmptySheet)
{
    // Neither the employer's 105 nor the claimed account is counted.
    decl.DeclarationType = DeclarationNonResident;
    addAgentDeduction(employer(), 105, rub(3'000));
    decl.InvDeduct.Granted = 1;
    addAccount(decl.InvDeduct, rub(100'000));
    const kTSvodSumPril5& sheet = calculate();
    EXPECT_EQ(sheet.ОбщВычСтандПер, Currency());
    EXPECT_EQ(sheet.СумИнвВыч219, Currency());
}

struct AccountCase {
    const char* name;
    std::uint8_t granted;
    // Each pair is the sum paid in and the SimplifiedSign to set on the account.
    std::vector<std::pair<long double, std::uint8_t>> accounts; // paid in, simplified
    long double declared;
    long double simplified;
};

TEST_F(StandardSocialDeductions, InvestmentAccountsShareOneLimitInListOrder)
{
    // One limit of 400 000, taken in list order: 300 000 first leaves 100 000 for the second
    // account whichever kind comes first; 150 000 + 50 000 fits whole.
    const AccountCase cases[] = {
        {"500 000 paid in: 400 000", 1, {{500'000, 0}}, 400'000, 0},
        {"not claimed: nothing", 0, {{500'000, 0}}, 0, 0},
        {"simplified first", 1, {{300'000, 1}, {200'000, 0}}, 100'000, 300'000},
        {"declared first", 1, {{300'000, 0}, {200'000, 1}}, 300'000, 100'000},
        {"within the limit", 1, {{150'000, 0}, {50'000, 1}}, 150'000, 50'000},
    };
    for (const AccountCase& c : cases) {
        mTDeclaration one;
        one.InvDeduct.Granted = c.granted;
        // Shown as ИнвВычПредВосст only when the deduction is granted, as the loop checks.
        one.InvDeduct.IISDeductionToReturn = rub(7'000);
        for (const auto& [paidIn, simplified] : c.accounts) {
            addAccount(one.InvDeduct, rub(paidIn)).SimplifiedSign = simplified;
        }
        auto summary = emptySummary();
        summary->Pril5.Calculate(one, *summary);
        EXPECT_EQ(summary->Pril5.СумИнвВыч219, rub(c.declared)) << c.name;
        EXPECT_EQ(summary->Pril5.ИнвВычУпр, rub(c.simplified)) << c.name;
        EXPECT_EQ(summary->Pril5.ИнвВычПредВосст, c.granted != 0 ? rub(7'000) : Currency()) << c.name;
    }
}

TEST_F(StandardSocialDeductions, FiguresSurviveSavingAndReloading)
{
    addAgentDeduction(addMonthlyWages(decl, rub(50'000)), 105, rub(36'000));
    // InvDeduct.Granted is never set here, so the checks below expect the investment figures empty
    // both before and after reloading.
    decl.InvDeduct.IISDeductionToReturn = rub(10'000); // not claimed: not saved
    addAccount(decl.InvDeduct, rub(100'000));
    claimSocial([](mTSocialDeduct& s) { s.MedicalSum = rub(15'000); });
    svod->Pril1.TotalIncome = rub(600'000);
    // A copy, since the recalculation below overwrites svod->Pril5 in place.
    const kTSvodSumPril5 before = calculate();

    const std::string file = testing::TempDir() + "standard_social.fv1";
    decl.SaveToFile(file);
    mTDeclaration reloaded;
    reloaded.LoadFromFile(file);
    // The file is removed as soon as it is loaded, so the checks below rest only on the reloaded
    // declaration.
    std::remove(file.c_str());
    // Only Pril5 is rerun, on the same summary, so it reads the PrilE1, Pril5Dop and Pril1 figures
    // of the first run with the reloaded declaration.
    svod->Pril5.Calculate(reloaded, *svod);
    const kTSvodSumPril5& after = svod->Pril5;

    EXPECT_EQ(before.СумИнвВыч219, Currency());
    EXPECT_EQ(before.ИнвВычПредВосст, Currency());
    EXPECT_EQ(after.СумИнвВыч219, before.СумИнвВыч219);
    EXPECT_EQ(after.ИнвВычПредВосст, before.ИнвВычПредВосст);
    EXPECT_EQ(after.ОбщВычСтандПер, before.ОбщВычСтандПер);
    // 15 000 of medical services is well within the common limit at 600 000 of income; checking it
    // outright shows the claim survived reloading, not just that both runs agree.
    EXPECT_EQ(after.ОбщВычСоциал, rub(15'000));
    EXPECT_EQ(after.ОбщВычСоциал, before.ОбщВычСоциал);
}

} // namespace

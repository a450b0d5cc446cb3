/*
 * Checks that a deduction page or row dialog saved without an edit leaves the declaration as it
 * was read. Each HostileCase's `store` fills an mTDeclaration with values the controls cannot show
 * as they are: flag bytes of 2, codes no button stands for, negative sums and amounts finer than a
 * kopeck. expectSavedAsRead takes the declaration's file bytes, reloads it into a PageWindow,
 * shows the page, calls SaveData and compares the bytes again. One case table feeds each of the
 * four pages, and the last test does the same for the three row dialogs by loading a record and
 * storing it back.
 */
#include <functional>
#include <memory>

#include <QByteArray>

#include <gtest/gtest.h>

#include "model/DayDate.h"
#include "model/Declaration.h"
#include "pages/deductions/FrameCB.h"
#include "pages/deductions/FrameMultyConstructionDeduct.h"
#include "pages/deductions/FramePensDeduct.h"
#include "pages/deductions/FrameStandartDeduct.h"
#include "pages/deductions/InfoIISDialog.h"
#include "pages/deductions/InputConstruction.h"
#include "pages/deductions/SoursePensDialog.h"
#include "tests/pages/deductions/DeductionRecords.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"

namespace {

// A page opened on a declaration read from a file and saved without an edit writes back nothing:
// the file written after it is the file read, byte for byte, whatever the file held that the
// page cannot show as it is.

struct HostileCase {
    const char* name;
    // Writes the case's values into a declaration that already has its income kinds set.
    std::function<void(mTDeclaration&)> store;
};

// Reads the declaration `store` leaves from its file, shows the page, saves it untouched.
template <typename Page>
void expectSavedAsRead(const HostileCase& test)
{
    SCOPED_TRACE(test.name);
    mTDeclaration written;
    // Set before `store` runs, so every case starts from the same income kinds and may still
    // change them.
    written.SetIncomeKinds(IncomeKindSources | IncomeKindBusiness);
    test.store(written);
    // Taken before any page exists, so it is the reference the saved file must match byte for
    // byte.
    const QByteArray before = fileBytes(written);

    PageWindow window;
    window.declaration = reloaded(written);
    Page* page = window.show<Page>();
    page->SaveData();
    // Compared against the declaration the window holds after SaveData.
    EXPECT_EQ(fileBytes(*window.declaration), before);
}

const HostileCase standardCases[] = {
    {"flag bytes of 2, codes no button stands for, counts and amounts the fields refuse",
     [](mTDeclaration& d) {
         mTStandartDeduct& s = d.StandardDeduct;
         s.Granted = 2;
         s.PersonalCode = 107;
         s.ParentStatus = 9;
         s.Guardian = 2;
         s.Children = {2, 15, {}};
         s.ThirdChildren = {0, 4, {-1, 3, 120, 0, 0, 0, 0, 0, 0, 0, 0, 7}};
         s.DisabledChildren = {1, 100, {5, 5}};
         s.HasBusinessMonths = 2;
         s.BusinessMonth = {2, 1, 0, 3};
         s.MonthIncome[0] = -roubles(100);
         // Currency::fromUnits(1) is a single unit, a ten-thousandth of a rouble, since
         // 500'000'050 units make the 50 000,005 roubles noted below; it is finer than a kopeck.
         s.MonthExpense[3] = Currency::fromUnits(1);
         s.HasMonthPersonalCodes = 3;
         s.MonthPersonalCode = {7, -1, 2};
         s.HasMonthParentStatus = 2;
         s.MonthParentStatus = {2, 1};
     }},
    {"the known codes and constant rows beside their month counts",
     [](mTDeclaration& d) {
         mTStandartDeduct& s = d.StandardDeduct;
         s.Granted = 1;
         s.PersonalCode = 110;
         s.ParentStatus = 103;
         s.Children = {1, 2, {1, 1, 1}};
         s.ThirdChildren = {1, 0, {4}};
     }},
    {"not claimed, with everything else held",
     [](mTDeclaration& d) {
         mTStandartDeduct& s = d.StandardDeduct;
         s.PersonalCode = 105;
         s.Guardian = 1;
         s.Children = {0, 3, {1, 2, 3}};
         s.MonthIncome[5] = roubles(1000);
     }},
};

TEST(SaveWithoutEdit, StandardDeductionsPage)
{
    // Each case runs on a fresh window and page.
    for (const HostileCase& test : standardCases)
        expectSavedAsRead<TfrFrameStandartDeduct>(test);
}

const HostileCase socialCases[] = {
    {"a flag byte of 2, sums the fields refuse, a contract of no kind",
     [](mTDeclaration& d) {
         mTSocialDeduct& s = d.SocialDeduct;
         s.Granted = 2;
         s.CharitySum = -roubles(100);
         s.MedicalSum = Currency::fromUnits(500'000'050); // 50 000,005
         s.ExtraSum1 = roubles(7);
         s.AddChildEduSum(-roubles(100));
         addContract(d);
         s.GetPens(0)->ContractKind = 9;
         s.GetPens(0)->Sum = -roubles(5);
         // Set again after addContract and the row edits, so 2 is what the file holds whatever
         // those calls leave in Granted.
         s.Granted = 2;
     }},
    {"not claimed, with sums held",
     [](mTDeclaration& d) {
         d.SocialDeduct.MedicalSum = roubles(30'000);
         d.SocialDeduct.QualificationSum = roubles(1);
     }},
};

TEST(SaveWithoutEdit, SocialDeductionsPage)
{
    for (const HostileCase& test : socialCases)
        expectSavedAsRead<TfrFramePensDeduct>(test);
}

const HostileCase propertyCases[] = {
    {"flag bytes other than 0 and 1, shares and sums the fields refuse",
     [](mTDeclaration& d) {
         addObject(d);
         mTConstructionDeduct& p = d.ConstructionDeduct;
         p.Granted = 2;
         mTConstructionDeductObj& object = *p.GetObject(0);
         object.Pensioner = 3;
         // A numerator above its denominator makes a share of 3/2, more than the whole object.
         object.ShareNumerator = 3;
         object.ShareDenominator = 2;
         object.InterestPaid = -roubles(1);
         p.SimplifiedDeduction = -roubles(1);
         p.SimplifiedInterestDeduction = Currency::fromUnits(1);
         p.PrevYearsDeduction = roubles(100);
         p.PrevYearsInterestDeduction = roubles(5);
     }},
    {"the earlier years' sums of objects of the tax year, which the page greys out",
     [](mTDeclaration& d) {
         addObject(d);
         mTConstructionDeductObj& object = *d.ConstructionDeduct.GetObject(0);
         // Registration and act dates in 2021 make this an object of the tax year, so the page
         // greys out the two earlier years' sums set below, which must still be saved as stored.
         object.DwellingRegDate = *encodeDate(2021, 3, 1);
         object.ActDate = *encodeDate(2021, 2, 1);
         d.ConstructionDeduct.PrevYearsDeduction = roubles(400'000);
         d.ConstructionDeduct.PrevYearsInterestDeduction = roubles(1'000);
     }},
    {"not claimed, with sums held",
     [](mTDeclaration& d) {
         addObject(d);
         // Cleared after addObject, so the object sits in a deduction that is not claimed.
         d.ConstructionDeduct.Granted = 0;
         d.ConstructionDeduct.SimplifiedDeduction = roubles(10'000);
     }},
};

TEST(SaveWithoutEdit, PropertyDeductionPage)
{
    for (const HostileCase& test : propertyCases)
        expectSavedAsRead<TfrMultyConstructionDeduct>(test);
}

const HostileCase securitiesCases[] = {
    {"flag bytes of 2 and amounts the fields refuse",
     [](mTDeclaration& d) {
         d.CBDeduct.Granted = 2;
         d.CBDeduct.LossSecurities = -roubles(5'000);
         d.CBDeduct.LossDerivativesIIS = Currency::fromUnits(1);
         d.InvDeduct.Granted = 2;
         // ApplyIncomeDeduction is a flag byte too, given 2 like the Granted of both records.
         d.InvDeduct.ApplyIncomeDeduction = 2;
         d.InvDeduct.SecuritiesDeduction = -roubles(700);
         d.InvDeduct.IISContributionDeduction = roubles(3);
     }},
    {"an account beside an amount to return, its sign 5",
     [](mTDeclaration& d) {
         addAccount(d);
         d.InvDeduct.IISDeductionToReturn = roubles(52'000);
         // The account is added first, so row 0 exists when its sign is set.
         d.InvDeduct.GetInfoIIS(0)->SimplifiedSign = 5;
     }},
    {"neither claimed, amounts, a tick and an account held",
     [](mTDeclaration& d) {
         addAccount(d);
         d.InvDeduct.Granted = 0;
         d.InvDeduct.ApplyIncomeDeduction = 1;
         d.InvDeduct.PartnershipDeduction = roubles(20'000);
         d.CBDeduct.LossPartnership = roubles(500);
     }},
};

TEST(SaveWithoutEdit, SecuritiesAndInvestmentPage)
{
    for (const HostileCase& test : securitiesCases)
        expectSavedAsRead<TfrCB>(test);
}

// A row's dialog confirmed without an edit writes back the row as it was: a kind, a sign, a share,
// a date or a flag byte it cannot show as it is stays as stored.
TEST(SaveWithoutEdit, RowDialogsConfirmedUntouched)
{
    // Each block below loads one row into its dialog, stores it into a copy of the same row, then
    // compares. Fields the dialog writes must come back as loaded, and fields it leaves alone stay
    // equal through the copy.
    mTDeclaration d;
    addContract(d);
    mTPens contract = *d.SocialDeduct.GetPens(0);
    contract.ContractKind = 9;
    contract.Sum = -roubles(5);
    // 1850 lies before 1900, the earliest date the contract dialog's date control takes.
    contract.ContractDate = *encodeDate(1850, 1, 1);
    {
        TfmInputSoursePens dialog(nullptr);
        dialog.setContract(contract);
        mTPens stored = contract;
        dialog.storeContract(stored);
        EXPECT_EQ(stored, contract);
    }

    addAccount(d);
    bmTInfoIIS account = *d.InvDeduct.GetInfoIIS(0);
    account.SimplifiedSign = 5;
    account.OpenDate = *encodeDate(1980, 1, 1);
    // One unit, finer than a kopeck.
    account.PaidIn = Currency::fromUnits(1);
    {
        TfmInputInfoIIS dialog(nullptr);
        dialog.setAccount(account);
        bmTInfoIIS stored = account;
        dialog.storeAccount(stored);
        EXPECT_EQ(stored, account);
    }

    addObject(d);
    mTConstructionDeductObj object = *d.ConstructionDeduct.GetObject(0);
    object.ObjectCode = 9;
    object.OwnerSign = 9;
    object.AcquisitionMethod = 3;
    object.ObjectNumberKind = 3;
    object.DwellingRegDate = *encodeDate(1985, 1, 1);
    // A flag byte outside 0 and 1; the next two lines give a share of 3/2 again, more than the
    // whole.
    object.ByInvestment = 2;
    object.ShareNumerator = 3;
    object.ShareDenominator = 2;
    object.Cost = -roubles(1);
    object.InterestPaid = Currency::fromUnits(1);
    {
        TfmInputConstruction dialog(nullptr);
        dialog.loadObject(object);
        dialog.show();
        mTConstructionDeductObj stored = object;
        dialog.storeObject(stored);
        EXPECT_EQ(stored, object);
    }
}

} // namespace

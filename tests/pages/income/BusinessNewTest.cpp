/*
 * Tests for the business-income page TfrBusinessNew. Each test fills a declaration with the helper
 * activities below, shows the page in a PageWindow, and drives it as a user would: selecting list
 * rows, typing into masked edits, clicking boxes, and answering modal dialogs and check messages
 * through scripted helpers. Results are read back either from the declaration's fields or as
 * whole-file bytes from fileBytes, so a test can tell whether a save changed anything. The order
 * matters throughout: the declaration is filled before the page is shown, a row is opened before
 * its quarters can be typed, and SaveData runs before fields or bytes are compared or CheckData is
 * called.
 */
#include "pages/income/BusinessNew.h"

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "controls/DisplayFormat.h"
#include "controls/ItemList.h"
#include "controls/MaskedEdit.h"
#include "model/DayDate.h"
#include "pages/income/InputBusinessIncome.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"
#include "tests/support/TestProgramContext.h"
#include "tests/support/UserTyping.h"

namespace {

// Turns a dotted literal such as "1000.03" into a Currency. The parse result is dereferenced
// without a check, so only text that parseCurrencyDisplayText accepts may be passed, and only
// Latin-1 characters.
Currency money(const char* text)
{
    return *parseCurrencyDisplayText(QString::fromLatin1(text));
}

// Appends an activity and returns a reference to it inside the declaration. The kind is set from
// the caller, the activity code is always "47.11", and ExpensesConfirmed is 1 for documented
// expenses and 0 for the norm. Callers then fill in the amounts they need.
mTBusinessNew& addActivity(mTDeclaration& declaration, const char* kind, bool documented)
{
    mTBusinessNew& added = *declaration.GetBusiness(declaration.AddBusiness());
    added.ActivityKind = kind;
    added.ActivityCode = "47.11";
    added.ExpensesConfirmed = documented ? 1 : 0;
    return added;
}

// An entrepreneur by the norm: 1000,03 in each of the first two quarters, 20 % of each as the
// quarter's expense and 20 % of the year's 2000,06 as the year's.
mTBusinessNew& addNormEntrepreneur(mTDeclaration& declaration)
{
    // The amounts follow the 20 % rule with rounding half a kopeck up. 1000.03 × 0.2 = 200.006
    // becomes 200.01 for each quarter. The year's 2000.06 × 0.2 = 400.012 becomes 400.01, which is
    // one kopeck less than the quarters' 400.02.
    mTBusinessNew& activity = addActivity(declaration, "1", false);
    activity.QuarterIncome = {money("1000.03"), money("1000.03"), Currency(), Currency()};
    activity.QuarterExpense = {money("200.01"), money("200.01"), Currency(), Currency()};
    activity.IncomeSum = money("2000.06");
    activity.ExpenseSum = money("400.01");
    return activity;
}

// A notary with documented expenses whose breakdown adds up to the total.
mTBusinessNew& addNotary(mTDeclaration& declaration)
{
    // The figures add up in both directions. The quarter incomes 50000.5 + 60000 + 70000.25 +
    // 80000 give 260000.75. The quarter expenses 1000.1 + 2000 + 3000 + 4000.05 give 10000.15. The
    // breakdown 4000.1 + 1000 + 5000.05 + 0 also gives 10000.15. The check cases below change one
    // part of this breakdown to make the sums differ.
    mTBusinessNew& activity = addActivity(declaration, "2", true);
    activity.QuarterIncome = {money("50000.5"), money("60000"), money("70000.25"), money("80000")};
    activity.QuarterExpense = {money("1000.1"), money("2000"), money("3000"), money("4000.05")};
    activity.IncomeSum = money("260000.75");
    activity.ExpenseSum = money("10000.15");
    activity.MaterialExpenses = money("4000.1");
    activity.Depreciation = money("1000");
    activity.LabourExpenses = money("5000.05");
    activity.OtherExpenses = Currency();
    return activity;
}

// Shared fixture. Members are built in declaration order, so context and counter exist before
// window and are destroyed after it. page stays null until showPage sets it.
class BusinessNewTest : public ::testing::Test {
protected:
    mTDeclaration& declaration() { return *window.declaration; }
    // activity(i) indexes the declaration's stored records, not the page's list. It shows what has
    // been written back so far.
    mTBusinessNew& activity(int index) { return *declaration().GetBusiness(std::size_t(index)); }
    TfrBusinessNew* showPage() { return page = window.show<TfrBusinessNew>(); }
    // Selecting a row loads that activity into the page's fields. When another row was open
    // before, its fields are first stored into its record, as the check after open(1) in the norm
    // test shows.
    void open(int row) { selectRow(page->lvSourseIncomeInfo, row); }

    TestProgramContext context;
    // Counts changes the user makes. Several tests use it to prove that loading the page and
    // opening rows do not count as edits.
    UserEditCounter counter;
    PageWindow window;
    TfrBusinessNew* page = nullptr;
};

// Three activities (norm, notary, farm) plus every declaration-wide field are stored, and the file
// bytes are taken as a baseline. Showing the page, saving, and opening each row must leave those
// bytes exactly the same.
TEST_F(BusinessNewTest, ADeclarationLoadedAndSavedBackIsUnchanged)
{
    addNormEntrepreneur(declaration());
    addNotary(declaration());
    mTBusinessNew& farm = addActivity(declaration(), "5", true);
    farm.QuarterIncome[3] = money("100.99");
    farm.QuarterExpense[3] = money("100.99");
    farm.IncomeSum = money("100.99");
    farm.ExpenseSum = money("100.99");
    farm.OtherExpenses = money("100.99");
    mTDeclaration& d = declaration();
    // Kopecks in the fields typed in whole roubles stay as they were stored.
    d.ActualAdvancePayments = money("15000.5");
    d.CorrectedBase = money("120000.05");
    d.CorrectedTax = money("15600");
    d.PatentPayments = money("2000.01");
    d.TradeLevy = roubles(3000);
    d.OKTMOChanged = 1;
    d.OKTMO1 = "45382000";
    d.OKTMO2 = "45382000001";
    d.OKTMO3 = "46000000";
    d.IsPeasantFarm = 1;
    d.FarmStartDate = *encodeDate(2015, 1, 1);
    // The baseline is taken before the page exists, so any change that showing or saving makes to
    // a field, including rounding of kopecks, shows up as a byte difference.
    const QByteArray before = fileBytes(d);

    showPage();
    EXPECT_EQ(page->meActualPrepayment->text(), QStringLiteral("15000,5"));
    EXPECT_EQ(page->mePatentPayment->text(), QStringLiteral("2000,01"));
    // No row is open yet, so this save writes only the declaration-wide fields.
    page->SaveData();
    EXPECT_EQ(fileBytes(d), before) << "nothing open";
    // Each row is opened and saved in turn. Opening row 1 and row 2 also stores the row opened
    // before it, so every record passes through the page once.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        open(row);
        page->SaveData();
        EXPECT_EQ(fileBytes(d), before);
    }
    // Going back to row 0 stores row 2 once more. The bytes must still match the baseline.
    open(0);
    EXPECT_EQ(fileBytes(d), before);
    EXPECT_EQ(counter.userEdits, 0) << "filling the page and opening activities are no edits";
}

TEST_F(BusinessNewTest, TheNormIsTwentyPerCentOfTheYearsIncomeAndReopeningKeepsIt)
{
    // Row 0 is an empty entrepreneur on the norm. Row 1 is a notary, there only so that row 0 can
    // be left and stored.
    addActivity(declaration(), "1", false);
    addNotary(declaration());
    showPage();
    open(0);
    ASSERT_FALSE(page->chbIsConfirmedExpensies->isChecked());
    // Typing a quarter's income recomputes that quarter's norm expense at once, while the expense
    // fields stay read-only.
    typeInto(page->meDohKv[0], QStringLiteral("1000,03"));
    EXPECT_EQ(page->meRashKv[0]->text(), QStringLiteral("200,01")) << "20 % of the quarter, half a kopeck up";
    typeInto(page->meDohKv[1], QStringLiteral("1000,03"));
    EXPECT_EQ(page->meSumDoh->text(), QStringLiteral("2000,06"));
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("400,01")) << "20 % of the total, not the quarters' 400,02";

    // Leaving row 0 writes its fields into the record. The three expectations after this confirm
    // that the year's norm, not the sum of the quarters, was stored.
    open(1);
    EXPECT_EQ(activity(0).ExpenseSum, money("400.01"));
    EXPECT_EQ(activity(0).IncomeSum, money("2000.06"));
    EXPECT_EQ(activity(0).QuarterExpense[1], money("200.01"));
    const QByteArray stored = fileBytes(declaration());
    const int editsBefore = counter.userEdits;
    // Two rounds of opening row 0 and leaving it again must show the same figures and leave the
    // saved bytes as they were. This shows that reopening neither recomputes the total into 400,02
    // nor adds rounding drift.
    for (int reopening = 0; reopening < 2; ++reopening) {
        SCOPED_TRACE(reopening);
        open(0);
        EXPECT_EQ(page->meSumRash->text(), QStringLiteral("400,01"));
        EXPECT_EQ(page->meSumDoh->text(), QStringLiteral("2000,06"));
        EXPECT_EQ(page->meRashKv[0]->text(), QStringLiteral("200,01"));
        open(1);
        page->SaveData();
        EXPECT_EQ(fileBytes(declaration()), stored);
    }
    EXPECT_EQ(counter.userEdits, editsBefore) << "opening marks nothing modified";
}

// Records from elsewhere: a notary without the documented byte, whose file then holds no
// breakdown; an entrepreneur's byte other than 1; an entrepreneur on the norm whose record holds a
// total expense of its own. The fields show what the computation counts, and opening the record
// and saving keep its bytes.
TEST(BusinessNewStoredRecordTest, ARecordFromElsewhereIsShownAsTheRulesMeanAndSavedAsItWasRead)
{
    // One row per case. fill writes the record before it is reloaded. documented is whether the
    // box is checked, mayChoose is whether the box is visible, and expenseTotal is the text of the
    // total expense field.
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> fill;
        bool documented; // as the box shows
        bool mayChoose;  // the box shown
        const char* expenseTotal;
    } cases[] = {
        {"a notary without the documented byte", [](mTDeclaration& d) { addNotary(d).ExpensesConfirmed = 0; }, true,
         false, "10000,15"},
        {"an entrepreneur's byte 7",
         [](mTDeclaration& d) {
             mTBusinessNew& activity = addActivity(d, "1", true);
             activity.ExpensesConfirmed = 7;
             activity.ExpenseSum = money("300.5");
             activity.OtherExpenses = money("300.5");
         },
         true, true, "300,5"},
        // The norm of 2000,06 is 400,01.
        {"an entrepreneur on the norm with a total of the record's own",
         [](mTDeclaration& d) { addNormEntrepreneur(d).ExpenseSum = money("999.99"); }, false, true, "400,01"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own context and window, so no page or declaration carries over
        // between cases.
        TestProgramContext context;
        PageWindow window;
        mTDeclaration written;
        test.fill(written);
        // The page receives what reloaded gives back from the written record, so what it sees has
        // been read back from stored form and is not the in-memory declaration.
        window.declaration = reloaded(written);
        const QByteArray stored = fileBytes(*window.declaration);
        auto* page = window.show<TfrBusinessNew>();
        selectRow(page->lvSourseIncomeInfo, 0);
        EXPECT_EQ(page->chbIsConfirmedExpensies->isChecked(), test.documented);
        EXPECT_EQ(!page->chbIsConfirmedExpensies->isHidden(), test.mayChoose);
        EXPECT_EQ(page->meMat->isEnabled(), test.documented);
        EXPECT_EQ(page->meSumRash->text(), QString::fromLatin1(test.expenseTotal));
        page->SaveData();
        EXPECT_EQ(fileBytes(*window.declaration), stored);
    }
}

// The file keeps a breakdown beside the documented byte alone: a notary's breakdown typed where
// the record had no byte sets it.
TEST_F(BusinessNewTest, ABreakdownTypedForANotaryWithoutTheDocumentedByteIsKept)
{
    mTDeclaration written;
    // Clearing the byte on a notary means that, after reloading, the record has no breakdown
    // (meMat is empty), while the notary still counts as documenting.
    addNotary(written).ExpensesConfirmed = 0;
    window.declaration = reloaded(written);
    showPage();
    open(0);
    EXPECT_TRUE(page->meMat->text().isEmpty()) << "the file held none";
    // Typing 10000,15 as material expenses makes the breakdown equal to the total of 10000.15.
    // Saving then writes ExpensesConfirmed = 1 so that the breakdown is kept.
    typeInto(page->meMat, QStringLiteral("10000,15"));
    page->SaveData();
    EXPECT_EQ(activity(0).ExpensesConfirmed, 1);
    EXPECT_EQ(reloaded(declaration())->GetBusiness(0)->MaterialExpenses, money("10000.15"));
    // No answers are scripted, and CheckData is expected to return 0, so no message should be
    // shown.
    ScriptedCheckAnswers none;
    EXPECT_EQ(page->CheckData(), 0) << "the breakdown now adds up to the total";
}

// By the norm a record's own total expense stays until the income changes; then the norm of the
// new income is stored.
TEST_F(BusinessNewTest, TheNormReplacesARecordsOwnTotalOnceTheIncomeChanges)
{
    mTDeclaration written;
    // The norm entrepreneur's record holds its own total of 999.99 in place of the computed
    // 400.01.
    addNormEntrepreneur(written).ExpenseSum = money("999.99");
    window.declaration = reloaded(written);
    showPage();
    open(0);
    // Quarter III income of 1000 raises the year to 3000.06. Its norm, 3000.06 × 0.2 = 600.012,
    // rounds to 600.01, and saving stores that figure in place of 999.99.
    typeInto(page->meDohKv[2], QStringLiteral("1000"));
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("600,01")) << "20 % of 3000,06";
    page->SaveData();
    EXPECT_EQ(activity(0).ExpenseSum, money("600.01"));
}

// An activity on the 20 % norm changed into one that documents its expenses: its expenses open
// for typing, and the norm's figures are not stored as documented expenses. A kind that may
// take the norm keeps it.
TEST(BusinessNewKindTest, AnActivityOnTheNormChangedToANotaryDocumentsNoNormFigure)
{
    // quarterExpense is the text of quarter I's expense after the change. expenseSum is the stored
    // total expense.
    const struct {
        const char* name;
        const char* kind;
        bool documented;
        const char* quarterExpense; // shown after the change
        Currency expenseSum;        // stored
    } cases[] = {
        {"a notary", "2", true, "", Currency()},
        {"a lawyer", "3", true, "", Currency()},
        {"the head of a farm", "5", false, "200,01", money("400.01")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestProgramContext context;
        PageWindow window;
        mTDeclaration& declaration = *window.declaration;
        addNormEntrepreneur(declaration);
        TfrBusinessNew* page = window.show<TfrBusinessNew>();
        selectRow(page->lvSourseIncomeInfo, 0);
        ASSERT_FALSE(page->chbIsConfirmedExpensies->isChecked());
        ASSERT_FALSE(page->meRashKv[0]->isEnabled());
        // The answer is registered before the click because the dialog is modal. It sets the new
        // kind and presses OK from inside the dialog's own event loop.
        ModalAnswer<TfmInputBusinessIncome> answer([&test](TfmInputBusinessIncome& dialog) {
            dialog.setKind(QString::fromLatin1(test.kind));
            dialog.bnOk->click();
        });
        userClick(page->fbEditSourseIncome);
        ASSERT_TRUE(answer.shown);

        // Kinds 2 and 3 switch to documented expenses with the quarter fields empty, so the norm's
        // 200,01 is not carried over as a documented figure. Kind 5 keeps the norm and its
        // figures.
        EXPECT_EQ(page->meRashKv[0]->isEnabled(), test.documented);
        EXPECT_EQ(page->meRashKv[0]->text(), QString::fromLatin1(test.quarterExpense));
        page->SaveData();
        const mTBusinessNew& changed = *declaration.GetBusiness(0);
        EXPECT_EQ(changed.ActivityKind, test.kind);
        EXPECT_EQ(changed.ExpensesConfirmed, test.documented ? 1 : 0);
        EXPECT_EQ(changed.ExpenseSum, test.expenseSum);
        EXPECT_EQ(changed.QuarterExpense[0], test.documented ? Currency() : money("200.01"));
    }
}

TEST_F(BusinessNewTest, TheDocumentedBoxSwitchesBetweenTypedExpensesAndTheNorm)
{
    addActivity(declaration(), "1", false);
    showPage();
    open(0);
    typeInto(page->meDohKv[0], QStringLiteral("1000"));
    typeInto(page->meDohKv[2], QStringLiteral("500,5"));
    EXPECT_FALSE(page->meRashKv[0]->isEnabled());
    EXPECT_FALSE(page->meMat->isEnabled());

    // Checking the box makes the expenses editable and keeps the computed figures as a starting
    // point. Typing 50 into quarter II then raises the total to 350,1.
    page->chbIsConfirmedExpensies->click();
    EXPECT_TRUE(page->meRashKv[0]->isEnabled()) << "documented: the expenses are typed";
    EXPECT_EQ(page->meRashKv[0]->text(), QStringLiteral("200")) << "the computed expenses stay";
    EXPECT_EQ(page->meRashKv[2]->text(), QStringLiteral("100,1"));
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("300,1"));
    typeInto(page->meRashKv[1], QStringLiteral("50"));
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("350,1"));
    typeInto(page->meMat, QStringLiteral("350,1"));

    // Unchecking returns to the norm. The breakdown is cleared and disabled. Quarter II's typed 50
    // is dropped because its income is empty, and the total falls back to 300,1.
    page->chbIsConfirmedExpensies->click();
    EXPECT_TRUE(page->meMat->text().isEmpty()) << "the norm has no breakdown";
    EXPECT_FALSE(page->meMat->isEnabled());
    EXPECT_TRUE(page->meRashKv[1]->text().isEmpty()) << "recomputed from the quarter's empty income";
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("300,1"));
    // The saved record shows the norm again: ExpensesConfirmed is 0, the total is 300.1, and
    // material expenses are empty.
    page->SaveData();
    EXPECT_EQ(activity(0).ExpensesConfirmed, 0);
    EXPECT_EQ(activity(0).ExpenseSum, money("300.1"));
    EXPECT_EQ(activity(0).MaterialExpenses, Currency());
}

// A non-resident's business income is taxed at 30 % on the whole of it: the page says so where
// the expenses are typed, and still keeps every expense typed. A resident, on ending the business
// too, deducts them and is told nothing.
TEST_F(BusinessNewTest, ANonResidentIsToldTheExpensesLowerNoTaxAndTheyAreKept)
{
    struct Case {
        const char* name;
        std::uint8_t declarationType;
        bool noteShown;
    };
    const Case cases[] = {
        {"resident", DeclarationOrdinary, false},
        {"ending the business", DeclarationClosingBusiness, false},
        {"non-resident", DeclarationNonResident, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no activities, so the single activity added next is always row 0.
        declaration().BusinessIncomes.clear();
        declaration().DeclarationType = c.declarationType;
        addActivity(declaration(), "1", true);
        showPage();
        // isVisibleTo(page) asks whether the label would be visible inside the page, whether or
        // not the top-level window is on screen. The check is made both before and after an
        // activity is opened.
        EXPECT_EQ(page->lbExpensesNote->isVisibleTo(page), c.noteShown);
        EXPECT_EQ(page->lbExpensesNote->parentWidget(), page->gbQuarters) << "beside the expenses";
        open(0);
        EXPECT_EQ(page->lbExpensesNote->isVisibleTo(page), c.noteShown) << "an activity opened";
        // Income of 2,000,000 with 600,000 of expenses and breakdown. All of it is stored
        // unchanged whatever the declaration type.
        typeInto(page->meDohKv[0], QStringLiteral("2000000"));
        typeInto(page->meRashKv[0], QStringLiteral("600000"));
        typeInto(page->meMat, QStringLiteral("600000"));
        page->SaveData();
        EXPECT_EQ(activity(0).IncomeSum, roubles(2'000'000));
        EXPECT_EQ(activity(0).QuarterExpense[0], roubles(600'000));
        EXPECT_EQ(activity(0).ExpenseSum, roubles(600'000));
        EXPECT_EQ(activity(0).MaterialExpenses, roubles(600'000));
        // The next case calls showPage again for a new page, so the page shown in this case is
        // deleted first.
        delete page;
    }
}

TEST_F(BusinessNewTest, ActivitiesAreAddedEditedAndDeletedThroughTheDialog)
{
    showPage();
    // The advance payments field stays disabled while the declaration has no activity.
    EXPECT_FALSE(page->meActualPrepayment->isEnabled()) << "nothing to enter without an activity";
    // Adds an activity by pressing the add button and answering the dialog with the given kind. It
    // expects the dialog to be shown.
    const auto addThroughDialog = [this](const char* kind) {
        ModalAnswer<TfmInputBusinessIncome> answer([kind](TfmInputBusinessIncome& dialog) {
            dialog.setKind(QString::fromLatin1(kind));
            dialog.bnOk->click();
        });
        userClick(page->fbAddSourseIncome);
        EXPECT_TRUE(answer.shown);
    };
    addThroughDialog("1");
    addThroughDialog("3");
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo),
              QStringList({QStringLiteral("Предпринимательская деятельность"), QStringLiteral("Адвокатская деятельность")}));
    // Adding through the dialog counts as a user edit, unlike the loading checked in the first
    // test.
    EXPECT_GT(counter.userEdits, 0);
    EXPECT_TRUE(declaration().HasIncomeKind(IncomeKindBusiness));
    EXPECT_EQ(activity(0).ExpensesConfirmed, 0) << "an entrepreneur starts with the norm";
    EXPECT_EQ(activity(1).ExpensesConfirmed, 1) << "a lawyer always documents";
    // The activity just added becomes the selected row. As a lawyer (kind 3) it has no box to
    // choose with, and its expenses can be typed.
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    EXPECT_TRUE(page->chbIsConfirmedExpensies->isHidden());
    EXPECT_TRUE(page->meRashKv[0]->isEnabled());
    typeInto(page->meDohKv[0], QStringLiteral("700"));
    typeInto(page->meRashKv[0], QStringLiteral("70"));

    {
        // The edit dialog opens with the current kind 3. It is changed to 5, and the box becomes
        // visible again.
        ModalAnswer<TfmInputBusinessIncome> answer([](TfmInputBusinessIncome& dialog) {
            EXPECT_EQ(dialog.kind(), QStringLiteral("3"));
            dialog.setKind(QStringLiteral("5"));
            dialog.bnOk->click();
        });
        userClick(page->fbEditSourseIncome);
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo).value(1), QStringLiteral("Деятельность главы КФХ"));
    EXPECT_FALSE(page->chbIsConfirmedExpensies->isHidden());
    EXPECT_TRUE(page->chbIsConfirmedExpensies->isChecked()) << "the box keeps the way the expenses were taken";
    EXPECT_EQ(page->meRashKv[0]->text(), QStringLiteral("70"));
    page->SaveData();
    EXPECT_EQ(activity(1).ActivityKind, "5");
    EXPECT_EQ(activity(1).ExpensesConfirmed, 1);
    EXPECT_EQ(activity(1).IncomeSum, roubles(700));

    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    // Deleting row 1 leaves the entrepreneur at row 0. The 700 typed for the deleted activity must
    // not have moved into the remaining record, so its income stays empty.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().BusinessCount(), 1u);
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0);
    EXPECT_EQ(activity(0).ActivityKind, "1") << "the deleted activity's fields went nowhere";
    EXPECT_EQ(activity(0).IncomeSum, Currency());
    // Advances typed while one activity remains are dropped once the last activity is deleted. The
    // field is disabled, and saving stores an empty amount.
    typeInto(page->meActualPrepayment, QStringLiteral("500"));
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().BusinessCount(), 0u);
    EXPECT_FALSE(page->meActualPrepayment->isEnabled());
    EXPECT_FALSE(page->meDohKv[0]->isEnabled());
    page->SaveData();
    EXPECT_EQ(declaration().ActualAdvancePayments, Currency());
}

TEST_F(BusinessNewTest, TheQuartersCanBeTypedOnlyIntoAnOpenActivity)
{
    addNotary(declaration());
    showPage();
    // The corrected income field works without an open activity. The quarter fields stay disabled
    // until a row is opened, so that nothing typed into them can be lost.
    EXPECT_TRUE(page->meCorIncome->isEnabled());
    EXPECT_FALSE(page->meDohKv[0]->isEnabled()) << "no activity open: what is typed would be lost";
    open(0);
    EXPECT_TRUE(page->meDohKv[0]->isEnabled());
    // The totals are shown but never typed. They follow from the quarters.
    EXPECT_FALSE(page->meSumDoh->isEnabled()) << "totals follow from the quarters";
    EXPECT_EQ(page->meDohKv[0]->text(), QStringLiteral("50000,5"));
}

TEST_F(BusinessNewTest, TaxPaidIsTypedInWholeRoublesAndTheBaseWithKopecks)
{
    struct Case {
        const char* name;
        // edit picks the field under test and stored reads back its declaration value. digits is
        // the field's whole-part length. typed is entered and expectedText is the text that should
        // remain.
        std::function<TMaskedEdit*(TfrBusinessNew&)> edit;
        std::function<Currency(const mTDeclaration&)> stored;
        int digits;
        const char* typed;
        const char* expectedText;
    };
    const std::vector<Case> cases = {
        {"advances", [](TfrBusinessNew& p) { return p.meActualPrepayment; },
         [](const mTDeclaration& d) { return d.ActualAdvancePayments; }, 12, "100,5", ""},
        {"corrected tax", [](TfrBusinessNew& p) { return p.meCorExpense; },
         [](const mTDeclaration& d) { return d.CorrectedTax; }, 12, "100,5", ""},
        {"patent", [](TfrBusinessNew& p) { return p.mePatentPayment; },
         [](const mTDeclaration& d) { return d.PatentPayments; }, 13, "100,5", ""},
        {"trade fee", [](TfrBusinessNew& p) { return p.meTradeTax; },
         [](const mTDeclaration& d) { return d.TradeLevy; }, 13, "100,5", ""},
        {"corrected base", [](TfrBusinessNew& p) { return p.meCorIncome; },
         [](const mTDeclaration& d) { return d.CorrectedBase; }, 12, "100,05", "100,05"},
    };
    addNotary(declaration());
    showPage();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit* edit = test.edit(*page);
        EXPECT_EQ(edit->wholeLength(), test.digits) << "the digits of the exchange file's field";
        // In the whole-rouble fields the value "100,5" leaves the field empty. The corrected base,
        // which takes kopecks, keeps "100,05".
        typeText(edit, QString::fromLatin1(test.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(test.expectedText));
        // Thirteen digits fit the 13-digit fields. The 12-digit fields end up empty, which is what
        // the size check of 0 expects.
        typeText(edit, QStringLiteral("1234567890123"));
        EXPECT_EQ(edit->text().size(), test.digits == 13 ? 13 : 0) << "no more digits than the field holds";
        // After the refused input, whole roubles of 4321 are typed and saved. Every field must
        // store exactly 4321 roubles.
        typeText(edit, QStringLiteral("4321"));
        page->SaveData();
        EXPECT_EQ(test.stored(declaration()), roubles(4321));
    }
}

// Advances paid with kopecks, as a file written before the field took whole roubles only holds
// them: the field shows them, refuses what the user puts over them that is no amount, and the
// page keeps the figure as it was loaded.
TEST_F(BusinessNewTest, AdvancesLoadedWithKopecksAreNeverTurnedIntoAnotherFigure)
{
    // A 12-digit whole part with kopecks, the largest amount these fields display.
    const Currency loaded = money("999999999999.99");
    mTDeclaration written;
    addNotary(written);
    written.ActualAdvancePayments = loaded;
    window.declaration = reloaded(written);
    showPage();
    TMaskedEdit* advances = page->meActualPrepayment;
    EXPECT_EQ(advances->text(), QStringLiteral("999999999999,99"));
    const QString letterRefused = QStringLiteral("Символ «a» нельзя использовать в сумме");

    // Everything is selected and "abc" is pasted over it. The paste is refused for the letter, the
    // text stays, and saving keeps the loaded figure.
    advances->setFocus();
    QTest::keySequence(advances, QKeySequence::SelectAll);
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keySequence(advances, QKeySequence::Paste);
    EXPECT_EQ(advances->text(), QStringLiteral("999999999999,99"));
    EXPECT_EQ(advances->shownRefusal(), letterRefused);
    page->SaveData();
    EXPECT_EQ(declaration().ActualAdvancePayments, loaded);

    // The cursor is moved to the end without a selection. Backspace would delete a kopeck digit,
    // so it is refused with the whole-roubles message.
    advances->end(false);
    QTest::keyClick(advances, Qt::Key_Backspace);
    EXPECT_EQ(advances->shownRefusal(), QStringLiteral("Сумма указывается в полных рублях, без копеек"));
    // The undo runs before the next paste. The mixed clipboard of digits, letters and an emoji is
    // refused on its first letter, and the figure survives a save and a reload.
    QTest::keySequence(advances, QKeySequence::Undo);
    QGuiApplication::clipboard()->setText(QStringLiteral("1234567890123abc😀"));
    QTest::keySequence(advances, QKeySequence::Paste);
    EXPECT_EQ(advances->text(), QStringLiteral("999999999999,99"));
    EXPECT_EQ(advances->shownRefusal(), letterRefused);
    page->SaveData();
    EXPECT_EQ(reloaded(declaration())->ActualAdvancePayments, loaded) << "saved as loaded";

    // Whole roubles typed over it are taken.
    typeText(advances, QStringLiteral("150000"));
    page->SaveData();
    EXPECT_EQ(declaration().ActualAdvancePayments, roubles(150'000));
}

TEST_F(BusinessNewTest, TheFarmYearAndTheOktmoCodesFollowTheirBoxes)
{
    addNotary(declaration());
    showPage();
    EXPECT_FALSE(page->meBeginninFH->isEnabled());
    // Checking the farm box enables the year field. A new declaration shows 2000 there.
    page->cbIsFH->click();
    EXPECT_TRUE(page->meBeginninFH->isEnabled());
    EXPECT_EQ(page->meBeginninFH->text(), QStringLiteral("2000")) << "a new declaration's year";
    typeInto(page->meBeginninFH, QStringLiteral("2021"));
    // 2021 is the highest year allowed, so the up button leaves it at 2021. The down button then
    // gives 2020, which is stored as 1 January 2020.
    page->updYearUp->click();
    EXPECT_EQ(page->meBeginninFH->text(), QStringLiteral("2021")) << "the last year";
    page->updYearDown->click();
    page->SaveData();
    EXPECT_EQ(declaration().IsPeasantFarm, 1);
    EXPECT_EQ(declaration().FarmStartDate, *encodeDate(2020, 1, 1));
    // Clearing the year stores 1 January 2000.
    typeInto(page->meBeginninFH, QString());
    page->SaveData();
    EXPECT_EQ(declaration().FarmStartDate, *encodeDate(2000, 1, 1)) << "no year typed";

    // Checking the OKTMO box enables the quarter codes. Unchecking it clears quarter II's code and
    // disables it again, so saving stores OKTMOChanged = 0 and an empty second code.
    page->cbOktmo->click();
    ASSERT_TRUE(page->meOKTMO[1]->isEnabled());
    typeInto(page->meOKTMO[1], QStringLiteral("45382000"));
    page->cbOktmo->click();
    EXPECT_TRUE(page->meOKTMO[1]->text().isEmpty());
    EXPECT_FALSE(page->meOKTMO[1]->isEnabled());
    page->SaveData();
    EXPECT_EQ(declaration().OKTMOChanged, 0);
    EXPECT_EQ(declaration().OKTMO2, "");
}

TEST(BusinessNewCheckTest, EachFailedRuleIsShownAndFixedWhereItFailed)
{
    struct Case {
        const char* name;
        std::function<void(mTDeclaration&)> build;
        // For codes below 32750 the expected code is one more than the list row that FocusError
        // selects. The OKTMO and farm-year cases use codes from 32751 up, for which no row is
        // checked.
        std::uint16_t code; // 0: nothing to fix, no dialog
        const char* caption;
        const char* message;
        std::function<QWidget*(TfrBusinessNew&)> focused;
    };
    // Builds a case filler that stores a notary and sets the OKTMO change with three quarter
    // codes. The literal pointers are captured by copy.
    const auto oktmo = [](const char* first, const char* second, const char* third) {
        return [=](mTDeclaration& d) {
            addNotary(d);
            d.OKTMOChanged = 1;
            d.OKTMO1 = first;
            d.OKTMO2 = second;
            d.OKTMO3 = third;
        };
    };
    const std::vector<Case> cases = {
        {"an entrepreneur by the norm and one documenting",
         [](mTDeclaration& d) {
             // Row 2 is the first activity that mixes documented expenses with the norm of row 0,
             // so the code is 3. In the next case the farm head is at row 1, so the code is 2.
             addNormEntrepreneur(d);
             addNotary(d);
             addActivity(d, "1", true);
         },
         3, "Проверка: Доходы от предпринимательской деятельности",
         "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.",
         [](TfrBusinessNew& p) { return p.chbIsConfirmedExpensies; }},
        {"a farm head documenting beside an entrepreneur by the norm",
         [](mTDeclaration& d) {
             addNormEntrepreneur(d);
             addActivity(d, "5", true);
         },
         2, "Проверка: Доходы от предпринимательской деятельности",
         "Нельзя одновременно пользоваться и подтвержденными расходами и нормативом 20%.",
         [](TfrBusinessNew& p) { return p.chbIsConfirmedExpensies; }},
        {"a notary's breakdown a kopeck short",
         [](mTDeclaration& d) { addNotary(d).LabourExpenses = money("5000.04"); },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Общие расходы (10000,15) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
         "амортизационных отчислений (10000,14)",
         [](TfrBusinessNew& p) { return p.meMat; }},
        {"a breakdown larger than the total",
         [](mTDeclaration& d) { addNotary(d).OtherExpenses = money("0.01"); },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Общие расходы (10000,15) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
         "амортизационных отчислений (10000,16)",
         [](TfrBusinessNew& p) { return p.meMat; }},
        {"a lawyer stored without the documented flag still documents",
         [](mTDeclaration& d) { addActivity(d, "3", false).ExpenseSum = roubles(10); },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Общие расходы (10) не совпадают с суммой расходов материальных, на оплату труда, прочих и "
         "амортизационных отчислений (0)",
         [](TfrBusinessNew& p) { return p.meMat; }},
        {"a breakdown adding up past the range",
         [](mTDeclaration& d) {
             // Each part of the breakdown has a 15-digit whole part. The check reports the
             // material part for going past 12 digits.
             mTBusinessNew& notary = addNotary(d);
             notary.MaterialExpenses = roubles(500'000'000'000'000);
             notary.Depreciation = roubles(500'000'000'000'000);
         },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Сумма «Мат. расходы» (500000000000000) больше допустимой: в целой части не более 12 цифр",
         [](TfrBusinessNew& p) { return p.meMat; }},
        {"a part of the breakdown below 0",
         [](mTDeclaration& d) { addNotary(d).OtherExpenses = money("-0.01"); },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Сумма «Прочие расходы» не может быть меньше нуля, указано -0,01",
         [](TfrBusinessNew& p) { return p.meProch; }},
        {"a quarter's expense with a fraction of a kopeck",
         [](mTDeclaration& d) { addNotary(d).QuarterExpense[1] = money("2000.005"); },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Сумма «Расходы за II квартал» указывается с точностью до копеек, указано 2000,005",
         [](TfrBusinessNew& p) { return p.meRashKv[1]; }},
        {"a kind of activity no caption stands for",
         [](mTDeclaration& d) { addNotary(d).ActivityKind = "12"; },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Вид деятельности, записанный в файле («12»), программе не известен. Выберите вид деятельности",
         [](TfrBusinessNew& p) { return p.fbEditSourseIncome; }},
        {"advance payments with kopecks",
         [](mTDeclaration& d) {
             addNotary(d);
             d.ActualAdvancePayments = money("100.5");
         },
         FirstDeclarationAmountElement, "Проверка: Доходы от предпринимательской деятельности",
         "Сумма «Фактические авансовые платежи» указывается в целых рублях, указано 100,5",
         [](TfrBusinessNew& p) { return p.meActualPrepayment; }},
        {"a corrected base beyond its digits",
         [](mTDeclaration& d) {
             addNotary(d);
             d.CorrectedBase = roubles(1'000'000'000'000);
         },
         FirstDeclarationAmountElement + 1, "Проверка: Доходы от предпринимательской деятельности",
         "Сумма «Скорректированная база» (1000000000000) больше допустимой: в целой части не более 12 цифр",
         [](TfrBusinessNew& p) { return p.meCorIncome; }},
        {"quarters adding up past the range",
         [](mTDeclaration& d) {
             // Two quarters of 500 trillion each add up to 10^15 roubles. That is past the largest
             // value the int64-based amount holds, about 922 trillion, so the quarters' total is
             // reported as out of range.
             addNotary(d).QuarterIncome = {roubles(500'000'000'000'000), roubles(500'000'000'000'000), Currency(),
                                           Currency()};
         },
         1, "Проверка: Доходы от предпринимательской деятельности",
         "Доходы или расходы за кварталы в сумме выходят за пределы допустимого диапазона. Проверьте суммы по "
         "кварталам",
         [](TfrBusinessNew& p) { return p.meDohKv[0]; }},
        {"the norm has no breakdown to add up", [](mTDeclaration& d) { addNormEntrepreneur(d); }, 0, "", "",
         nullptr},
        {"all documenting, every breakdown adding up",
         [](mTDeclaration& d) {
             addNotary(d);
             addActivity(d, "1", true);
             addActivity(d, "5", true);
         },
         0, "", "", nullptr},
        {"a 10-digit code for quarter II", oktmo("45382000", "4538200000", "45382000"), 32752,
         "Проверка: Код ОКТМО на II квартал", "Код ОКТМО должен содержать 8 или 11 числовых символов",
         [](TfrBusinessNew& p) { return p.meOKTMO[1]; }},
        {"no code for quarter I", oktmo("", "45382000", "45382000"), 32751, "Проверка: Код ОКТМО на I квартал",
         "Код ОКТМО должен содержать 8 или 11 числовых символов", [](TfrBusinessNew& p) { return p.meOKTMO[0]; }},
        {"a 9-digit code for quarter III", oktmo("45382000", "45382000001", "453820001"), 32753,
         "Проверка: Код ОКТМО на III квартал", "Код ОКТМО должен содержать 8 или 11 числовых символов",
         [](TfrBusinessNew& p) { return p.meOKTMO[2]; }},
        {"a farm formed after the tax year",
         [](mTDeclaration& d) {
             addNotary(d);
             d.IsPeasantFarm = 1;
             d.FarmStartDate = *encodeDate(2022, 1, 1);
         },
         32754, "Проверка: Доходы от предпринимательской деятельности",
         "Год образования крестьянского (фермерского) хозяйства 2022 вне допустимых пределов. Введите год с 1900 по "
         "2021",
         [](TfrBusinessNew& p) { return p.meBeginninFH; }},
        {"8 and 11 digits pass", oktmo("45382000", "45382000001", "46000000"), 0, "", "", nullptr},
        {"codes unchecked while the OKTMO did not change",
         [](mTDeclaration& d) {
             // The second code is malformed, but OKTMOChanged stays 0, so the codes are not
             // checked.
             addNotary(d);
             d.OKTMO2 = "1";
         },
         0, "", "", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TestProgramContext context;
        PageWindow checked;
        test.build(*checked.declaration);
        auto* page = checked.show<TfrBusinessNew>();
        // The page is saved before the check, the same order every other test keeps before
        // CheckData.
        page->SaveData();
        ScriptedCheckAnswers answers;
        // Only one answer, Fix, is scripted. The check stops at the first message, so exactly one
        // is expected.
        answers.answers = {CheckFix};
        EXPECT_EQ(page->CheckData(), test.code);
        if (test.code == 0) {
            EXPECT_TRUE(answers.shown.empty());
            continue;
        }
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].caption, QString::fromUtf8(test.caption));
        EXPECT_EQ(answers.shown[0].message, QString::fromUtf8(test.message));
        // FocusError takes the returned code. It selects the failing row where there is one and
        // puts focus on the field named by the case.
        page->FocusError(test.code);
        if (test.code < 32750) {
            EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), test.code - 1);
        }
        EXPECT_EQ(checked.window.focusWidget(), test.focused(*page));
    }
}

TEST_F(BusinessNewTest, QuartersTypedPastTheRangeShowARefusedTotal)
{
    // Two quarters from a file come to 922 trillion roubles, just within what an amount holds
    // (922 337 203 685 477,5807); a third quarter typed at its largest goes past it.
    mTDeclaration written;
    // 500 + 422 trillion makes 922 trillion, just under the int64 limit of 922 337 203 685
    // 477,5807.
    addNotary(written).QuarterIncome = {roubles(500'000'000'000'000), roubles(422'000'000'000'000), Currency(),
                                        Currency()};
    window.declaration = reloaded(written);
    showPage();
    open(0);
    // The record's IncomeSum of 260000.75 is shown unchanged. Opening does not recompute the total
    // from the quarters.
    EXPECT_EQ(page->meSumDoh->text(), QStringLiteral("260000,75")) << "opened as stored";

    // A third quarter of 999999999999,99 is accepted by its field. The year total would then pass
    // the limit, so it shows a refusal text with a tooltip, while the expense total stays at
    // 10000,15.
    typeText(page->meDohKv[2], QStringLiteral("999999999999,99"));
    EXPECT_EQ(page->meDohKv[2]->text(), QStringLiteral("999999999999,99"));
    EXPECT_EQ(page->meSumDoh->text(), QStringLiteral("Вне диапазона"));
    EXPECT_FALSE(page->meSumDoh->toolTip().isEmpty());
    EXPECT_EQ(page->meSumRash->text(), QStringLiteral("10000,15"));
    // The out-of-range quarter is still stored, and CheckData then reports it for row 0 with code
    // 1.
    page->SaveData();
    EXPECT_EQ(activity(0).QuarterIncome[2], money("999999999999.99"));
    {
        ScriptedCheckAnswers answers;
        answers.answers = {CheckFix};
        EXPECT_EQ(page->CheckData(), 1);
        ASSERT_FALSE(answers.shown.empty());
        EXPECT_EQ(answers.shown[0].message, QStringLiteral("Доходы или расходы за кварталы в сумме выходят за пределы "
                                                           "допустимого диапазона. Проверьте суммы по кварталам"));
    }

    // Brought back within the range, the total returns.
    typeText(page->meDohKv[2], QStringLiteral("1"));
    EXPECT_EQ(page->meSumDoh->text(), QStringLiteral("922000000000001"));
    EXPECT_TRUE(page->meSumDoh->toolTip().isEmpty());
    page->SaveData();
    EXPECT_EQ(activity(0).IncomeSum, roubles(922'000'000'000'001));
    // The stored quarters are each beyond what their fields take; typed within them, they pass.
    typeText(page->meDohKv[0], QStringLiteral("1"));
    typeText(page->meDohKv[1], QStringLiteral("1"));
    page->SaveData();
    ScriptedCheckAnswers none;
    EXPECT_EQ(page->CheckData(), 0);
}

TEST(BusinessNewCheckTest, SkippingGoesOnAndSkippingAllEndsWithNothingToFix)
{
    TestProgramContext context;
    PageWindow checked;
    mTDeclaration& d = *checked.declaration;
    // The declaration breaks three kinds of rule. It mixes the norm with documenting, the
    // documented record has a total of 1 against an empty breakdown, and the OKTMO change has
    // empty codes.
    addNormEntrepreneur(d);
    addActivity(d, "1", true).ExpenseSum = roubles(1);
    d.OKTMOChanged = 1;
    auto* page = checked.show<TfrBusinessNew>();
    page->SaveData();
    {
        ScriptedCheckAnswers answers;
        // Three skips pass the mixing rule, the breakdown, and quarter I's code. Fix stops at
        // quarter II's code and returns its code.
        answers.answers = {CheckSkip, CheckSkip, CheckSkip, CheckFix};
        EXPECT_EQ(page->CheckData(), 32752);
        ASSERT_EQ(answers.shown.size(), 4u) << "the way, the breakdown, then quarters I and II";
    }
    ScriptedCheckAnswers answers;
    // Skip then SkipAll shows only the first two messages and ends with nothing to fix, so
    // CheckData returns 0.
    answers.answers = {CheckSkip, CheckSkipAll};
    EXPECT_EQ(page->CheckData(), 0);
    EXPECT_EQ(answers.shown.size(), 2u);
}

} // namespace

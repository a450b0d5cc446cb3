/*
 * Drives the currency-income page of a declaration through its dialogs and pickers, and checks
 * both what the page shows and what ends up stored in the declaration. The fixture's helpers
 * register a `ModalAnswer` for the dialog type before pressing the control that opens it. The
 * answer's callback first snapshots the dialog, then fills it in, then confirms or cancels.
 * Several tests build a separate `PageWindow` per case and point the fixture's `page` at it, then
 * clear `page` again. `counter.userEdits` counts how often the declaration is marked modified, and
 * tests reset it to isolate one action.
 */
#include "pages/income/CurrencyFrame.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "controls/DtpPanel.h"
#include "controls/MaskedDocEdit.h"
#include "controls/MaskedEdit.h"
#include "controls/MessageBox.h"
#include "pages/income/IncomeDict.h"
#include "pages/income/InputCurrencyCode.h"
#include "pages/income/InputCurrencySourseIncome.h"
#include "pages/income/InputDeductCode.h"
#include "pages/income/InputIncomeCode.h"
#include "tests/pages/income/CurrencyFrameFixture.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/UserTyping.h"

namespace {

// The source name the page gives the fixed profit; compared with the row caption and the stored
// income.
const QString FixedProfitSource = QStringLiteral("Фиксированная прибыль КИК");
// The only message the copy command shows when asked to copy the fixed profit.
const QString CopyRefused =
    QStringLiteral("Доход не может быть скопирован, т.к. допускается только один доход такого вида");

// A payment source as the user completes the source dialog.
struct SourceAnswer {
    // Typed into the dialog only when neither `fixedProfit` nor `cancel` is set.
    QString name;
    QString sourceCountry;
    QString creditCountry;
    // When set, the dialog's box is clicked instead of typing the three texts, and the dialog is
    // expected to fill in the source.
    bool fixedProfit = false;
    // Takes precedence over every other field: the dialog is cancelled without anything being
    // typed.
    bool cancel = false;
};

// An answer that presses Cancel; tests use it to inspect the dialog or to check that nothing
// changes.
SourceAnswer cancelling()
{
    SourceAnswer answer;
    answer.cancel = true;
    return answer;
}

// The box of the fixed profit checked: the dialog fills in the source itself.
SourceAnswer fixedProfitChecked()
{
    SourceAnswer answer;
    answer.fixedProfit = true;
    return answer;
}

// How the source dialog stood when it was shown.
struct SourceDialogSeen {
    // Stays false if the dialog never opened, so callers can assert that the press reached the
    // dialog.
    bool shown = false;
    QString name;
    QString sourceCountry;
    QString creditCountry;
    // The three box states and `nameEnabled` are read before the answer touches the dialog, so
    // they show how the page set it up.
    bool boxVisible = false;
    bool boxEnabled = false;
    bool boxChecked = false;
    bool nameEnabled = false;
};

// Chooses the row with `code` in a picker's list and confirms; an empty code cancels.
template <typename Picker>
void answerPicker(Picker& picker, QTreeWidget* list, const QString& code)
{
    // An empty code is the convention for "cancel", used by `chooseDeduction(QString())` and
    // `chooseCurrency(QString())`.
    if (code.isEmpty()) {
        picker.bnCansel->click();
        return;
    }
    // Exact match on column 0, so "100" cannot match "1000"; a missing code fails the test instead
    // of confirming a wrong row.
    const QList<QTreeWidgetItem*> rows = list->findItems(code, Qt::MatchExactly, 0);
    ASSERT_FALSE(rows.isEmpty()) << code.toStdString();
    // The row is made current before Yes is pressed, because the picker confirms its current row.
    list->setCurrentItem(rows.front());
    picker.bnYes->click();
}

// The code of the row a picker opened on.
QString currentCode(const QTreeWidget* list)
{
    // Returns empty when the picker opened with no current row.
    return list->currentItem() ? list->currentItem()->text(0) : QString();
}

class CurrencyFrameEditingTest : public CurrencyFrameTest {
protected:
    // Clears the answerer that `recordMessages` may have installed; its lambda captures this
    // fixture and must not outlive it.
    ~CurrencyFrameEditingTest() override { MessageBox::setAnswerer({}); }

    // Presses `press`, which opens the source dialog, and answers it.
    SourceDialogSeen answerSource(const std::function<void()>& press, const SourceAnswer& answer)
    {
        // Default-constructed, so `shown` stays false unless the callback runs.
        SourceDialogSeen seen;
        // The answer is registered before `press()` because the press opens the modal dialog, and
        // only this callback closes it.
        ModalAnswer<TfmInputCurrencySourseIncome> modal([&](TfmInputCurrencySourseIncome& dialog) {
            seen = {true,
                    dialog.SourceName(),
                    dialog.SourceCountry(),
                    dialog.CreditCountry(),
                    dialog.chbKIK->isVisible(),
                    dialog.chbKIK->isEnabled(),
                    dialog.chbKIK->isChecked(),
                    dialog.meSourseName->isEnabled()};
            // The snapshot above is taken even for a cancelled dialog, which is how tests inspect
            // the dialog without changing anything.
            if (answer.cancel) {
                dialog.bnCansel->click();
                return;
            }
            if (answer.fixedProfit) {
                // Clicking the box rather than setting it, so the dialog reacts as it would to the
                // user.
                dialog.chbKIK->click();
            } else {
                dialog.SetSourceName(answer.name);
                dialog.SetSourceCountry(answer.sourceCountry);
                dialog.SetCreditCountry(answer.creditCountry);
            }
            dialog.bnOk->click();
        });
        // `seen` is filled by the callback during this call, so it is only meaningful after
        // `press()` returns.
        press();
        return seen;
    }

    SourceDialogSeen addOnPage(const SourceAnswer& answer)
    {
        // Adding goes through the page's add button, the same path a user takes.
        return answerSource([this] { userClick(page->fbAddSourseIncome); }, answer);
    }

    // Chooses an income code in the page's picker; the code the picker opened on.
    QString chooseIncomeCode(const QString& code)
    {
        // The picker's row at the moment it opened, captured before `answerPicker` moves the
        // selection.
        QString preset;
        ModalAnswer<TfmInputIncomeCode> modal([&](TfmInputIncomeCode& picker) {
            preset = currentCode(picker.list);
            answerPicker(picker, picker.list, code);
        });
        // Clicked directly rather than through `userClick`; the modal answer still handles the
        // picker.
        page->bnIncomeCod->click();
        // Fails the test if the button was disabled or opened nothing, so a callers' check of
        // `preset` is not silently empty.
        EXPECT_TRUE(modal.shown);
        return preset;
    }

    QString chooseDeduction(const QString& code)
    {
        QString preset;
        // Same pattern as `chooseIncomeCode`, for the deduction picker opened by `bnSubtractCod`.
        ModalAnswer<TfmInputDeductCode> modal([&](TfmInputDeductCode& picker) {
            preset = currentCode(picker.list);
            answerPicker(picker, picker.list, code);
        });
        page->bnSubtractCod->click();
        EXPECT_TRUE(modal.shown);
        return preset;
    }

    // The currency's name in the picker, or empty when cancelled.
    QString chooseCurrency(const QString& code)
    {
        QString name;
        ModalAnswer<TfmInputCurrencyCode> modal([&](TfmInputCurrencyCode& picker) {
            answerPicker(picker, picker.lvCurrencys, code);
            // `FName()` is read after the click whatever the answer, so on cancel it is discarded
            // below.
            name = picker.FName();
        });
        page->bnCurrencyCode->click();
        EXPECT_TRUE(modal.shown);
        // An empty code means the picker was cancelled; empty is returned whatever the picker
        // holds.
        return code.isEmpty() ? QString() : name;
    }

    // Messages shown in a plain message box from now on.
    std::vector<QString>& recordMessages()
    {
        // Replaces the message box with a recorder that answers Ok; the destructor removes it
        // again.
        MessageBox::setAnswerer([this](const MessageBox::Message& message) {
            messages.push_back(message.text);
            return QMessageBox::Ok;
        });
        // Returns the fixture's own vector, so its contents keep growing as later messages arrive.
        return messages;
    }

    // Accumulates across the whole test; `recordMessages` does not clear it.
    std::vector<QString> messages;
};

TEST_F(CurrencyFrameEditingTest, AddingASourceOpensItAndMarksTheDeclaration)
{
    showPage();
    // Cancelled first: the dialog still opens, but no income, row or edit may result.
    const SourceDialogSeen cancelled = addOnPage(cancelling());
    ASSERT_TRUE(cancelled.shown);
    EXPECT_TRUE(cancelled.boxVisible) << "the fixed profit is offered on adding";
    EXPECT_TRUE(cancelled.boxEnabled);
    // With no income the fields stay disabled, and `userEdits` must still be 0.
    EXPECT_EQ(declaration().CurrencyIncomeCount(), 0u);
    EXPECT_EQ(page->lvSourseIncomeInfo->topLevelItemCount(), 0);
    EXPECT_FALSE(page->meCurrencyCode->isEnabled());
    EXPECT_EQ(counter.userEdits, 0);

    // Three strings are given positionally as name, source country and credit country;
    // `fixedProfit` and `cancel` stay false.
    ASSERT_TRUE(addOnPage({QStringLiteral("Apple Inc."), QStringLiteral("840"), QStringLiteral("276")}).shown);
    ASSERT_EQ(declaration().CurrencyIncomeCount(), 1u);
    EXPECT_EQ(income(0).SourceName, "Apple Inc.");
    EXPECT_EQ(income(0).SourceCountry, "840");
    EXPECT_EQ(income(0).CreditCountry, "276");
    // A new source has no income code yet, which is why the amount stays disabled below.
    EXPECT_EQ(income(0).IncomeCode, 0);
    EXPECT_EQ(declaration().KIKItemNumber(), 0);
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), QStringList{QStringLiteral("Apple Inc.")});
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0) << "the new source is open";
    EXPECT_TRUE(page->meCurrencyCode->isEnabled()) << "the first source enables the fields";
    EXPECT_TRUE(page->bnIncomeCod->isEnabled());
    EXPECT_FALSE(page->meIncomeCurrencySum->isEnabled()) << "no income code yet";
    for (TFlashButton* button : {page->fbDeleteSourseIncome, page->fbEditSourseIncome, page->fbCopy})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    // Exactly one edit for one addition.
    EXPECT_EQ(counter.userEdits, 1);

    // What was typed for the open source is kept when the next one is added.
    typeText(page->meCurrencyCode, QStringLiteral("978"));
    // Adding must first store the typed "978" into income 0, then switch to the new, empty income
    // 1.
    ASSERT_TRUE(addOnPage({QStringLiteral("Siemens AG"), QStringLiteral("276"), QStringLiteral("276")}).shown);
    ASSERT_EQ(declaration().CurrencyIncomeCount(), 2u);
    EXPECT_EQ(income(0).CurrencyCode, "978");
    EXPECT_TRUE(income(1).CurrencyCode.empty());
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    EXPECT_TRUE(page->meCurrencyCode->text().isEmpty()) << "the new source's own fields";
}

TEST_F(CurrencyFrameEditingTest, TheFixedProfitComesWithTheLawsFigures)
{
    // The dividends come first, so the fixed profit becomes income 1 and its list number is 2
    // (counted from 1).
    addDividends(declaration());
    showPage();
    const SourceDialogSeen offered = addOnPage(fixedProfitChecked());
    ASSERT_TRUE(offered.shown);
    ASSERT_EQ(declaration().CurrencyIncomeCount(), 2u);
    EXPECT_EQ(declaration().KIKItemNumber(), 2) << "the list number of the second income";
    EXPECT_GT(counter.userEdits, 0);

    // The full expected income; `==` below checks that the page set these fields and left every
    // other field at its default.
    mTCurrencyIncome expected;
    expected.SourceName = FixedProfitSource.toStdString();
    expected.SourceCountry = "643";
    expected.CreditCountry = "643";
    expected.RatePercent = 13;
    expected.IncomeCode = 1003;
    expected.IncomeDate = day(31, 12, 2021);
    expected.TaxPaymentDate = day(31, 12, 2021);
    expected.CurrencyCode = "643";
    // The names of the codes, as the directory and the dictionary give them.
    expected.CurrencyName = "Российский рубль";
    expected.IncomeCodeName = IncomeDict::builtIn().income(u"1003")->name.toStdString();
    expected.AutoRate = 1;
    expected.IncomeDateRate = roubles(1000);
    expected.IncomeDateUnits = 1000;
    expected.TaxDateRate = roubles(1000);
    expected.TaxDateUnits = 1000;
    // `SetIncomeAmount` is used rather than the field, so the derived `IncomeRoubles` is computed
    // as the page computes it.
    expected.SetIncomeAmount(roubles(34'000'000));
    expected.SetTaxAmount(Currency());
    EXPECT_EQ(expected.IncomeRoubles, roubles(34'000'000)) << "a rouble for a rouble";
    EXPECT_EQ(income(1).CurrencyCode, expected.CurrencyCode);
    EXPECT_EQ(income(1).IncomeRoubles, expected.IncomeRoubles);
    EXPECT_EQ(income(1).IncomeDate, expected.IncomeDate);
    EXPECT_TRUE(income(1) == expected) << "the fixed profit's figures and nothing else";

    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo).last(), FixedProfitSource);
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1);
    EXPECT_EQ(page->pnlIncomeCod->text(), QStringLiteral("1003"));
    EXPECT_EQ(page->pnlIncomeRublSum->text(), currencyDisplayText(roubles(34'000'000)));
    // Every figure of the fixed profit is fixed, so only the company number stays editable.
    const std::pair<QWidget*, bool> enabled[] = {
        {page->meIncomeCurrencySum, false}, {page->meSubtractSum, false},   {page->meTaxCurrencySum, false},
        {page->meCurrencyCode, false},      {page->bnIncomeCod, false},     {page->bnCurrencyCode, false},
        {page->dtIncomeGetDate, false},     {page->dtSubtractDate, false},  {page->chbAutoExchange, false},
        {page->meCurrencyExchange, false},  {page->meCurrencyUnits2, false}, {page->bnSubtractCod, false},
        {page->meKIKNum, true},             {page->rb1, false},             {page->me150, false},
    };
    for (const auto& [control, on] : enabled)
        EXPECT_EQ(control->isEnabled(), on) << control->objectName().toStdString();

    // Only the company's number is the user's; storing and opening again keeps the rest.
    typeText(page->meKIKNum, QStringLiteral("АБ 12345"));
    // Storing after typing must add only `CompanyNumber` to the expected income.
    page->SaveData();
    expected.CompanyNumber = "АБ 12345";
    EXPECT_TRUE(income(1) == expected);
    // Opening another income and then this one reloads the page from the stored data, which must
    // round-trip unchanged.
    open(0);
    open(1);
    page->SaveData();
    EXPECT_TRUE(income(1) == expected) << "opening the fixed profit again changes nothing";
    EXPECT_EQ(income(1).AutoRate, 1);

    // One fixed profit per declaration: the box is offered, but locked.
    const SourceDialogSeen locked = addOnPage(cancelling());
    EXPECT_TRUE(locked.boxVisible);
    EXPECT_FALSE(locked.boxEnabled);
    // Income 1 is opened so the delete removes the fixed profit.
    open(1);
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    userClick(page->fbDeleteSourseIncome);
    // Deleting the fixed profit resets the list number to 0, which frees the box again.
    EXPECT_EQ(declaration().KIKItemNumber(), 0);
    EXPECT_TRUE(addOnPage(cancelling()).boxEnabled) << "free again once it is deleted";
}

TEST_F(CurrencyFrameEditingTest, EditingChangesOnlyTheSource)
{
    // Each case opens the edit dialog a different way; all must behave alike.
    struct Case {
        const char* way;
        std::function<void(TfrCurrency&)> press;
    };
    const Case cases[] = {
        {"the edit button", [](TfrCurrency& p) { userClick(p.fbEditSourseIncome); }},
        {"a double click",
         [](TfrCurrency& p) {
             QTreeWidget* list = p.lvSourseIncomeInfo;
             // Centre of row 1's rectangle in viewport coordinates, where the mouse events are
             // sent.
             const QPoint at = list->visualItemRect(list->topLevelItem(1)).center();
             // A double click begins with a press, which the list needs to know the row.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         }},
        {"Enter in the list",
         [](TfrCurrency& p) {
             // Focus is needed so the key event reaches the list.
             p.lvSourseIncomeInfo->setFocus();
             QTest::keyClick(p.lvSourseIncomeInfo, Qt::Key_Return);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.way);
        // A fresh window and declaration per case, so the cases cannot affect one another.
        PageWindow edited;
        mTDeclaration& d = *edited.declaration;
        addDividends(d);
        // Income 1 is the edited one; giving it its own name tells it apart from income 0.
        addDividends(d).SourceName = "Microsoft";
        auto* editedPage = edited.show<TfrCurrency>();
        selectRow(editedPage->lvSourseIncomeInfo, 1);
        // A byte snapshot of the stored file, used to prove that cancelling, or editing only the
        // source, changes nothing else.
        const QByteArray before = fileBytes(d);
        const int editsBefore = counter.userEdits;

        // Pointed at this case's page for the fixture's helpers; cleared at the end before
        // `edited` goes out of scope.
        page = editedPage;
        const SourceDialogSeen cancelled = answerSource([&] { test.press(*editedPage); }, cancelling());
        ASSERT_TRUE(cancelled.shown);
        EXPECT_EQ(cancelled.name, QStringLiteral("Microsoft"));
        EXPECT_EQ(cancelled.sourceCountry, QStringLiteral("840"));
        // On editing, the fixed-profit box is hidden.
        EXPECT_FALSE(cancelled.boxVisible) << "the fixed profit is chosen on adding only";
        EXPECT_EQ(fileBytes(d), before);
        EXPECT_EQ(counter.userEdits, editsBefore);

        ASSERT_TRUE(answerSource([&] { test.press(*editedPage); },
                                 {QStringLiteral("Microsoft Ireland"), QStringLiteral("372"), QStringLiteral("276")})
                        .shown);
        // Looked up after the edit; a reference taken earlier to this income is not relied upon.
        mTCurrencyIncome& source = *d.GetCurrencyIncome(1);
        EXPECT_EQ(source.SourceName, "Microsoft Ireland");
        EXPECT_EQ(source.SourceCountry, "372");
        EXPECT_EQ(source.CreditCountry, "276");
        EXPECT_EQ(rowCaptions(editedPage->lvSourseIncomeInfo),
                  (QStringList{QStringLiteral("Apple Inc."), QStringLiteral("Microsoft Ireland")}));
        EXPECT_EQ(selectedRow(editedPage->lvSourseIncomeInfo), 1);
        EXPECT_GT(counter.userEdits, editsBefore) << "a changed source changes the declaration";
        // Nothing but the source changed.
        source.SourceName = "Microsoft";
        source.SourceCountry = "840";
        source.CreditCountry = "840";
        EXPECT_EQ(fileBytes(d), before);
        page = nullptr;
    }
}

TEST_F(CurrencyFrameEditingTest, TheFixedProfitsSourceIsTheLaws)
{
    addDividends(declaration());
    // The fixed profit is built by hand: income 1 with code 1003 and list number 2, with no dialog
    // involved.
    mTCurrencyIncome& fixed = addIncome(declaration());
    fixed.SourceName = "Фиксированная прибыль КИК";
    fixed.SourceCountry = "643";
    fixed.CreditCountry = "643";
    fixed.IncomeCode = 1003;
    declaration().SetKIKItemNumber(2);
    showPage();
    open(1);
    const SourceDialogSeen seen = answerSource([this] { userClick(page->fbEditSourseIncome); }, cancelling());
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.name, FixedProfitSource);
    EXPECT_EQ(seen.sourceCountry, QStringLiteral("643"));
    EXPECT_TRUE(seen.boxChecked);
    EXPECT_FALSE(seen.boxVisible);
    EXPECT_FALSE(seen.nameEnabled) << "the fixed profit's source is not typed";

    // An ordinary income in the same declaration gets a typeable name and an unticked box.
    open(0);
    const SourceDialogSeen other = answerSource([this] { userClick(page->fbEditSourseIncome); }, cancelling());
    EXPECT_FALSE(other.boxChecked);
    EXPECT_TRUE(other.nameEnabled);
    EXPECT_EQ(declaration().KIKItemNumber(), 2);
    EXPECT_EQ(counter.userEdits, 0);
}

TEST_F(CurrencyFrameEditingTest, CopyingTakesTheSourceCodesAndCompanyButNoFigures)
{
    // Gives the income a company number, profit method 2 and a line-150 sum, so the copy can be
    // shown to keep some of them and drop the rest.
    mTCurrencyIncome& company = addCompanyProfit(declaration());
    company.CreditCountry = "276";
    showPage();
    open(0);
    // The open income's last edit is stored before it is copied.
    typeText(page->meIncomeCurrencySum, QStringLiteral("2000"));
    const int editsBefore = counter.userEdits;
    userClick(page->fbCopy);
    // Storing the edit and making the copy together count as one modification.
    EXPECT_EQ(counter.userEdits, editsBefore + 1);
    ASSERT_EQ(declaration().CurrencyIncomeCount(), 2u);
    EXPECT_EQ(income(0).IncomeAmount, roubles(2000));

    // A default income plus only the fields copied; the `==` check therefore fails if any date,
    // amount or rate was carried over.
    mTCurrencyIncome expected;
    expected.SourceName = "Apple Inc.";
    expected.SourceCountry = "840";
    expected.CreditCountry = "276";
    expected.IncomeCode = 1000;
    expected.IncomeCodeName = company.IncomeCodeName;
    expected.CurrencyCode = "840";
    expected.CurrencyName = company.CurrencyName;
    expected.ProfitMethod = 2;
    expected.CompanyNumber = "АБ 12345";
    EXPECT_TRUE(income(1) == expected) << "no dates, amounts, rates or withheld tax";
    // The copy's date is 01.01.2021 rather than the source's.
    EXPECT_EQ(income(1).IncomeDate, day(1, 1, 2021));
    EXPECT_EQ(income(1).Line150Sum, Currency());
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo).last(), QStringLiteral("Apple Inc."));
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 1) << "the copy is open";
    EXPECT_EQ(page->meKIKNum->text(), QStringLiteral("АБ 12345"));
    EXPECT_TRUE(page->rb2->isChecked());
    EXPECT_TRUE(page->meIncomeCurrencySum->text().isEmpty());
    page->SaveData();
    EXPECT_TRUE(income(1) == expected) << "storing the copy unchanged keeps it";

    // The fixed profit is one per declaration.
    PageWindow refusing;
    addDividends(*refusing.declaration);
    // Code 1003 together with list number 2 makes income 1 the fixed profit.
    addIncome(*refusing.declaration).IncomeCode = 1003;
    refusing.declaration->SetKIKItemNumber(2);
    page = refusing.show<TfrCurrency>();
    open(1);
    const QByteArray before = fileBytes(*refusing.declaration);
    const int editsBeforeRefusal = counter.userEdits;
    // Recording has to start before the click, since the refusal is shown during it.
    const std::vector<QString>& shown = recordMessages();
    userClick(page->fbCopy);
    // Exactly one message; the declaration bytes, row count and edit count all stay as they were.
    EXPECT_EQ(shown, std::vector<QString>{CopyRefused});
    EXPECT_EQ(fileBytes(*refusing.declaration), before);
    EXPECT_EQ(page->lvSourseIncomeInfo->topLevelItemCount(), 2);
    EXPECT_EQ(counter.userEdits, editsBeforeRefusal);
    page = nullptr;
}

TEST_F(CurrencyFrameEditingTest, DeletingOpensTheRowBeforeWithItsOwnFigures)
{
    // Three incomes of 100, 200 and 300 roubles, each telling its rows apart on screen.
    for (const int amount : {100, 200, 300})
        addDividends(declaration()).SetIncomeAmount(roubles(amount));
    showPage();
    open(1);
    // Typed into income 1, which is deleted next; the 999 must not reach any other income.
    typeText(page->meIncomeCurrencySum, QStringLiteral("999"));
    const int editsBefore = counter.userEdits;
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(counter.userEdits, editsBefore + 1);
    ASSERT_EQ(declaration().CurrencyIncomeCount(), 2u);
    EXPECT_EQ(income(0).IncomeAmount, roubles(100)) << "the deleted income's fields go with it";
    EXPECT_EQ(income(1).IncomeAmount, roubles(300));
    // Deleting row 1 opens row 0, the row before, and shows its own 100.
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0);
    EXPECT_EQ(page->meIncomeCurrencySum->text(), QStringLiteral("100"));
    page->SaveData();
    EXPECT_EQ(income(0).IncomeAmount, roubles(100));

    open(0);
    // Deleting row 0 has no row before, so the remaining first row (the former 300) opens.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), 0) << "the first row when there is none before";
    EXPECT_EQ(page->meIncomeCurrencySum->text(), QStringLiteral("300"));
    // Deleting the last income clears the fields, disables them and resets both dates to today.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().CurrencyIncomeCount(), 0u);
    EXPECT_EQ(page->dtIncomeGetDate->dateTime(), today());
    EXPECT_EQ(page->dtSubtractDate->dateTime(), today());
    for (TMaskedEdit* edit : {page->meCurrencyCode, page->meCurrencyName, page->meCurrencyExchange,
                              page->meIncomeCurrencySum, page->meTaxCurrencySum}) {
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    }
    EXPECT_TRUE(page->pnlIncomeCod->text().isEmpty());
    EXPECT_TRUE(page->pnlIncomeRublSum->text().isEmpty());
    EXPECT_FALSE(page->fbCopy->isEnabled());
}

TEST_F(CurrencyFrameEditingTest, TheIncomeCodeChosenSetsTheCompanyAndDeductionFields)
{
    struct Case {
        const char* code; // empty: the picker is cancelled
        bool companyNumber;
        bool companyProfit;
        bool deductions;
    };
    const Case cases[] = {
        {"2201", false, false, true}, // royalties with a share deduction
        {"1000", true, true, false},  // a company's profit
        {"1001", true, false, false}, // a company's profit from a structure
        {"1012", true, false, false}, // a company's dividends
        {"1400", false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        PageWindow chosen;
        // Every case starts from code 1530 with deduction 201 of 50 roubles, so each choice must
        // clear that deduction.
        mTCurrencyIncome& sale = addDividends(*chosen.declaration);
        sale.IncomeCode = 1530;
        sale.DeductionCode = 201;
        sale.DeductionSum = roubles(50);
        page = chosen.show<TfrCurrency>();
        open(0);
        const int editsBefore = counter.userEdits;
        // Whatever is chosen, the picker opens on the stored code 1530.
        EXPECT_EQ(chooseIncomeCode(QString::fromLatin1(test.code)), QStringLiteral("1530")) << "opens on the code";
        EXPECT_GT(counter.userEdits, editsBefore);
        EXPECT_EQ(page->pnlIncomeCod->text(), QString::fromLatin1(test.code));
        EXPECT_TRUE(page->meIncomeCurrencySum->isEnabled());
        EXPECT_EQ(page->meKIKNum->isEnabled(), test.companyNumber);
        EXPECT_EQ(page->rb1->isEnabled(), test.companyProfit);
        EXPECT_EQ(page->me150->isEnabled(), test.companyProfit);
        EXPECT_EQ(page->bnSubtractCod->isEnabled(), test.deductions);
        EXPECT_TRUE(page->pnlSubtractCod->text().isEmpty()) << "the old income's deduction goes";
        EXPECT_TRUE(page->meSubtractSum->text().isEmpty());
        // Disabled until a deduction code is chosen, even when deductions are allowed.
        EXPECT_FALSE(page->meSubtractSum->isEnabled()) << "typed once a deduction is chosen";
        page->SaveData();
        const mTCurrencyIncome& stored = *chosen.declaration->GetCurrencyIncome(0);
        EXPECT_EQ(stored.IncomeCode, QString::fromLatin1(test.code).toInt());
        EXPECT_EQ(QString::fromStdString(stored.IncomeCodeName),
                  IncomeDict::builtIn().income(QString::fromLatin1(test.code))->name);
        // The deduction code, sum and percent are all reset in storage as well as on screen.
        EXPECT_EQ(stored.DeductionCode, 0);
        EXPECT_EQ(stored.DeductionSum, Currency());
        EXPECT_EQ(stored.DeductionPercent, 0);
        // The 1000 the dividends carry is not touched by changing the code.
        EXPECT_EQ(stored.IncomeAmount, roubles(1000)) << "the amount stays";
        page = nullptr;
    }

    // Cancelled, or the same code again: nothing changes.
    addDividends(declaration()).IncomeCode = 1530;
    // The stored name matches the dictionary, so confirming the same code leaves the bytes
    // identical.
    income(0).IncomeCodeName = IncomeDict::builtIn().income(QStringLiteral("1530"))->name.toStdString();
    income(0).DeductionCode = 201;
    income(0).DeductionSum = roubles(50);
    showPage();
    open(0);
    const QByteArray before = fileBytes(declaration());
    // Counts from zero, so both the cancelled picker and the same-code choice must add no edit.
    counter.userEdits = 0;
    ModalAnswer<TfmInputIncomeCode> listed([](TfmInputIncomeCode& picker) {
        // Foreign incomes only: the fixed profit is never chosen here.
        EXPECT_TRUE(picker.list->findItems(QStringLiteral("1003"), Qt::MatchExactly, 0).isEmpty());
        EXPECT_FALSE(picker.list->findItems(QStringLiteral("1000"), Qt::MatchExactly, 0).isEmpty());
        picker.bnCansel->click();
    });
    page->bnIncomeCod->click();
    EXPECT_TRUE(listed.shown);
    chooseIncomeCode(QStringLiteral("1530"));
    // The existing deduction survives, because the code did not change.
    EXPECT_EQ(page->pnlSubtractCod->text(), QStringLiteral("201"));
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("50"));
    page->SaveData();
    EXPECT_EQ(fileBytes(declaration()), before);
    EXPECT_EQ(counter.userEdits, 0);
}

// A file's dividends holding a company's number, way of determining the profit and line 150:
// shown greyed as held and saved so; choosing the code again drops them, choosing the company's
// profit keeps them for the user to complete.
TEST_F(CurrencyFrameEditingTest, ACompanysDataTheCodeAsksForNoneOfStaysUntilTheUserChooses)
{
    for (const char* chosen : {"1010", "1000"}) {
        SCOPED_TRACE(chosen);
        PageWindow held;
        // The company data is filed against code 1010, whose fields the page shows greyed.
        mTCurrencyIncome& dividends = addCompanyProfit(*held.declaration);
        dividends.IncomeCode = 1010;
        dividends.IncomeCodeName = "Дивиденды";
        page = held.show<TfrCurrency>();
        open(0);
        EXPECT_EQ(page->meKIKNum->text(), QStringLiteral("АБ 12345"));
        EXPECT_TRUE(page->rb2->isChecked());
        EXPECT_EQ(page->me150->text(), QStringLiteral("1200"));
        for (QWidget* field : std::initializer_list<QWidget*>{page->meKIKNum, page->rb1, page->rb2, page->me150})
            EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
        const QByteArray before = fileBytes(*held.declaration);
        // Storing right after opening must keep the held company data byte for byte.
        page->SaveData();
        EXPECT_EQ(fileBytes(*held.declaration), before) << "opening changes nothing";
        EXPECT_EQ(counter.userEdits, 0);

        // 1010 is the same code again, which drops the company data; 1000 keeps it, and `kept`
        // tells the cases apart.
        chooseIncomeCode(QString::fromLatin1(chosen));
        EXPECT_GT(counter.userEdits, 0);
        page->SaveData();
        const mTCurrencyIncome& saved = *held.declaration->GetCurrencyIncome(0);
        const bool kept = std::string(chosen) == "1000";
        EXPECT_EQ(saved.CompanyNumber, kept ? "АБ 12345" : "");
        EXPECT_EQ(saved.ProfitMethod, kept ? 2 : 0);
        EXPECT_EQ(saved.Line150Sum, kept ? roubles(1200) : Currency());
        EXPECT_EQ(page->me150->isEnabled(), kept);
        // 74 427,5 is 1000 units at 74,4275; the change of code must not recompute it.
        EXPECT_EQ(saved.IncomeRoubles, roubles(74'427) + money("0,5")) << "the income itself stays";
        // Reset so the next case's check that opening makes no edit starts from zero.
        counter.userEdits = 0;
        page = nullptr;
    }
}

TEST_F(CurrencyFrameEditingTest, TheDeductionChosenFollowsItsRule)
{
    struct Case {
        const char* title;
        std::int32_t incomeCode;
        const char* deduction;
        const char* amount;   // in a currency at 1 rouble a unit
        const char* shown;    // the deduction sum shown on choosing
        bool visible;
        bool typed;           // the user may type the sum
        const char* amount2;  // the amount typed next
        const char* shown2;   // the deduction after it
        int percent;          // stored
    };
    const Case cases[] = {
        {"20 % of royalties", 2201, "405", "1000", "200", true, false, "1234,55", "246,91", 20},
        {"20 % of nothing", 2201, "405", "", "0", true, false, "10", "2", 20},
        {"the whole income up to 12000", 1211, "510", "5000", "5000", true, true, "20000", "12000", 0},
        {"the whole of no income", 1211, "510", "", "0", true, true, "100", "100", 0},
        {"a sale's deduction up to a million", 1510, "901", "1500000", "1000000", true, false, "900000", "900000", 0},
        {"expenses typed", 1510, "903", "1500000", "", true, true, "2000000", "", 0},
        {"expenses on securities typed", 1530, "201", "1000", "", true, true, "500", "", 0},
        {"no deduction", 1530, "0", "1000", "", false, false, "500", "", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        PageWindow chosen;
        mTCurrencyIncome& typedRates = addDividends(*chosen.declaration);
        typedRates.CurrencyCode = "001"; // no rates in the directory: typed
        typedRates.IncomeCode = test.incomeCode;
        // At one rouble a unit the currency amounts equal roubles, so the sums in the table read
        // directly.
        typedRates.IncomeDateRate = roubles(1);
        typedRates.SetIncomeAmount(Currency());
        page = chosen.show<TfrCurrency>();
        open(0);
        // The amount is typed before the deduction is chosen, so the first computed sum uses it.
        typeText(page->meIncomeCurrencySum, QString::fromLatin1(test.amount));
        ASSERT_TRUE(page->bnSubtractCod->isEnabled());
        const int editsBefore = counter.userEdits;
        chooseDeduction(QString::fromLatin1(test.deduction));
        EXPECT_GT(counter.userEdits, editsBefore);
        EXPECT_EQ(page->pnlSubtractCod->text(), QString::fromLatin1(test.deduction));
        EXPECT_EQ(page->meSubtractSum->text(), QString::fromLatin1(test.shown));
        // `isVisibleTo(page)` checks the page's own show/hide decision, independent of whether the
        // window is on screen.
        EXPECT_EQ(page->meSubtractSum->isVisibleTo(page), test.visible);
        EXPECT_EQ(page->meSubtractSum->isEnabled(), test.typed);
        typeText(page->meIncomeCurrencySum, QString::fromLatin1(test.amount2));
        EXPECT_EQ(page->meSubtractSum->text(), QString::fromLatin1(test.shown2));
        page->SaveData();
        const mTCurrencyIncome& stored = *chosen.declaration->GetCurrencyIncome(0);
        EXPECT_EQ(stored.DeductionCode, QString::fromLatin1(test.deduction).toInt());
        // An empty `shown2` means no sum is stored at all; otherwise the stored sum equals what is
        // shown.
        EXPECT_EQ(stored.DeductionSum, test.shown2[0] ? money(test.shown2) : Currency());
        EXPECT_EQ(stored.DeductionPercent, test.percent);

        // The picker opens on the deduction chosen; cancelling it keeps it.
        EXPECT_EQ(chooseDeduction(QString()), QString::fromLatin1(test.deduction));
        EXPECT_EQ(page->pnlSubtractCod->text(), QString::fromLatin1(test.deduction));
        EXPECT_EQ(page->meSubtractSum->text(), QString::fromLatin1(test.shown2));
        page = nullptr;
    }
}

TEST_F(CurrencyFrameEditingTest, TheCurrencyChosenBringsItsNameAndRates)
{
    addDividends(declaration());
    showPage();
    open(0);
    ASSERT_TRUE(page->bnCurrencyCode->isEnabled());
    ASSERT_TRUE(page->chbAutoExchange->isChecked());

    // Cancelling returns empty and must leave the stored dollar and its rate on screen.
    EXPECT_TRUE(chooseCurrency(QString()).isEmpty());
    EXPECT_EQ(page->meCurrencyCode->text(), QStringLiteral("840"));
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("74,4275"));
    EXPECT_EQ(counter.userEdits, 0) << "a cancelled picker changes nothing";

    // The picker's own name for 978 is returned and must match the name field.
    EXPECT_EQ(chooseCurrency(QStringLiteral("978")), QStringLiteral("Евро"));
    EXPECT_GT(counter.userEdits, 0);
    EXPECT_EQ(page->meCurrencyCode->text(), QStringLiteral("978"));
    EXPECT_EQ(page->meCurrencyName->text(), QStringLiteral("Евро"));
    EXPECT_FALSE(page->meCurrencyName->isEnabled());
    // Monday 15.03.2021 takes the rate set on Saturday 13.03, as the central bank published it.
    EXPECT_EQ(page->meCurrencyUnits->text(), QStringLiteral("1"));
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("87,7981"));
    EXPECT_EQ(page->meCurrencyExchange2->text(), QStringLiteral("87,7981"));
    // 1000 units at 87,7981 make 87 798,1 roubles.
    EXPECT_EQ(page->pnlIncomeRublSum->text(), currencyDisplayText(money("87798,1")));
    page->SaveData();
    EXPECT_EQ(income(0).CurrencyCode, "978");
    EXPECT_EQ(income(0).IncomeDateRate, money("87,7981"));
    EXPECT_EQ(income(0).IncomeRoubles, money("87798,1"));

    // Rates typed for the euro do not hold for the dollar: another currency starts as a new income
    // in it does, with the directory's rates.
    page->chbAutoExchange->click();
    typeText(page->meCurrencyUnits, QStringLiteral("1"));
    typeText(page->meCurrencyExchange, QStringLiteral("90"));
    chooseCurrency(QStringLiteral("840"));
    EXPECT_TRUE(page->chbAutoExchange->isChecked());
    EXPECT_TRUE(page->chbAutoExchange->isEnabled());
    // The dollar's rate set on Saturday 13.03.
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("73,5081"));
    // Back on automatic, the rate is the directory's and cannot be typed.
    EXPECT_FALSE(page->meCurrencyExchange->isEnabled());
}

TEST_F(CurrencyFrameEditingTest, WithoutTheRateDirectoryNoCurrencyIsPicked)
{
    // Removes the rate directory for this test only.
    context.directories().currencyRates.reset();
    addDividends(declaration());
    showPage();
    open(0);
    EXPECT_FALSE(page->bnCurrencyCode->isEnabled());
    EXPECT_FALSE(page->chbAutoExchange->isEnabled());
    EXPECT_TRUE(page->meCurrencyExchange->isEnabled()) << "rates are typed";
    // With no directory, the stored rate and name are still shown.
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("74,4275")) << "the stored rate";
    EXPECT_EQ(page->meCurrencyName->text(), QStringLiteral("Доллар США"));
}

TEST_F(CurrencyFrameEditingTest, EveryUserActionMarksTheDeclarationModified)
{
    struct Case {
        const char* action;
        std::function<void()> act;
    };
    // Types into the line edit inside the date panel, the same path as the keyboard.
    const auto dateTyped = [](TDtpPanel* field) {
        typeText(field->findChild<QLineEdit*>(), QStringLiteral("20.03.2021"));
    };
    // The company's fields are offered once the income is the company's profit.
    const auto asCompanyProfit = [this] {
        chooseIncomeCode(QStringLiteral("1000"));
        // Choosing the code is itself an edit; reset so only the following field action is
        // measured.
        counter.userEdits = 0;
    };
    const Case cases[] = {
        {"add", [this] { addOnPage({QStringLiteral("Новый"), QStringLiteral("840"), QStringLiteral("840")}); }},
        {"delete", [this] {
             // Confirms the delete prompt for the length of this lambda only.
             const MessageAnswers agreed(QMessageBox::Yes);
             userClick(page->fbDeleteSourseIncome);
         }},
        {"copy", [this] { userClick(page->fbCopy); }},
        {"automatic rates off", [this] { page->chbAutoExchange->click(); }},
        {"income date", [this, dateTyped] { dateTyped(page->dtIncomeGetDate); }},
        {"tax date", [this, dateTyped] { dateTyped(page->dtSubtractDate); }},
        {"currency chosen", [this] { chooseCurrency(QStringLiteral("978")); }},
        {"currency typed", [this] { typeText(page->meCurrencyCode, QStringLiteral("978")); }},
        {"income code", [this] { chooseIncomeCode(QStringLiteral("1000")); }},
        {"deduction code", [this] {
             chooseIncomeCode(QStringLiteral("1530"));
             // Reset after the income code so that only the deduction choice is counted.
             counter.userEdits = 0;
             chooseDeduction(QStringLiteral("201"));
         }},
        {"amount", [this] { typeText(page->meIncomeCurrencySum, QStringLiteral("5")); }},
        {"units", [this] {
             // Units can be typed only once the box is off; that click is an edit, hence the
             // reset.
             page->chbAutoExchange->click();
             counter.userEdits = 0;
             typeText(page->meCurrencyUnits2, QStringLiteral("10"));
         }},
        {"tax", [this] { typeText(page->meTaxCurrencySum, QStringLiteral("5")); }},
        {"company number", [this, asCompanyProfit] {
             asCompanyProfit();
             typeText(page->meKIKNum, QStringLiteral("АБ 12345"));
         }},
        {"profit order", [this, asCompanyProfit] {
             asCompanyProfit();
             page->rb2->click();
         }},
        {"withheld tax", [this, asCompanyProfit] {
             asCompanyProfit();
             typeText(page->me150, QStringLiteral("100"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.action);
        PageWindow edited;
        addDividends(*edited.declaration);
        addDividends(*edited.declaration);
        page = edited.show<TfrCurrency>();
        // Both incomes are opened, proving that switching rows by itself marks nothing.
        open(1);
        open(0);
        EXPECT_EQ(counter.userEdits, 0) << "opening the page and its incomes";
        test.act();
        EXPECT_GT(counter.userEdits, 0);
        // Reset so the next case starts counting from zero.
        counter.userEdits = 0;
        page = nullptr;
    }
}

// Changing any one thing of a source in its dialog marks the declaration changed; confirming it
// unchanged marks nothing.
TEST_F(CurrencyFrameEditingTest, EditingASourceMarksEachChange)
{
    const struct {
        const char* name;
        const char* sourceName;
        const char* sourceCountry;
        const char* creditCountry;
        bool changed;
    } cases[] = {
        {"nothing", "Apple Inc.", "840", "840", false},
        {"the name", "Apple Ltd.", "840", "840", true},
        {"the source's country", "Apple Inc.", "826", "840", true},
        {"only the credit country", "Apple Inc.", "840", "826", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The fixture's declaration is emptied in place so that each case starts with a single
        // fresh income.
        while (declaration().CurrencyIncomeCount() > 0)
            declaration().DeleteCurrencyIncome(0);
        addDividends(declaration());
        // The previous page is destroyed and a new one shown, so no state from the earlier case
        // remains.
        delete page;
        showPage();
        open(0);
        counter.userEdits = 0;
        SourceAnswer answer;
        answer.name = QString::fromUtf8(test.sourceName);
        answer.sourceCountry = QString::fromLatin1(test.sourceCountry);
        answer.creditCountry = QString::fromLatin1(test.creditCountry);
        EXPECT_TRUE(answerSource([this] { userClick(page->fbEditSourseIncome); }, answer).shown);
        // The dialog is confirmed every time; only a real difference may count as an edit.
        EXPECT_EQ(counter.userEdits > 0, test.changed);
        // The stored countries equal what was confirmed, changed or not.
        EXPECT_EQ(income(0).CreditCountry, test.creditCountry);
        EXPECT_EQ(income(0).SourceCountry, test.sourceCountry);
    }
}

// A new income takes the directory's rates once its currency is chosen; the user may untick them.
TEST_F(CurrencyFrameEditingTest, ANewIncomeTakesTheDirectoryRatesOnceItsCurrencyIsChosen)
{
    showPage();
    SourceAnswer answer;
    answer.name = QStringLiteral("Apple Inc.");
    answer.sourceCountry = QStringLiteral("840");
    answer.creditCountry = QStringLiteral("840");
    // A new income has no currency, so the box starts disabled.
    ASSERT_TRUE(addOnPage(answer).shown);
    typeText(page->dtIncomeGetDate->findChild<QLineEdit*>(), QStringLiteral("15.03.2021"));
    typeText(page->dtSubtractDate->findChild<QLineEdit*>(), QStringLiteral("15.03.2021"));
    EXPECT_FALSE(page->chbAutoExchange->isEnabled()) << "no currency, no rates to take";

    chooseCurrency(QStringLiteral("840"));
    EXPECT_TRUE(page->chbAutoExchange->isEnabled());
    EXPECT_TRUE(page->chbAutoExchange->isChecked());
    EXPECT_FALSE(page->meCurrencyExchange->text().isEmpty()) << "the directory's rate of the day";
    EXPECT_FALSE(page->meCurrencyExchange->isEnabled());

    // Turning it off makes the rate typeable, and it is stored as 0.
    page->chbAutoExchange->click();
    EXPECT_FALSE(page->chbAutoExchange->isChecked());
    EXPECT_TRUE(page->meCurrencyExchange->isEnabled());
    page->SaveData();
    EXPECT_EQ(income(0).AutoRate, 0);
    // Another currency: the box and the rows as for a new income in it.
    chooseCurrency(QStringLiteral("978"));
    EXPECT_TRUE(page->chbAutoExchange->isChecked());
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("87,7981"));
    page->SaveData();
    EXPECT_EQ(income(0).AutoRate, 1);
}

// An income whose deduction shows no sum keeps the page as a fresh one lays it out: the group of
// deductions neither moves nor narrows, and the unit goes with the hidden sum.
TEST_F(CurrencyFrameEditingTest, AnIncomeWithoutADeductionSumIsLaidOutAsAFreshPage)
{
    mTCurrencyIncome& shown = addDividends(declaration());
    shown.IncomeCode = 1211;
    shown.DeductionCode = 0;
    addDividends(declaration());
    showPage();
    // Lets queued layout work finish before geometry is read; otherwise the rectangles could be
    // stale.
    QTest::qWait(0);
    const QRect freshGroup = page->gbDiscount->geometry();
    const QRect freshCaption = page->lbSubtractSum->geometry();
    const QRect freshSum = page->meSubtractSum->geometry();

    // Row 0 (code 1211 with no deduction) hides the sum; row 1 shows it. Going back to 0 checks
    // that returning restores the same layout.
    for (const int row : {0, 1, 0}) {
        SCOPED_TRACE(row);
        open(row);
        QTest::qWait(0);
        EXPECT_EQ(page->meSubtractSum->isHidden(), row == 0);
        EXPECT_EQ(page->lbSubtractRoubles->isHidden(), row == 0);
        EXPECT_EQ(page->gbDiscount->geometry(), freshGroup);
        EXPECT_EQ(page->lbSubtractSum->geometry(), freshCaption);
        EXPECT_EQ(page->meSubtractSum->geometry(), freshSum);
    }
}

TEST_F(CurrencyFrameEditingTest, CaptionsReadAsWritten)
{
    showPage();
    // Exact texts, so any change to a caption shows up here.
    EXPECT_EQ(page->chbAutoExchange->text(), QStringLiteral("Автоматическое определение курса валюты"));
    EXPECT_EQ(page->rb1->text(), QStringLiteral("По данным фин. отчетности КИК"));
    EXPECT_EQ(page->rb2->text(), QStringLiteral("По правилам для российских организаций"));
}

// A directory whose dollar rates start on 01.06.2021, and which has no pound rates.
const char* const RatesFromJune = R"(<?xml version="1.0" encoding="UTF-8"?>
<CurrencyRates>
  <Currency Code="840" Name="Доллар США">
    <Rate Date="01.06.2021" Rate="73,5022" Quantity="1"/>
    <Rate Date="15.06.2021" Rate="72,1694" Quantity="1"/>
  </Currency>
  <Currency Code="826" Name="Фунт стерлингов"/>
</CurrencyRates>
)";

// Shortcut for typing a date into the date panel's line edit.
void typeDate(TDtpPanel* field, const char* date)
{
    typeText(field->findChild<QLineEdit*>(), QString::fromLatin1(date));
}

// The automatic box unticked because the directory has no rate for the dates typed: the income is
// stored with the box as it shows, off, and with no rate of the directory left in a row.
TEST_F(CurrencyFrameEditingTest, TheFlagStoredIsWhatTheBoxShows)
{
    // The directory is replaced for this test; its dollar rates start on 01.06.2021.
    context.directories().currencyRates = parseReferenceXml(RatesFromJune);
    mTCurrencyIncome& stored = addDividends(declaration());
    stored.IncomeDate = stored.TaxPaymentDate = day(15, 6, 2021);
    showPage();
    open(0);
    ASSERT_TRUE(page->chbAutoExchange->isChecked());

    // 15.03.2021 comes before the first dollar rate, so no rate exists for either date.
    typeDate(page->dtIncomeGetDate, "15.03.2021");
    typeDate(page->dtSubtractDate, "15.03.2021");
    EXPECT_FALSE(page->chbAutoExchange->isChecked());
    EXPECT_FALSE(page->chbAutoExchange->isEnabled());
    // No leftover directory rate may remain in any of the four rows.
    for (TMaskedEdit* rate : {page->meCurrencyUnits, page->meCurrencyExchange, page->meCurrencyUnits2,
                              page->meCurrencyExchange2})
        EXPECT_EQ(rate->text(), QString()) << rate->objectName().toStdString();
    page->SaveData();
    // The stored flag follows the box as shown, off.
    EXPECT_EQ(income(0).AutoRate, 0);
}

// Rates typed with the box off stay when either date changes, for a currency with rates in the
// directory and for one without.
TEST_F(CurrencyFrameEditingTest, TypedRatesStayWhenADateChanges)
{
    // 840 has rates in the directory and 826 has none, so both branches are covered.
    context.directories().currencyRates = parseReferenceXml(RatesFromJune);
    for (const char* currency : {"840", "826"}) {
        SCOPED_TRACE(currency);
        PageWindow edited;
        mTCurrencyIncome& stored = addDividends(*edited.declaration);
        stored.CurrencyCode = currency;
        stored.IncomeDate = stored.TaxPaymentDate = day(15, 6, 2021);
        page = edited.show<TfrCurrency>();
        open(0);
        // With 826 the box may already be off; it is clicked only when ticked, because a click
        // would otherwise turn it on.
        if (page->chbAutoExchange->isChecked())
            page->chbAutoExchange->click();
        for (TMaskedEdit* units : {page->meCurrencyUnits, page->meCurrencyUnits2})
            typeText(units, QStringLiteral("1"));
        for (TMaskedEdit* rate : {page->meCurrencyExchange, page->meCurrencyExchange2})
            typeText(rate, QStringLiteral("80"));

        // 16.06 and 20.06 have directory rates, 10.03 has none; the typed rows must survive all
        // three changes.
        typeDate(page->dtIncomeGetDate, "16.06.2021");
        typeDate(page->dtSubtractDate, "20.06.2021");
        typeDate(page->dtIncomeGetDate, "10.03.2021");
        EXPECT_FALSE(page->chbAutoExchange->isChecked());
        EXPECT_EQ(page->meCurrencyUnits->text(), QStringLiteral("1"));
        EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("80"));
        EXPECT_EQ(page->meCurrencyUnits2->text(), QStringLiteral("1"));
        EXPECT_EQ(page->meCurrencyExchange2->text(), QStringLiteral("80"));
        page->SaveData();
        // A typed 80 at 1 unit is stored as exactly 80 roubles for both dates.
        EXPECT_EQ(edited.declaration->GetCurrencyIncome(0)->IncomeDateRate, Currency::fromWholeRoubles(80));
        EXPECT_EQ(edited.declaration->GetCurrencyIncome(0)->TaxDateRate, Currency::fromWholeRoubles(80));
        EXPECT_EQ(edited.declaration->GetCurrencyIncome(0)->AutoRate, 0);
        page = nullptr;
    }
}

// Switching an income's currency gives the box and rows of a new income in that currency.
TEST_F(CurrencyFrameEditingTest, AnotherCurrencyStartsAsANewIncomeInIt)
{
    context.directories().currencyRates = parseReferenceXml(RatesFromJune);
    // The six values that define how the rate area looks, compared as one tuple.
    const auto boxAndRows = [this] {
        return std::tuple(page->chbAutoExchange->isChecked(), page->chbAutoExchange->isEnabled(),
                          page->meCurrencyUnits->text(), page->meCurrencyExchange->text(),
                          page->meCurrencyUnits2->text(), page->meCurrencyExchange2->text());
    };
    for (const char* currency : {"840", "826"}) {
        SCOPED_TRACE(currency);
        // A new income in the currency.
        PageWindow fresh;
        page = fresh.show<TfrCurrency>();
        // A new income whose currency is then typed; what the page shows becomes the expected
        // state.
        ASSERT_TRUE(addOnPage({QStringLiteral("Apple Inc."), QStringLiteral("840"), QStringLiteral("840")}).shown);
        typeDate(page->dtIncomeGetDate, "16.06.2021");
        typeDate(page->dtSubtractDate, "16.06.2021");
        typeText(page->meCurrencyCode, QString::fromLatin1(currency));
        const auto expected = boxAndRows();

        // An income in another currency, its rates typed with the box off, switched to it.
        PageWindow switched;
        mTCurrencyIncome& stored = addDividends(*switched.declaration);
        stored.CurrencyCode = "978";
        // The box is stored off and a rate is typed, so the switch must discard both.
        stored.AutoRate = 0;
        stored.IncomeDate = stored.TaxPaymentDate = day(16, 6, 2021);
        page = switched.show<TfrCurrency>();
        open(0);
        typeText(page->meCurrencyExchange, QStringLiteral("90"));
        typeText(page->meCurrencyCode, QString::fromLatin1(currency));
        // The switched income must look exactly like the fresh income in the same currency and on
        // the same dates.
        EXPECT_EQ(boxAndRows(), expected);
        page = nullptr;
    }
}

} // namespace

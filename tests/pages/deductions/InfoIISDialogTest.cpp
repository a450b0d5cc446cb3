/*
 * Tests for the dialog that edits one investment account record, bmTInfoIIS. setAccount fills the
 * fields from a record and storeAccount writes them back. The tests check the labels, the limits
 * and the starting dates, and how a typed paid-in sum is capped while a stored one is not. They
 * also check out-of-bounds stored dates and the check run by the Yes button, which keeps the
 * dialog open with the focus on the field at fault. Check messages are answered by
 * ScriptedCheckAnswers, which records every message shown.
 */
#include "pages/deductions/InfoIISDialog.h"

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"
#include "model/DayDate.h"
#include "model/InvDeduct.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/pages/deductions/ItemDialogCheck.h"
#include "tests/support/UserTyping.h"

namespace {

// Requisites the dialog's check accepts, as the "all given" case shows.
const char* const ValidInn = "7707083893";
const char* const ValidKpp = "773601001";

TEST(InfoIISDialog, LooksAsItShould)
{
    TfmInputInfoIIS dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Сведения об индивидуальных инвестиционных счетах"));
    EXPECT_EQ(dialog.size(), QSize(688, 275));
    EXPECT_EQ(dialog.lbDataOpen->text(), QStringLiteral("Дата открытия ИИС"));
    EXPECT_EQ(dialog.lbDataDog->text(), QStringLiteral("Дата договора"));
    EXPECT_EQ(dialog.lbSourseName->text(), QStringLiteral("Наименование участника рынка ценных бумаг"));
    EXPECT_EQ(dialog.lbINN->text(), QStringLiteral("ИНН"));
    EXPECT_EQ(dialog.lbKPP->text(), QStringLiteral("КПП"));
    EXPECT_EQ(dialog.lbNumDog->text(), QStringLiteral("Номер договора"));
    EXPECT_EQ(dialog.lbSum->text(), QStringLiteral("Внесенные средства"));
    EXPECT_EQ(dialog.cbPriznakUpr->text(), QStringLiteral("Признак предоставления вычета в упрощенном порядке"));
    EXPECT_EQ(dialog.bnOk->text(), QStringLiteral("Да"));
    EXPECT_EQ(dialog.bnCansel->text(), QStringLiteral("Нет"));

    for (TDtpPanel* date : {dialog.dtpDataOpen, dialog.dtpDataDog}) {
        // Both date fields start at 01.01.2021, inside the bounds 01.01.1990 to 31.12.2021 that
        // the date messages below quote.
        EXPECT_EQ(date->dateTime(), *encodeDate(2021, 1, 1));
        EXPECT_EQ(date->minDate(), *encodeDate(1990, 1, 1));
        EXPECT_EQ(date->maxDate(), *encodeDate(2021, 12, 31));
    }
    struct Limits {
        TMaskedEdit* edit;
        TEditTypeControlEnum type;
        int wholeLength;
    };
    // wholeLength is the longest whole part each box takes. For meSum, 12 whole digits are
    // followed by 2 fractional ones.
    for (const Limits& limits : {Limits{dialog.meSourseName, edtNone, 1000}, Limits{dialog.meINN, edtDigital, 10},
                                 Limits{dialog.meKPP, edtDigital, 9}, Limits{dialog.meNomDog, edtNone, 20},
                                 Limits{dialog.meSum, edtCurrency, 12}}) {
        EXPECT_EQ(limits.edit->editType(), limits.type) << limits.edit->objectName().toStdString();
        EXPECT_EQ(limits.edit->wholeLength(), limits.wholeLength) << limits.edit->objectName().toStdString();
    }
    EXPECT_EQ(dialog.meSum->fractionalLength(), 2);
}

TEST(InfoIISDialog, ASumPaidInOfTheLimitOrMoreIsTakenAsTheLimit)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Typed sums of 400000 or more become 400000: 450000 is capped, and so is 400000,01, one
    // kopeck above. 399999,99 and 40000 stay as typed.
    for (const Case& test : {Case{"450000", "400000"}, Case{"400000,01", "400000"}, Case{"399999,99", "399999,99"},
                             Case{"40000", "40000"}}) {
        TfmInputInfoIIS dialog(nullptr);
        typeText(dialog.meSum, QString::fromUtf8(test.typed));
        EXPECT_EQ(dialog.meSum->text(), QString::fromUtf8(test.shown)) << test.typed;
    }
}

// A file may hold a sum beyond the limit: it is shown and stored as it is, never as another
// figure, and the page's check names it.
TEST(InfoIISDialog, AStoredSumPaidInBeyondTheLimitIsShownAsItIs)
{
    bmTInfoIIS stored;
    // The cap applies only to typing; a stored 450000 passes through setAccount and storeAccount
    // unchanged.
    stored.PaidIn = Currency::fromWholeRoubles(450'000);
    TfmInputInfoIIS dialog(nullptr);
    dialog.setAccount(stored);
    EXPECT_EQ(dialog.meSum->text(), QStringLiteral("450000"));
    bmTInfoIIS back;
    dialog.storeAccount(back);
    EXPECT_EQ(back.PaidIn, Currency::fromWholeRoubles(450'000));
    typeText(dialog.meSum, QStringLiteral("410000"));
    EXPECT_EQ(dialog.meSum->text(), QStringLiteral("400000")) << "what the user types keeps the limit";
}

TEST(InfoIISDialog, ShowsAndStoresEveryFieldOfTheAccount)
{
    bmTInfoIIS stored;
    stored.ParticipantName = "АО \"Брокер\"";
    stored.ParticipantINN = ValidInn;
    stored.ParticipantKPP = ValidKpp;
    stored.ContractNumber = "ИИС-7";
    stored.ContractDate = *encodeDate(2019, 2, 27);
    stored.OpenDate = *encodeDate(2019, 3, 1);
    // The dialog shows these units as "100000,5", so one rouble is 10000 units, and the trailing
    // zero of the kopecks is dropped.
    stored.PaidIn = Currency::fromUnits(1'000'005'000);
    stored.SimplifiedSign = 1;

    TfmInputInfoIIS dialog(nullptr);
    dialog.setAccount(stored);
    EXPECT_EQ(dialog.meSum->text(), QStringLiteral("100000,5"));
    bmTInfoIIS back;
    dialog.storeAccount(back);
    // The record must come back equal field by field, including SimplifiedSign, which the checkbox
    // carries.
    EXPECT_EQ(back, stored);
}

// A stored account with requisites the check takes, both dates in the fields' bounds.
bmTInfoIIS storedAccount()
{
    // A valid base that each date case changes in one date only.
    bmTInfoIIS account;
    account.ParticipantName = "АО Брокер";
    account.ParticipantINN = ValidInn;
    account.ParticipantKPP = ValidKpp;
    account.ContractNumber = "ИИС-7";
    account.ContractDate = *encodeDate(2019, 2, 27);
    account.OpenDate = *encodeDate(2019, 3, 1);
    account.PaidIn = Currency::fromWholeRoubles(1000);
    return account;
}

TEST(InfoIISDialog, AStoredDateOutsideTheBoundsIsShownAsItIsAndRefusedUntilCorrected)
{
    // Member pointers pick the record's date and the dialog's matching field, so one loop covers
    // both dates. A stored 0 is shown as 30.12.1899.
    const struct {
        const char* name;
        double bmTInfoIIS::* date;
        TDtpPanel* TfmInputInfoIIS::* field;
        double stored;
        const char* shown;
        const char* message;
    } cases[] = {
        {"an unset contract date", &bmTInfoIIS::ContractDate, &TfmInputInfoIIS::dtpDataDog, 0, "30.12.1899",
         "Дата договора 30.12.1899 вне допустимых пределов. Введите дату с 01.01.1990 по 31.12.2021"},
        {"a contract date before the lower bound", &bmTInfoIIS::ContractDate, &TfmInputInfoIIS::dtpDataDog,
         *encodeDate(1989, 12, 31), "31.12.1989",
         "Дата договора 31.12.1989 вне допустимых пределов. Введите дату с 01.01.1990 по 31.12.2021"},
        {"an opening date after the upper bound", &bmTInfoIIS::OpenDate, &TfmInputInfoIIS::dtpDataOpen,
         *encodeDate(2022, 5, 5), "05.05.2022",
         "Дата открытия ИИС 05.05.2022 вне допустимых пределов. Введите дату с 01.01.1990 по 31.12.2021"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        bmTInfoIIS stored = storedAccount();
        stored.*test.date = test.stored;
        ScriptedCheckAnswers checks;
        // One scripted answer for the single check message expected.
        checks.answers = {CheckFix};
        TfmInputInfoIIS dialog(nullptr);
        dialog.setAccount(stored);
        dialog.show();
        TDtpPanel* field = dialog.*test.field;
        // The typed text of the date sits in a TTestMaskD inside the panel.
        auto* edit = field->findChild<TTestMaskD*>();
        EXPECT_EQ(edit->displayText(), QString::fromUtf8(test.shown)) << "never moved onto a bound";
        // Red text marks a date outside the bounds.
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
        bmTInfoIIS back;
        dialog.storeAccount(back);
        EXPECT_EQ(back, stored) << "nor replaced when stored";

        // Yes runs the check: one message, the dialog stays open and the focus lands in the date
        // to correct.
        dialog.bnOk->click();
        ASSERT_EQ(checks.shown.size(), 1u);
        EXPECT_EQ(checks.shown[0].caption, QStringLiteral("Проверка: Сведения об индивидуальных инвестиционных счетах"));
        EXPECT_EQ(checks.shown[0].message, QString::fromUtf8(test.message));
        EXPECT_FALSE(checks.shown[0].skip);
        EXPECT_FALSE(checks.shown[0].skipAll);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(field->isAncestorOf(dialog.focusWidget())) << "the date to correct has the focus";

        // Clears the box and types the digits of 01.03.2019 into the mask, which brings the date
        // inside the bounds and takes away the red.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->home(false);
        QTest::keyClicks(edit, QStringLiteral("01032019"));
        EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));
        dialog.bnOk->click();
        // The second Yes raises no new message and closes the dialog as Confirmed.
        EXPECT_EQ(checks.shown.size(), 1u);
        EXPECT_EQ(dialog.result(), TfmInputInfoIIS::Confirmed);
        dialog.storeAccount(back);
        EXPECT_EQ(back.*test.date, *encodeDate(2019, 3, 1));
    }
}

// One typed entry of the requisites and the sum, with the message expected and the object name of
// the box that should then have the focus.
struct CheckCase {
    const char* title;
    const char* name;
    const char* inn;
    const char* kpp;
    const char* number;
    const char* sum;
    const char* message; // nullptr: the dialog closes with 1
    const char* focused;
};

// "a zero sum" also leaves the number empty yet names the sum, so the sum is checked before the
// contract number. A single space counts as no number.
const CheckCase CheckCases[] = {
    {"all given", "АО Брокер", ValidInn, ValidKpp, "ИИС-7", "1000", nullptr, nullptr},
    {"no name", "", ValidInn, ValidKpp, "ИИС-7", "1000", "Не заполненно поле \"Наименование источника выплаты\"",
     "meSourseName"},
    {"wrong ИНН", "АО Брокер", "7707083890", ValidKpp, "ИИС-7", "1000", "Номер ИНН введен неверно", "meINN"},
    {"short КПП", "АО Брокер", ValidInn, "77360100", "ИИС-7", "1000", "Длина КПП должна быть равна 9 цифрам",
     "meKPP"},
    {"no sum", "АО Брокер", ValidInn, ValidKpp, "ИИС-7", "", "Не указана сумма внесенных денежных средств", "meSum"},
    {"a zero sum", "АО Брокер", ValidInn, ValidKpp, "", "0,00", "Не указана сумма внесенных денежных средств",
     "meSum"},
    {"no number", "АО Брокер", ValidInn, ValidKpp, " ", "1000", "Не указан номер договора", "meNomDog"},
};

TEST(InfoIISDialog, TheCheckOfYesKeepsTheDialogOnTheFieldToFix)
{
    for (const CheckCase& test : CheckCases) {
        SCOPED_TRACE(test.title);
        ScriptedCheckAnswers checks;
        // One answer for the message a failing case raises; the passing case uses none.
        checks.answers = {CheckFix};
        TfmInputInfoIIS dialog(nullptr);
        dialog.show();
        typeRequisites(dialog, test.name, test.inn, test.kpp, test.number);
        typeText(dialog.meSum, QString::fromUtf8(test.sum));

        dialog.bnOk->click();

        // Checks the caption, the expected message and where the focus went. With no message
        // expected, the dialog must close.
        expectCheckOutcome(dialog, checks, QStringLiteral("Проверка: Сведения об индивидуальных инвестиционных счетах"),
                           test.message, test.focused);
    }
}

// An empty sum stands for 0 and stays empty: a reopened account shows it the same way.
TEST(InfoIISDialog, AnEmptySumStaysEmpty)
{
    ScriptedCheckAnswers checks;
    TfmInputInfoIIS dialog(nullptr);
    dialog.show();
    typeText(dialog.meSourseName, QStringLiteral("АО Брокер"));
    typeText(dialog.meINN, QString::fromUtf8(ValidInn));
    typeText(dialog.meKPP, QString::fromUtf8(ValidKpp));
    // The number and sum are left empty; after Yes, the sum box must still be empty rather than
    // showing 0.
    dialog.bnOk->click();
    EXPECT_EQ(dialog.meSum->text(), QString());
}

TEST(InfoIISDialog, EnterChecksLikeYesAndEscCancels)
{
    ScriptedCheckAnswers checks;
    TfmInputInfoIIS dialog(nullptr);
    dialog.show();
    // Enter in the number box acts as Yes: the empty dialog raises one check message and stays
    // open.
    QTest::keyClick(dialog.meNomDog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(checks.shown.size(), 1u);
    // Esc closes the dialog without a check, with the result Cancelled.
    QTest::keyClick(dialog.meNomDog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), TfmInputInfoIIS::Cancelled);
}

} // namespace

/*
 * Tests the contract dialog of the social deduction: its texts, size, default kind and date range,
 * and the length and type of each masked edit. It also checks how choosing kind 4 disables the
 * organisation and contract fields while keeping their text, and the round trip of a contract
 * through setContract and storeContract. The check that runs on Да is driven by a table of
 * requisites, with ScriptedCheckAnswers recording what it shows, and the last test covers Enter
 * and Esc. Each test builds its own dialog, and the check cases set the kind only after typing,
 * while every field is still enabled.
 */
#include "pages/deductions/SoursePensDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DtpPanel.h"
#include "controls/MaskedEdit.h"
#include "model/DayDate.h"
#include "model/SocialDeduct.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/pages/deductions/ItemDialogCheck.h"
#include "tests/support/UserTyping.h"

namespace {

// Requisites the check accepts, as the all-given case shows; the same ИНН with its last digit
// changed is refused for its check digit.
const char* const ValidInn = "7707083893";
const char* const ValidKpp = "773601001";

TEST(SoursePensDialog, LooksAsItShould)
{
    TfmInputSoursePens dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Вид и данные договора"));
    EXPECT_EQ(dialog.size(), QSize(542, 383));
    EXPECT_EQ(dialog.gbVid->title(), QStringLiteral("Вид договора"));
    EXPECT_EQ(dialog.rbSelf1->text(), QStringLiteral("Договор негосударственного пенсионного обеспечения"));
    EXPECT_EQ(dialog.rbSelf2->text(), QStringLiteral("Договор добровольного пенсионного страхования"));
    EXPECT_EQ(dialog.rbSelf3->text(), QStringLiteral("Договор добровольного страхования жизни"));
    EXPECT_EQ(dialog.rbSelf4->text(), QStringLiteral("Дополнительные страховые взносы на накопительную пенсию"));
    EXPECT_EQ(dialog.lbSourseName->text(), QStringLiteral("Наименование организации или фонда"));
    EXPECT_EQ(dialog.lbINN->text(), QStringLiteral("ИНН"));
    EXPECT_EQ(dialog.lbKPP->text(), QStringLiteral("КПП"));
    EXPECT_EQ(dialog.lbNomDog->text(), QStringLiteral("Номер договора"));
    EXPECT_EQ(dialog.lbDatDog->text(), QStringLiteral("Дата договора"));
    EXPECT_EQ(dialog.lbSumVZ->text(), QStringLiteral("Сумма взноса"));
    EXPECT_EQ(dialog.bnOk->text(), QStringLiteral("Да"));
    EXPECT_EQ(dialog.bnCansel->text(), QStringLiteral("Нет"));

    // Kind 1 is chosen before anything is clicked or loaded.
    EXPECT_EQ(dialog.kind(), 1);
    // The date control starts at the first day of 2021 and takes only dates from 1900 to the end
    // of 2021.
    EXPECT_EQ(dialog.dtpDatDog->dateTime(), *encodeDate(2021, 1, 1));
    EXPECT_EQ(dialog.dtpDatDog->minDate(), *encodeDate(1900, 1, 1));
    EXPECT_EQ(dialog.dtpDatDog->maxDate(), *encodeDate(2021, 12, 31));

    struct Limits {
        TMaskedEdit* edit;
        TEditTypeControlEnum type;
        // Expected from wholeLength(); the sum's fractional digits are checked separately below.
        int wholeLength;
    };
    for (const Limits& limits : {Limits{dialog.meSourseName, edtNone, 1000}, Limits{dialog.meINN, edtDigital, 10},
                                 Limits{dialog.meKPP, edtDigital, 9}, Limits{dialog.meNomDog, edtNone, 40},
                                 Limits{dialog.meVZSum, edtCurrency, 12}}) {
        EXPECT_EQ(limits.edit->editType(), limits.type) << limits.edit->objectName().toStdString();
        EXPECT_EQ(limits.edit->wholeLength(), limits.wholeLength) << limits.edit->objectName().toStdString();
    }
    EXPECT_EQ(dialog.meVZSum->fractionalLength(), 2);
}

TEST(SoursePensDialog, FundedPensionContributionsHaveNoOrganisationOrContract)
{
    TfmInputSoursePens dialog(nullptr);
    // Typed while kind 1 leaves the field enabled, so the test can see the text survive the switch
    // to kind 4.
    typeText(dialog.meSourseName, QStringLiteral("НПФ"));
    const QList<QWidget*> contractFields{dialog.lbSourseName, dialog.meSourseName, dialog.lbINN,    dialog.meINN,
                                         dialog.lbKPP,        dialog.meKPP,        dialog.lbNomDog, dialog.meNomDog,
                                         dialog.lbDatDog,     dialog.dtpDatDog};

    dialog.rbSelf4->click();
    EXPECT_EQ(dialog.kind(), 4);
    for (QWidget* field : contractFields)
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    EXPECT_TRUE(dialog.meVZSum->isEnabled());
    EXPECT_EQ(dialog.meSourseName->text(), QStringLiteral("НПФ")) << "texts are kept";

    // Kind 4 is clicked before each other kind, so each one is checked for enabling the fields
    // again from the disabled state.
    for (QRadioButton* kind : {dialog.rbSelf2, dialog.rbSelf3, dialog.rbSelf1}) {
        dialog.rbSelf4->click();
        kind->click();
        for (QWidget* field : contractFields)
            EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    }
}

TEST(SoursePensDialog, ShowsAndStoresEveryFieldOfTheContract)
{
    mTPens stored;
    stored.ContractKind = 3;
    stored.OrgName = "ООО \"СК Жизнь\"";
    stored.OrgINN = ValidInn;
    stored.OrgKPP = ValidKpp;
    stored.ContractNumber = "Ж-15/2020";
    stored.ContractDate = *encodeDate(2020, 3, 17);
    // 1 200 055 000 units are 120 005,50 roubles, which the sum field shows as 120005,5.
    stored.Sum = Currency::fromUnits(1'200'055'000);

    TfmInputSoursePens dialog(nullptr);
    dialog.setContract(stored);
    EXPECT_TRUE(dialog.rbSelf3->isChecked());
    EXPECT_EQ(dialog.meVZSum->text(), QStringLiteral("120005,5"));
    // `back` starts empty, so comparing it with `stored` proves storeContract writes every field.
    mTPens back;
    dialog.storeContract(back);
    EXPECT_EQ(back, stored);

    // Loading kind 4 disables the fields as clicking its button does.
    stored.ContractKind = 4;
    dialog.setContract(stored);
    EXPECT_FALSE(dialog.meSourseName->isEnabled());
}

// What the check of "Да" shows and where it leaves the focus.
struct CheckCase {
    const char* title;
    int kind;
    const char* name;
    const char* inn;
    const char* kpp;
    const char* number;
    const char* message; // nullptr: the dialog closes with 1
    // The object name of the control expected to hold the focus after the check, or nullptr when
    // the dialog closes.
    const char* focused;
};

// A blank name counts as none, a nine-digit ИНН is refused for its length, and kind 4 passes with
// every requisite empty.
const CheckCase CheckCases[] = {
    {"all given", 1, "АО НПФ", ValidInn, ValidKpp, "12", nullptr, nullptr},
    {"no name", 2, " ", ValidInn, ValidKpp, "12", "Не заполненно поле \"Наименование источника выплаты\"",
     "meSourseName"},
    {"a wrong check digit", 1, "АО НПФ", "7707083894", ValidKpp, "12", "Номер ИНН введен неверно", "meINN"},
    {"nine digits", 1, "АО НПФ", "770708389", ValidKpp, "12", "Длина ИНН должна быть равна 10 цифрам", "meINN"},
    {"no КПП", 3, "АО НПФ", ValidInn, "", "12", "Отсутствует КПП", "meKPP"},
    {"no ИНН", 1, "АО НПФ", "", ValidKpp, "12", "Введите ИНН", "meINN"},
    {"no number", 1, "АО НПФ", ValidInn, ValidKpp, "", "Введите номер договора", "meNomDog"},
    {"blanks for a number", 1, "АО НПФ", ValidInn, ValidKpp, "  ", "Введите номер договора", "meNomDog"},
    {"funded pension without data", 4, "", "", "", "", nullptr, nullptr},
    // A file's kind that no button stands for shows none chosen.
    {"a kind of no button", 9, "АО НПФ", ValidInn, ValidKpp, "Д-1", "Не выбран вид договора", "rbSelf1"},
};

TEST(SoursePensDialog, TheCheckOfYesKeepsTheDialogOnTheFieldToFix)
{
    for (const CheckCase& test : CheckCases) {
        SCOPED_TRACE(test.title);
        ScriptedCheckAnswers checks;
        // Answers the check's window once, with CheckFix.
        checks.answers = {CheckFix};
        TfmInputSoursePens dialog(nullptr);
        dialog.show();
        typeRequisites(dialog, test.name, test.inn, test.kpp, test.number);
        // Set after typing: kind 1, the default, keeps every field enabled while the requisites go
        // in.
        dialog.setKind(test.kind);

        dialog.bnOk->click();

        expectCheckOutcome(dialog, checks, QStringLiteral("Проверка: Пенсионные договоры"), test.message, test.focused);
    }
}

TEST(SoursePensDialog, EnterChecksLikeYesAndEscCancels)
{
    ScriptedCheckAnswers checks;
    TfmInputSoursePens dialog(nullptr);
    dialog.show();
    // Return in a field runs the same check as Да. With nothing entered the check fails, and the
    // dialog stays open after one check window.
    QTest::keyClick(dialog.meSourseName, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "the empty contract fails its check";
    EXPECT_EQ(checks.shown.size(), 1u);

    QTest::keyClick(dialog.meSourseName, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), TfmInputSoursePens::Cancelled);

    // Shown again and switched to kind 4, the empty contract passes its check, so Enter on the sum
    // field confirms it.
    dialog.show();
    dialog.rbSelf4->click();
    QTest::keyClick(dialog.meVZSum, Qt::Key_Enter);
    EXPECT_EQ(dialog.result(), TfmInputSoursePens::Confirmed);
}

} // namespace

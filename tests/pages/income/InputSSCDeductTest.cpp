#include "pages/income/InputSSCDeduct.h"

#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTreeWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DisplayFormat.h"
#include "computation/EmployerDeductions.h"
#include "controls/ConfirmDialog.h"
#include "controls/MaskedEdit.h"
#include "pages/income/InputDeductCode.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/support/PageTestSupport.h"
#include "tests/support/SavedDeclaration.h"

namespace {

Currency money(const char* text)
{
    return *parseCurrencyDisplayText(QString::fromUtf8(text));
}

TEST(InputSSCDeduct, LooksAsItShould)
{
    TfmInputSSCDeduct dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Вычеты, указанные в разделе 3 справки 2-НДФЛ"));
    EXPECT_EQ(dialog.lbSubtractCod->text(), QStringLiteral("Код вычета"));
    EXPECT_EQ(dialog.lbSubtractSum->text(), QStringLiteral("Сумма вычета"));
    EXPECT_EQ(dialog.bnSubtractCod->text(), QStringLiteral("..."));
    EXPECT_EQ(dialog.bnOk->text(), QStringLiteral("Да"));
    EXPECT_EQ(dialog.bnOk->objectName(), QStringLiteral("bnYes"));
    EXPECT_EQ(dialog.bnCansel->text(), QStringLiteral("Нет"));
    EXPECT_EQ(dialog.meSubtractSum->editType(), edtCurrency);
    // The digits the checks of a stored sum judge it by.
    EXPECT_EQ(dialog.meSubtractSum->wholeLength(), EmployerDeductionWholeDigits);
    EXPECT_EQ(dialog.meSubtractSum->fractionalLength(), EmployerDeductionFractionDigits);
    EXPECT_EQ(EmployerDeductionWholeDigits, 12);

    EXPECT_TRUE(dialog.pnlSubtractCod->text().isEmpty());
    EXPECT_FALSE(dialog.meSubtractSum->isEnabled()) << "no sum before a code is chosen";
    EXPECT_EQ(dialog.GetCode(), 0);
    EXPECT_EQ(dialog.GetSum(), Currency());
}

// A deduction granted before shows its code and its sum as stored, one above the bound the law
// sets for the code too, never as another figure; a code the employer cannot have granted shows
// as none.
TEST(InputSSCDeduct, AStoredDeductionIsShownAsItIs)
{
    struct Case {
        const char* sum;
        std::int32_t code;
        const char* shownCode;
        const char* shownSum;
        bool sumEnabled;
    };
    const Case cases[] = {
        {"0", 0, "", "", false},
        {"500", 0, "", "", false},
        {"500", 501, "", "", false}, // a deduction of an income, not of an employer
        {"500", 999, "", "", false},
        {"7000", 104, "104", "7000", true},
        {"6000", 104, "104", "6000", true},
        {"2999,5", 104, "104", "2999,5", true},
        {"0", 104, "104", "", true}, // a zero sum shows empty, as it was typed
        {"1234,56", 105, "105", "1234,56", true},
        {"1000000", 126, "126", "1000000", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.code) + " " + test.sum);
        TfmInputSSCDeduct dialog(nullptr, money(test.sum), test.code);
        EXPECT_EQ(dialog.pnlSubtractCod->text(), QString::fromUtf8(test.shownCode));
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.shownSum));
        EXPECT_EQ(dialog.meSubtractSum->isEnabled(), test.sumEnabled);
        EXPECT_EQ(dialog.GetCode(), QString::fromUtf8(test.shownCode).toInt());
        EXPECT_EQ(dialog.GetSum(), money(test.shownSum));
    }
}

// The bounds the tax law sets: 500 roubles a month on the taxpayer (104) and 3000 a month for the
// categories of 105, over twelve months; 1 400 a month for a first child (126); a dwelling's cost
// 2 000 000 (311); the social expenses 120 000 (320). Where the law sets no sum for the year, the
// dictionary's bound stands: 999 999,99 for the third and each later child (128).
QString boundWords(std::int32_t code, const char* bound)
{
    return QStringLiteral("Вычет с кодом %1 не может превышать %2 руб.").arg(code).arg(QString::fromUtf8(bound));
}

const QString SumFieldWords = QStringLiteral(
    "Сумма вычета указывается без знака минус, до запятой не больше 12 цифр, после запятой не больше 2 цифр");

// What "Да" (or Enter) did: whether the dialog closed confirmed, and what the check said.
struct Confirmation {
    bool closed;
    QString told;
};

Confirmation confirm(TfmInputSSCDeduct& dialog, bool byEnter)
{
    ScriptedCheckAnswers script;
    script.answers = {int(CheckFix)};
    if (byEnter)
        QTest::keyClick(dialog.meSubtractSum, Qt::Key_Return);
    else
        dialog.bnOk->click();
    EXPECT_TRUE(script.shown.empty() || (!script.shown.front().skip && !script.shown.front().skipAll))
        << "a sum the dialog does not take cannot be passed by";
    return {dialog.isHidden() && dialog.result() == TConfirmDialog::Confirmed,
            script.shown.empty() ? QString() : script.shown.front().message};
}

// The sum stays as typed, every key taken; "Да" and Enter take it within the bound of the code,
// and otherwise name the bound and leave it selected in the open dialog: never another figure.
TEST(InputSSCDeduct, ATypedSumBeyondTheBoundIsNamedAndNotTaken)
{
    struct Case {
        std::int32_t code;
        const char* typed;
        const char* bound; // as the words name it; nullptr: taken
    };
    const Case cases[] = {
        {104, "7000", "6 000"},
        {104, "6000", nullptr},
        {104, "5999,99", nullptr},
        {104, "6000,01", "6 000"},
        {105, "36001", "36 000"},
        {105, "35000,5", nullptr},
        {126, "16800,01", "16 800"},
        {126, "16800", nullptr},
        {134, "33601", "33 600"},
        {128, "1000000", "999 999,99"},
        {128, "999999,99", nullptr},
        {311, "2500000", "2 000 000"},
        {311, "2000000", nullptr},
        // The loan interest's limit depends on the dwelling, which the checks of the page judge.
        {312, "5000000", nullptr},
        {320, "120000,01", "120 000"},
        {321, "1000000", nullptr},
    };
    for (const bool byEnter : {false, true}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::to_string(test.code) + " " + test.typed + (byEnter ? ", Enter" : ", «Да»"));
            TfmInputSSCDeduct dialog(nullptr);
            dialog.show();
            dialog.chooseCode(test.code);
            ASSERT_TRUE(dialog.meSubtractSum->isEnabled());
            typeInto(dialog.meSubtractSum, QString::fromUtf8(test.typed));
            EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.typed)) << "every key is taken";
            EXPECT_TRUE(dialog.meSubtractSum->shownRefusal().isEmpty());

            const Confirmation confirmation = confirm(dialog, byEnter);
            EXPECT_EQ(confirmation.closed, !test.bound);
            EXPECT_EQ(confirmation.told, test.bound ? boundWords(test.code, test.bound) : QString());
            EXPECT_EQ(dialog.GetSum(), money(test.typed));
            if (test.bound) {
                EXPECT_FALSE(dialog.isHidden());
                EXPECT_EQ(dialog.focusWidget(), dialog.meSubtractSum);
                EXPECT_EQ(dialog.meSubtractSum->selectedText(), QString::fromUtf8(test.typed));
            }
        }
    }
}

// A sum a file brought against the dialog's rules stays as it is until the user corrects it:
// "Да" names the rule it breaks, in the words of the checks of the page.
TEST(InputSSCDeduct, AStoredSumAgainstTheRulesIsTakenOnlyCorrected)
{
    struct Case {
        const char* name;
        Currency stored;
        std::int32_t code;
        const char* shown;
        QString told;
        const char* corrected;
    };
    const Case cases[] = {
        {"beyond the bound", roubles(2'500'000), 311, "2500000", boundWords(311, "2 000 000"), "2000000"},
        {"below zero", roubles(-1'400), 126, "-1400", SumFieldWords, "1400"},
        {"a part of a kopeck", Currency::fromUnits(1'400'0001), 126, "1400,0001", SumFieldWords, "1400"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TfmInputSSCDeduct dialog(nullptr, test.stored, test.code);
        dialog.show();
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.shown));
        const Confirmation untouched = confirm(dialog, false);
        EXPECT_FALSE(untouched.closed);
        EXPECT_EQ(untouched.told, test.told);
        EXPECT_EQ(dialog.GetSum(), test.stored);

        dialog.meSubtractSum->selectAll();
        typeInto(dialog.meSubtractSum, QString::fromUtf8(test.corrected));
        const Confirmation corrected = confirm(dialog, false);
        EXPECT_TRUE(corrected.closed);
        EXPECT_EQ(corrected.told, QString());
        EXPECT_EQ(dialog.GetSum(), money(test.corrected));
    }
}

// A key the sum field refuses is explained under it, between the field and the buttons, in the
// dialog of its smallest size and in a larger one.
TEST(InputSSCDeduct, TheWordsOfARefusedKeyLeaveTheButtonsClear)
{
    for (const int larger : {0, 200}) {
        SCOPED_TRACE(larger);
        TfmInputSSCDeduct dialog(nullptr);
        dialog.resize(dialog.minimumSize() + QSize(larger, larger));
        dialog.show();
        dialog.chooseCode(311);
        for (const char* typed : {"12a", "1234567890123", "1,234"}) {
            SCOPED_TRACE(typed);
            dialog.meSubtractSum->clear();
            typeInto(dialog.meSubtractSum, QString::fromUtf8(typed));
            const QLabel* words = dialog.findChild<QLabel*>(QStringLiteral("fieldRefusal"));
            ASSERT_TRUE(words && words->isVisible());
            const QRect shown = words->geometry();
            EXPECT_TRUE(dialog.rect().contains(shown));
            for (const QPushButton* button : {dialog.bnOk, dialog.bnCansel})
                EXPECT_FALSE(shown.intersects(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
                    << button->text().toStdString();
        }
    }
}

TEST(InputSSCDeduct, AnotherCodeStartsWithAnEmptySum)
{
    TfmInputSSCDeduct dialog(nullptr, roubles(3000), 104);
    dialog.show();
    dialog.chooseCode(104);
    EXPECT_EQ(dialog.meSubtractSum->text(), QStringLiteral("3000")) << "the same code keeps its sum";

    dialog.chooseCode(105);
    EXPECT_EQ(dialog.GetCode(), 105);
    EXPECT_TRUE(dialog.meSubtractSum->text().isEmpty());
    typeInto(dialog.meSubtractSum, QStringLiteral("40000"));
    EXPECT_EQ(confirm(dialog, false).told, boundWords(105, "36 000")) << "the bound of the code chosen";

    dialog.chooseCode(501);
    EXPECT_EQ(dialog.GetCode(), 105) << "a code no employer grants is not taken";
    EXPECT_EQ(dialog.meSubtractSum->text(), QStringLiteral("40000"));
}

// The picker opens at the code shown; a code chosen there is taken with its bound, and a
// cancelled picker changes nothing.
TEST(InputSSCDeduct, TheCodeIsChosenInThePicker)
{
    struct Case {
        const char* title;
        std::int32_t stored; // 0: a new deduction
        const char* preselected;
        const char* chosen; // nullptr: the picker is cancelled
        const char* code;
        const char* sum;
        const char* bound; // nullptr: no code, no sum to type
    };
    const Case cases[] = {
        {"new, chosen", 0, "", "104", "104", "", "6000"},
        {"new, cancelled", 0, "", nullptr, "", "", nullptr},
        {"another code", 104, "104", "105", "105", "", "36000"},
        {"the same code", 104, "104", "104", "104", "3000", "6000"},
        {"cancelled", 104, "104", nullptr, "104", "3000", "6000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        TfmInputSSCDeduct dialog(nullptr, roubles(3000), test.stored);
        dialog.show();
        QString preselected;
        ModalAnswer<TfmInputDeductCode> picker([&](TfmInputDeductCode& p) {
            preselected = p.FCode();
            if (!test.chosen) {
                p.bnCansel->click();
                return;
            }
            const QList<QTreeWidgetItem*> rows = p.list->findItems(QString::fromUtf8(test.chosen), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            p.list->setCurrentItem(rows.front());
            p.bnYes->click();
        });
        QTest::mouseClick(dialog.bnSubtractCod, Qt::LeftButton);
        ASSERT_TRUE(picker.shown);
        if (*test.preselected) {
            EXPECT_EQ(preselected, QString::fromUtf8(test.preselected));
        }
        EXPECT_EQ(dialog.pnlSubtractCod->text(), QString::fromUtf8(test.code));
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.sum));
        EXPECT_EQ(dialog.meSubtractSum->isEnabled(), *test.code != 0);
        if (!test.bound)
            continue;
        // The bound of the code shown: a kopeck more is not taken.
        dialog.meSubtractSum->clear();
        typeInto(dialog.meSubtractSum, QString::fromUtf8(test.bound) + QStringLiteral(",01"));
        EXPECT_FALSE(confirm(dialog, false).told.isEmpty());
    }
}

// Showing a deduction stored before is no edit of the declaration.
TEST(InputSSCDeduct, ShowingAStoredDeductionIsNoEdit)
{
    UserEditCounter counter;
    for (const std::int32_t code : {0, 104, 105, 999}) {
        TfmInputSSCDeduct dialog(nullptr, roubles(7000), code);
        EXPECT_EQ(counter.userEdits, 0) << code;
    }
}

} // namespace

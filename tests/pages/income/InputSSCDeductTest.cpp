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
#include "controls/MaskedEdit.h"
#include "pages/income/InputDeductCode.h"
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
    EXPECT_EQ(dialog.meSubtractSum->wholeLength(), 12);
    EXPECT_EQ(dialog.meSubtractSum->fractionalLength(), 2);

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

// Said under the sum field of a refused key, after the bound.
const QString NotAllTyped = QStringLiteral("\nНе всё набранное принято");

// The bounds the tax law sets: 500 roubles a month on the taxpayer (104) and 3000 a month for the
// categories of 105, over twelve months; a dwelling's cost 2 000 000 (311); the social expenses
// 120 000 (320). The children's codes stand in the dictionary with a bound that stops nothing
// less than a million.
QString boundWords(std::int32_t code, const char* bound)
{
    return QStringLiteral("Вычет с кодом %1 не может превышать %2 руб.").arg(code).arg(QString::fromUtf8(bound));
}

// A sum typed beyond the bound of the code is refused with words that name the bound, key by
// key: the field keeps what it held before the key, and never shows another figure.
TEST(InputSSCDeduct, ATypedSumBeyondTheBoundIsRefusedWithItsWords)
{
    struct Case {
        std::int32_t code;
        const char* typed;
        const char* shown;
        const char* bound; // as the words name it; nullptr: every key taken, nothing said
    };
    const Case cases[] = {
        {104, "7000", "700", "6 000"},
        {104, "6000", "6000", nullptr},
        {104, "5999,99", "5999,99", nullptr},
        {104, "60000", "6000", "6 000"},
        {104, "6000,01", "6000,0", "6 000"},
        {105, "36001", "3600", "36 000"},
        {105, "35000,5", "35000,5", nullptr},
        {126, "1000000", "100000", "999 999,99"},
        {126, "999999,99", "999999,99", nullptr},
        {311, "2500000", "250000", "2 000 000"},
        {311, "2000000", "2000000", nullptr},
        {320, "120000,01", "120000,0", "120 000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.code) + " " + test.typed);
        TfmInputSSCDeduct dialog(nullptr);
        dialog.show();
        dialog.chooseCode(test.code);
        ASSERT_TRUE(dialog.meSubtractSum->isEnabled());
        typeInto(dialog.meSubtractSum, QString::fromUtf8(test.typed));
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.shown));
        EXPECT_EQ(dialog.GetSum(), money(test.shown));
        EXPECT_EQ(dialog.meSubtractSum->shownRefusal(),
                  test.bound ? boundWords(test.code, test.bound) + NotAllTyped : QString());
    }
}

// A sum a file brought beyond the bound stays as it is until the user brings it within: a key
// that leaves it beyond is refused with the bound's words, one that brings it within is taken.
TEST(InputSSCDeduct, AStoredSumBeyondTheBoundChangesOnlyByTheUser)
{
    struct Case {
        const char* name;
        std::int64_t stored;
        void (*edit)(TMaskedEdit&);
        const char* shown;
        QString told;
    };
    const QString bound = boundWords(311, "2 000 000");
    const auto typeAtEnd = [](TMaskedEdit& edit) {
        edit.end(false);
        QTest::keyClicks(&edit, "0");
    };
    const auto deleteAtEnd = [](TMaskedEdit& edit) {
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
    };
    const auto pasteBoundOverAll = [](TMaskedEdit& edit) {
        edit.selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("2000000"));
        QTest::keySequence(&edit, QKeySequence::Paste);
    };
    const Case cases[] = {
        {"untouched", 2'500'000, [](TMaskedEdit&) {}, "2500000", QString()},
        {"a digit typed at the end", 2'500'000, typeAtEnd, "2500000", bound + NotAllTyped},
        {"a digit deleted, within the bound", 2'500'000, deleteAtEnd, "250000", QString()},
        {"a digit deleted, still beyond", 25'000'000, deleteAtEnd, "25000000", bound},
        {"the bound pasted over all", 2'500'000, pasteBoundOverAll, "2000000", QString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TfmInputSSCDeduct dialog(nullptr, roubles(test.stored), 311);
        dialog.show();
        test.edit(*dialog.meSubtractSum);
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.shown));
        EXPECT_EQ(dialog.GetSum(), money(test.shown));
        EXPECT_EQ(dialog.meSubtractSum->shownRefusal(), test.told);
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
    EXPECT_EQ(dialog.meSubtractSum->text(), QStringLiteral("4000")) << "the bound of the code chosen";
    EXPECT_EQ(dialog.meSubtractSum->shownRefusal(), boundWords(105, "36 000") + NotAllTyped);

    dialog.chooseCode(501);
    EXPECT_EQ(dialog.GetCode(), 105) << "a code no employer grants is not taken";
    EXPECT_EQ(dialog.meSubtractSum->text(), QStringLiteral("4000"));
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
        // The bound of the code shown: it is taken, a kopeck more is not.
        typeInto(dialog.meSubtractSum, QString::fromUtf8(test.bound) + QStringLiteral(",01"));
        EXPECT_EQ(dialog.meSubtractSum->text(), QString::fromUtf8(test.bound) + QStringLiteral(",0"));
        EXPECT_FALSE(dialog.meSubtractSum->shownRefusal().isEmpty());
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

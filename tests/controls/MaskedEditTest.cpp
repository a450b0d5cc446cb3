/*
 * Checks TMaskedEdit, the single-line field for money, whole roubles, digits and text, under the
 * rules set by its type, whole length and fractional length. Typing, pasting, cutting, deleting,
 * Undo and Redo, input-method commits and the context menu are driven through real events, and the
 * tests compare text(), shownRefusal() and currencyValue() with expected values. configure() sets
 * the three properties each case needs, always in the same order. The fixture is parameterized on
 * a bool, so every test runs twice: once under the C locale, and once with a process locale whose
 * decimal separator is a comma and a toolkit default locale of US English. The expected texts, all
 * with a decimal comma, must hold under both. Modification notices go to a DeclModifiedCounter
 * registered for each test, and refusal messages are compared with the shared string constants and
 * the two helpers that build them.
 */
#include "controls/MaskedEdit.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DeclModified.h"
#include "tests/controls/DeclModifiedCounter.h"
#include "tests/controls/DialogWithDefaultButton.h"
#include "tests/model/CommaDecimalLocale.h"

namespace {

// The three settings a case needs; 0 for whole or fractional means no limit, as the limitless
// cases below expect.
struct Kind {
    TEditTypeControlEnum type;
    int whole;
    int fractional;
};

// Money allows 13 whole digits and 2 decimals, and Digits12 up to 12 digits. Roubles13 takes whole
// roubles of up to 13 digits, which still accept a comma followed by zero kopecks.
constexpr Kind Money{edtCurrency, 13, 2};
constexpr Kind Digits12{edtDigital, 12, 0};
constexpr Kind Roubles13{edtWholeRoubles, 13, 0};

// Expected refusal messages, shared by all cases so each reason is spelled once; the names say
// which rule each one gives.
const QString KopecksRefused = QStringLiteral("Сумма указывается в полных рублях, без копеек");
const QString TwoDecimalsAtMost = QStringLiteral("После запятой не больше 2 цифр");
const QString ThirteenWholeDigitsAtMost = QStringLiteral("До запятой не больше 13 цифр");
const QString NoBlanks = QStringLiteral("Сумма пишется без пробелов");
const QString OneComma = QStringLiteral("В сумме может быть только одна запятая");
const QString DigitBeforeComma = QStringLiteral("Перед запятой должна стоять цифра");
const QString OneLine = QStringLiteral("Сумма пишется в одну строку, без переноса строки");

// What stands under a field after a key typed into it was refused: why, and that the figure is
// not all the user typed.
QString typedRefusal(const QString& reason)
{
    // A refusal caused by a typed key adds a second line saying that not everything typed was
    // taken; refusals of a paste, cut or deletion show the reason alone.
    return reason + QStringLiteral("\nНе всё набранное принято");
}

QString notInMoney(const char* character)
{
    // Callers pass the character as the message quotes it, with the guillemets included, or its U+
    // code for a control character.
    return QStringLiteral("Символ %1 нельзя использовать в сумме").arg(QString::fromUtf8(character));
}

// Types the text key by key, letters of any alphabet included; QTest::keyClicks takes ASCII only.
void typeKeys(QWidget* widget, const QString& text)
{
    // Each character is sent as one click whose key is its upper-case code point and whose text is
    // the character itself, so letters of any alphabet reach the field.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void pasteText(TMaskedEdit& edit, const QString& text)
{
    // The clipboard is shared, so it is set right before the paste, which goes in at the caret or
    // over the current selection.
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(&edit, QKeySequence::Paste);
}

// Every case runs twice: under the C locale, and under a process locale with a decimal comma
// while the toolkit's own locale has a decimal point.
class MaskedEditTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // In the comma run, CommaDecimalLocale gives the process a decimal comma, while the
        // toolkit's default becomes US English, whose decimal separator is a point.
        if (GetParam()) {
            commaLocale_.emplace();
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        // Routes modification notices to receiver for the length of the test.
        setDeclModifiedReceiver(&receiver);
    }
    void TearDown() override
    {
        // Undone in reverse order; the toolkit locale goes back to C in both runs, so no test
        // starts with US English.
        setDeclModifiedReceiver(nullptr);
        commaLocale_.reset();
        QLocale::setDefault(QLocale::c());
    }

    static void configure(TMaskedEdit& edit, const Kind& kind)
    {
        // Type first, then both lengths, as every case does.
        edit.setEditType(kind.type);
        edit.setWholeLength(kind.whole);
        edit.setFractionalLength(kind.fractional);
    }

    DeclModifiedCounter receiver;

private:
    // Holds the comma locale only in the comma run; reset() in TearDown ends it.
    std::optional<CommaDecimalLocale> commaLocale_;
};

TEST_P(MaskedEditTest, TypingKeepsTheRulesOfTheKind)
{
    // Each case types ASCII into a fresh field and expects what the field keeps. In the
    // second-separator case, 1,2.3,4 keeps 1,2, refuses the point, takes 3, refuses the comma and
    // refuses the 4 as a third decimal, leaving 1,23.
    const struct {
        const char* name;
        Kind kind;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"money, whole and fraction", Money, "1234,56", "1234,56"},
        {"money, third decimal refused", Money, "1234,567", "1234,56"},
        {"money, point becomes comma", Money, "12.5", "12,5"},
        {"money, second separator refused", Money, "1,2.3,4", "1,23"},
        {"money, letters, minus and blanks refused", Money, "-1 a2b", "12"},
        {"money, separator first refused", Money, ",5", "5"},
        {"money, 14th whole digit refused", Money, "12345678901234", "1234567890123"},
        {"money, whole digits limited with a fraction too", Money, "1234567890123,45", "1234567890123,45"},
        {"money without limits", {edtCurrency, 0, 0}, "123456789012,12345", "123456789012,12345"},
        // The largest amount is 922337203685477,5807.
        {"money beyond the largest amount", {edtCurrency, 0, 0}, "99999999999999999", "99999999999999"},
        {"digits", Digits12, "12a-3 4", "1234"},
        {"digits, 13th refused", Digits12, "1234567890123", "123456789012"},
        {"roubles, zero kopecks", Roubles13, "124800,00", "124800,00"},
        {"roubles, point becomes comma", Roubles13, "124800.00", "124800,00"},
        {"roubles, kopecks refused, digits never joined", Roubles13, "156000,50", "156000,0"},
        {"roubles, third zero refused", Roubles13, "1,000", "1,00"},
        {"roubles, second separator refused", Roubles13, "1,0,0", "1,00"},
        {"roubles, letters, minus and blanks refused", Roubles13, "-1 a2b", "12"},
        {"roubles, 14th digit refused", Roubles13, "12345678901234", "1234567890123"},
        {"digits without limit", {edtDigital, 0, 0}, "12345678901234567890", "12345678901234567890"},
        {"text without digits", {edtChar, 5, 0}, "ab1c-de f", "abc-d"},
        {"any text", {edtNone, 4, 0}, "a1,b c", "a1,b"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        // In the case beyond the largest amount the field stops at 14 nines, because 15 nines
        // would exceed 922337203685477, the whole part of the largest 64-bit count of 1/10000
        // rouble.
        QTest::keyClicks(&edit, QString::fromUtf8(test.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.expected));
    }
}

TEST_P(MaskedEditTest, TypingOverASelectionReplacesIt)
{
    // Typing over a selection. Where the selection runs over the comma, 3 replaces 1,2 in 1,25,
    // giving 35, and the comma typed next goes in after the 3, giving 3,5. A full field still
    // takes a key over a selection, as 7 over the decimals of 1234,56 shows.
    const struct {
        const char* name;
        Kind kind;
        const char* before;
        int selectionStart;
        int selectionLength;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"full digits, all selected", {edtDigital, 3, 0}, "123", 0, 3, "9", "9"},
        {"full digits, middle selected", {edtDigital, 3, 0}, "123", 1, 1, "7", "173"},
        {"full text, all selected", {edtChar, 3, 0}, "abc", 0, 3, "xy", "xy"},
        {"full money fraction, decimals selected", Money, "1234,56", 5, 2, "7", "1234,7"},
        {"money, comma selected and replaced by a point", Money, "12,5", 2, 1, ".", "12,5"},
        {"money, selection over the comma keeps one comma", Money, "1,25", 0, 3, "3,", "3,5"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        edit.setText(QString::fromUtf8(test.before));
        // setSelection leaves the text selected with the caret at its end, so the first typed key
        // replaces the selection.
        edit.setSelection(test.selectionStart, test.selectionLength);
        QTest::keyClicks(&edit, QString::fromUtf8(test.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.expected));
    }
}

TEST_P(MaskedEditTest, PasteIsTakenWholeOrNotAtAll)
{
    // Each paste is taken whole, possibly rewritten (a point becomes a comma, group separators are
    // dropped), or refused whole with its reason under the field. selectAll chooses between
    // replacing the text and appending at its end.
    const struct {
        const char* name;
        Kind kind;
        const char* before;
        bool selectAll;
        const char* pasted;
        const char* expected;
        const char* told = ""; // under the field
    } cases[] = {
        {"money, too many decimals", Money, "", false, "1234,567", "", "После запятой не больше 2 цифр"},
        {"money, too many decimals over the old text", Money, "1234,56", true, "1234,567", "1234,56",
         "После запятой не больше 2 цифр"},
        {"money with a point", Money, "", false, "1234.5", "1234,5"},
        {"money, negative", Money, "", false, "-5", "", "Символ «-» нельзя использовать в сумме"},
        {"money, blanks around", Money, "", false, " 5 ", "", "Сумма пишется без пробелов"},
        {"money after the old text", Money, "12", false, ",75", "12,75"},
        {"money grouped over the old text", Money, "12", true, "50 000,00", "50000,00"},
        {"roubles grouped over the old text", Roubles13, "12", true, "156\u00A0000", "156000"},
        {"roubles with zero kopecks and a point", Roubles13, "", false, "124800.00", "124800,00"},
        {"roubles with kopecks", Roubles13, "", false, "156000,50", "", "Сумма указывается в полных рублях, без копеек"},
        {"zero kopecks after the old text", Roubles13, "12", false, ",00", "12,00"},
        {"digits with a letter", Digits12, "12", false, "12a", "12"},
        {"digits", Digits12, "12", false, "345", "12345"},
        {"digits, too long", Digits12, "12345678901", false, "23", "12345678901"},
        {"digits over the whole text", Digits12, "123456789012", true, "7707083893", "7707083893"},
        {"text with a digit", {edtChar, 0, 0}, "Иван", false, "ов2", "Иван"},
        {"text", {edtChar, 0, 0}, "Иван", false, "ов", "Иванов"},
        {"text with a character windows-1251 lacks", {edtNone, 60, 0}, "", false, "Иванов中", "",
         "Символ «中» нельзя сохранить в декларации"},
        {"text with a character beyond 16 bits", {edtChar, 0, 0}, "Иван", false, "ов😀", "Иван",
         "Символ «😀» нельзя сохранить в декларации"},
        {"text with a control character", {edtNone, 0, 0}, "", false, "Иван\x7fов", "",
         "Символ U+007F нельзя сохранить в декларации"},
        {"text too long, with a character windows-1251 lacks", {edtNone, 3, 0}, "", false, "Иванов中", "",
         "Символ «中» нельзя сохранить в декларации"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        edit.setText(QString::fromUtf8(test.before));
        if (test.selectAll)
            edit.selectAll();
        else
            edit.end(false);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(test.pasted));
        // Reset, so only the paste's notices count.
        receiver.received = 0;

        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(edit.text(), QString::fromUtf8(test.expected));
        // A refused paste leaves the text as before and sends no notice; a paste that is taken
        // sends exactly one.
        EXPECT_EQ(receiver.received, test.expected == std::string_view(test.before) ? 0 : 1)
            << "a refused paste is no change";
        EXPECT_EQ(edit.shownRefusal(), QString::fromUtf8(test.told));
    }
}

// A figure that ends other than typed keeps its word under the field while the user types on.
TEST_P(MaskedEditTest, RefusedKopecksAreExplainedUnderTheFieldUntilItIsLeftOrEmptied)
{
    // A top-level window holds the rouble field inside holder, with a second field below it that
    // focus can move to. holder lets the test move the field's parent.
    QWidget window;
    window.resize(300, 200);
    auto* holder = new QWidget(&window);
    holder->resize(200, 50);
    auto* roubles = new TMaskedEdit(holder);
    configure(*roubles, Roubles13);
    auto* next = new TMaskedEdit(&window);
    next->move(0, 100);
    window.show();
    window.activateWindow();
    // Moving focus between the fields below needs an active window, so the test stops here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    roubles->setFocus();
    const QString typedKopecksRefused = typedRefusal(KopecksRefused);

    // In 156000,5 the 5 is refused as a kopeck, leaving 156000, with the typed-refusal message.
    QTest::keyClicks(roubles, QStringLiteral("156000,5"));
    EXPECT_EQ(roubles->text(), QStringLiteral("156000,"));
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused);
    // The message widget is found among the window's children by its object name fieldRefusal. It
    // must stand below the field's bottom edge and be at least as wide as its size hint.
    const auto* message = window.findChild<QWidget*>(QStringLiteral("fieldRefusal"));
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->mapToGlobal(QPoint(0, 0)).y(), roubles->mapToGlobal(QPoint(0, roubles->height())).y())
        << "under the field";
    EXPECT_GE(message->width(), message->sizeHint().width()) << "the whole message";
    // A 5 is refused again and a 0 is then taken as zero kopecks; neither clears the message.
    QTest::keyClick(roubles, Qt::Key_5);
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused);
    QTest::keyClick(roubles, Qt::Key_0);
    EXPECT_EQ(roubles->text(), QStringLiteral("156000,0"));
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused) << "the keys the field takes next leave it";
    // Moving focus to the other field clears the message, and the figure reads back as 156000
    // whole roubles.
    next->setFocus();
    EXPECT_EQ(roubles->shownRefusal(), QString()) << "leaving the field takes it away";
    EXPECT_EQ(roubles->currencyValue(), Currency::fromWholeRoubles(156000));

    roubles->setFocus();
    QTest::keyClick(roubles, Qt::Key_7);
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused);
    // A value set by the program clears the message as well.
    roubles->setCurrencyValue(Currency::fromWholeRoubles(5));
    EXPECT_EQ(roubles->shownRefusal(), QString()) << "a sum the program shows takes it away";

    QTest::keyClicks(roubles, QStringLiteral(",7"));
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused);
    // Moving the field's parent clears it too, and the next refused key shows it again.
    holder->move(0, 20);
    EXPECT_EQ(roubles->shownRefusal(), QString()) << "a page scrolled or moved leaves the word behind no more";
    QTest::keyClick(roubles, Qt::Key_7);
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused) << "said again at the next refusal";
    // The text is 5, after the refused 7s: the first Backspace leaves 5 and keeps the message, and
    // the second empties the field and clears it.
    QTest::keyClick(roubles, Qt::Key_Backspace);
    EXPECT_EQ(roubles->shownRefusal(), typedKopecksRefused);
    QTest::keyClick(roubles, Qt::Key_Backspace);
    EXPECT_EQ(roubles->text(), QString());
    EXPECT_EQ(roubles->shownRefusal(), QString()) << "emptying the field takes it away";

    QTest::keyClicks(roubles, QStringLiteral("156000,5"));
    roubles->selectAll();
    // With all of 156000, selected, the refused letter leaves text and selection as they were, so
    // the 7 typed next replaces everything, and the letter's message stays.
    QTest::keyClick(roubles, Qt::Key_A);
    EXPECT_EQ(roubles->shownRefusal(), typedRefusal(notInMoney("«a»"))) << "a key refused over the whole text";
    QTest::keyClick(roubles, Qt::Key_7);
    EXPECT_EQ(roubles->text(), QStringLiteral("7"));
    EXPECT_EQ(roubles->shownRefusal(), typedRefusal(notInMoney("«a»"))) << "«a7» typed over the whole text left 7";
    roubles->selectAll();
    // A paste taken over the whole text clears the message.
    QGuiApplication::clipboard()->setText(QStringLiteral("156000"));
    QTest::keyClick(roubles, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(roubles->text(), QStringLiteral("156000"));
    EXPECT_EQ(roubles->shownRefusal(), QString()) << "a figure pasted over the whole text starts afresh";
}

// Both kinds of money field, with kopecks and in whole roubles. What the user is told is what
// stands under the field after the last key or the paste: the word of a refused key stays while
// the user types on, but for a blank, which changes no figure.
TEST_P(MaskedEditTest, MoneyTakesGroupedAmountsAndSaysWhyItRefusesAnyOtherText)
{
    enum Entry { Typed, Pasted };
    // Pasted amounts may group whole digits by threes with a space, a no-break space or a narrow
    // no-break space, and may end in one line break, as a spreadsheet cell does. Any other blank
    // gives NoBlanks and any other line break gives OneLine. A tab between cells counts as a
    // blank.
    const struct {
        const char* name;
        Kind kind;
        Entry entry;
        const char* text;
        const char* shown;
        QString told;
    } cases[] = {
        {"space and comma", Money, Pasted, "50 000,00", "50000,00", QString()},
        {"no-break space and point", Money, Pasted, "50\u00A0000.00", "50000,00", QString()},
        {"narrow no-break spaces", Money, Pasted, "1\u202F234\u202F567,89", "1234567,89", QString()},
        {"grouped whole amount", Money, Pasted, "156\u00A0000", "156000", QString()},
        {"grouped, a comma and no kopecks", Money, Pasted, "156 000,", "156000,", QString()},
        {"grouped, a third decimal", Money, Pasted, "50 000,005", "", TwoDecimalsAtMost},
        {"grouped, 14 whole digits", Money, Pasted, "12 345 678 901 234", "", ThirteenWholeDigitsAtMost},
        {"a group of four", Money, Pasted, "12 3456", "", NoBlanks},
        {"a first group of four", Money, Pasted, "1234 567", "", NoBlanks},
        {"a group of two", Money, Pasted, "1 23 456", "", NoBlanks},
        {"two blanks between groups", Money, Pasted, "50  000", "", NoBlanks},
        {"a blank before", Money, Pasted, " 50 000", "", NoBlanks},
        {"a tab between groups", Money, Pasted, "50\t000", "", NoBlanks},
        {"grouped, a unit after", Money, Pasted, "50 000 руб.", "", notInMoney("«р»")},
        {"a letter", Money, Pasted, "12a", "", notInMoney("«a»")},
        {"a control character", Money, Pasted, "5\x07", "", notInMoney("U+0007")},
        {"two commas", Money, Pasted, "1,000,00", "", OneComma},
        {"grouped by commas", Money, Pasted, "50,000.00", "", OneComma},
        {"only a comma", Money, Pasted, ",", "", DigitBeforeComma},
        // A spreadsheet cell comes with the line break that ends it.
        {"a cell ending in LF", Money, Pasted, "50000,00\n", "50000,00", QString()},
        {"a cell ending in CR LF", Money, Pasted, "50000,00\r\n", "50000,00", QString()},
        {"a grouped cell ending in CR LF", Money, Pasted, "50 000,00\r\n", "50000,00", QString()},
        {"two cells", Money, Pasted, "50000\n60000", "", OneLine},
        {"two cells in a row", Money, Pasted, "50000\t60000\r\n", "", NoBlanks},
        {"a cell ending in two line breaks", Money, Pasted, "50000\n\n", "", OneLine},
        {"a line break before", Money, Pasted, "\n50000", "", OneLine},
        {"a line break between groups", Money, Pasted, "50\n000", "", OneLine},
        {"a paragraph separator", Money, Pasted, "50000\u2029", "", OneLine},
        {"a third decimal", Money, Typed, "50000,005", "50000,00", typedRefusal(TwoDecimalsAtMost)},
        {"a letter", Money, Typed, "12a", "12", typedRefusal(notInMoney("«a»"))},
        {"a minus", Money, Typed, "-", "", typedRefusal(notInMoney("«-»"))},
        {"a negative amount", Money, Typed, "-5000", "5000", typedRefusal(notInMoney("«-»"))},
        {"an exponent", Money, Typed, "5e3", "53", typedRefusal(notInMoney("«e»"))},
        // The point is the decimal comma, so the thousands typed after it go beyond the kopecks.
        {"thousands set apart by a point", Money, Typed, "50.000,00", "50,00", typedRefusal(TwoDecimalsAtMost)},
        {"two commas", Money, Typed, "1,2,", "1,2", typedRefusal(OneComma)},
        {"a blank", Money, Typed, "50 ", "50", NoBlanks},
        // The blank is dropped, and its word goes with the next digit taken.
        {"a grouped amount key by key", Money, Typed, "50 000", "50000", QString()},
        {"a blank after a refused letter", Money, Typed, "5a 0", "50", typedRefusal(notInMoney("«a»"))},
        {"a comma first", Money, Typed, ",", "", typedRefusal(DigitBeforeComma)},
        {"a 14th whole digit", Money, Typed, "12345678901234", "1234567890123",
         typedRefusal(ThirteenWholeDigitsAtMost)},
        {"roubles, no-break space", Roubles13, Pasted, "156\u00A0000", "156000", QString()},
        {"roubles, space and zero kopecks", Roubles13, Pasted, "50 000,00", "50000,00", QString()},
        {"roubles, narrow no-break spaces and a point", Roubles13, Pasted, "1\u202F234\u202F567.00", "1234567,00",
         QString()},
        {"roubles, grouped with kopecks", Roubles13, Pasted, "156 000,50", "", KopecksRefused},
        {"roubles, a group of two", Roubles13, Pasted, "156 00", "", NoBlanks},
        {"roubles, a letter", Roubles13, Pasted, "12a", "", notInMoney("«a»")},
        {"roubles, two commas", Roubles13, Pasted, "1,0,0", "", OneComma},
        {"roubles, a cell ending in CR LF", Roubles13, Pasted, "156000\r\n", "156000", QString()},
        {"roubles, two cells", Roubles13, Pasted, "156000\r\n1", "", OneLine},
        {"roubles, a third decimal", Roubles13, Typed, "50000,005", "50000,00", typedRefusal(KopecksRefused)},
        {"roubles, a third zero", Roubles13, Typed, "1,000", "1,00", typedRefusal(KopecksRefused)},
        {"roubles, a letter", Roubles13, Typed, "12a", "12", typedRefusal(notInMoney("«a»"))},
        {"roubles, two commas", Roubles13, Typed, "1,0,", "1,0", typedRefusal(OneComma)},
        {"roubles, a blank", Roubles13, Typed, "50 ", "50", NoBlanks},
        {"roubles, a 14th digit", Roubles13, Typed, "12345678901234", "1234567890123",
         typedRefusal(ThirteenWholeDigitsAtMost)},
    };
    for (const auto& test : cases) {
        // The trace says how the text went in, since several names repeat between typed and pasted
        // cases.
        SCOPED_TRACE(std::string(test.entry == Typed ? "typed: " : "pasted: ") + test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        // Typed cases judge each key on its own. In 50.000,00 the point becomes the comma after 50
        // and the next two zeros are kopecks. The remaining zeros are refused as third decimals,
        // the comma as a second separator, and the last refusal, a zero, decides the message. A
        // typed blank is dropped with NoBlanks alone, and that word goes once the next digit is
        // taken.
        if (test.entry == Typed) {
            QTest::keyClicks(&edit, QString::fromUtf8(test.text));
        } else {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(test.text));
            // Ctrl+V pastes the clipboard at the empty field's caret.
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.shown));
        EXPECT_EQ(edit.shownRefusal(), test.told);
    }
}

TEST_P(MaskedEditTest, TheCaretStaysAfterAPastedGroupedAmount)
{
    TMaskedEdit edit;
    configure(edit, Money);
    edit.setText(QStringLiteral("12"));
    edit.home(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("1 250 000,"));

    // The paste goes in at the caret before 12, with its spaces dropped. 1250000, is 8 characters,
    // so the caret stands at 8, just before the old 12.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(edit.text(), QStringLiteral("1250000,12"));
    EXPECT_EQ(edit.cursorPosition(), 8);
}

TEST_P(MaskedEditTest, ClearingMoneyLeavesItEmpty)
{
    TMaskedEdit edit;
    configure(edit, Money);
    edit.setText(QStringLiteral("1,5"));
    edit.end(false);
    // Three Backspaces take the 5, the comma and the 1, and the empty field reads back as a
    // default-constructed Currency.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(edit.currencyValue(), Currency());
}

TEST_P(MaskedEditTest, DeletingTheCommaMayNotLengthenTheWholePart)
{
    TMaskedEdit edit;
    configure(edit, Money);
    edit.setText(QStringLiteral("1234567890123,45"));
    // The caret is just after the comma, so removing it would join 13 whole digits and 45 into 15
    // whole digits. The Backspace is refused with the reason alone.
    edit.setCursorPosition(14);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("1234567890123,45"));
    EXPECT_EQ(edit.shownRefusal(), ThirteenWholeDigitsAtMost);
}

TEST_P(MaskedEditTest, EveryChangeNotifiesOnce)
{
    TMaskedEdit edit;
    configure(edit, Digits12);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);

    // In 12a3 three digits are taken and the letter is refused without a notice; the Backspace is
    // the fourth change.
    QTest::keyClicks(&edit, QStringLiteral("12a3"));
    EXPECT_EQ(receiver.received, 3) << "the refused letter sends nothing";
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(receiver.received, 4);

    // Setting the text the field already holds sends no notice, a different text sends one, and
    // textChanged counts the same five changes.
    edit.setText(QStringLiteral("12"));
    EXPECT_EQ(receiver.received, 4) << "the text it already has is no change";
    edit.setText(QStringLiteral("7707083893"));
    EXPECT_EQ(receiver.received, 5);
    EXPECT_EQ(changes.count(), 5);
}

// A text the program loaded against the field's rules, as a file written before a rule was: it
// is shown and read back as it is, and the user's edits must leave a text within the rules, from
// it or from the text Undo brings back to it.
TEST_P(MaskedEditTest, ALoadedTextAgainstTheRulesTakesOnlyEditsWithinThem)
{
    // A text that breaks its kind's rules, together with the kind it is loaded into.
    struct Loaded {
        const char* name;
        Kind kind;
        QString text;
    };
    // 13 whole digits in a field of 12, kept as 1234567890123 × 10000 = 12'345'678'901'230'000
    // units.
    const Loaded thirteenDigits{"13 digits in a 12-digit money field", {edtCurrency, 12, 2},
                                QStringLiteral("1234567890123")};
    // 99 kopecks in a whole-rouble field, kept as 9'999'999'999'999'900 units while the loaded
    // text stands.
    const Loaded kopecks{"kopecks in a whole-rouble field", {edtWholeRoubles, 12, 0},
                         QStringLiteral("999999999999,99")};
    const Loaded surname{"a surname beyond its length", {edtNone, 60, 0}, QString(70, u'я')};
    const Loaded letters{"letters in a digits field", {edtDigital, 4, 0}, QStringLiteral("12ab5")};

    // The order must match editNames below, which is indexed by these values.
    enum Edit {
        Untouched,
        Shortened,             // Backspace at the end
        AbcOverAll,            // "abc" pasted over the whole text
        ThousandOverAllThenA,  // "1000" pasted over the whole text, then "a" typed
        BackspaceUndoA,        // Backspace, Undo, then "a" typed
        BackspaceUndoPaste,    // Backspace, Undo, then a paste of digits, letters and an emoji
        BackspaceUndoRedoFive, // Backspace, Undo, Redo, then "5" typed
    };
    // Default-constructed, and so null; QStringLiteral texts are never null, so a null shown
    // stands for the loaded text.
    const QString LoadedText; // the shown text is the loaded one
    const QString ThreeLetters = QStringLiteral("abc");
    const QString SixtyChars = QStringLiteral("В поле не больше 60 символов");
    const QString OnlyDigits = QStringLiteral("В поле могут быть только цифры");
    // Shortening 13 digits to 12 is taken because the result fits, while shortening the kopecks is
    // refused because 999999999999,9 still has kopecks. With Redo, the 13 digits come back
    // shortened to a full 12-digit whole part, so the 5 is refused by the 12-digit limit.
    const struct {
        const Loaded& loaded;
        Edit edit;
        QString shown; // a null text: the loaded one
        QString told;
        // Checked only for money kinds; it stays the loaded figure whenever an edit is refused.
        std::optional<std::int64_t> savedUnits; // money: the figure the page keeps, in 1/10000 rouble
    } cases[] = {
        {thirteenDigits, Untouched, LoadedText, QString(), 12'345'678'901'230'000},
        {thirteenDigits, Shortened, QStringLiteral("123456789012"), QString(), 1'234'567'890'120'000},
        {thirteenDigits, AbcOverAll, LoadedText, notInMoney("«a»"), 12'345'678'901'230'000},
        {thirteenDigits, ThousandOverAllThenA, QStringLiteral("1000"), typedRefusal(notInMoney("«a»")), 10'000'000},
        {thirteenDigits, BackspaceUndoA, LoadedText, typedRefusal(notInMoney("«a»")), 12'345'678'901'230'000},
        {thirteenDigits, BackspaceUndoPaste, LoadedText, notInMoney("«a»"), 12'345'678'901'230'000},
        {thirteenDigits, BackspaceUndoRedoFive, QStringLiteral("123456789012"),
         typedRefusal(QStringLiteral("До запятой не больше 12 цифр")), 1'234'567'890'120'000},
        {kopecks, Untouched, LoadedText, QString(), 9'999'999'999'999'900},
        {kopecks, Shortened, LoadedText, KopecksRefused, 9'999'999'999'999'900},
        {kopecks, AbcOverAll, LoadedText, notInMoney("«a»"), 9'999'999'999'999'900},
        {kopecks, ThousandOverAllThenA, QStringLiteral("1000"), typedRefusal(notInMoney("«a»")), 10'000'000},
        {kopecks, BackspaceUndoA, LoadedText, typedRefusal(notInMoney("«a»")), 9'999'999'999'999'900},
        {kopecks, BackspaceUndoPaste, LoadedText, notInMoney("«a»"), 9'999'999'999'999'900},
        {kopecks, BackspaceUndoRedoFive, LoadedText, typedRefusal(KopecksRefused), 9'999'999'999'999'900},
        {surname, Untouched, LoadedText, QString(), std::nullopt},
        {surname, Shortened, LoadedText, SixtyChars, std::nullopt},
        {surname, AbcOverAll, ThreeLetters, QString(), std::nullopt},
        {surname, ThousandOverAllThenA, QStringLiteral("1000a"), QString(), std::nullopt},
        {surname, BackspaceUndoA, LoadedText, typedRefusal(SixtyChars), std::nullopt},
        {surname, BackspaceUndoPaste, LoadedText, QStringLiteral("Символ «😀» нельзя сохранить в декларации"),
         std::nullopt},
        {surname, BackspaceUndoRedoFive, LoadedText, typedRefusal(SixtyChars), std::nullopt},
        {letters, Untouched, LoadedText, QString(), std::nullopt},
        {letters, Shortened, LoadedText, OnlyDigits, std::nullopt},
        {letters, AbcOverAll, LoadedText, OnlyDigits, std::nullopt},
        // Within the rules again, the field refuses a letter without a word, as it always does.
        {letters, ThousandOverAllThenA, QStringLiteral("1000"), QString(), std::nullopt},
        {letters, BackspaceUndoA, LoadedText, typedRefusal(OnlyDigits), std::nullopt},
        {letters, BackspaceUndoPaste, LoadedText, OnlyDigits, std::nullopt},
        {letters, BackspaceUndoRedoFive, LoadedText, typedRefusal(OnlyDigits), std::nullopt},
    };
    // Afterwards the text is the loaded one again, whether the Backspace was taken and undone or
    // was refused.
    const auto backspaceAndUndo = [](TMaskedEdit& edit) {
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keySequence(&edit, QKeySequence::Undo);
    };
    // Names in the order of the Edit values.
    const char* const editNames[] = {"untouched", "shortened", "abc over all", "1000 over all, then a",
                                     "Backspace, Undo, a", "Backspace, Undo, a paste", "Backspace, Undo, Redo, 5"};
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.loaded.name) + ": " + editNames[test.edit]);
        TMaskedEdit edit;
        configure(edit, test.loaded.kind);
        // setText puts the caret at the end, where the Backspace and the typed keys act.
        edit.setText(test.loaded.text);
        switch (test.edit) {
        case Untouched:
            break;
        case Shortened:
            QTest::keyClick(&edit, Qt::Key_Backspace);
            break;
        case AbcOverAll:
            edit.selectAll();
            pasteText(edit, ThreeLetters);
            break;
        case ThousandOverAllThenA:
            edit.selectAll();
            pasteText(edit, QStringLiteral("1000"));
            QTest::keyClick(&edit, Qt::Key_A);
            break;
        case BackspaceUndoA:
            backspaceAndUndo(edit);
            QTest::keyClick(&edit, Qt::Key_A);
            break;
        case BackspaceUndoPaste:
            backspaceAndUndo(edit);
            // A paste mixing digits, letters and an emoji is refused whole in every kind, and the
            // reason given is that of the kind.
            pasteText(edit, QStringLiteral("1234567890123abc😀"));
            break;
        case BackspaceUndoRedoFive:
            backspaceAndUndo(edit);
            QTest::keySequence(&edit, QKeySequence::Redo);
            QTest::keyClick(&edit, Qt::Key_5);
            break;
        }
        EXPECT_EQ(edit.text(), test.shown.isNull() ? test.loaded.text : test.shown);
        EXPECT_EQ(edit.shownRefusal(), test.told);
        if (test.savedUnits) {
            // Money cases also check the figure the page keeps, in 1/10000 rouble.
            EXPECT_EQ(edit.currencyValue(), Currency::fromUnits(*test.savedUnits));
        }
    }
}

// The word of a refused paste, cut or deletion says what was refused: it stays while the user edits
// on, until the field is emptied.
TEST_P(MaskedEditTest, TheWordOfARefusedPasteCutOrDeletionStaysUntilTheFieldIsEmptied)
{
    // 13 whole digits, so the comma stands at index 13, and removing it would make 15 whole
    // digits.
    const QString FullMoney = QStringLiteral("1234567890123,45");
    const struct {
        const char* name;
        Kind kind;
        QString before;
        std::function<void(TMaskedEdit&)> refused;
        // Each refusal leaves the text as before and shows its reason without the typed-refusal
        // line, even for the Backspace and Delete keys.
        QString told;
    } refusals[] = {
        {"a paste with a third decimal", Money, QStringLiteral("12"),
         [](TMaskedEdit& edit) { pasteText(edit, QStringLiteral(",345")); }, TwoDecimalsAtMost},
        {"the comma cut", Money, FullMoney,
         [](TMaskedEdit& edit) {
             // Selects just the comma.
             edit.setSelection(13, 1);
             QTest::keySequence(&edit, QKeySequence::Cut);
         },
         ThirteenWholeDigitsAtMost},
        {"the comma deleted with Backspace", Money, FullMoney,
         [](TMaskedEdit& edit) {
             // Caret just after the comma.
             edit.setCursorPosition(14);
             QTest::keyClick(&edit, Qt::Key_Backspace);
         },
         ThirteenWholeDigitsAtMost},
        {"the comma deleted with Delete", Money, FullMoney,
         [](TMaskedEdit& edit) {
             edit.setCursorPosition(13);
             QTest::keyClick(&edit, Qt::Key_Delete);
         },
         ThirteenWholeDigitsAtMost},
        {"a paste of a character the declaration cannot hold", {edtNone, 60, 0}, QStringLiteral("Иван"),
         [](TMaskedEdit& edit) { pasteText(edit, QStringLiteral("ов中")); },
         QStringLiteral("Символ «中» нельзя сохранить в декларации")},
    };
    // Edits each field takes, whatever text it holds of those above.
    const struct {
        const char* name;
        std::function<void(TMaskedEdit&)> make;
    } accepted[] = {
        {"Backspace at the end", [](TMaskedEdit& edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }},
        {"a key over the last character",
         [](TMaskedEdit& edit) {
             // Selecting the last character and typing 0 over it is a change each field takes: 12
             // becomes 10, the full amount ends in 40, and Иван ends in 0.
             edit.setSelection(int(edit.text().size()) - 1, 1);
             QTest::keyClick(&edit, Qt::Key_0);
         }},
        {"a paste over the last character",
         [](TMaskedEdit& edit) {
             edit.setSelection(int(edit.text().size()) - 1, 1);
             pasteText(edit, QStringLiteral("0"));
         }},
    };
    // Every refusal is paired with every accepted change; a failing ASSERT ends the whole test,
    // not just that pair.
    for (const auto& refusal : refusals) {
        for (const auto& change : accepted) {
            SCOPED_TRACE(std::string(refusal.name) + ", then " + change.name);
            TMaskedEdit edit;
            configure(edit, refusal.kind);
            edit.setText(refusal.before);
            // Caret at the end, where the pastes append.
            edit.end(false);
            refusal.refused(edit);
            ASSERT_EQ(edit.text(), refusal.before);
            ASSERT_EQ(edit.shownRefusal(), refusal.told);

            // Back to the end, since the refusal may have moved the caret.
            edit.end(false);
            change.make(edit);
            EXPECT_NE(edit.text(), refusal.before) << "the change is taken";
            // The accepted change keeps the word of the earlier refusal.
            EXPECT_EQ(edit.shownRefusal(), refusal.told);

            edit.selectAll();
            // Deleting the whole selection empties the field, which clears the word.
            QTest::keyClick(&edit, Qt::Key_Delete);
            EXPECT_EQ(edit.text(), QString());
            EXPECT_EQ(edit.shownRefusal(), QString()) << "emptying the field takes it away";
        }
    }
}

// While a field holds a loaded text against its rules, it names the rule an edit of that text
// would still break. Text and digits fields, which refuse any other edit without a word.
TEST_P(MaskedEditTest, ALoadedTextAgainstTheRulesIsToldTheRuleItBreaks)
{
    // A Backspace at the end of each loaded text would still leave it breaking the rule, so it is
    // refused and the word names that rule; 12a45 shortened to 12a4 still holds a letter.
    const struct {
        const char* name;
        Kind kind;
        QString loaded;
        QString told; // after Backspace at its end
    } cases[] = {
        {"a letter among digits", {edtDigital, 0, 0}, QStringLiteral("12a45"),
         QStringLiteral("В поле могут быть только цифры")},
        {"digits beyond their count", {edtDigital, 4, 0}, QStringLiteral("123456"),
         QStringLiteral("В поле не больше 4 цифр")},
        {"a digit in a text without digits", {edtChar, 0, 0}, QStringLiteral("Иван4ов"),
         QStringLiteral("В поле не может быть цифр")},
        {"a text without digits beyond its length", {edtChar, 5, 0}, QStringLiteral("Ивановна"),
         QStringLiteral("В поле не больше 5 символов")},
        {"a text beyond its length", {edtNone, 5, 0}, QStringLiteral("Ивановна"),
         QStringLiteral("В поле не больше 5 символов")},
        {"a character the declaration cannot hold", {edtNone, 0, 0}, QStringLiteral("Иван中ов"),
         QStringLiteral("Символ «中» нельзя сохранить в декларации")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        edit.setText(test.loaded);
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), test.loaded);
        EXPECT_EQ(edit.shownRefusal(), test.told);
    }
}

// A word under a field that names a rule of the loaded text it holds goes once the user's edit
// leaves a text within the rules; what it says of a refused edit stays.
TEST_P(MaskedEditTest, AWordOnTheRulesOfALoadedTextGoesOnceTheTextKeepsThem)
{
    const QString Surname(70, u'я');
    const QString SixtyChars = QStringLiteral("В поле не больше 60 символов");
    const QString NotAllTyped = QStringLiteral("Не всё набранное принято");
    const Kind SurnameKind{edtNone, 60, 0};
    const Kind FourDigits{edtDigital, 4, 0};
    const struct {
        const char* name;
        Kind kind;
        QString loaded;
        // The loop checks the first character, so an empty string means Backspace.
        const char* refused; // typed at the end; empty: Backspace there
        QString told;
        QString typedOverAll;
        // What stands under the field after typedOverAll has replaced the whole text: the word on
        // the rule is gone, and a refused typed key leaves only its second line.
        QString toldThen;
    } cases[] = {
        {"a surname beyond its length, Backspace", SurnameKind, Surname, "", SixtyChars, QStringLiteral("Иванов"),
         QString()},
        {"a surname beyond its length, a letter", SurnameKind, Surname, "а", typedRefusal(SixtyChars),
         QStringLiteral("Иванов"), NotAllTyped},
        // A blank is part of a name, as any other character typed.
        {"a surname beyond its length, a blank", SurnameKind, Surname, " ", typedRefusal(SixtyChars),
         QStringLiteral("Иванов"), NotAllTyped},
        {"letters in a digits field, Backspace", FourDigits, QStringLiteral("12ab5"), "",
         QStringLiteral("В поле могут быть только цифры"), QStringLiteral("1234"), QString()},
        {"too many digits, a digit", FourDigits, QStringLiteral("123456"), "7",
         typedRefusal(QStringLiteral("В поле не больше 4 цифр")), QStringLiteral("12"), NotAllTyped},
        // Money always says why it refused an edit, and that word stays.
        {"kopecks in a whole-rouble field, Backspace", {edtWholeRoubles, 12, 0}, QStringLiteral("999999999999,99"),
         "", KopecksRefused, QStringLiteral("5"), KopecksRefused},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, test.kind);
        edit.setText(test.loaded);
        edit.end(false);
        // *test.refused is the first character, which is zero for an empty string.
        if (*test.refused)
            typeKeys(&edit, QString::fromUtf8(test.refused));
        else
            QTest::keyClick(&edit, Qt::Key_Backspace);
        ASSERT_EQ(edit.text(), test.loaded);
        EXPECT_EQ(edit.shownRefusal(), test.told);

        // Typing over the whole selection replaces the loaded text with one within the rules.
        edit.selectAll();
        typeKeys(&edit, test.typedOverAll);
        EXPECT_EQ(edit.text(), test.typedOverAll);
        EXPECT_EQ(edit.shownRefusal(), test.toldThen);
        // The select-all key sequence followed by Delete empties the field.
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_EQ(edit.shownRefusal(), QString()) << "emptying the field takes it away";
    }
}

// An edit the field takes rewritten comes back whole with one Undo, as any other edit, and goes
// again with Redo.
TEST_P(MaskedEditTest, ARewrittenEditIsOneStepOfTheUndoHistory)
{
    const struct {
        const char* name;
        const char* before; // the program's text, all of it selected
        const char* typed;
        const char* pasted; // after the typed keys, where they leave the caret
        const char* shown;
        // 12.5 typed into an empty field undoes first to 12 and then to the empty text, so its
        // rewritten point leaves no step of its own.
        std::vector<const char*> undone; // the text after each Undo in turn
    } cases[] = {
        {"a grouped amount pasted over another", "100000", "", "1 000", "1000", {"100000"}},
        {"a typed point", "", "12.5", "", "12,5", {"12", ""}},
        {"a point typed after a digit typed over the whole text", "100", "0.5", "", "0,5", {"0", "100"}},
        {"a cell pasted after typed digits", "", "12", ",50\r\n", "12,50", {"12", ""}},
        {"a grouped cell pasted over another", "7", "", "1 250 000,00\n", "1250000,00", {"7"}},
        {"a paste the field takes as it is", "7", "", "1250000", "1250000", {"7"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedEdit edit;
        configure(edit, Money);
        edit.setText(QString::fromUtf8(test.before));
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(test.typed));
        // An empty pasted string skips the paste.
        if (*test.pasted)
            pasteText(edit, QString::fromUtf8(test.pasted));
        ASSERT_EQ(edit.text(), QString::fromUtf8(test.shown));
        for (const char* undone : test.undone) {
            QTest::keySequence(&edit, QKeySequence::Undo);
            EXPECT_EQ(edit.text(), QString::fromUtf8(undone));
        }
        // As many Redos as there were Undos must bring back the shown text.
        for (std::size_t step = 0; step < test.undone.size(); ++step)
            QTest::keySequence(&edit, QKeySequence::Redo);
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.shown)) << "redone";
    }
}

// An input method hands the field what the user types as text of its own, not as keys.
TEST_P(MaskedEditTest, AnInputMethodTypesAsTheKeysDo)
{
    const auto commit = [](TMaskedEdit& edit, const QString& text) {
        // An event with only a commit string delivers finished text the way an input method does.
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QCoreApplication::sendEvent(&edit, &typed);
    };
    TMaskedEdit edit;
    configure(edit, Money);
    commit(edit, QStringLiteral("12"));
    // A committed point becomes the decimal comma, as a typed one does.
    commit(edit, QStringLiteral("."));
    commit(edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("12,5"));
    // One Undo takes back both the comma and the 5, leaving 12.
    QTest::keySequence(&edit, QKeySequence::Undo);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    // A committed e is refused with the typed-refusal message, as its key would be.
    commit(edit, QStringLiteral("e"));
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
    EXPECT_EQ(edit.shownRefusal(), typedRefusal(notInMoney("«e»")));
}

// The menu a right click opens pastes, undoes and redoes as the keys do.
TEST_P(MaskedEditTest, TheContextMenuPastesAndUndoesAsTheKeysDo)
{
    // The menu's actions as the user reads them.
    const auto choose = [](TMaskedEdit& edit, const char* caption) {
        // A context menu event with the mouse as reason, at a point inside the field, opens the
        // field's menu. The menu is found as the field's child and deleted when menu goes out of
        // scope.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), edit.mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(&edit, &click);
        std::unique_ptr<QMenu> menu(edit.findChild<QMenu*>());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto chosen = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
            // Captions are matched through QLineEdit::tr, so a translated menu still matches, and
            // by prefix, since a caption may carry more after it, such as a shortcut.
            return action->text().startsWith(QLineEdit::tr(caption));
        });
        ASSERT_NE(chosen, actions.end()) << caption;
        // An action that is offered but disabled fails the test here.
        ASSERT_TRUE((*chosen)->isEnabled()) << caption;
        (*chosen)->trigger();
    };

    TMaskedEdit money;
    configure(money, Money);
    money.setText(QStringLiteral("100000"));
    money.selectAll();
    // A grouped amount with a trailing line break, pasted from the menu over the whole text, is
    // taken as 1000.
    QGuiApplication::clipboard()->setText(QStringLiteral("1 000\n"));
    choose(money, "&Paste");
    EXPECT_EQ(money.text(), QStringLiteral("1000"));
    choose(money, "&Undo");
    EXPECT_EQ(money.text(), QStringLiteral("100000"));
    choose(money, "&Redo");
    EXPECT_EQ(money.text(), QStringLiteral("1000"));

    TMaskedEdit roubles;
    configure(roubles, {edtWholeRoubles, 12, 0});
    // Kopecks loaded into a whole-rouble field: a paste from the menu replaces them, Undo brings
    // the loaded figure back, and a refused paste leaves both the figure and its value.
    roubles.setText(QStringLiteral("999999999999,99"));
    roubles.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    choose(roubles, "&Paste");
    EXPECT_EQ(roubles.text(), QStringLiteral("5"));
    choose(roubles, "&Undo");
    EXPECT_EQ(roubles.text(), QStringLiteral("999999999999,99")) << "the loaded figure comes back";
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    choose(roubles, "&Paste");
    EXPECT_EQ(roubles.text(), QStringLiteral("999999999999,99"));
    EXPECT_EQ(roubles.shownRefusal(), notInMoney("«a»"));
    // 9'999'999'999'999'900 units is 999999999999,99 roubles.
    EXPECT_EQ(roubles.currencyValue(), Currency::fromUnits(9'999'999'999'999'900));
}

// A limit's word agrees with its count, as Russian wants it after "не больше".
TEST_P(MaskedEditTest, ALimitNamesItsDigitsAndCharactersInTheRightForm)
{
    // 1 and 21 take one form of each word, and 2, 5 and 11 take the other, as the table expects.
    const struct {
        int count;
        const char* digits;
        const char* characters;
    } cases[] = {
        {1, "1 цифры", "1 символа"},   {2, "2 цифр", "2 символов"},    {5, "5 цифр", "5 символов"},
        {11, "11 цифр", "11 символов"}, {21, "21 цифры", "21 символа"},
    };
    // Loads a text, pastes at the end where setText left the caret, and returns the word under the
    // field.
    const auto told = [](const Kind& kind, const QString& loaded, const QString& pasted) {
        TMaskedEdit edit;
        configure(edit, kind);
        edit.setText(loaded);
        pasteText(edit, pasted);
        return edit.shownRefusal();
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        const QString digits = QString::fromUtf8(test.digits);
        // One more 1 than the limit allows.
        const QString tooMany(test.count + 1, u'1');
        // With a whole limit of count, pasting count+1 digits breaks it; pasted after 1, the same
        // digits are count+1 decimals and break the fraction limit.
        EXPECT_EQ(told({edtCurrency, test.count, 0}, QString(), tooMany),
                  QStringLiteral("До запятой не больше ") + digits);
        EXPECT_EQ(told({edtCurrency, 0, test.count}, QStringLiteral("1,"), tooMany),
                  QStringLiteral("После запятой не больше ") + digits);
        // Fields of text or digits name their limit while they hold a text beyond it.
        EXPECT_EQ(told({edtDigital, test.count, 0}, tooMany, QStringLiteral("1")),
                  QStringLiteral("В поле не больше ") + digits);
        // Text fields, like digit fields, speak of their limit only while holding a loaded text
        // beyond it, so one character too many is loaded and a paste of one more is refused.
        EXPECT_EQ(told({edtNone, test.count, 0}, QString(test.count + 1, u'я'), QStringLiteral("я")),
                  QStringLiteral("В поле не больше ") + QString::fromUtf8(test.characters));
    }
}

TEST_P(MaskedEditTest, MoneyValueUsesTheDecimalCommaWhateverTheLocale)
{
    TMaskedEdit edit;
    configure(edit, Money);
    const struct {
        std::int64_t units;
        const char* text;
    } shown[] = {{0, ""}, {12345000, "1234,5"}, {10000, "1"}, {123456700, "12345,67"}, {12345678, "1234,5678"}};
    for (const auto& test : shown) {
        edit.setCurrencyValue(Currency::fromUnits(test.units));
        EXPECT_EQ(edit.text(), QString::fromUtf8(test.text));
        EXPECT_EQ(edit.currencyValue(), Currency::fromUnits(test.units)) << test.text;
    }

    const struct {
        const char* typed;
        std::int64_t units;
    } typed[] = {{"", 0}, {"12,", 120000}, {"0,05", 500}, {"1.5", 15000}, {"1234567890123,99", 12345678901239900}};
    for (const auto& test : typed) {
        // The same field serves every case, so it is cleared first.
        edit.clear();
        QTest::keyClicks(&edit, QString::fromUtf8(test.typed));
        EXPECT_EQ(edit.currencyValue(), Currency::fromUnits(test.units)) << test.typed;
    }
}

TEST_P(MaskedEditTest, EnterIsLeftToTheDialog)
{
    QDialog dialog;
    auto* edit = new TMaskedEdit(&dialog);
    // Return must reach the dialog's default button, not stay in the field.
    placeAboveDefaultButton(dialog, edit);
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

    dialog.show();
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);

    // The dialog is accepted, the field emits no returnPressed, and its text stays as typed.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(returnPressed.count(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// false gives the C locale run and true the comma run, each named in the test output.
INSTANTIATE_TEST_SUITE_P(Locales, MaskedEditTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CommaLocale" : "CLocale"; });

} // namespace

/*
 * Checks the document-number edit TMaskedDocEdit and the Roman numeral helpers IntToRoman and
 * RomanToInt. Each table-driven test builds a fresh edit per case, sets its layout with
 * setEditType and drives it with real key, paste, cut and undo events. It then compares text(),
 * cursorPosition() and shownRefusal() with the expected values. Non-ASCII text is typed through
 * typeText, since Cyrillic letters must reach the widget as key events that carry the character.
 * Each test registers a MainWindowStandIn as the receiver of modification notices in SetUp and
 * clears it in TearDown, so notices can be counted per case; the clipboard is shared, so each
 * paste case sets it just before pasting.
 */
#include "controls/MaskedDocEdit.h"

#include <string>

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "controls/DeclModified.h"
#include "tests/controls/DeclModifiedCounter.h"
#include "tests/controls/DialogWithDefaultButton.h"

namespace {

// Every table below holds UTF-8 char literals, which become QString here at the moment they are
// typed, pasted or compared.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// Types the text key by key; QTest::keyClicks takes ASCII only.
void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // Each character is one click: the key code is the upper-case character's code point, so a
        // Latin letter gets its usual Qt::Key value, while the event's text keeps the character as
        // it was, lower case included, leaving any upper-casing to the edit itself.
        const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

void pasteOverAll(TMaskedDocEdit& edit, const char* text)
{
    // Selecting everything first makes the clipboard text replace the whole content in one edit;
    // the clipboard is set just before the paste because all cases share it.
    edit.selectAll();
    QGuiApplication::clipboard()->setText(u8(text));
    QTest::keySequence(&edit, QKeySequence::Paste);
}

// Roman numerals the usual way, with CD for 400, as an oracle for numbers below 400.
QString classicRoman(int number)
{
    static const std::pair<int, const char*> table[] = {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"},
                                                        {9, "IX"},  {5, "V"},   {4, "IV"}, {1, "I"}};
    QString roman;
    for (const auto& [value, letters] : table) {
        // Greedy subtraction from the largest value: 349 takes C three times (49 left), then XL (9
        // left), then IX, giving CCCXLIX. With no entry above 100, the hundreds only ever come out
        // as repeated C's.
        for (; number >= value; number -= value)
            roman += QLatin1String(letters);
    }
    return roman;
}

TEST(RomanNumeralTest, AgreesWithTheUsualFormBelowFourHundred)
{
    // Below 400 the hundreds need at most three C's, so IntToRoman must agree with the plain
    // greedy form for every number, 0 included, which gives the empty string.
    for (int number = 0; number < 400; ++number)
        EXPECT_EQ(IntToRoman(number), classicRoman(number)) << number;
}

TEST(RomanNumeralTest, HundredsAreRepeatedAndReadingInvertsWriting)
{
    // From 400 on IntToRoman keeps repeating C: 949 is nine C's for 900, then XL for 40 and IX for
    // 9.
    EXPECT_EQ(IntToRoman(400), QStringLiteral("CCCC"));
    EXPECT_EQ(IntToRoman(949), QStringLiteral("CCCCCCCCCXLIX"));
    // Every value written below 1000 must read back to itself.
    for (int number = 0; number < 1000; ++number)
        EXPECT_EQ(RomanToInt(IntToRoman(number)), number) << number;

    const struct {
        const char* text;
        int value;
    } read[] = {{"", 0}, {" XC ", 90}, {"IIII", 4}, {"IC", 99}, {"VX", 5}, {"XAX", 20}, {"xiv", 0}};
    for (const auto& test : read)
        EXPECT_EQ(RomanToInt(u8(test.text)), test.value) << test.text;
}

// Stands in for the main window: counts every notification, and the ones that mark the
// declaration modified, which are those not sent while a page is being built.
class MainWindowStandIn : public DeclModifiedCounter {
public:
    bool event(QEvent* event) override
    {
        // Only a notice of DeclModifiedEvent::EventType that arrives while isPageLoading() is
        // false counts as modifying. Every event still goes on to DeclModifiedCounter::event,
        // whose received count the tests read alongside modified.
        if (event->type() == DeclModifiedEvent::EventType && !isPageLoading())
            ++modified;
        return DeclModifiedCounter::event(event);
    }

    // Compared with received, this tells the notices of page building apart from those of edits.
    int modified = 0;
};

class MaskedDocEditTest : public ::testing::Test {
protected:
    void SetUp() override { setDeclModifiedReceiver(&mainWindow); }
    void TearDown() override { setDeclModifiedReceiver(nullptr); }

    MainWindowStandIn mainWindow;
};

TEST_F(MaskedDocEditTest, TypingBuildsTheLayout)
{
    // Each case types into a fresh edit of the given layout and expects the resulting text. A
    // refused key leaves no trace: in the second case the seventh digit finds the six-digit number
    // of edtBB already full.
    const struct {
        const char* name;
        TDocumentMaskEnum type;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"letters, space put in, upper case", edtBB, "аб123456", "АБ 123456"},
        {"letters, seventh digit refused", edtBB, "аб1234567", "АБ 123456"},
        {"letters, a space typed behind them", edtBB, "аб 12", "АБ 12"},
        {"letters, digit first refused", edtBB, "1аб", "АБ"},
        {"letters, Latin and Ё refused", edtBB, "abЁё", ""},
        {"letters, third letter refused", edtBB, "абв1", "АБ 1"},
        {"letters, one letter takes no digit", edtBB, "а1", "А"},
        {"letters, 7 digits", edtBB0, "вс12345678", "ВС 1234567"},
        {"letters, 5 digits", edtBB5, "юя123456", "ЮЯ 12345"},
        {"digits 2 and 7", edt99, "1234567890", "12 3456789"},
        {"digits 2 and 7, letters refused, a space typed behind two digits", edt99, "1a2 б3", "12 3"},
        {"digits 2, 2 and 6", edt99_, "1234567890", "12 34 567890"},
        {"digits 2, 2 and 6, eleventh refused", edt99_, "12345678901", "12 34 567890"},
        {"Roman: 4 refused", edtR_BB, "4", ""},
        {"Roman: look-alikes", edtR_BB, "1у-аб1", "IV-АБ 1"},
        {"Roman: Cyrillic look-alikes", edtR_BB, "лххс", "LXX"},
        {"Roman: IIII not canonical", edtR_BB, "IIII", "III"},
        {"Roman: XC canonical", edtR_BB, "xc", "XC"},
        {"Roman: at most 9", edtR_BB, "CCCCCCCCCC", "CCCCCCCCC"},
        {"Roman: whole series and number", edtR_BB, "xix-жщ1234567", "XIX-ЖЩ 123456"},
        {"Roman: second hyphen refused", edtR_BB, "IV--", "IV-"},
        {"Roman: Latin letters behind the hyphen refused", edtR_BB, "IV-AB", "IV-"},
        {"Roman: one letter takes no digit", edtR_BB, "IV-а1", "IV-А"},
        {"Roman: space refused", edtR_BB, "I V", "IV"},
        {"free text, 20 at most", edtNone1, "abcdefghij klmnopqrstuv", "abcdefghij klmnopqrs"},
        {"free text, 14 at most", edtNone2, "Ab 1-ж,2345678901", "Ab 1-ж,2345678"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new edit per case, so no text, caret or refusal carries over from the case before.
        TMaskedDocEdit edit;
        edit.setEditType(test.type);
        // typeText rather than QTest::keyClicks, since most cases type Cyrillic letters.
        typeText(&edit, u8(test.typed));
        EXPECT_EQ(edit.text(), u8(test.expected));
    }
}

TEST_F(MaskedDocEditTest, TypingInsideTheTextAndOverASelection)
{
    // Cases start from a text the program set and a caret or selection; caret is where the cursor
    // must stand afterwards. For the caret before the space: at 2 in АБ 123 the caret stands
    // before the space, so the typed 4 goes in after it at index 3 and the caret ends at 4.
    const struct {
        const char* name;
        TDocumentMaskEnum type;
        const char* before;
        int selectionStart;
        int selectionLength; // 0: the caret stands at selectionStart
        const char* typed;
        const char* expected;
        int caret;
    } cases[] = {
        {"whole text replaced", edtBB, "АБ 123456", 0, 9, "вг7", "ВГ 7", 4},
        {"number replaced", edtBB, "АБ 123456", 3, 6, "78", "АБ 78", 5},
        {"letter replaced", edtBB, "АБ 123456", 1, 1, "в", "АВ 123456", 2},
        {"caret before the space steps over it", edtBB, "АБ 123", 2, 0, "4", "АБ 4123", 4},
        {"full number takes no digit in between", edtBB, "АБ 123456", 5, 0, "7", "АБ 123456", 5},
        {"middle group replaced", edt99_, "12 34 567890", 3, 2, "56", "12 56 567890", 5},
        {"Roman part replaced", edtR_BB, "IV-АБ 123456", 0, 2, "хх", "XX-АБ 123456", 2},
        {"Roman part kept canonical", edtR_BB, "IV-АБ 1", 2, 0, "I", "IV-АБ 1", 2},
        {"hyphen replaced by a hyphen", edtR_BB, "IV-АБ", 2, 1, "-", "IV-АБ", 3},
        {"full free text, selection replaced", edtNone1, "abcdefghijklmnopqrst", 5, 5, "z", "abcdezklmnopqrst", 6},
        {"full free text takes nothing more", edtNone2, "abcdefghijklmn", 14, 0, "o", "abcdefghijklmn", 14},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedDocEdit edit;
        edit.setEditType(test.type);
        edit.setText(u8(test.before));
        edit.setCursorPosition(test.selectionStart);
        // Only a real selection is made; with a length of 0 the caret placed above stands alone.
        if (test.selectionLength > 0)
            edit.setSelection(test.selectionStart, test.selectionLength);
        typeText(&edit, u8(test.typed));
        EXPECT_EQ(edit.text(), u8(test.expected));
        // The caret is checked too, because the edit rewrites text around it by putting spaces in
        // and refusing characters.
        EXPECT_EQ(edit.cursorPosition(), test.caret);
    }
}

// The edit puts the spaces of the layout in itself. A space typed where it would put one, behind
// a full group, is taken: so a text loaded without it is mended in place. Anywhere else it is
// refused, and the field says why and how the text is written, until its next change: a space
// refused loses nothing the user typed.
TEST_F(MaskedDocEditTest, ATypedSpaceGoesOnlyBehindAFullGroup)
{
    // refused is the first line of every refusal of a space; each of the other strings spells out
    // one layout and follows that line in the expected message.
    const QString refused = u8("Пробел здесь не ставится\n");
    const QString passport = u8("Пишется так: не больше 2 цифр, пробел, не больше 2 цифр, пробел, не больше 6 цифр");
    const QString series = u8("Пишется так: не больше 2 заглавных русских букв, пробел, не больше 6 цифр");
    const QString roman = u8("Пишется так: римское число (I, V, X, L, C), дефис, не больше 2 заглавных русских "
                             "букв, пробел, не больше 6 цифр");
    const QString digits2_7 = u8("Пишется так: не больше 2 цифр, пробел, не больше 7 цифр");
    const struct {
        const char* name;
        TDocumentMaskEnum type;
        const char* before;
        int caret;
        const char* expected;
        // A null QString means nothing is shown under the field, because the space was taken.
        QString told;
    } cases[] = {
        {"a passport's series loaded whole", edt99_, "4510 123456", 2, "45 10 123456", QString()},
        {"a series loaded without its space", edtBB, "АБ123456", 2, "АБ 123456", QString()},
        {"behind a full group at the end", edt99, "12", 2, "12 ", QString()},
        {"behind the letters of a birth certificate", edtR_BB, "IV-АБ", 5, "IV-АБ ", QString()},
        {"inside a group", edt99_, "4510 123456", 1, "4510 123456", refused + passport },
        {"behind a group not yet full", edtBB, "А", 1, "А", refused + series },
        {"where the space stands already", edtBB, "АБ 123", 2, "АБ 123", refused + series },
        {"in the last group", edt99, "12 345", 6, "12 345", refused + digits2_7 },
        {"behind a Roman numeral", edtR_BB, "IV", 2, "IV", refused + roman },
    };
    // Each case loads text with setText, places the caret and types one space. In the first case a
    // space typed at 2 in 4510 123456 mends the passport's series to 45 10 123456.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedDocEdit edit;
        edit.setEditType(test.type);
        edit.setText(u8(test.before));
        edit.setCursorPosition(test.caret);
        typeText(&edit, QStringLiteral(" "));
        EXPECT_EQ(edit.text(), u8(test.expected));
        EXPECT_EQ(edit.shownRefusal(), test.told);
    }
}

// A space refused, then one taken behind the full group: the text keeps the layout, and nothing
// under the field says a space does not go there any more.
TEST_F(MaskedDocEditTest, ASpaceTakenAfterOneRefusedLeavesNoWordOfTheRefusal)
{
    // The three series layouts differ only in their digit count, and 12345 fits each of them, so
    // one sequence serves all three.
    for (const TDocumentMaskEnum type : {edtBB, edtBB0, edtBB5}) {
        SCOPED_TRACE(int(type));
        TMaskedDocEdit edit;
        edit.setEditType(type);
        edit.setText(u8("АБ"));
        // After one letter the group is not yet full, so the space is refused and the refusal is
        // shown.
        edit.setCursorPosition(1);
        typeText(&edit, QStringLiteral(" "));
        EXPECT_TRUE(edit.shownRefusal().startsWith(u8("Пробел здесь не ставится"))) << edit.shownRefusal().toStdString();
        // Behind the second letter the group is full: the space is taken there, and taking it
        // clears the refusal shown before.
        edit.setCursorPosition(2);
        typeText(&edit, QStringLiteral(" "));
        EXPECT_EQ(edit.text(), u8("АБ "));
        EXPECT_EQ(edit.shownRefusal(), QString());
        typeText(&edit, QStringLiteral("12345"));
        EXPECT_EQ(edit.text(), u8("АБ 12345"));
        // The result must also pass the edit's own check of its text, not just look right.
        EXPECT_TRUE(edit.isAllowedText(edit.text()));
    }
}

TEST_F(MaskedDocEditTest, PasteIsTakenWholeOrNotAtAll)
{
    // told defaults to empty, which compares equal to a null QString, so most cases expect nothing
    // under the field.
    const struct {
        const char* name;
        TDocumentMaskEnum type;
        const char* before;
        const char* pasted;
        const char* expected;
        const char* told = ""; // under the field
    } cases[] = {
        {"digits as letters", edtBB, "", "12 34", ""},
        {"digits as letters over a text", edtBB, "АБ 1", "12 34", "АБ 1"},
        {"letters shown in upper case", edtBB, "", "аб 123456", "АБ 123456"},
        {"number too long", edtBB, "", "АБ 1234567", ""},
        {"without the space", edtBB0, "", "АБ1234567", ""},
        {"number behind the series", edtBB5, "АБ", " 12345", "АБ 12345"},
        {"passport", edt99_, "", "12 34 567890", "12 34 567890"},
        {"a group too many", edt99, "", "12 34 56", ""},
        {"Roman with look-alikes", edtR_BB, "", "1у-аб 123456", "IV-АБ 123456"},
        {"Roman not canonical", edtR_BB, "", "IIII-АБ 1", ""},
        {"Roman with a letter that is none", edtR_BB, "", "IVD-АБ", ""},
        {"Roman alone", edtR_BB, "", "XC", "XC"},
        {"free text too long", edtNone2, "", "123456789012345", ""},
        {"free text", edtNone1, "ab", "cd", "abcd"},
        {"free text with a character windows-1251 lacks", edtNone1, "", "AB 12中", "",
         "Символ «中» нельзя сохранить в декларации"},
        {"a layout's letters from another alphabet", edtBB, "", "ΑΒ 123456", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TMaskedDocEdit edit;
        edit.setEditType(test.type);
        edit.setText(u8(test.before));
        // Caret at the end with no selection, so the paste appends to before.
        edit.end(false);
        QGuiApplication::clipboard()->setText(u8(test.pasted));
        // Reset, so the check below counts only the notices of the paste.
        mainWindow.received = 0;

        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(edit.text(), u8(test.expected));
        // A paste that leaves the text as it was sends no notice, and a paste that is taken sends
        // exactly one, even when the edit rewrites it, as when lower-case letters are shown in
        // upper case. The string_view comparison compares contents, not pointers.
        EXPECT_EQ(mainWindow.received, test.expected == std::string_view(test.before) ? 0 : 1)
            << "a refused paste is no change";
        EXPECT_EQ(edit.shownRefusal(), u8(test.told));
    }
}

TEST_F(MaskedDocEditTest, DeletingKeepsTheLayout)
{
    TMaskedDocEdit full;
    // An edit left at its default type, holding 20 characters; Backspace at the end must still
    // remove one.
    full.setText(QStringLiteral("abcdefghijklmnopqrst"));
    full.end(false);
    QTest::keyClick(&full, Qt::Key_Backspace);
    EXPECT_EQ(full.text(), QStringLiteral("abcdefghijklmnopqrs")) << "a full free text can be shortened";

    TMaskedDocEdit series;
    series.setEditType(edtBB);
    series.setText(u8("АБ 123456"));
    // The caret stands just after the space, so Backspace there would join series and number, and
    // it is refused.
    series.setCursorPosition(3);
    QTest::keyClick(&series, Qt::Key_Backspace);
    EXPECT_EQ(series.text(), u8("АБ 123456")) << "series and number may not run together";
    series.end(false);
    // Seven Backspaces from the end of АБ 123456 take the six digits and then the space, leaving
    // АБ.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(&series, Qt::Key_Backspace);
    EXPECT_EQ(series.text(), u8("АБ"));
    series.selectAll();
    // Ctrl+X on the whole text both empties the field and puts the cut text on the clipboard.
    QTest::keyClick(&series, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(series.text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u8("АБ"));
}

TEST_F(MaskedDocEditTest, ProgramTextIsTakenAsItIsAndCanBeRepaired)
{
    TMaskedDocEdit edit;
    edit.setEditType(edtBB);
    // Text set by the program is kept even though digits do not fit the series layout.
    edit.setText(QStringLiteral("12 34"));
    EXPECT_EQ(edit.text(), QStringLiteral("12 34"));

    edit.end(false);
    // Typing onto such a text is judged by the layout, so a digit after 12 34 is refused.
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), QStringLiteral("12 34")) << "typing is judged as ever";
    edit.selectAll();
    // Typing over the whole selection starts a text of the layout's own: the first letter replaces
    // everything.
    typeText(&edit, u8("ав1"));
    EXPECT_EQ(edit.text(), u8("АВ 1")) << "typing over it all is the user's own text";

    edit.setText(u8("аб 1"));
    edit.end(false);
    // Backspace on lower-case text set by the program leaves the letters and the space, and the
    // edit shows what remains in upper case.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), u8("АБ ")) << "a shortened text is shown as the layout wants it";

    // Changing the layout neither checks nor rewrites the text already there.
    edit.setEditType(edt99);
    EXPECT_EQ(edit.text(), u8("АБ ")) << "a new layout leaves the text alone";
}

// A text the program loaded against the layout, as a file written by hand or by another
// program: it is shown as it is, and the page saves the text the field shows. The user's edits
// must leave a text of the layout, from it or from the text Undo brings back to it.
TEST_F(MaskedDocEditTest, ALoadedTextAgainstTheLayoutTakesOnlyEditsWithinIt)
{
    // A loaded text and an edit applied to it are kept apart, so the cases can pair them and the
    // trace names both.
    struct Loaded {
        const char* name;
        TDocumentMaskEnum type;
        const char* text;
    };
    const Loaded longNumber{"a number longer than the layout", edtBB, "АБ 1234567"};
    const Loaded latinSeries{"a series in Latin letters", edtBB, "AB 123456"};
    const Loaded longFreeText{"free text beyond its length", edtNone2, "Серия 123 № 4567"};

    struct Edit {
        const char* name;
        // A captureless lambda converts to this plain function pointer, so each edit can be a
        // constant.
        void (*make)(TMaskedDocEdit&);
    };
    const Edit untouched{"untouched", [](TMaskedDocEdit&) {}};
    const Edit shortened{"Backspace at the end",
                         [](TMaskedDocEdit& edit) { QTest::keyClick(&edit, Qt::Key_Backspace); }};
    const Edit seriesOverAll{"a series pasted over all", [](TMaskedDocEdit& edit) { pasteOverAll(edit, "вг 654321"); }};
    const Edit digitsOverAll{"digits pasted over all", [](TMaskedDocEdit& edit) { pasteOverAll(edit, "12 34"); }};
    // Backspace then Undo returns the edit to the loaded text through the undo history before 7 is
    // typed at the end. The 7 is refused, because the text with it would still break the layout.
    const Edit backspaceUndoSeven{"Backspace, Undo, then 7 typed", [](TMaskedDocEdit& edit) {
                                      QTest::keyClick(&edit, Qt::Key_Backspace);
                                      QTest::keySequence(&edit, QKeySequence::Undo);
                                      typeText(&edit, QStringLiteral("7"));
                                  }};

    // nullptr in the shown column stands for the loaded text itself and is resolved in the loop.
    const char* const LoadedText = nullptr;
    const QString SeriesLayout = u8("Пишется так: не больше 2 заглавных русских букв, пробел, не больше 6 цифр");
    const QString FourteenChars = u8("В поле не больше 14 символов");
    const QString NotAllTyped = u8("\nНе всё набранное принято");
    // For the long number, Backspace is taken because АБ 123456 fits the layout. For the Latin
    // series it is refused, because AB 12345 in Latin letters still breaks the layout. Free text
    // takes any paste within its 14 characters and keeps lower case.
    const struct {
        const Loaded& loaded;
        const Edit& edit;
        const char* shown; // and so saved; nullptr: the loaded text
        QString told;
    } cases[] = {
        {longNumber, untouched, LoadedText, QString()},
        {longNumber, shortened, "АБ 123456", QString()},
        {longNumber, seriesOverAll, "ВГ 654321", QString()},
        {longNumber, digitsOverAll, LoadedText, SeriesLayout},
        {longNumber, backspaceUndoSeven, LoadedText, SeriesLayout + NotAllTyped},
        {latinSeries, untouched, LoadedText, QString()},
        {latinSeries, shortened, LoadedText, SeriesLayout},
        {latinSeries, seriesOverAll, "ВГ 654321", QString()},
        {latinSeries, digitsOverAll, LoadedText, SeriesLayout},
        {latinSeries, backspaceUndoSeven, LoadedText, SeriesLayout + NotAllTyped},
        {longFreeText, untouched, LoadedText, QString()},
        {longFreeText, shortened, LoadedText, FourteenChars},
        {longFreeText, seriesOverAll, "вг 654321", QString()},
        {longFreeText, digitsOverAll, "12 34", QString()},
        {longFreeText, backspaceUndoSeven, LoadedText, FourteenChars + NotAllTyped},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.loaded.name) + ": " + test.edit.name);
        TMaskedDocEdit edit;
        edit.setEditType(test.loaded.type);
        edit.setText(u8(test.loaded.text));
        test.edit.make(edit);
        // A null shown resolves to the loaded text, which the field keeps unchanged whenever an
        // edit is refused.
        EXPECT_EQ(edit.text(), u8(test.shown ? test.shown : test.loaded.text));
        EXPECT_EQ(edit.shownRefusal(), test.told);
    }
}

// A pasted series the field shows in upper case comes back whole with one Undo, as any other edit.
TEST_F(MaskedDocEditTest, ARewrittenPasteIsOneStepOfTheUndoHistory)
{
    TMaskedDocEdit edit;
    edit.setEditType(edtBB);
    edit.setText(u8("ВГ 1"));
    edit.selectAll();
    // Lower-case letters are pasted over the whole text, and the edit shows them in upper case.
    QGuiApplication::clipboard()->setText(u8("аб 123456"));
    QTest::keySequence(&edit, QKeySequence::Paste);
    ASSERT_EQ(edit.text(), u8("АБ 123456"));
    // One Undo must bring back the text from before the paste, not the paste in lower case.
    QTest::keySequence(&edit, QKeySequence::Undo);
    EXPECT_EQ(edit.text(), u8("ВГ 1"));
    QTest::keySequence(&edit, QKeySequence::Redo);
    EXPECT_EQ(edit.text(), u8("АБ 123456"));
}

TEST_F(MaskedDocEditTest, EveryChangeNotifiesAndPageBuildingIsNoEdit)
{
    TMaskedDocEdit edit;
    edit.setEditType(edtBB);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    {
        // PageLoadingScope marks a page as being built for as long as it lives; the block ends it
        // before the edits below, which stand for the user's.
        const PageLoadingScope building;
        edit.setText(u8("АБ 123456"));
    }
    EXPECT_EQ(mainWindow.modified, 0) << "the page filling its controls";
    EXPECT_EQ(mainWindow.received, 1);

    edit.selectAll();
    // Traced: в replaces the whole text, then г, then 1 arrives with the space put before it, х is
    // refused, then 2 is taken. That makes four changes and four notices, all of them modifying.
    typeText(&edit, u8("вг1х2"));
    EXPECT_EQ(edit.text(), u8("ВГ 12"));
    EXPECT_EQ(mainWindow.modified, 4) << "the space comes with the digit; the refused letter sends nothing";

    edit.setText(u8("ВГ 12"));
    // received is the load's one notice plus the four edits; setting the same text again adds
    // none, and textChanged agrees.
    EXPECT_EQ(mainWindow.received, 5) << "the text it already has is no change";
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(MaskedDocEditTest, UndoTakesBackOneTypedCharacter)
{
    TMaskedDocEdit edit;
    edit.setEditType(edt99);
    // The third digit brings the layout's space with it.
    typeText(&edit, QStringLiteral("123"));
    EXPECT_EQ(edit.text(), QStringLiteral("12 3"));
    // One Ctrl+Z takes back both the digit and the space that came with it.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("12"));
}

TEST_F(MaskedDocEditTest, EnterIsLeftToTheDialog)
{
    QDialog dialog;
    auto* edit = new TMaskedDocEdit(&dialog);
    // Return must reach the dialog's default button and not be kept by the edit.
    placeAboveDefaultButton(dialog, edit);
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

    dialog.show();
    typeText(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);

    // The dialog is accepted, the edit emits no returnPressed, and its text stays as typed.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(returnPressed.count(), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

} // namespace

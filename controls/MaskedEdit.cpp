/*
 * Judges and reshapes the text of TMaskedEdit for the RuledLineEdit it derives from. takenText
 * first reshapes what an edit would leave, isAllowedText then checks the result through
 * brokenRules, and refusalReason gives the words shown when an edit is refused. Money goes through
 * moneyRefusal on both paths, so a refused money edit always has words. A digits field has no
 * words of its own and is explained through brokenRules, which RuledLineEdit asks for only while
 * the field already holds a text against its rules. The kind, the two lengths and the amount rule
 * are set from outside and read on every edit.
 */
#include "controls/MaskedEdit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QRegularExpression>

#include "controls/CheckedFigure.h"
#include "controls/DisplayFormat.h"
#include "controls/LimitWords.h"
#include "controls/StorableText.h"

namespace {

// The only decimal separator money keeps; takenText turns a typed or pasted point into it before
// the rules judge.
constexpr QChar DecimalComma = u',';
// How many zeros whole roubles allow after the comma, as in "124800,00".
constexpr qsizetype KopeckDigits = 2;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isZero(QChar c)
{
    return c == u'0';
}

// What a bank statement or a spreadsheet sets between groups of three digits.
bool isGroupSeparator(QChar c)
{
    return c == u' ' || c == u'\u00A0' || c == u'\u202F';
}

bool isLineBreak(QChar c)
{
    // LF, CR, vertical tab, form feed, NEL and the Unicode line and paragraph separators;
    // QChar::isSpace holds for all of them too.
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028'
           || c == u'\u2029';
}

// How long the line break is that ends the text: LF, CR LF or CR; 0 without one.
int endingLineBreak(QStringView text)
{
    // CR LF is tested first so that its CR is not left behind: "5\r\n" gives 2, "5\n" gives 1.
    if (text.endsWith(u"\r\n"))
        return 2;
    return text.endsWith(u'\n') || text.endsWith(u'\r') ? 1 : 0;
}

// A spreadsheet copies a cell with the line break that ends it, LF or CR LF. One that ends what
// went in before the caret, the text's only one, is dropped.
void dropCellEnd(QString& text, int& cursor)
{
    // The cursor is clamped, so a position beyond the text looks at all of it.
    const QStringView beforeCursor = QStringView(text).first(std::clamp<qsizetype>(cursor, 0, text.size()));
    const int length = endingLineBreak(beforeCursor);
    // A line break anywhere else, or a second one, leaves the text whole. Trace: "ab12\r\ncd" with
    // the caret at 6 has one break of length 2 before the caret, so it becomes "ab12cd" with the
    // caret at 4.
    if (length == 0 || std::count_if(text.begin(), text.end(), isLineBreak) != length)
        return;
    cursor = int(beforeCursor.size()) - length;
    text.remove(cursor, length);
}

// An amount with its thousands set apart, "50 000,00" or "156 000", loses the separators; any
// other text is left as it is. Points are decimal commas by now.
void ungroupAmount(QString& text, int& cursor)
{
    // The whole text must match: one to three digits, then groups of a separator and three digits,
    // then an optional comma and fraction. "1 23" does not match, keeps its blank and is refused
    // for it by moneyRefusal.
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(?:[ \u00A0\u202F][0-9]{3})+(?:,[0-9]*)?$"));
    if (!grouped.match(text).hasMatch())
        return;
    const qsizetype beforeCursor = std::clamp<qsizetype>(cursor, 0, text.size());
    // The caret moves back by the separators before it: "50 000,00" with the caret at 9 becomes
    // "50000,00" with the caret at 8.
    cursor -= int(std::count_if(text.begin(), text.begin() + beforeCursor, isGroupSeparator));
    text.removeIf(isGroupSeparator);
}

} // namespace

TMaskedEdit::TMaskedEdit(QWidget* parent) : RuledLineEdit(parent) {}

Currency TMaskedEdit::currencyValue() const
{
    // A text that does not parse reads as a default-made Currency.
    return parseCurrencyDisplayText(text()).value_or(Currency());
}

void TMaskedEdit::setCurrencyValue(Currency value)
{
    // RuledLineEdit::setText puts the text in past the rules and hides any refusal shown.
    setText(moneyText(value));
}

bool TMaskedEdit::isAllowedText(const QString& text) const
{
    // So the length limit, the storable-character check and, for money, the amount rule all bar an
    // edit.
    return brokenRules(text).isEmpty();
}

QString TMaskedEdit::brokenRules(const QString& text) const
{
    switch (editType_) {
    case edtCurrency:
    case edtWholeRoubles:
        // Money returns here, so for it wholeLength_ counts only the digits before the comma, and
        // the character limit below never applies.
        return moneyRefusal(text);
    case edtDigital:
        if (!std::all_of(text.begin(), text.end(), isDigit))
            return QStringLiteral("В поле могут быть только цифры");
        break;
    case edtChar:
        if (std::any_of(text.begin(), text.end(), isDigit))
            return QStringLiteral("В поле не может быть цифр");
        break;
    case edtNone:
        break;
    }
    // A digits field counts digits, any other kind counts characters; the length is checked before
    // storability, so an overlong text gets the length words.
    if (wholeLength_ != 0 && text.size() > wholeLength_)
        return QStringLiteral("В поле ")
               + (editType_ == edtDigital ? atMostDigits(wholeLength_) : atMostCharacters(wholeLength_));
    return unstorableTextReason(text);
}

QString TMaskedEdit::moneyRefusal(const QString& text) const
{
    // isSpace lets blanks and line breaks through here so that they get their own words below; the
    // line-break test comes first because isSpace also holds for line breaks.
    const auto foreign = std::find_if(text.begin(), text.end(),
                                      [](QChar c) { return !isDigit(c) && c != DecimalComma && !c.isSpace(); });
    if (foreign != text.end())
        return QStringLiteral("Символ %1 нельзя использовать в сумме")
            .arg(characterInMessage(text, foreign - text.begin()));
    if (std::any_of(text.begin(), text.end(), isLineBreak))
        return QStringLiteral("Сумма пишется в одну строку, без переноса строки");
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("Сумма пишется без пробелов");
    if (text.count(DecimalComma) > 1)
        return QStringLiteral("В сумме может быть только одна запятая");
    // Only a text that is a lone comma; ",5" goes on to parsing.
    if (text == DecimalComma)
        return QStringLiteral("Перед запятой должна стоять цифра");
    const qsizetype comma = text.indexOf(DecimalComma);
    // With no comma the whole text counts as the whole part: with a limit of 12, "1234567890123"
    // is refused.
    if (wholeLength_ != 0 && (comma < 0 ? text.size() : comma) > wholeLength_)
        return QStringLiteral("До запятой ") + atMostDigits(wholeLength_);
    if (comma >= 0) {
        const QStringView fraction = QStringView(text).sliced(comma + 1);
        // An empty fraction keeps the rule, so "124," is taken; "124,000" and "124,50" are not.
        if (editType_ == edtWholeRoubles
            && (fraction.size() > KopeckDigits || !std::all_of(fraction.begin(), fraction.end(), isZero)))
            return QStringLiteral("Сумма указывается в полных рублях, без копеек");
        if (fractionalLength_ != 0 && fraction.size() > fractionalLength_)
            return QStringLiteral("После запятой ") + atMostDigits(fractionalLength_);
    }
    const std::optional<Currency> amount = parseCurrencyDisplayText(text);
    // A text that passed every check above but does not parse gets the range words.
    if (!amount)
        return outOfRangeExplanation();
    // The amount rule is asked only once the text parses; without one any amount is taken.
    return amountRule_ ? amountRule_(*amount) : QString();
}

QString TMaskedEdit::refusalReason(const QString& text) const
{
    switch (editType_) {
    case edtCurrency:
    case edtWholeRoubles:
        return moneyRefusal(text);
    case edtChar:
    case edtNone:
        return unstorableTextReason(text);
    // A refused key in a digits field is silent unless the field already breaks its rules, when
    // RuledLineEdit falls back on brokenRules.
    case edtDigital:
        break;
    }
    return QString();
}

TMaskedEdit::Taken TMaskedEdit::takenText(QString text, int cursor) const
{
    // The cell's line break goes first, so a money cell copied as "50 000,00\r\n" still matches
    // the grouped pattern.
    dropCellEnd(text, cursor);
    if (editType_ == edtCurrency || editType_ == edtWholeRoubles) {
        // Points become commas before ungrouping, so "50 000.00" loses its blank too.
        text.replace(u'.', DecimalComma);
        ungroupAmount(text, cursor);
    }
    return {std::move(text), cursor};
}

bool TMaskedEdit::typedChangesNothingMeant(const QString& typed) const
{
    // In a text a blank is a character as any other.
    const bool figure = editType_ != edtChar && editType_ != edtNone;
    // For digits and money only: a refusal caused by a typed blank lasts until the next change and
    // says nothing of lost typing.
    return figure && std::all_of(typed.begin(), typed.end(), isGroupSeparator);
}

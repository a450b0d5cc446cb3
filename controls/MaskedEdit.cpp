#include "controls/MaskedEdit.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

#include "controls/CheckedFigure.h"
#include "controls/DeclModified.h"
#include "controls/DisplayFormat.h"
#include "controls/FieldRefusal.h"
#include "controls/StorableText.h"

namespace {

constexpr QChar DecimalComma = u',';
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

// An amount with its thousands set apart, "50 000,00" or "156 000", loses the separators; any
// other text is left as it is. Points are decimal commas by now.
void ungroupAmount(QString& text, int& cursor)
{
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(?:[ \u00A0\u202F][0-9]{3})+(?:,[0-9]*)?$"));
    if (!grouped.match(text).hasMatch())
        return;
    const qsizetype beforeCursor = std::clamp<qsizetype>(cursor, 0, text.size());
    cursor -= int(std::count_if(text.begin(), text.begin() + beforeCursor, isGroupSeparator));
    text.removeIf(isGroupSeparator);
}

// "не больше 13 цифр", "не больше 1 цифры".
QString atMostDigits(int count)
{
    const bool oneDigit = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("не больше %1 %2")
        .arg(count)
        .arg(oneDigit ? QStringLiteral("цифры") : QStringLiteral("цифр"));
}

} // namespace

// Judges every edit of the user's before it is taken: an edit that leaves a refused text is
// undone by the line edit.
class TMaskedEdit::Rules : public QValidator {
public:
    explicit Rules(TMaskedEdit& edit) : QValidator(&edit), edit_(edit) {}

    State validate(QString& input, int& cursor) const override
    {
        if (edit_.editType_ == edtCurrency || edit_.editType_ == edtWholeRoubles) {
            input.replace(u'.', DecimalComma);
            ungroupAmount(input, cursor);
        }
        edit_.refusalReason_.clear();
        if (edit_.isAllowedText(input))
            return Acceptable;
        // A text the program set against the rules can still be shortened by the user.
        if (!edit_.isAllowedText(edit_.lastText_) && input.size() < edit_.lastText_.size())
            return Acceptable;
        edit_.refusalReason_ = edit_.refusalReason(input);
        return Invalid;
    }

private:
    TMaskedEdit& edit_;
};

TMaskedEdit::TMaskedEdit(QWidget* parent)
    : QLineEdit(parent), rules_(new Rules(*this)), refusal_(new FieldRefusal(*this))
{
    setValidator(rules_);
    connect(this, &QLineEdit::textChanged, this, &TMaskedEdit::textChangedByAnyone);
    connect(this, &QLineEdit::inputRejected, this, &TMaskedEdit::explainRefusal);
}

void TMaskedEdit::setText(const QString& text)
{
    // Without the rules in place, the line edit takes the text as valid, so the user's next edit
    // is judged again rather than let through.
    setValidator(nullptr);
    QLineEdit::setText(text);
    setValidator(rules_);
    refusal_->hideMessage();
}

Currency TMaskedEdit::currencyValue() const
{
    return parseCurrencyDisplayText(text()).value_or(Currency());
}

void TMaskedEdit::setCurrencyValue(Currency value)
{
    setText(moneyText(value));
}

bool TMaskedEdit::isAllowedText(const QString& text) const
{
    const bool withinLength = wholeLength_ == 0 || text.size() <= wholeLength_;
    switch (editType_) {
    case edtCurrency:
    case edtWholeRoubles:
        return moneyRefusal(text).isEmpty();
    case edtDigital:
        return withinLength && std::all_of(text.begin(), text.end(), isDigit);
    case edtChar:
        return withinLength && std::none_of(text.begin(), text.end(), isDigit) && isStorableText(text);
    case edtNone:
        return withinLength && isStorableText(text);
    }
    return false;
}

QString TMaskedEdit::shownRefusal() const
{
    return refusal_->shownMessage();
}

QString TMaskedEdit::moneyRefusal(const QString& text) const
{
    const auto foreign = std::find_if(text.begin(), text.end(),
                                      [](QChar c) { return !isDigit(c) && c != DecimalComma && !c.isSpace(); });
    if (foreign != text.end())
        return QStringLiteral("Символ %1 нельзя использовать в сумме")
            .arg(characterInMessage(text, foreign - text.begin()));
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
        return QStringLiteral("Сумма пишется без пробелов");
    if (text.count(DecimalComma) > 1)
        return QStringLiteral("В сумме может быть только одна запятая");
    if (text == DecimalComma)
        return QStringLiteral("Перед запятой должна стоять цифра");
    const qsizetype comma = text.indexOf(DecimalComma);
    if (wholeLength_ != 0 && (comma < 0 ? text.size() : comma) > wholeLength_)
        return QStringLiteral("До запятой ") + atMostDigits(wholeLength_);
    if (comma >= 0) {
        const QStringView fraction = QStringView(text).sliced(comma + 1);
        if (editType_ == edtWholeRoubles
            && (fraction.size() > KopeckDigits || !std::all_of(fraction.begin(), fraction.end(), isZero)))
            return QStringLiteral("Сумма указывается в полных рублях, без копеек");
        if (fractionalLength_ != 0 && fraction.size() > fractionalLength_)
            return QStringLiteral("После запятой ") + atMostDigits(fractionalLength_);
    }
    if (!parseCurrencyDisplayText(text))
        return outOfRangeExplanation();
    return QString();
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
    case edtDigital:
        break;
    }
    return QString();
}

void TMaskedEdit::explainRefusal()
{
    const QString reason = std::exchange(refusalReason_, QString());
    if (!reason.isEmpty())
        refusal_->showMessage(reason);
}

void TMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskedEdit::textChangedByAnyone(const QString& text)
{
    if (text == lastText_)
        return;
    lastText_ = text;
    sendDeclModified();
}

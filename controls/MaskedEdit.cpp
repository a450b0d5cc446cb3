#include "controls/MaskedEdit.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

#include "controls/CheckedFigure.h"
#include "controls/DeclModified.h"
#include "controls/DisplayFormat.h"
#include "controls/FieldRefusal.h"
#include "controls/StorableText.h"

namespace {

constexpr QChar DecimalComma = u',';
constexpr qsizetype KopeckDigits = 2;

// Said under a field, after why, when characters typed into it were refused.
const QString NotAllTyped = QStringLiteral("Не всё набранное принято");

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
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028'
           || c == u'\u2029';
}

// How long the line break is that ends the text: LF, CR LF or CR; 0 without one.
int endingLineBreak(QStringView text)
{
    if (text.endsWith(u"\r\n"))
        return 2;
    return text.endsWith(u'\n') || text.endsWith(u'\r') ? 1 : 0;
}

// A spreadsheet copies a cell with the line break that ends it, LF or CR LF. One that ends what
// went in before the caret, the text's only one, is dropped.
void dropCellEnd(QString& text, int& cursor)
{
    const QStringView beforeCursor = QStringView(text).first(std::clamp<qsizetype>(cursor, 0, text.size()));
    const int length = endingLineBreak(beforeCursor);
    if (length == 0 || std::count_if(text.begin(), text.end(), isLineBreak) != length)
        return;
    cursor = int(beforeCursor.size()) - length;
    text.remove(cursor, length);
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

// "не больше 13 цифр", "не больше 1 цифры", "не больше 21 символа": `one` is the form after a
// count ending in 1 but not in 11, `many` after any other.
QString atMost(int count, const char* one, const char* many)
{
    const bool endsInOne = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("не больше %1 %2").arg(count).arg(QString::fromUtf8(endsInOne ? one : many));
}

QString atMostDigits(int count)
{
    return atMost(count, "цифры", "цифр");
}

QString atMostCharacters(int count)
{
    return atMost(count, "символа", "символов");
}

// The characters a key or an input method types in; empty for any other event.
QString typedText(const QEvent& event)
{
    if (event.type() == QEvent::InputMethod)
        return static_cast<const QInputMethodEvent&>(event).commitString();
    if (event.type() != QEvent::KeyPress)
        return QString();
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QString();
    const QString text = key.text();
    return !text.isEmpty() && text.front() >= u' ' && text.front() != u'\x7f' ? text : QString();
}

} // namespace

// Judges every edit of the user's before it is taken: an edit that leaves a refused text is
// undone by the line edit.
class TMaskedEdit::Rules : public QValidator {
public:
    explicit Rules(TMaskedEdit& edit) : QValidator(&edit), edit_(edit) {}

    State validate(QString& input, int& cursor) const override
    {
        edit_.refusalReason_.clear();
        Taken taken = edit_.takenText(input, cursor);
        if (!edit_.isAllowedText(taken.text)) {
            edit_.refusalReason_ = edit_.refusalReason(taken.text);
            return Invalid;
        }
        if (taken.text == input)
            return Acceptable;
        if (edit_.takingUserEdit_) {
            edit_.rewritten_ = std::move(taken);
            return Invalid;
        }
        input = taken.text;
        cursor = taken.cursor;
        return Acceptable;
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

template <typename Change>
void TMaskedEdit::withoutRules(Change&& change)
{
    setValidator(nullptr);
    change();
    setValidator(rules_);
}

void TMaskedEdit::setText(const QString& text)
{
    withoutRules([&] { QLineEdit::setText(text); });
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
    if (std::any_of(text.begin(), text.end(), isLineBreak))
        return QStringLiteral("Сумма пишется в одну строку, без переноса строки");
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

QString TMaskedEdit::kindRefusal(const QString& text) const
{
    if (editType_ == edtDigital && !std::all_of(text.begin(), text.end(), isDigit))
        return QStringLiteral("В поле могут быть только цифры");
    if (editType_ == edtChar && std::any_of(text.begin(), text.end(), isDigit))
        return QStringLiteral("В поле не может быть цифр");
    if (wholeLength_ != 0 && text.size() > wholeLength_)
        return QStringLiteral("В поле ")
               + (editType_ == edtDigital ? atMostDigits(wholeLength_) : atMostCharacters(wholeLength_));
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
        if (QString unstorable = unstorableTextReason(text); !unstorable.isEmpty())
            return unstorable;
        break;
    case edtDigital:
        break;
    }
    // A letter typed into digits or a key past the length is refused without a word. From a text
    // against the rules, though, even a key that shortens it may be, and the user is told why.
    return isAllowedText(lastText_) ? QString() : kindRefusal(text);
}

TMaskedEdit::Taken TMaskedEdit::takenText(QString text, int cursor) const
{
    dropCellEnd(text, cursor);
    if (editType_ == edtCurrency || editType_ == edtWholeRoubles) {
        text.replace(u'.', DecimalComma);
        ungroupAmount(text, cursor);
    }
    return {std::move(text), cursor};
}

void TMaskedEdit::explainRefusal()
{
    const QString reason = std::exchange(refusalReason_, QString());
    if (reason.isEmpty())
        return;
    if (typed_.isEmpty())
        refusal_->showMessage(reason, FieldRefusal::Lasting::UntilCleared);
    // A blank typed between groups of digits changes no figure: its word goes with the next key taken.
    else if (std::all_of(typed_.begin(), typed_.end(), isGroupSeparator))
        refusal_->showMessage(reason);
    else
        refusal_->showMessage(reason + u'\n' + NotAllTyped, FieldRefusal::Lasting::UntilCleared);
}

bool TMaskedEdit::event(QEvent* event)
{
    switch (event->type()) {
    // The user's ways to edit: keys, an input method, a paste with the middle button, a drop.
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop: {
        const QScopedValueRollback typing(typed_, typedText(*event));
        bool handled = false;
        takeUserEdit([&] { handled = QLineEdit::event(event); });
        return handled;
    }
    default:
        return QLineEdit::event(event);
    }
}

void TMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        withoutRules([&] { QLineEdit::keyPressEvent(event); });
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TMaskedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's Undo, Redo and Paste go the ways of their keys. The toolkit's menu knows its
    // actions by their captions alone, which may end in the key that does the same.
    const auto reroute = [&](const QString& caption, auto step) {
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(caption))
                continue;
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, step);
        }
    };
    reroute(QLineEdit::tr("&Undo"), [this] { withoutRules([this] { undo(); }); });
    reroute(QLineEdit::tr("&Redo"), [this] { withoutRules([this] { redo(); }); });
    reroute(QLineEdit::tr("&Paste"), [this] { takeUserEdit([this] { paste(); }); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

template <typename Edit>
void TMaskedEdit::takeUserEdit(Edit&& edit)
{
    const QString before = text();
    const bool overWholeText = hasSelectedText() && selectedText() == before;
    {
        const QScopedValueRollback taking(takingUserEdit_, true);
        rewritten_.reset();
        edit();
    }
    if (std::optional<Taken> rewritten = std::exchange(rewritten_, std::nullopt))
        retake(*rewritten);
    // A figure typed or pasted over the whole text starts afresh, as in a field emptied first.
    if (overWholeText && text() != before)
        refusal_->hideMessage();
}

void TMaskedEdit::retake(const Taken& rewritten)
{
    // The line edit stands as before the edit, with its selection or its caret where the edit
    // went in; the rewritten edit goes in there when the rules changed only what it put in.
    const QString before = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    const QStringView head = QStringView(before).first(start);
    const QStringView tail = QStringView(before).sliced(end);
    const bool inPlace = rewritten.text.size() >= head.size() + tail.size() && rewritten.text.startsWith(head)
                         && rewritten.text.endsWith(tail);
    if (!hasSelectedText())
        endUndoStep();
    if (!inPlace)
        selectAll();
    insert(inPlace ? rewritten.text.sliced(start, rewritten.text.size() - head.size() - tail.size()) : rewritten.text);
    setCursorPosition(rewritten.cursor);
    // The characters typed after a typed point join its step; an edit of any other kind stands alone.
    if (typed_.isEmpty())
        endUndoStep();
}

void TMaskedEdit::endUndoStep()
{
    if (text().isEmpty())
        return;
    const int caret = cursorPosition();
    setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    setCursorPosition(caret);
}

void TMaskedEdit::textChangedByAnyone(const QString& text)
{
    if (text == lastText_)
        return;
    lastText_ = text;
    sendDeclModified();
}

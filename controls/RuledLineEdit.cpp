#include "controls/RuledLineEdit.h"

#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QValidator>

#include "controls/DeclModified.h"
#include "controls/FieldRefusal.h"

namespace {

// Said under a field, after why, when characters typed into it were refused.
const QString NotAllTyped = QStringLiteral("Не всё набранное принято");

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
class RuledLineEdit::Rules : public QValidator {
public:
    explicit Rules(RuledLineEdit& edit) : QValidator(&edit), edit_(edit) {}

    State validate(QString& input, int& cursor) const override
    {
        edit_.refusalReason_ = {};
        Taken taken = edit_.takenText(input, cursor);
        if (!edit_.isAllowedText(taken.text)) {
            edit_.refusalReason_ = edit_.explanation(taken.text);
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
    RuledLineEdit& edit_;
};

RuledLineEdit::RuledLineEdit(QWidget* parent)
    : QLineEdit(parent), rules_(new Rules(*this)), refusal_(new FieldRefusal(*this))
{
    setValidator(rules_);
    connect(this, &QLineEdit::textChanged, this, &RuledLineEdit::textChangedByAnyone);
    connect(this, &QLineEdit::inputRejected, this, &RuledLineEdit::explainRefusal);
}

void RuledLineEdit::setText(const QString& text)
{
    withoutRules([&] { QLineEdit::setText(text); });
    refusal_->hideMessage();
}

QString RuledLineEdit::shownRefusal() const
{
    return refusal_->shownMessage();
}

RuledLineEdit::Taken RuledLineEdit::takenText(QString text, int cursor) const
{
    return {std::move(text), cursor};
}

bool RuledLineEdit::typedChangesNothingMeant(const QString&) const
{
    return false;
}

void RuledLineEdit::refuse(const QString& text)
{
    refusalReason_ = explanation(text);
    explainRefusal();
}

void RuledLineEdit::refuseSaying(const QString& words)
{
    refusalReason_ = {words, false};
    explainRefusal();
}

RuledLineEdit::Explanation RuledLineEdit::explanation(const QString& text) const
{
    if (QString reason = refusalReason(text); !reason.isEmpty())
        return {std::move(reason), false};
    if (isAllowedText(lastText_))
        return {};
    return {brokenRules(text), true};
}

void RuledLineEdit::explainRefusal()
{
    const Explanation reason = std::exchange(refusalReason_, Explanation());
    if (reason.words.isEmpty())
        return;
    QString message = reason.words;
    auto lasting = FieldRefusal::Lasting::UntilCleared;
    if (!typed_.isEmpty()) {
        if (typedChangesNothingMeant(typed_))
            lasting = FieldRefusal::Lasting::UntilChanged;
        else
            message += u'\n' + NotAllTyped;
    }
    refusal_->showMessage(message, lasting);
    // A word that goes with the next change does not take the place of one that stays.
    if (refusal_->shownMessage() == message)
        toldFieldRules_ = reason.ofFieldText;
}

void RuledLineEdit::forgetRulesKept()
{
    if (!toldFieldRules_ || !isAllowedText(text()))
        return;
    toldFieldRules_ = false;
    // What the message says of characters typed in and refused stays.
    if (refusal_->shownMessage().endsWith(u'\n' + NotAllTyped))
        refusal_->showMessage(NotAllTyped, FieldRefusal::Lasting::UntilCleared);
    else
        refusal_->hideMessage();
}

template <typename Change>
void RuledLineEdit::withoutRules(Change&& change)
{
    setValidator(nullptr);
    change();
    setValidator(rules_);
}

bool RuledLineEdit::event(QEvent* event)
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

void RuledLineEdit::keyPressEvent(QKeyEvent* event)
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

void RuledLineEdit::contextMenuEvent(QContextMenuEvent* event)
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
void RuledLineEdit::takeUserEdit(Edit&& edit)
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
    // A text pasted over the whole text starts afresh, as in a field emptied first. Keys typed over
    // it go on from a refused one typed just before, so its word stays.
    if (overWholeText && typed_.isEmpty() && text() != before)
        refusal_->hideMessage();
}

void RuledLineEdit::retake(const Taken& rewritten)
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
    // The characters typed after one the rules rewrote join its step; an edit of any other kind
    // stands alone.
    if (typed_.isEmpty())
        endUndoStep();
}

void RuledLineEdit::endUndoStep()
{
    if (text().isEmpty())
        return;
    const int caret = cursorPosition();
    setCursorPosition(caret > 0 ? caret - 1 : caret + 1);
    setCursorPosition(caret);
}

void RuledLineEdit::textChangedByAnyone(const QString& text)
{
    if (text == lastText_)
        return;
    lastText_ = text;
    forgetRulesKept();
    sendDeclModified();
}

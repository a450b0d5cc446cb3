#pragma once

#include <optional>

#include <QLineEdit>
#include <QString>

class FieldRefusal;

// The one-line edit of a field with rules of its own: what the user types, pastes, cuts or
// deletes must leave a text within them, whatever the text before it, or it is refused and the
// text stays as it was. The field may take an edit rewritten (a letter in upper case, a decimal
// point as a comma); such an edit is one step of the undo history, as any other. Undo and Redo
// bring back the texts the field held, even one the program set against the rules, and the
// user's next edit is judged from there; the menu a right click opens pastes, undoes and redoes
// as the keys do.
// Under the field it says why it refused an edit, where the field has a word for it. The word of
// a refused character typed in stays until the user leaves the field, empties it or pastes another
// text over the whole of it, so that a text never ends other than typed without a word; that of a
// refused paste, cut or deletion until the field is left or emptied. Words that name the rules the
// field's own text breaks, rather than why the edit broke them, go once the text keeps them.
// Text the program sets is taken as it is. Every change of the text tells the window that keeps
// the declaration (WM_DECL_MODIFIED). Enter is left to the window the edit sits in.
class RuledLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // The program's text, taken without the rules of typing. Set texts through this edit's
    // own type, not through QLineEdit, or the rules would judge it.
    void setText(const QString& text);

    // Whether the text is within the field's rules as it stands.
    virtual bool isAllowedText(const QString& text) const = 0;
    // Why the user's last edit was refused, while the message shows under the field; empty otherwise.
    QString shownRefusal() const;

protected:
    explicit RuledLineEdit(QWidget* parent);

    // The text as the field takes it from the user's edit that left `text` with the caret at
    // `cursor`, which moves with it.
    struct Taken {
        QString text;
        int cursor;
    };
    virtual Taken takenText(QString text, int cursor) const;
    // What the user is told of the refusal of an edit that would leave `text`; empty: nothing.
    virtual QString refusalReason(const QString& text) const = 0;
    // Which of the field's rules `text` breaks, in the words told of a refusal the field is
    // otherwise silent on while the text it holds breaks its rules: there even a key that
    // shortens the text may be refused, and the user learns why. The words stay while the text
    // the field holds breaks its rules.
    virtual QString brokenRules(const QString& text) const = 0;
    // Whether the characters typed, though refused, leave what the user means unchanged: their
    // word then goes with the next key the field takes.
    virtual bool typedChangesNothingMeant(const QString& typed) const;

    // Refuses the user's edit that would leave `text`, as the rules refuse one: for an edit the
    // field judges before the line edit sees it.
    void refuse(const QString& text);
    // The same, with the words the user is told whatever the text the edit would leave.
    void refuseSaying(const QString& words);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Rules;
    friend class Rules;

    // What the user is told of the refusal of an edit that would leave `text`.
    struct Explanation {
        QString words;
        // Whether the words name the rules the field's own text breaks.
        bool ofFieldText = false;
    };
    Explanation explanation(const QString& text) const;
    void explainRefusal();
    void textChangedByAnyone(const QString& text);
    // Takes the words on the field's rules from under it once its text keeps them.
    void forgetRulesKept();

    // Runs `change` with no rules judging it: the line edit then counts the text it leaves as
    // valid and judges the user's next edit again, whatever that text is.
    template <typename Change>
    void withoutRules(Change&& change);
    // Runs one of the line edit's own ways of taking the user's edit. One the rules take only
    // rewritten is undone by the line edit and goes in again as rewritten, as one step of the
    // undo history; the line edit would otherwise set the rewritten text and forget its history.
    template <typename Edit>
    void takeUserEdit(Edit&& edit);
    void retake(const Taken& rewritten);
    // Moving the caret away and back ends the undo step the line edit is gathering.
    void endUndoStep();

    Rules* rules_;
    FieldRefusal* refusal_;
    // Why the rules refused the last edit, while the refusal has not been explained yet.
    Explanation refusalReason_;
    // Whether the message under the field names the rules the field's text breaks.
    bool toldFieldRules_ = false;
    // The text as it stood after its last change, before the edit the rules are judging.
    QString lastText_;
    // The characters the user is typing in, while the edit they make is judged.
    QString typed_;
    // Set while one of the user's edits is taken; the rewritten text of an edit the rules took
    // only rewritten, until it goes in again.
    bool takingUserEdit_ = false;
    std::optional<Taken> rewritten_;
};

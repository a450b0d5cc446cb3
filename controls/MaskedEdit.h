#pragma once

#include <optional>

#include <QLineEdit>
#include <QString>

#include "model/Currency.h"

class FieldRefusal;

// What a TMaskedEdit holds.
enum TEditTypeControlEnum {
    edtCurrency,     // money: digits with at most one decimal comma
    edtDigital,      // digits only
    edtChar,         // any text without digits that windows-1251 can hold
    edtNone,         // any text that windows-1251 can hold
    edtWholeRoubles, // money in whole roubles: digits, and after a decimal comma at most two zeros
};

// The one-line edit of nearly every text, number and money field. What the user types, pastes,
// cuts or deletes must leave a text of the edit's kind and lengths, whatever the text before it,
// or it is refused and the text stays as it was; a point typed into money becomes the decimal
// comma whatever the locale. An amount pasted as a bank statement or a spreadsheet gives it, its
// thousands set apart by blanks ("50 000,00"), is taken without them, and a pasted spreadsheet
// cell without the line break that ends it. Whole roubles take "124800,00" as 124800 and refuse
// kopecks other than zero: digits are never joined across a separator the field did not take.
// An edit the field takes rewritten is one step of the undo history, as any other; Undo and Redo
// bring back the texts the field held, even one the program set against the rules, and the
// user's next edit is judged from there.
// Money says under the field why it refused the user's edit; so does text refused for a
// character the declaration cannot hold, and any field while it holds a text against its rules.
// A refused character typed in keeps its word there until the user leaves the field, empties it
// or puts another text over the whole of it, so that a figure never ends other than typed without
// a word; a blank between groups of digits, which changes no figure, is only dropped.
// Text the program sets is taken as it is. Every change of the text tells the window that keeps
// the declaration (WM_DECL_MODIFIED). Enter is left to the window the edit sits in.
class TMaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TMaskedEdit(QWidget* parent = nullptr);

    TEditTypeControlEnum editType() const { return editType_; }
    void setEditType(TEditTypeControlEnum type) { editType_ = type; }
    // Money: most digits before the decimal comma; other kinds: most characters. 0: no limit.
    int wholeLength() const { return wholeLength_; }
    void setWholeLength(int length) { wholeLength_ = length; }
    // Money with kopecks: most digits after the decimal comma. 0: no limit.
    int fractionalLength() const { return fractionalLength_; }
    void setFractionalLength(int length) { fractionalLength_ = length; }

    // The program's text, taken without the rules of typing. Set texts through this edit's
    // own type, not through QLineEdit, or the rules would judge it.
    void setText(const QString& text);

    // Money as the text shows it; an empty text is 0. Whatever the user does leaves a number, and
    // the program shows money as one, so a figure reads back exactly as it was shown, one loaded
    // against the field's rules too. Only the refusal of a figure beyond the range, which the
    // program writes into a total it fills itself, reads as 0: the page's rules name the parts.
    Currency currencyValue() const;
    // Shows money with the decimal comma, as moneyText does: "1234,5", and empty for 0, so that
    // a field left empty reads the same when the declaration is opened again.
    void setCurrencyValue(Currency value);

    // Whether the text is one of this edit's kind within its lengths.
    bool isAllowedText(const QString& text) const;
    // Why the user's last edit was refused, while the message shows under the field; empty otherwise.
    QString shownRefusal() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Rules;
    friend class Rules;

    // The text as the field takes it from the user's edit that left `text` with the caret at
    // `cursor`, which moves with it.
    struct Taken {
        QString text;
        int cursor;
    };
    Taken takenText(QString text, int cursor) const;

    // Why money refuses the text; empty when it takes it.
    QString moneyRefusal(const QString& text) const;
    // Which of the rules of a text or digits field the text breaks; empty when none.
    QString kindRefusal(const QString& text) const;
    // What the user is told of a refused text; empty: nothing, as for a letter typed into digits.
    QString refusalReason(const QString& text) const;
    void explainRefusal();
    void textChangedByAnyone(const QString& text);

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

    TEditTypeControlEnum editType_ = edtCurrency;
    int wholeLength_ = 0;
    int fractionalLength_ = 0;
    Rules* rules_;
    FieldRefusal* refusal_;
    // Why the rules refused the last edit, while the refusal has not been explained yet.
    QString refusalReason_;
    // The text as it stood after its last change, before the edit the rules are judging.
    QString lastText_;
    // The characters the user is typing in, while the edit they make is judged.
    QString typed_;
    // Set while one of the user's edits is taken; the rewritten text of an edit the rules took
    // only rewritten, until it goes in again.
    bool takingUserEdit_ = false;
    std::optional<Taken> rewritten_;
};

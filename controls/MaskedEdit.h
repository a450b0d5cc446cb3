#pragma once

#include <functional>
#include <utility>

#include <QString>

#include "controls/RuledLineEdit.h"
#include "model/Currency.h"

// What a TMaskedEdit holds.
enum TEditTypeControlEnum {
    edtCurrency,     // money: digits with at most one decimal comma
    edtDigital,      // digits only
    edtChar,         // any text without digits that windows-1251 can hold
    edtNone,         // any text that windows-1251 can hold
    edtWholeRoubles, // money in whole roubles: digits, and after a decimal comma at most two zeros
};

// The one-line edit of nearly every text, number and money field. The user's edits must leave a
// text of the edit's kind and lengths (see RuledLineEdit); a point typed into money becomes the
// decimal comma whatever the locale. An amount pasted as a bank statement or a spreadsheet gives
// it, its thousands set apart by blanks ("50 000,00"), is taken without them, and a pasted
// spreadsheet cell without the line break that ends it. Whole roubles take "124800,00" as 124800
// and refuse kopecks other than zero: digits are never joined across a separator the field did
// not take.
// Money says under the field why it refused the user's edit; so does text refused for a
// character the declaration cannot hold, and any field while it holds a text against its rules.
// A blank typed between groups of digits, which changes no figure, is only dropped: its word
// goes with the next key.
class TMaskedEdit : public RuledLineEdit {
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

    // Money: a rule of the amount itself, beside the kind and the lengths, giving the words that
    // refuse an amount and nothing for one it takes; none when empty.
    void setAmountRule(std::function<QString(Currency)> rule) { amountRule_ = std::move(rule); }

    // Money as the text shows it; an empty text is 0. Whatever the user does leaves a number, and
    // the program shows money as one, so a figure reads back exactly as it was shown, one loaded
    // against the field's rules too. Only the refusal of a figure beyond the range, which the
    // program writes into a total it fills itself, reads as 0: the page's rules name the parts.
    Currency currencyValue() const;
    // Shows money with the decimal comma, as moneyText does: "1234,5", and empty for 0, so that
    // a field left empty reads the same when the declaration is opened again.
    void setCurrencyValue(Currency value);

    // Whether the text is one of this edit's kind within its lengths: it breaks none of the rules.
    bool isAllowedText(const QString& text) const override;

protected:
    Taken takenText(QString text, int cursor) const override;
    // Money says why it refuses any text; text says so of a character the declaration cannot hold.
    QString refusalReason(const QString& text) const override;
    // The rules of the edit's kind and lengths, each with its words: those of the first rule the
    // text breaks; empty when it keeps them all.
    QString brokenRules(const QString& text) const override;
    bool typedChangesNothingMeant(const QString& typed) const override;

private:
    // Why money refuses the text; empty when it takes it.
    QString moneyRefusal(const QString& text) const;

    TEditTypeControlEnum editType_ = edtCurrency;
    int wholeLength_ = 0;
    int fractionalLength_ = 0;
    std::function<QString(Currency)> amountRule_;
};

#pragma once

#include <array>
#include <functional>

#include <QFrame>

class QCheckBox;
class QLabel;
class TMaskedEdit;
class mTStandartDeduct;

// The entrepreneur's income and expense month by month on the standard deductions page, with a
// tick for each month that counts: January to June on the left, July to December on the right.
// Any amount typed into a month ticks it; unticking a month empties its amounts. A table loaded
// is shown as it is held, an amount in a month without its tick too.
class TBusinessMonthGrid : public QFrame {
    Q_OBJECT

public:
    // `modified` reports a user's edit to the main window.
    TBusinessMonthGrid(QWidget* parent, std::function<void()> modified);

    // An amount of 0 shows an empty box.
    void load(const mTStandartDeduct& deduct);
    // Empty boxes store 0; the month-table flag is set while a month is ticked or holds an
    // amount. A table that shows what `deduct` holds leaves it as it is, flag and all.
    void store(mTStandartDeduct& deduct) const;

    // The title and the column heads.
    void setLabelsEnabled(bool enabled);
    // The month ticks and the amount boxes.
    void setEntriesEnabled(bool enabled);

    QLabel* Label3; // the title
    QLabel* lbD1;
    QLabel* lbR1;
    QLabel* lbD2;
    QLabel* lbR2;
    std::array<QCheckBox*, 12> monthBoxes;    // cbJan ... cbDec
    std::array<TMaskedEdit*, 12> incomeBoxes;  // me1 ... me12
    std::array<TMaskedEdit*, 12> expenseBoxes; // meR1 ... meR12

private:
    void monthClicked(int monthIndex);
    bool shows(const mTStandartDeduct& deduct) const;

    std::function<void()> modified_;
    // Set while load fills the table, which is no choice of the user's.
    bool loading_ = false;
};

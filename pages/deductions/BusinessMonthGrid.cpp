/*
 * Builds a frame of twelve month rows, each a tick box plus income and expense money boxes, laid
 * out in two half-year grids, and copies them to and from an mTStandartDeduct. Typing an amount
 * ticks its month through textChanged. A tick change goes through monthClicked, which asks before
 * an untick discards amounts, reports the edit and empties the boxes. The loading_ flag, set for
 * the whole of load, silences both reactions so loaded data is shown as stored. store compares
 * with shows first and writes only when the table differs.
 */
#include "pages/deductions/BusinessMonthGrid.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "controls/DisplayFormat.h"
#include "controls/MaskedEdit.h"
#include "controls/SideBySideLayout.h"
#include "model/StandartDeduct.h"
#include "controls/DeletionQuestion.h"

namespace {

// Indexed 0 to 11 like the three box arrays. MonthKeys builds the tick boxes' object names.
const std::array<const char*, 12> MonthNames{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                             "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const std::array<const char*, 12> MonthKeys{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr int MoneyWholeDigits = 12;
constexpr int MoneyFractionDigits = 2;
constexpr int MoneyBoxWidth = 120;
constexpr int MonthBoxWidth = 96;

TMaskedEdit* moneyBox(QWidget* parent, const QString& name)
{
    auto* box = new TMaskedEdit(parent);
    box->setObjectName(name);
    box->setEditType(edtCurrency);
    box->setWholeLength(MoneyWholeDigits);
    box->setFractionalLength(MoneyFractionDigits);
    box->setFixedWidth(MoneyBoxWidth);
    return box;
}

QLabel* columnHead(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// An empty box reads as zero, so it holds no amount either.
bool holdsAmount(const TMaskedEdit* box)
{
    return box->currencyValue() != Currency();
}

} // namespace

TBusinessMonthGrid::TBusinessMonthGrid(QWidget* parent, std::function<void()> modified)
    : QFrame(parent), Label3(new QLabel(QStringLiteral("Доходы/расходы помесячно для предпринимателей"), this)),
      lbD1(columnHead(this, QStringLiteral("lbD1"), QStringLiteral("Доходы"))),
      lbR1(columnHead(this, QStringLiteral("lbR1"), QStringLiteral("Расходы"))),
      lbD2(columnHead(this, QStringLiteral("lbD2"), QStringLiteral("Доходы"))),
      lbR2(columnHead(this, QStringLiteral("lbR2"), QStringLiteral("Расходы"))), modified_(std::move(modified))
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3->setObjectName(QStringLiteral("Label3"));

    // The half-years side by side, or one under the other in a narrow window.
    auto* halves = new SideBySideLayout(40);
    // The first pair heads January to June, the second July to December.
    const std::array<std::pair<QLabel*, QLabel*>, 2> heads{{{lbD1, lbR1}, {lbD2, lbR2}}};
    for (int half = 0; half < 2; ++half) {
        auto* halfBox = new QWidget(this);
        auto* grid = new QGridLayout(halfBox);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        grid->addWidget(heads[half].first, 0, 1);
        grid->addWidget(heads[half].second, 0, 2);
        for (int i = 0; i < 6; ++i) {
            // m is the month index 0 to 11; for example, half 1, row 2 gives 8, September.
            const int m = half * 6 + i;
            auto* month = new QCheckBox(QString::fromUtf8(MonthNames[m]), this);
            month->setObjectName(QStringLiteral("cb") + QLatin1String(MonthKeys[m]));
            // The month's name stands on the left of its box.
            month->setLayoutDirection(Qt::RightToLeft);
            month->setFixedWidth(MonthBoxWidth);
            monthBoxes[m] = month;
            // Object names count months from 1, so me1 and meR1 are January.
            incomeBoxes[m] = moneyBox(this, QStringLiteral("me%1").arg(m + 1));
            expenseBoxes[m] = moneyBox(this, QStringLiteral("meR%1").arg(m + 1));
            grid->addWidget(month, i + 1, 0);
            grid->addWidget(incomeBoxes[m], i + 1, 1);
            grid->addWidget(expenseBoxes[m], i + 1, 2);
        }
        halves->addWidget(halfBox);
    }
    auto* halvesLine = new QHBoxLayout;
    halvesLine->addLayout(halves);
    halvesLine->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(Label3);
    layout->addLayout(halvesLine);
    layout->addStretch();

    for (int m = 0; m < 12; ++m) {
        // Only a non-empty text ticks the month, so the empty text of a box cleared by
        // monthClicked does not tick it again. While loading nothing is ticked, which keeps an
        // amount in an unticked month as stored.
        const auto tickOnAmount = [this, m](const QString& text) {
            if (!text.isEmpty() && !loading_)
                monthBoxes[m]->setChecked(true);
        };
        connect(incomeBoxes[m], &TMaskedEdit::textChanged, this, tickOnAmount);
        connect(expenseBoxes[m], &TMaskedEdit::textChanged, this, tickOnAmount);
        // setChecked from tickOnAmount emits toggled when the state changes, so a tick caused by
        // typing also runs monthClicked and reports the edit.
        connect(monthBoxes[m], &QCheckBox::toggled, this, [this, m] { monthClicked(m); });
    }
}

void TBusinessMonthGrid::monthClicked(int monthIndex)
{
    // Ticks set by load are not the user's choice and report nothing.
    if (loading_)
        return;
    if (!monthBoxes[monthIndex]->isChecked()) {
        // Counts the boxes holding a non-zero amount, 0 to 2, for the question asked before
        // unticking.
        const std::size_t amounts = std::size_t(holdsAmount(incomeBoxes[monthIndex]))
                                    + std::size_t(holdsAmount(expenseBoxes[monthIndex]));
        const QString what =
            QStringLiteral("доходы и расходы за ") + QString::fromUtf8(MonthNames[monthIndex]).toLower();
        // A declined question returns before modified_, so nothing is reported or emptied.
        if (!boxChangeConfirmed(monthBoxes[monthIndex], {countedRecords(what, QStringLiteral("сумм"), amounts)}))
            return;
    }
    // A tick alone changes what the declaration holds, so it is reported like any edit.
    modified_();
    // A ticked month keeps its amounts; only a confirmed untick clears them.
    if (monthBoxes[monthIndex]->isChecked())
        return;
    incomeBoxes[monthIndex]->setText(QString());
    expenseBoxes[monthIndex]->setText(QString());
}

void TBusinessMonthGrid::load(const mTStandartDeduct& deduct)
{
    // The rollback restores loading_ on every return, so the signals raised by the setters below
    // are ignored only during this call.
    const QScopedValueRollback<bool> loading(loading_, true);
    // Business-month flags are read by 0-based index, and month amounts by 1-based month number.
    for (std::uint8_t i = 0; i < 12; ++i)
        monthBoxes[i]->setChecked(deduct.GetBusinessMonth(i) != 0);
    for (std::uint8_t m = 1; m <= 12; ++m)
        incomeBoxes[m - 1]->setText(moneyText(deduct.GetMonthIncome(m)));
    for (std::uint8_t m = 1; m <= 12; ++m)
        expenseBoxes[m - 1]->setText(moneyText(deduct.GetMonthExpense(m)));
}

bool TBusinessMonthGrid::shows(const mTStandartDeduct& deduct) const
{
    for (std::uint8_t m = 1; m <= 12; ++m) {
        // One difference in any month's amounts or tick is enough to say the table shows something
        // else.
        if (incomeBoxes[m - 1]->currencyValue() != deduct.GetMonthIncome(m)
            || expenseBoxes[m - 1]->currencyValue() != deduct.GetMonthExpense(m)
            || monthBoxes[m - 1]->isChecked() != (deduct.GetBusinessMonth(std::uint8_t(m - 1)) != 0))
            return false;
    }
    return true;
}

void TBusinessMonthGrid::store(mTStandartDeduct& deduct) const
{
    // A flag set over a table of nothing counts no month; it stays until the user changes the
    // table.
    if (shows(deduct))
        return;
    // Every month is written, even if only one of them changed.
    for (std::uint8_t m = 1; m <= 12; ++m)
        deduct.SetMonthIncome(m, incomeBoxes[m - 1]->currencyValue());
    for (std::uint8_t m = 1; m <= 12; ++m)
        deduct.SetMonthExpense(m, expenseBoxes[m - 1]->currencyValue());
    for (std::uint8_t i = 0; i < 12; ++i)
        deduct.SetBusinessMonth(i, monthBoxes[i]->isChecked() ? 1 : 0);
    const auto ticked = [](const QCheckBox* box) { return box->isChecked(); };
    // The flag drops to 0 only when no month is ticked and all 24 boxes are empty or zero.
    const bool anyHeld = std::any_of(monthBoxes.begin(), monthBoxes.end(), ticked)
                         || std::any_of(incomeBoxes.begin(), incomeBoxes.end(), holdsAmount)
                         || std::any_of(expenseBoxes.begin(), expenseBoxes.end(), holdsAmount);
    deduct.HasBusinessMonths = anyHeld ? 1 : 0;
}

void TBusinessMonthGrid::setLabelsEnabled(bool enabled)
{
    for (QLabel* label : {Label3, lbD1, lbR1, lbD2, lbR2})
        label->setEnabled(enabled);
}

void TBusinessMonthGrid::setEntriesEnabled(bool enabled)
{
    for (int m = 0; m < 12; ++m) {
        monthBoxes[m]->setEnabled(enabled);
        incomeBoxes[m]->setEnabled(enabled);
        expenseBoxes[m]->setEnabled(enabled);
    }
}

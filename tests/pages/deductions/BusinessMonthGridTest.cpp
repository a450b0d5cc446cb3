/*
 * Tests TBusinessMonthGrid, a twelve-month table of income and expense amounts with a tick for
 * each month. The tests drive it through its widgets as a user would, and through load and store
 * against an mTStandartDeduct. The fixture builds the grid inside a shown window and passes it a
 * callback that counts modifications, so a test can tell a user's change from loading.
 * MessageAnswers objects answer message boxes and record the texts they answer. The deduct's month
 * setters take months from 1 to 12, while the grid's box arrays and the deduct's arrays are
 * indexed from 0 to 11.
 */
#include "pages/deductions/BusinessMonthGrid.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "model/StandartDeduct.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/PageTestSupport.h"

namespace {

class BusinessMonthGridTest : public ::testing::Test {
protected:
    // The grid gets the window as its parent and a callback that bumps the counter. Showing the
    // window lets clicks and typed keys reach the boxes.
    BusinessMonthGridTest() : grid(&window, [this] { ++modifications; }) { window.show(); }

    QWidget window;
    int modifications = 0;
    // Declared after window and modifications, so both already exist when the grid's constructor
    // runs: members are built in declaration order.
    TBusinessMonthGrid grid;
};

} // namespace

TEST_F(BusinessMonthGridTest, CaptionsAndNames)
{
    EXPECT_EQ(grid.Label3->text(), QStringLiteral("Доходы/расходы помесячно для предпринимателей"));
    EXPECT_EQ(grid.lbD2->text(), QStringLiteral("Доходы"));
    EXPECT_EQ(grid.lbR2->text(), QStringLiteral("Расходы"));
    EXPECT_EQ(grid.monthBoxes[0]->text(), QStringLiteral("Январь"));
    EXPECT_EQ(grid.monthBoxes[0]->objectName(), QStringLiteral("cbJan"));
    EXPECT_EQ(grid.monthBoxes[0]->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(grid.incomeBoxes[11]->objectName(), QStringLiteral("me12"));
    EXPECT_EQ(grid.expenseBoxes[11]->objectName(), QStringLiteral("meR12"));
    EXPECT_EQ(grid.incomeBoxes[0]->editType(), edtCurrency);
    EXPECT_EQ(grid.incomeBoxes[0]->wholeLength(), 12);
    EXPECT_EQ(grid.incomeBoxes[0]->fractionalLength(), 2);
}

TEST_F(BusinessMonthGridTest, AnyAmountTicksItsMonthAndUntickingEmptiesIt)
{
    // A typed 0 still counts as an amount for the tick, so May (index 4) becomes ticked.
    typeInto(grid.incomeBoxes[4], QStringLiteral("0"));
    EXPECT_TRUE(grid.monthBoxes[4]->isChecked());
    typeInto(grid.expenseBoxes[4], QStringLiteral("12,5"));
    // Only the amount's own month is ticked; June (index 5) stays clear.
    EXPECT_FALSE(grid.monthBoxes[5]->isChecked());

    const int before = modifications;
    {
        MessageAnswers yes(QMessageBox::Yes);
        grid.monthBoxes[4]->click();
        // The count in the question is 1 although both boxes hold text, so the typed 0 is not
        // counted as a sum.
        EXPECT_EQ(yes.texts, QStringList{QStringLiteral("Удалить доходы и расходы за май (сумм: 1)?")});
    }
    // Emptying the boxes through the untick reports a modification.
    EXPECT_GT(modifications, before);
    EXPECT_TRUE(grid.incomeBoxes[4]->text().isEmpty());
    EXPECT_TRUE(grid.expenseBoxes[4]->text().isEmpty());
    EXPECT_FALSE(grid.monthBoxes[4]->isChecked());
}

TEST_F(BusinessMonthGridTest, AmountsShowInTheShortestFormAndZeroAsEmpty)
{
    mTStandartDeduct deduct;
    // 1500.5 roubles shows as 1500,5: no trailing zero, and a comma as the decimal separator.
    deduct.SetMonthIncome(1, Currency::fromRoubles(1500.5L));
    deduct.SetMonthExpense(1, Currency::fromRoubles(0.25L));
    // An explicit zero loads as an empty box, as does a month never set.
    deduct.SetMonthIncome(2, Currency());
    deduct.SetMonthExpense(12, Currency::fromWholeRoubles(7));
    grid.load(deduct);
    EXPECT_EQ(grid.incomeBoxes[0]->text(), QStringLiteral("1500,5"));
    EXPECT_EQ(grid.expenseBoxes[0]->text(), QStringLiteral("0,25"));
    EXPECT_TRUE(grid.incomeBoxes[1]->text().isEmpty());
    EXPECT_EQ(grid.expenseBoxes[11]->text(), QStringLiteral("7"));
}

// A file may hold amounts in a month without its tick, which the table never makes: they are
// shown as they are held, and stored back so.
TEST_F(BusinessMonthGridTest, AnAmountLoadedWithoutItsTickIsShownAndStoredAsHeld)
{
    mTStandartDeduct deduct;
    deduct.SetMonthIncome(1, Currency::fromWholeRoubles(5000));
    deduct.SetMonthExpense(12, Currency::fromWholeRoubles(7));
    deduct.SetBusinessMonth(11, 1);
    deduct.HasBusinessMonths = 1;
    {
        // Any message would be answered No and recorded, so the empty list shows that loading asks
        // nothing, even for an amount without its tick.
        MessageAnswers none(QMessageBox::No);
        grid.load(deduct);
        EXPECT_TRUE(none.texts.isEmpty());
    }
    // Loading calls no modification callback.
    EXPECT_EQ(modifications, 0);
    EXPECT_FALSE(grid.monthBoxes[0]->isChecked());
    EXPECT_TRUE(grid.monthBoxes[11]->isChecked());
    // Storing the untouched grid gives back exactly what was loaded, including January's amount
    // without a tick.
    const mTStandartDeduct loaded = deduct;
    grid.store(deduct);
    EXPECT_EQ(deduct, loaded);

    // Typed again, the amount ticks its month as any typed amount does.
    typeInto(grid.incomeBoxes[0], QStringLiteral("5000"));
    EXPECT_TRUE(grid.monthBoxes[0]->isChecked());
}

TEST_F(BusinessMonthGridTest, ATableStoredAsItIsShownKeepsItsFlag)
{
    struct Case {
        const char* name;
        std::function<void(mTStandartDeduct&)> fill;
    };
    const Case cases[] = {
        {"the flag over a table of nothing", [](mTStandartDeduct&) {}},
        {"amounts in a month without its tick",
         [](mTStandartDeduct& d) { d.SetMonthExpense(3, Currency::fromWholeRoubles(2)); }},
    };
    // With HasBusinessMonths set, a load and store round trip keeps the flag at 1, whether the
    // table is empty or holds an unticked amount.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mTStandartDeduct deduct;
        c.fill(deduct);
        deduct.HasBusinessMonths = 1;
        grid.load(deduct);
        grid.store(deduct);
        EXPECT_EQ(deduct.HasBusinessMonths, 1);
    }
}

TEST_F(BusinessMonthGridTest, StoringWritesAmountsTicksAndTheTableFlag)
{
    struct Case {
        const char* name;
        std::function<void(TBusinessMonthGrid&)> edit;
        std::array<std::uint8_t, 12> ticks;
        std::uint8_t flag;
    };
    const Case cases[] = {
        {"nothing", [](TBusinessMonthGrid&) {}, {}, 0},
        {"a tick without amounts", [](TBusinessMonthGrid& g) { g.monthBoxes[9]->click(); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 1},
        {"an amount", [](TBusinessMonthGrid& g) { typeInto(g.expenseBoxes[0], QStringLiteral("3")); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with every month unticked.
        for (QCheckBox* month : grid.monthBoxes)
            month->setChecked(false);
        mTStandartDeduct deduct;
        deduct.SetMonthIncome(10, Currency::fromWholeRoubles(1)); // overwritten by the empty box
        deduct.HasBusinessMonths = 1;
        c.edit(grid);
        grid.store(deduct);
        EXPECT_EQ(deduct.BusinessMonth, c.ticks);
        // The flag of 1 set before storing is replaced by what the grid holds: 0 with nothing, 1
        // with a tick or an amount.
        EXPECT_EQ(deduct.HasBusinessMonths, c.flag);
        // SetMonthIncome counts months from 1, so month 10 is MonthIncome[9]; the empty box stored
        // over it leaves zero in every case.
        EXPECT_EQ(deduct.MonthIncome[9], Currency());
    }
    mTStandartDeduct deduct;
    // The largest two-decimal amount, 99999999999,99 roubles, becomes 999999999999900 units, which
    // makes one unit a ten-thousandth of a rouble.
    typeInto(grid.incomeBoxes[2], QStringLiteral("99999999999,99"));
    grid.store(deduct);
    EXPECT_EQ(deduct.GetMonthIncome(3), Currency::fromUnits(999999999999900));
}

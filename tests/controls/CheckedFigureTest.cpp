/*
 * Checks that checkedFigure turns a money computation that leaves the 64-bit range into an empty
 * figure, while any other exception escapes it. showFigure writes an empty figure onto a label as
 * the refusal text with an explanatory tooltip, and writes any other figure as plain money text
 * with no tooltip. figureText applies the same refusal to empty figures, and clearFigure removes
 * both the text and the tooltip.
 */
#include "controls/CheckedFigure.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include <QLabel>

#include <gtest/gtest.h>

#include "model/CurrencyIncome.h"

namespace {

// Largest and Smallest are the two ends of std::int64_t counted in units, so one unit more or less
// overflows. At 10,000 units to the rouble, Largest reads 922337203685477,5807.
const Currency Largest = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
const Currency Smallest = Currency::fromUnits(std::numeric_limits<std::int64_t>::min());
const Currency Unit = Currency::fromUnits(1);

TEST(CheckedFigureTest, AFigureBeyondTheRangeIsRefusedInItsPlace)
{
    // Each case pairs a computation, run lazily inside checkedFigure so that its overflow is
    // raised there, with the label text expected from it.
    struct Case {
        const char* name;
        std::function<Currency()> compute;
        const char* text;
    };
    // 1000 whole roubles are 10,000,000 units; adding 5000 units gives 10,005,000, shown as 1000,5
    // with its trailing zeros dropped.
    const Case cases[] = {
        {"a sum within the range", [] { return Currency::fromWholeRoubles(1000) + Currency::fromUnits(5000); },
         "1000,5"},
        {"the largest amount", [] { return Largest; }, "922337203685477,5807"},
        {"a unit past the largest", [] { return Largest + Unit; }, "Вне диапазона"},
        {"a unit below the smallest", [] { return Smallest - Unit; }, "Вне диапазона"},
        {"an amount at a rate past the range",
         [] {
             // Both money inputs fit, being 10^14 and 10^9 units, yet the product at this rate
             // does not.
             return roublesAtRate(Currency::fromWholeRoubles(10'000'000'000), 1, Currency::fromWholeRoubles(100'000));
         },
         "Вне диапазона"},
        {"whole roubles past the range", [] { return Currency::fromWholeRoubles(922'337'203'685'478); },
         "Вне диапазона"},
    };
    // Each case gets a fresh label, so a refusal left by one case cannot leak into the next.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QLabel panel;
        // A tooltip set beforehand shows that showFigure also empties the tooltip of an accepted
        // figure, not only sets one on a refusal.
        panel.setToolTip(QStringLiteral("earlier"));
        showFigure(&panel, checkedFigure(test.compute));
        EXPECT_EQ(panel.text(), QString::fromUtf8(test.text));
        const bool refused = panel.text() == QStringLiteral("Вне диапазона");
        EXPECT_EQ(panel.toolTip(),
                  refused ? QStringLiteral("Сумма вне допустимого диапазона: она не может превышать 922337203685477 руб.")
                          : QString());
    }
}

TEST(CheckedFigureTest, AFieldShowsItsFigureInItsOwnWay)
{
    // Under moneyText a zero figure gives empty text, while the default formatting writes it as 0.
    EXPECT_EQ(figureText(Currency(), moneyText), QString());
    EXPECT_EQ(figureText(Currency()), QStringLiteral("0"));
    EXPECT_EQ(figureText(std::nullopt, moneyText), QStringLiteral("Вне диапазона"));
}

TEST(CheckedFigureTest, AClearedFigureLeavesNoRefusalBehind)
{
    QLabel panel;
    showFigure(&panel, std::nullopt);
    // Without a tooltip from the refusal, the emptiness checked after clearing would prove
    // nothing.
    ASSERT_FALSE(panel.toolTip().isEmpty());
    clearFigure(&panel);
    EXPECT_EQ(panel.text(), QString());
    EXPECT_EQ(panel.toolTip(), QString());
}

TEST(CheckedFigureTest, OnlyTheRangeIsCaught)
{
    // Only range faults turn into an empty figure; a std::runtime_error thrown by the computation
    // passes through checkedFigure unchanged.
    EXPECT_THROW(checkedFigure([]() -> Currency { throw std::runtime_error("another fault"); }), std::runtime_error);
}

} // namespace

// The dictionary's codes as the computation, the export and the rules of stored lines read them,
// without the toolkit, against the dictionary the pickers show: the one is generated from the
// other's table, and neither may drift.
#include "computation/IncomeDictCode.h"

#include <cstdint>
#include <set>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "computation/IncomeDictCodes.h"
#include "pages/income/IncomeDict.h"

namespace {

TEST(IncomeDictCodes, EachCodeIsTheFirstRowOfItsCodeWithItsDeductions)
{
    const IncomeDict& dictionary = IncomeDict::builtIn();
    std::set<QString> codes;
    for (const DictionaryIncome& income : dictionary.incomes())
        codes.insert(income.code);
    ASSERT_EQ(std::size(IncomeDictCodes), codes.size());
    for (const IncomeDictCode& code : IncomeDictCodes) {
        const QString text = QStringLiteral("%1").arg(code.income, 4, 10, QLatin1Char('0'));
        SCOPED_TRACE(text.toStdString());
        const DictionaryIncome* income = dictionary.income(text);
        ASSERT_NE(income, nullptr);
        QStringList deductions;
        for (const DictionaryDeduction& deduction : income->deductions)
            deductions << deduction.code;
        EXPECT_EQ(QString::fromUtf8(code.deductions.data(), qsizetype(code.deductions.size())),
                  deductions.join(u'|'));
    }
}

TEST(IncomeDictCodes, TheLineRulesTakeWhatThePickersOffer)
{
    for (const DictionaryIncome& income : IncomeDict::builtIn().incomes()) {
        SCOPED_TRACE(income.code.toStdString());
        const std::int32_t code = income.code.toInt();
        EXPECT_EQ(IsDictionaryIncomeCode(code), code != 0);
        const DictionaryIncome& first = *IncomeDict::builtIn().income(income.code);
        for (const DictionaryDeduction& deduction : first.deductions)
            EXPECT_TRUE(code == 0 || DictionaryAllowsDeduction(code, deduction.code.toInt(), true))
                << deduction.code.toStdString();
    }
    // A code no row holds, and a deduction no row of the income lists.
    EXPECT_FALSE(IsDictionaryIncomeCode(9999));
    EXPECT_FALSE(IsKnownIncomeCode(9999));
    EXPECT_FALSE(DictionaryAllowsDeduction(2000, 777, true));
    EXPECT_FALSE(DictionaryAllowsDeduction(2010, 777, true));
    EXPECT_TRUE(DictionaryAllowsDeduction(2010, 403, true));
    // The sheets of securities count any of the dictionary's deductions as expense or loss.
    EXPECT_TRUE(DictionaryAllowsDeduction(1532, 201, true));
    EXPECT_FALSE(DictionaryAllowsDeduction(1532, 777, true));
    // A non-resident's line carries a deduction only where the income lets it.
    EXPECT_FALSE(DictionaryAllowsDeduction(2010, 403, false));
}

} // namespace

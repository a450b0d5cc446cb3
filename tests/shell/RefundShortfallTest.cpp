/*
 * Tests the rule that offset and refund applications together may not dispose of more than the
 * declaration refunds. Each case in shortfallCases fills a declaration that is judged three ways.
 * First, the application page's check and the whole check must give the same message and point at
 * the same application. Second, the page's FocusError must select that application's row. Third,
 * the exported exchange file must pass the schema and carry, in its offset and refund lines, the
 * sums the applications are matched to.
 */
#include "pages/income/ApplicationRules.h"

#include <functional>
#include <vector>

#include <QRegularExpression>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/ItemList.h"
#include "export/ExchangeFile.h"
#include "model/Cp1251.h"
#include "pages/income/KudaTratit.h"
#include "tests/shell/PageAndWholeCheck.h"
#include "tests/support/ExchangeSchema.h"

namespace {

// Whole roubles, so roubles(20'592) is 20 592 roubles and is written as 20592.00 in the exchange
// file.
Currency roubles(long long value)
{
    return Currency::fromWholeRoubles(value);
}

// The first employer withheld 20 592 roubles more than the 13 000 due on its salary: the
// declaration refunds 20 592.
void refunding20592(mTDeclaration& d)
{
    // Sets the withheld sum rather than adding to it. Beyond the 13 000 due, this leaves exactly
    // 20 592 for the cases to split among their applications.
    d.GetSource(0)->WithheldTax13 = roubles(13'000 + 20'592);
}

void refund(mTDeclaration& d, long long sum)
{
    addRefundApplication(d).RefundSum = roubles(sum);
}

void refundOfTheRest(mTDeclaration& d)
{
    mTTrata& application = addRefundApplication(d);
    // An empty sum with AllIn set asks for what the applications before it leave. In "the rest
    // refunded after an offset" that is 20 592 - 10 000 = 10 592.
    application.RefundSum = Currency();
    application.AllIn = 1;
}

void offset(mTDeclaration& d, long long sum)
{
    addOffsetApplication(d).OffsetSum = roubles(sum);
}

// Starts with a space because expectedMessage appends it straight after each case's message.
const char* const ReduceThem = " Уменьшите суммы заявлений так, чтобы в итоге они не превышали суммы к возврату, или "
                               "удалите лишние заявления.";

struct ShortfallCase {
    const char* name;
    std::function<void(mTDeclaration&)> fill;
    const char* message; // what both checks find, before ReduceThem; nullptr: both pass
    // The number of the application both checks point at, counted from 1, or 0 when both pass. It
    // is compared with the Finding's element, and one less is the row the page must select.
    std::uint16_t application;
    const char* written; // the application's sums in the exchange file, as the matching places them
};

// Applications are matched in list order. In "beyond the refund: the offset would be cut", the 15
// 000 refund comes first and leaves 20 592 - 15 000 = 5 592 for the 10 000 offset. That is why the
// file carries 5592.00 for it.
const ShortfallCase shortfallCases[] = {
    {"within the refund",
     [](mTDeclaration& d) {
         refunding20592(d);
         refund(d, 15'000);
         offset(d, 5'000);
     },
     nullptr, 0, "СвНОПрПост 5000.00; ЗаявВозвр 15000.00"},
    {"exactly the refund",
     [](mTDeclaration& d) {
         refunding20592(d);
         refund(d, 15'000);
         offset(d, 5'592);
     },
     nullptr, 0, "СвНОПрПост 5592.00; ЗаявВозвр 15000.00"},
    {"beyond the refund: the offset would be cut",
     [](mTDeclaration& d) {
         refunding20592(d);
         refund(d, 15'000);
         offset(d, 10'000);
     },
     "По расчету декларации к возврату 20592 руб., а заявления распоряжаются суммой 25000 руб. Заявление № 2 в списке "
     "(на зачет в счет налога, 10000 руб.) было бы уменьшено до 5592 руб.",
     2, "СвНОПрПост 5592.00; ЗаявВозвр 15000.00"},
    {"beyond the refund: the offset would be left out",
     [](mTDeclaration& d) {
         refunding20592(d);
         refund(d, 20'592);
         offset(d, 10'000);
     },
     "По расчету декларации к возврату 20592 руб., а заявления распоряжаются суммой 30592 руб. Заявление № 2 в списке "
     "(на зачет в счет налога, 10000 руб.) не вошло бы в декларацию: на него суммы к возврату не остается.",
     2, "ЗаявВозвр 20592.00"},
    {"beyond the refund: the refund would be cut and the offset left out",
     [](mTDeclaration& d) {
         refunding20592(d);
         refund(d, 25'000);
         offset(d, 10'000);
     },
     "По расчету декларации к возврату 20592 руб., а заявления распоряжаются суммой 35000 руб. Заявление № 1 в списке "
     "(на возврат на банковский счет, 25000 руб.) было бы уменьшено до 20592 руб., и не вошли бы следующие за ним "
     "заявления.",
     1, "ЗаявВозвр 20592.00"},
    {"the rest refunded after an offset",
     [](mTDeclaration& d) {
         refunding20592(d);
         offset(d, 10'000);
         refundOfTheRest(d);
     },
     nullptr, 0, "СвНОПрПост 10000.00; ЗаявВозвр 10592.00"},
    // Nothing is left for the refund of the rest, which asks for nothing.
    {"the rest refunded after an offset beyond the refund",
     [](mTDeclaration& d) {
         refunding20592(d);
         offset(d, 25'000);
         refundOfTheRest(d);
     },
     "По расчету декларации к возврату 20592 руб., а заявления распоряжаются суммой 25000 руб. Заявление № 1 в списке "
     "(на зачет в счет налога, 25000 руб.) было бы уменьшено до 20592 руб.",
     1, "СвНОПрПост 20592.00"},
    {"an application without a refund",
     [](mTDeclaration& d) { offset(d, 100); },
     "По расчету декларации суммы к возврату нет, а заявления распоряжаются суммой 100 руб. Заявление № 1 в списке "
     "(на зачет в счет налога, 100 руб.) не вошло бы в декларацию: на него суммы к возврату не остается.",
     1, ""},
};

QString expectedMessage(const ShortfallCase& test)
{
    // A passing case expects an empty QString, so a check that passes must report no message at
    // all.
    return test.message ? QString::fromUtf8(test.message) + QString::fromUtf8(ReduceThem) : QString();
}

// The sums of the offset lines and refund applications in the exchange file (windows-1251), in
// its order.
QString writtenSums(const std::string& exchangeText)
{
    // Captures the element name and its Сумма attribute from each offset line and refund
    // application. The expression is static, so it is built once for all calls.
    static const QRegularExpression sum(QStringLiteral(R"re(<(СвНОПрПост|ЗаявВозвр) [^>]*Сумма="([^"]*)")re"));
    QStringList sums;
    // The export is windows-1251, so it is converted to UTF-8 before decoding. Without this, the
    // Cyrillic element names and sums would not match the pattern.
    for (const QRegularExpressionMatch& found : sum.globalMatch(QString::fromStdString(cp1251::toUtf8(exchangeText))))
        sums << found.captured(1) + u' ' + found.captured(2);
    return sums.join(QStringLiteral("; "));
}

TEST(RefundShortfall, ThePageAndTheWholeCheckRefuseApplicationsBeyondTheRefund)
{
    for (const ShortfallCase& test : shortfallCases) {
        SCOPED_TRACE(test.name);
        std::vector<QString> skipped;
        // spoiltDeclaration is called once per check, so the page check and the whole check each
        // judge a declaration of their own.
        const Finding onPage = pageFinding<TfrKudaTratit>(spoiltDeclaration(test.fill), 0, skipped);
        EXPECT_EQ(onPage.message, expectedMessage(test));
        EXPECT_EQ(onPage.element, test.application);
        const Finding whole = wholeCheckFinding(spoiltDeclaration(test.fill), CheckApplications);
        EXPECT_EQ(whole.message, expectedMessage(test));
        EXPECT_EQ(whole.element, test.application);
    }
}

TEST(RefundShortfall, CorrectingOpensTheApplicationThatWouldBeCut)
{
    for (const ShortfallCase& test : shortfallCases) {
        // A passing case points at no application, so there is nothing for FocusError to open.
        if (test.application == 0)
            continue;
        SCOPED_TRACE(test.name);
        PageWindow window;
        window.declaration = spoiltDeclaration(test.fill);
        TfrKudaTratit* page = window.show<TfrKudaTratit>();
        page->FocusError(test.application);
        // The list's rows count from 0, while application numbers count from 1.
        EXPECT_EQ(selectedRow(page->lvSourseIncomeInfo), test.application - 1);
    }
}

// What the check lets through is written as asked; the check keeps out what would be cut.
TEST(RefundShortfall, TheExchangeFileCarriesWhatTheMatchingPlaces)
{
    for (const ShortfallCase& test : shortfallCases) {
        SCOPED_TRACE(test.name);
        const auto declaration = spoiltDeclaration(test.fill);
        // Every case is exported, including those the checks refuse. The written sums then show
        // how the matching would cut or leave out applications.
        const ExportResult exported = ExportDeclarationXml({}, *declaration, ExportMode::Text);
        ASSERT_TRUE(exported.ok) << exported.error;
        EXPECT_EQ(exchangeSchemaErrorsOfText(exported.text), "");
        EXPECT_EQ(writtenSums(exported.text), QString::fromUtf8(test.written));
    }
}

} // namespace

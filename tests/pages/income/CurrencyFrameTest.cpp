/*
 * Tests the page of foreign incomes, TfrCurrency, against the declaration it edits. Each test
 * fills incomes into a declaration, shows the page in a PageWindow and drives its fields the way a
 * user would. It then reads back what SaveData stored, or what CheckData reported, with
 * ScriptedCheckAnswers giving the answer to each check message and FocusError showing where the
 * caret lands. Automatic rates are compared with the central bank's CSV files. Rates at the edges
 * come from small XML directory files written to a temporary folder and set into the context
 * before the page is shown. Tests that show a page per loop pass set `page` to nullptr at the end
 * of each pass, because that pass's window is destroyed.
 */
#include "pages/income/CurrencyFrame.h"

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "controls/DtpPanel.h"
#include "controls/MaskedDocEdit.h"
#include "controls/MaskedEdit.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/pages/income/CurrencyFrameFixture.h"
#include "tests/pages/income/CurrencyRuleMessages.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/UserTyping.h"

namespace {

using namespace currency_rule_messages;

// The central bank's published rates of a currency: date -> (nominal, rate with a decimal point).
std::map<QDate, std::pair<QString, QString>> publishedRates(const char* file)
{
    // The CSV is read from a fixed reference folder. A file that cannot be opened yields an empty
    // map, which each caller turns into a failed ASSERT before using it.
    QFile csv(QStringLiteral("/work/shared/data/reference/") + QLatin1String(file));
    std::map<QDate, std::pair<QString, QString>> rates;
    if (!csv.open(QIODevice::ReadOnly))
        return rates;
    // The first line is a header and is discarded.
    csv.readLine();
    while (!csv.atEnd()) {
        // Each row splits on semicolons: field 0 is the nominal, field 1 the date as dd.MM.yyyy
        // and field 2 the rate. Rows of fewer than three fields are skipped, and a later row for
        // the same date overwrites an earlier one.
        const QStringList fields = QString::fromUtf8(csv.readLine()).trimmed().split(u';');
        if (fields.size() < 3)
            continue;
        // Spaces are stripped from the nominal, so a nominal written as "1 000" compares equal to
        // the page's "1000".
        rates[QDate::fromString(fields[1], QStringLiteral("dd.MM.yyyy"))] = {QString(fields[0]).remove(u' '),
                                                                            fields[2]};
    }
    return rates;
}

// Four incomes are built: a plain dividend, one with typed rates, a company profit and one with an
// unknown code. Their file bytes are captured before the page exists, and every later comparison
// is against that snapshot.
TEST_F(CurrencyFrameTest, ADeclarationLoadedAndSavedBackIsUnchanged)
{
    addDividends(declaration());
    // Rates typed by hand for a currency the directory has no rate of on the tax date.
    mTCurrencyIncome& typed = addDividends(declaration());
    // With AutoRate 0, the typed tax-date rate of 75,5 must survive opening instead of being
    // replaced by the directory's.
    typed.AutoRate = 0;
    typed.TaxPaymentDate = day(10, 3, 2023);
    typed.TaxDateRate = money("75,5");
    typed.SetTaxAmount(roubles(150));
    typed.IncomeCode = 1510;
    typed.IncomeCodeName = "Доходы от продажи жилых домов, квартир, комнат, садовых домов, земельных участков и долей в "
                           "них";
    typed.DeductionCode = 903;
    typed.DeductionSum = roubles(5000);
    // A company's profit with its number, order and withheld tax.
    addCompanyProfit(declaration());
    // A code the dictionary does not know keeps its deduction.
    mTCurrencyIncome& unknown = addDividends(declaration());
    // Code 4444 and deduction 777 are both outside the dictionary, so opening must neither clear
    // nor recompute the deduction of 10 roubles.
    unknown.IncomeCode = 4444;
    unknown.DeductionCode = 777;
    unknown.DeductionSum = roubles(10);
    const QByteArray before = fileBytes(declaration());

    showPage();
    page->SaveData();
    // SaveData with no row selected must write nothing back.
    EXPECT_EQ(fileBytes(declaration()), before) << "nothing open";
    // Rows 0 to 3 are exactly the four incomes added above. Each is opened and saved in turn, and
    // the file must not change.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        open(row);
        page->SaveData();
        EXPECT_EQ(fileBytes(declaration()), before);
    }
    // Reopening the first income after the last checks that switching rows alone leaves nothing
    // behind either.
    open(0);
    EXPECT_EQ(fileBytes(declaration()), before);
    // counter.userEdits counts changes the page treats as the user's. Filling fields
    // programmatically must not count.
    EXPECT_EQ(counter.userEdits, 0) << "filling the page and showing an income are no edits";
}

TEST_F(CurrencyFrameTest, AutomaticRatesAreTheCentralBanksOfTheDay)
{
    struct Case {
        const char* code;
        const char* file;
        QDate date;
        const char* why;
    };
    // Each date is one where the rate in force may not be that day's own entry: weekends,
    // holidays, the year's end and changes of nominal such as 10 lira or 100 dram. The page must
    // take both the rate and its nominal from the latest entry up to the date.
    const Case cases[] = {
        {"840", "cbr-rates-USD.csv", QDate(2021, 3, 15), "a Monday"},
        {"840", "cbr-rates-USD.csv", QDate(2021, 3, 13), "a Saturday: the rate set on Friday"},
        {"840", "cbr-rates-USD.csv", QDate(2021, 3, 14), "a Sunday"},
        {"840", "cbr-rates-USD.csv", QDate(2021, 1, 5), "the new-year holidays"},
        {"978", "cbr-rates-EUR.csv", QDate(2021, 12, 31), "the year's last day"},
        {"978", "cbr-rates-EUR.csv", QDate(2021, 7, 4), "a Sunday"},
        {"949", "cbr-rates-TRY.csv", QDate(2021, 1, 17), "10 lira for a rate"},
        {"949", "cbr-rates-TRY.csv", QDate(2021, 1, 25), "back to one lira"},
        {"051", "cbr-rates-AMD.csv", QDate(2021, 6, 6), "100 dram"},
        {"975", "cbr-rates-BGN.csv", QDate(2021, 11, 20), "a Saturday"},
    };
    addIncome(declaration()).SourceName = "Источник";
    showPage();
    open(0);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.code) + " " + test.date.toString(Qt::ISODate).toStdString() + " " + test.why);
        // Each case rereads its file, so the cases do not depend on each other's currency.
        const auto published = publishedRates(test.file);
        ASSERT_FALSE(published.empty());
        // The rate in force is the latest one published for a day up to the date.
        const auto inForce = std::prev(published.upper_bound(test.date));
        const QDate date = test.date;
        // Both dates are set to the same day, so the income-date and tax-date rows come from one
        // entry, and the units of both rows must be that entry's nominal.
        page->dtIncomeGetDate->setDateTime(day(date.day(), date.month(), date.year()));
        page->dtSubtractDate->setDateTime(day(date.day(), date.month(), date.year()));
        typeText(page->meCurrencyCode, QString::fromLatin1(test.code));
        // A click toggles the box. It is clicked only when off, since the previous case may have
        // left it on.
        if (!page->chbAutoExchange->isChecked())
            page->chbAutoExchange->click();
        ASSERT_TRUE(page->chbAutoExchange->isChecked());
        EXPECT_EQ(page->meCurrencyUnits->text(), inForce->second.first);
        // The CSV writes the rate with a decimal point, and the field shows it with a comma.
        EXPECT_EQ(page->meCurrencyExchange->text(), QString(inForce->second.second).replace(u'.', u','));
        EXPECT_EQ(page->meCurrencyUnits2->text(), inForce->second.first);
        EXPECT_FALSE(page->meCurrencyExchange->isEnabled()) << "automatic rates are not typed";
        EXPECT_FALSE(page->meCurrencyName->isEnabled());
    }
    // What is saved is the last case's currency, 975, with the automatic choice as 1.
    page->SaveData();
    EXPECT_EQ(income(0).CurrencyCode, "975");
    EXPECT_EQ(income(0).AutoRate, 1);
}

// A directory file that writes the rate in force of a date other than as figures gives no rate
// for that date: both rates are typed, as for a date the directory has no rate of, and a rate
// left empty is named by the page's check, never read as 0 from a text the field cannot read.
TEST_F(CurrencyFrameTest, ARateTheDirectoryWritesAsNoFigureIsTyped)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("CurrencyRates.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three dates: the 15th is readable, the 16th's rate holds a letter and the 17th's quantity is
    // a word. Only the first can yield a rate.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<CurrencyRates>
  <Currency Code="840" Name="Доллар США">
    <Rate Date="15.03.2021" Rate="75,1234" Quantity="1"/>
    <Rate Date="16.03.2021" Rate="75,12З4" Quantity="1"/>
    <Rate Date="17.03.2021" Rate="75,5" Quantity="один"/>
  </Currency>
</CurrencyRates>
)");
    file.close();
    // The page takes its rates from the context's directories, so every page shown below reads
    // this file in place of the default one.
    context.directories().currencyRates = readReferenceFile(file.fileName());

    // The income and tax dates pair a readable day with an unreadable one. Either unreadable date
    // must disable the box and leave all four rate and unit fields empty for typing.
    const struct {
        const char* name;
        int incomeDay; // of March 2021
        int taxDay;
        bool automatic;
    } cases[] = {
        {"both rates in figures", 15, 15, true},
        {"a letter in the tax date's rate", 15, 16, false},
        {"the income date's quantity in words", 17, 15, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets its own window and declaration, so a rate filled in one case cannot carry
        // into the next.
        PageWindow shown;
        mTCurrencyIncome& stored = addDividends(*shown.declaration);
        stored.IncomeDate = day(test.incomeDay, 3, 2021);
        stored.TaxPaymentDate = day(test.taxDay, 3, 2021);
        auto* currencyPage = shown.show<TfrCurrency>();
        // Selecting the row opens the income before the currency code is typed. Typing the code
        // then makes the page look the rates up in this directory.
        selectRow(currencyPage->lvSourseIncomeInfo, 0);
        // The currency chosen again takes the directory's rates afresh.
        typeText(currencyPage->meCurrencyCode, QStringLiteral("840"));

        EXPECT_EQ(currencyPage->chbAutoExchange->isEnabled(), test.automatic);
        EXPECT_EQ(currencyPage->chbAutoExchange->isChecked(), test.automatic);
        const QString rate = test.automatic ? QStringLiteral("75,1234") : QString();
        const QString units = test.automatic ? QStringLiteral("1") : QString();
        for (TMaskedEdit* edit : {currencyPage->meCurrencyExchange, currencyPage->meCurrencyExchange2})
            EXPECT_EQ(edit->text(), rate);
        for (TMaskedEdit* edit : {currencyPage->meCurrencyUnits, currencyPage->meCurrencyUnits2})
            EXPECT_EQ(edit->text(), units);
        EXPECT_EQ(currencyPage->meCurrencyExchange2->isEnabled(), !test.automatic) << "typed by hand";

        currencyPage->SaveData();
        const mTCurrencyIncome& saved = *shown.declaration->GetCurrencyIncome(0);
        // With a rate that is not readable, the stored tax-date rate is the default Currency. It
        // is not a number parsed from part of the text.
        EXPECT_EQ(saved.TaxDateRate, test.automatic ? money("75,1234") : Currency());
        ScriptedCheckAnswers answers;
        // No answers are scripted here. The non-automatic cases expect both the income and tax
        // rate messages, in that order.
        currencyPage->CheckData();
        if (test.automatic) {
            EXPECT_TRUE(answers.shown.empty());
        } else {
            // Both rows, each by its date: the tax paid abroad counts no more than the income
            // without its rate.
            ASSERT_EQ(answers.shown.size(), 2u);
            EXPECT_EQ(answers.shown[0].message, QString::fromUtf8(IncomeRateMissing));
            EXPECT_EQ(answers.shown[1].message, QString::fromUtf8(TaxRateMissing));
        }
    }
}

TEST_F(CurrencyFrameTest, RoublesAreAmountByUnitsTimesRateToTheKopeck)
{
    addIncome(declaration()).SourceName = "Источник";
    showPage();
    open(0);
    // Code 001 is not in the directory, so the page offers no automatic rate and leaves the name
    // for the user to type.
    typeText(page->meCurrencyCode, QStringLiteral("001"));
    EXPECT_FALSE(page->chbAutoExchange->isEnabled()) << "a currency the directory does not have";
    EXPECT_TRUE(page->meCurrencyName->isEnabled());
    typeText(page->meCurrencyUnits, QStringLiteral("3"));
    typeText(page->meCurrencyExchange, QStringLiteral("75,5"));
    typeText(page->meIncomeCurrencySum, QStringLiteral("100,01"));
    // 100.01 / 3 x 75.50 = 2516.9183..., worked by hand.
    EXPECT_EQ(page->pnlIncomeRublSum->text(), QStringLiteral("2516,92"));
    // At 75,4: 100,01 / 3 = 33,33667, times 75,4 is 2513,5846. The third decimal, 4, rounds down
    // to 2513,58.
    typeText(page->meCurrencyExchange, QStringLiteral("75,4"));
    EXPECT_EQ(page->pnlIncomeRublSum->text(), QStringLiteral("2513,58")); // 2513.5846...
    // Emptying the units leaves nothing to divide by. The panel goes blank rather than showing a
    // figure, and SaveData stores the default Currency.
    typeText(page->meCurrencyUnits, QString());
    EXPECT_TRUE(page->pnlIncomeRublSum->text().isEmpty()) << "no figure from a rate without its units";
    page->SaveData();
    EXPECT_EQ(income(0).IncomeRoubles, Currency());
}

TEST_F(CurrencyFrameTest, ATypedDeductionStaysWhenTheIncomeChanges)
{
    // Two deductions behave differently. Code 903 is a typed sum that must never move with the
    // income. Code 510 follows the whole income in roubles up to its cap.
    mTCurrencyIncome& sale = addDividends(declaration());
    sale.IncomeCode = 1510;
    sale.AutoRate = 0;
    sale.DeductionCode = 903; // expenses, typed, no cap
    sale.DeductionSum = roubles(5000);
    mTCurrencyIncome& pension = addDividends(declaration());
    pension.IncomeCode = 1211;
    pension.AutoRate = 0;
    pension.DeductionCode = 510; // the whole income up to 12000
    pension.DeductionSum = roubles(300);
    showPage();

    open(0);
    // The income amounts typed next include an empty one, and the typed 5000 must survive each of
    // them.
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("5000")) << "opening never changes it";
    for (const char* amount : {"2000", "10", ""}) {
        SCOPED_TRACE(amount);
        typeText(page->meIncomeCurrencySum, QString::fromLatin1(amount));
        EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("5000"));
    }
    // Changing units and rate changes the rouble value, but it must still leave a typed 903
    // deduction alone.
    typeText(page->meCurrencyUnits, QStringLiteral("10"));
    typeText(page->meCurrencyExchange, QStringLiteral("80"));
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("5000"));

    open(1);
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("300")) << "opening never recomputes it";
    // At the rate this income holds, 100 units come to 7442,75 roubles, as the expectation shows
    // (100 × 74,4275). The 510 deduction takes the whole of it.
    typeText(page->meIncomeCurrencySum, QStringLiteral("100"));
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("7442,75")) << "the whole income";
    // 1000 units would be 74 427,50 roubles, above 12 000, so the deduction stops at the cap.
    typeText(page->meIncomeCurrencySum, QStringLiteral("1000"));
    EXPECT_EQ(page->meSubtractSum->text(), QStringLiteral("12000")) << "capped";
    page->SaveData();
    EXPECT_EQ(income(0).DeductionSum, roubles(5000));
    EXPECT_EQ(income(1).DeductionSum, roubles(12000));
}

TEST_F(CurrencyFrameTest, OpeningAnIncomeKeepsItsRatesWhenOneDateHasNone)
{
    // The directory has the income date's rate but none for a tax date before 2021.
    mTCurrencyIncome& stored = addDividends(declaration());
    // A tax date in 2019 lies where the directory has no rate, so the typed 64,5 has to survive
    // opening.
    stored.TaxPaymentDate = day(1, 6, 2019);
    stored.TaxDateRate = money("64,5");
    stored.AutoRate = 0;
    stored.SetTaxAmount(roubles(100));
    mTCurrencyIncome& automatic = addDividends(declaration());
    automatic.IncomeDateRate = money("70");
    showPage();

    open(0);
    // The income date still takes the directory's 74,4275 while the tax row keeps its typed rate.
    // Because one date has no rate, the box is disabled.
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("74,4275"));
    EXPECT_EQ(page->meCurrencyExchange2->text(), QStringLiteral("64,5"));
    EXPECT_FALSE(page->chbAutoExchange->isEnabled());
    EXPECT_TRUE(page->meCurrencyExchange2->isEnabled()) << "typed by hand";
    open(1);
    // The second income holds 70 with the box on. Opening must show the stored rate even where the
    // directory would give another.
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("70")) << "the stored rate, not the directory's";
    EXPECT_TRUE(page->chbAutoExchange->isChecked());
    page->SaveData();
    EXPECT_EQ(income(0).TaxDateRate, money("64,5"));
    EXPECT_EQ(income(1).IncomeDateRate, money("70"));

    // A date the user moves to one without a rate leaves that date's rate to type.
    page->dtSubtractDate->setDateTime(day(1, 6, 2019));
    // Moving only the tax date into 2019 turns the box off and empties just that row. The
    // income-date row keeps 70 (from the line above).
    EXPECT_FALSE(page->chbAutoExchange->isChecked());
    EXPECT_TRUE(page->meCurrencyExchange2->text().isEmpty());
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("70")) << "the income date's rate still holds";
    EXPECT_TRUE(page->meCurrencyExchange2->isEnabled());
}

// One date moved to a day the directory has no rate of, and then both to days it has: the box
// ticks again and both rates come from the directory, whichever date was typed last.
TEST_F(CurrencyFrameTest, TheAutomaticRateFillsBothDatesWhateverOrderTheyAreTyped)
{
    const auto published = publishedRates("cbr-rates-USD.csv");
    ASSERT_FALSE(published.empty());
    // rateOf turns the CSV's rate for a day of March 2021 into field form with a comma. at()
    // throws if the file has no entry for that day.
    const auto rateOf = [&](int d) { return QString(published.at(QDate(2021, 3, d)).second).replace(u'.', u','); };
    struct Order {
        const char* name;
        TDtpPanel* TfrCurrency::*first;
        TDtpPanel* TfrCurrency::*last;
    };
    // In each order the `last` date goes to 2019 first, then `first` goes to a day with a rate,
    // then `last` returns. The box must tick again only once both dates have rates, whichever
    // comes back last.
    const Order orders[] = {
        {"the tax date first", &TfrCurrency::dtSubtractDate, &TfrCurrency::dtIncomeGetDate},
        {"the income date first", &TfrCurrency::dtIncomeGetDate, &TfrCurrency::dtSubtractDate},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        PageWindow typed;
        mTCurrencyIncome& added = addIncome(*typed.declaration);
        added.SourceName = "Источник";
        added.AutoRate = 1; // as the page adds a source
        page = typed.show<TfrCurrency>();
        open(0);
        typeText(page->meCurrencyCode, QStringLiteral("840"));
        ASSERT_TRUE(page->chbAutoExchange->isChecked());
        // The last date goes where the directory has no rate: the box is off, both rates typed.
        (page->*order.last)->setDateTime(day(1, 6, 2019));
        // Whichever order is used, the income date ends on the 16th and the tax date on the 17th,
        // so the expected rates are always rateOf(16) and rateOf(17).
        EXPECT_FALSE(page->chbAutoExchange->isEnabled());
        (page->*order.first)->setDateTime(day(order.first == &TfrCurrency::dtIncomeGetDate ? 16 : 17, 3, 2021));
        EXPECT_FALSE(page->chbAutoExchange->isChecked()) << "the other date still has no rate";
        (page->*order.last)->setDateTime(day(order.last == &TfrCurrency::dtIncomeGetDate ? 16 : 17, 3, 2021));

        EXPECT_TRUE(page->chbAutoExchange->isChecked());
        EXPECT_EQ(page->meCurrencyExchange->text(), rateOf(16));
        EXPECT_EQ(page->meCurrencyExchange2->text(), rateOf(17));
        for (TMaskedEdit* units : {page->meCurrencyUnits, page->meCurrencyUnits2})
            EXPECT_EQ(units->text(), QStringLiteral("1"));
        page->SaveData();
        const mTCurrencyIncome& saved = *typed.declaration->GetCurrencyIncome(0);
        // The saved rates are checked against fixed figures, independent of rateOf, so a reference
        // file that changed those days would also show here.
        EXPECT_EQ(saved.IncomeDateRate, money("73,2317"));
        EXPECT_EQ(saved.TaxDateRate, money("72,9619")) << "never 0 where the directory has the rate";
        EXPECT_EQ(saved.AutoRate, 1);
        page = nullptr;
    }
}

// A directory that writes a rate with more decimals than an amount keeps: the page shows the
// rate as it is kept and counts the rouble value from it.
TEST_F(CurrencyFrameTest, ARateOfMoreThanFourDecimalsIsShownAsItIsKept)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("CurrencyRates.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The directory writes the pound's rate with five decimals, one more than the rate field
    // keeps.
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<CurrencyRates>
  <Currency Code="826" Name="Фунт стерлингов">
    <Rate Date="10.03.2021" Rate="102,30416" Quantity="1"/>
  </Currency>
</CurrencyRates>
)");
    file.close();
    context.directories().currencyRates = readReferenceFile(file.fileName());
    mTCurrencyIncome& added = addIncome(declaration());
    added.SourceName = "Barclays Bank PLC";
    added.IncomeCode = 1010;
    added.AutoRate = 1;
    added.IncomeDate = day(10, 3, 2021);
    added.TaxPaymentDate = day(10, 3, 2021);
    showPage();
    open(0);
    typeText(page->meCurrencyCode, QStringLiteral("826"));
    typeText(page->meIncomeCurrencySum, QStringLiteral("1000"));
    typeText(page->meTaxCurrencySum, QStringLiteral("100"));
    // 102,30416 kept to four decimals is 102,3042: 1 000 GBP are 102 304,20 roubles, 100 GBP 10 230,42.
    for (TMaskedEdit* rate : {page->meCurrencyExchange, page->meCurrencyExchange2})
        EXPECT_EQ(rate->text(), QStringLiteral("102,3042"));
    // The panel drops a trailing zero, so 102 304,20 shows as 102304,2.
    EXPECT_EQ(page->pnlIncomeRublSum->text(), QStringLiteral("102304,2"));
    EXPECT_EQ(page->pnlTaxRoubleSum->text(), QStringLiteral("10230,42"));
    page->SaveData();
    EXPECT_EQ(income(0).IncomeDateRate, money("102,3042"));
    EXPECT_EQ(income(0).TaxDateRate, money("102,3042"));
    EXPECT_EQ(income(0).IncomeRoubles, money("102304,2"));
    EXPECT_EQ(income(0).TaxRoubles, money("10230,42"));
}

TEST_F(CurrencyFrameTest, TheCompanysWithheldTaxTakesWholeRoubles)
{
    mTCurrencyIncome& company = addDividends(declaration());
    company.IncomeCode = 1000;
    showPage();
    open(0);
    // The withheld tax is entered in whole roubles, 12 digits at most.
    EXPECT_EQ(page->me150->editType(), edtWholeRoubles);
    EXPECT_EQ(page->me150->wholeLength(), 12);
    // Text with kopecks is refused whole: the field is left empty, not cut to 1500.
    typeText(page->me150, QStringLiteral("1500,50"));
    EXPECT_TRUE(page->me150->text().isEmpty()) << "kopecks are refused";
    typeText(page->me150, QStringLiteral("1500"));
    page->SaveData();
    EXPECT_EQ(income(0).Line150Sum, roubles(1500));
    // Four decimals and five whole digits bound a rate at 99999,9999, the largest rate used in the
    // range cases.
    EXPECT_EQ(page->meCurrencyExchange->fractionalLength(), 4) << "the central bank's four decimals";
    EXPECT_EQ(page->meCurrencyExchange->wholeLength(), 5);
}

TEST_F(CurrencyFrameTest, CheckRulesAndWhereEachFailureLeadsTo)
{
    struct Case {
        const char* title;
        std::function<void(mTCurrencyIncome&, mTDeclaration&)> spoil;
        const char* message;
        std::function<QWidget*(TfrCurrency&)> focused;
    };
    // Each case spoils the second of two incomes so that exactly one rule fails. Each names the
    // message expected and the widget that must take the caret once the user picks «Исправить».
    const Case cases[] = {
        {"1 no currency", [](mTCurrencyIncome& i, mTDeclaration&) { i.CurrencyCode.clear(); },
         CurrencyCodeMissing, [](TfrCurrency& p) { return p.meCurrencyCode; }},
        {"2 no units",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.AutoRate = 0;
             i.IncomeDateUnits = 0;
         },
         IncomeRateMissing, [](TfrCurrency& p) { return p.meCurrencyUnits; }},
        // The directory has the day's rate, but a row held empty is the user's to fill.
        {"2 no rate, taken automatically",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.IncomeDateRate = Currency(); },
         IncomeRateMissing, [](TfrCurrency& p) { return p.meCurrencyExchange; }},
        {"2 tax paid abroad without the units of its date",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.AutoRate = 0;
             i.TaxDateUnits = 0;
             i.SetTaxAmount(i.TaxAmount);
         },
         TaxRateMissing, [](TfrCurrency& p) { return p.meCurrencyUnits2; }},
        {"2 tax paid abroad without the rate of its date, taken automatically",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.TaxDateRate = Currency();
             i.SetTaxAmount(i.TaxAmount);
         },
         TaxRateMissing, [](TfrCurrency& p) { return p.meCurrencyExchange2; }},
        // Values the fields refuse, held by an income whose rates the directory gives: the box is
        // off, so that the caret can go into the field.
        {"2 units of 8 digits on the income date",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             // 10 000 000 is one past the 9 999 999 a seven-digit units field holds.
             i.IncomeDateUnits = 10000000;
             i.SetIncomeAmount(i.IncomeAmount);
         },
         IncomeUnitsRefused,
         [](TfrCurrency& p) { return p.meCurrencyUnits; }},
        {"2 a rate of 6 whole digits on the income date",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             // 744275 for 10 000 units is still 74,4275 a unit, the rate the row holds otherwise.
             // So only the six-digit rate is out of bounds.
             i.IncomeDateRate = money("744275");
             i.IncomeDateUnits = 10000;
             i.SetIncomeAmount(i.IncomeAmount);
         },
         IncomeRateRefused,
         [](TfrCurrency& p) { return p.meCurrencyExchange; }},
        {"2 units below 0 on the tax date",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.TaxDateUnits = -1;
             i.SetTaxAmount(i.TaxAmount);
         },
         TaxUnitsRefused,
         [](TfrCurrency& p) { return p.meCurrencyUnits2; }},
        {"2 a rate below 0 on the tax date",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.TaxDateRate = money("-74,4275");
             i.SetTaxAmount(i.TaxAmount);
         },
         TaxRateRefused,
         [](TfrCurrency& p) { return p.meCurrencyExchange2; }},
        {"2 an income of 13 whole digits",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.SetIncomeAmount(money("1000000000000")); },
         IncomeAmountRefused,
         [](TfrCurrency& p) { return p.meIncomeCurrencySum; }},
        {"2 a deduction below 0",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1510;
             i.DeductionCode = 903;
             i.DeductionSum = money("-1");
         },
         DeductionSumRefused,
         [](TfrCurrency& p) { return p.meSubtractSum; }},
        {"2 a tax paid abroad with tenths of a kopeck",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.SetTaxAmount(money("100,125")); },
         TaxAmountRefused,
         [](TfrCurrency& p) { return p.meTaxCurrencySum; }},
        {"2 income in roubles other than its amount at its rate",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.IncomeRoubles = money("74000"); },
         IncomeRoublesDiffer,
         [](TfrCurrency& p) { return p.meIncomeCurrencySum; }},
        {"2 tax in roubles other than its amount at its rate",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.TaxRoubles = money("7442,7"); },
         TaxRoublesDiffer,
         [](TfrCurrency& p) { return p.meTaxCurrencySum; }},
        {"2 income in roubles beyond the range",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             // 99999,9999 × 999999999999,99 is about 10^17 roubles. That is beyond the 922 337 203
             // 685 477,5807 a Currency holds.
             i.IncomeDateRate = money("99999,9999");
             i.IncomeAmount = money("999999999999,99");
         },
         IncomeRoublesBeyondRange,
         [](TfrCurrency& p) { return p.meIncomeCurrencySum; }},
        {"2 tax in roubles beyond the range",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.TaxDateRate = money("99999,9999");
             i.TaxAmount = money("999999999999,99");
         },
         TaxRoublesBeyondRange,
         [](TfrCurrency& p) { return p.meTaxCurrencySum; }},
        {"1 a currency code of two digits", [](mTCurrencyIncome& i, mTDeclaration&) { i.CurrencyCode = "84"; },
         CurrencyCodeRefused, [](TfrCurrency& p) { return p.meCurrencyCode; }},
        {"1 a currency's name with digits, of a currency the directory has not",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.CurrencyCode = "001";
             i.CurrencyName = "Валюта 1";
         },
         CurrencyNameRefused, [](TfrCurrency& p) { return p.meCurrencyName; }},
        {"1 a source without its name", [](mTCurrencyIncome& i, mTDeclaration&) { i.SourceName = " "; },
         SourceNameMissing, [](TfrCurrency& p) { return p.lvSourseIncomeInfo; }},
        {"1 a source country outside the directory", [](mTCurrencyIncome& i, mTDeclaration&) { i.SourceCountry = "000"; },
         SourceCountryMissing, [](TfrCurrency& p) { return p.lvSourseIncomeInfo; }},
        {"1 an income date of 2019",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.IncomeDate = day(1, 7, 2019); }, IncomeDateRefused,
         [](TfrCurrency& p) -> QWidget* { return p.dtIncomeGetDate->focusProxy(); }},
        {"1 a tax paid in 2018",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.TaxPaymentDate = day(1, 1, 2018); }, TaxDateRefused,
         [](TfrCurrency& p) -> QWidget* { return p.dtSubtractDate->focusProxy(); }},
        {"3 no income code", [](mTCurrencyIncome& i, mTDeclaration&) { i.IncomeCode = 0; },
         IncomeCodeMissing, [](TfrCurrency& p) { return p.bnIncomeCod; }},
        {"3 an income code outside the dictionary", [](mTCurrencyIncome& i, mTDeclaration&) { i.IncomeCode = 9999; },
         IncomeCodeUnknown, [](TfrCurrency& p) { return p.bnIncomeCod; }},
        {"3 a deduction code the income allows not",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 2010;
             i.DeductionCode = 777;
             i.DeductionSum = money("10");
         },
         DeductionCodeUnknown, [](TfrCurrency& p) { return p.bnSubtractCod; }},
        {"4 fixed profit's number",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1003;
             i.CompanyNumber = "АБ 123";
         },
         FixedProfitNumberMalformed,
         [](TfrCurrency& p) { return p.meKIKNum; }},
        {"5 dividends beside a fixed profit",
         [](mTCurrencyIncome& i, mTDeclaration& d) {
             i.IncomeCode = 1012;
             d.SetKIKItemNumber(2);
         },
         DividendsWithFixedProfit,
         [](TfrCurrency& p) { return p.lvSourseIncomeInfo; }},
        {"6a profit beside a fixed profit",
         [](mTCurrencyIncome& i, mTDeclaration& d) {
             i.IncomeCode = 1000;
             i.CompanyNumber = "АБ 12345";
             i.ProfitMethod = 1;
             d.SetKIKItemNumber(2);
         },
         ProfitWithFixedProfit,
         [](TfrCurrency& p) { return p.lvSourseIncomeInfo; }},
        {"6b no company number",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1000;
             i.ProfitMethod = 1;
         },
         CompanyNumberMissing, [](TfrCurrency& p) { return p.meKIKNum; }},
        {"6c malformed company number",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1000;
             i.CompanyNumber = "АБ1234";
             i.ProfitMethod = 1;
         },
         CompanyNumberMalformed,
         [](TfrCurrency& p) { return p.meKIKNum; }},
        {"6d no profit order",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1000;
             i.CompanyNumber = "АБ 12345";
         },
         ProfitOrderMissing, [](TfrCurrency& p) { return p.rb1; }},
        {"6d a way of determining the profit that is neither",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1000;
             i.CompanyNumber = "АБ 12345";
             // A profit method of 3 is neither of the two orders the page offers, and it draws the
             // same message as no order at all.
             i.ProfitMethod = 3;
         },
         ProfitOrderMissing, [](TfrCurrency& p) { return p.rb1; }},
        {"6e a company's data on dividends",
         [](mTCurrencyIncome& i, mTDeclaration&) { i.Line150Sum = roubles(100); },
         CompanyFieldsNotAsked,
         [](TfrCurrency& p) { return p.bnIncomeCod; }},
        {"6f taxes withheld in Russia with kopecks",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1000;
             i.CompanyNumber = "АБ 12345";
             i.ProfitMethod = 2;
             i.Line150Sum = money("1200,5");
         },
         CompanyTaxNotWhole,
         [](TfrCurrency& p) { return p.me150; }},
        {"7 no deduction sum",
         [](mTCurrencyIncome& i, mTDeclaration&) {
             i.IncomeCode = 1510;
             i.DeductionCode = 903;
         },
         DeductionSumMissing, [](TfrCurrency& p) { return p.meSubtractSum; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        PageWindow checked;
        mTDeclaration& d = *checked.declaration;
        // A sound first income comes before the spoiled one. So each failure must be reported for
        // row 1, and FocusError must select that row.
        addDividends(d);
        test.spoil(addDividends(d), d);
        auto* checkedPage = checked.show<TfrCurrency>();
        ScriptedCheckAnswers answers;
        answers.answers = {CheckFix};
        // With CheckFix as the one scripted answer, CheckData returns 2 and stops after a single
        // message.
        EXPECT_EQ(checkedPage->CheckData(), 2);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown[0].caption, QStringLiteral("Проверка: Доходы в валюте"));
        EXPECT_EQ(answers.shown[0].message, QString::fromUtf8(test.message));
        checkedPage->FocusError(2);
        EXPECT_EQ(selectedRow(checkedPage->lvSourseIncomeInfo), 1);
        // For the date fields the caret goes to the panel's focusProxy, the widget that actually
        // takes focus inside the date panel.
        EXPECT_EQ(checked.window.focusWidget(), test.focused(*checkedPage));
    }

    // Sales of securities may state no deduction; a 1003 without a number passes.
    PageWindow passing;
    // Securities sold under 1530 with deduction 201 and no sum, and a 1003 without a number, must
    // pass with 0 and no message shown.
    addDividends(*passing.declaration).IncomeCode = 1530;
    passing.declaration->GetCurrencyIncome(0)->DeductionCode = 201;
    addDividends(*passing.declaration).IncomeCode = 1003;
    ScriptedCheckAnswers none;
    EXPECT_EQ(passing.show<TfrCurrency>()->CheckData(), 0);
    EXPECT_TRUE(none.shown.empty());
}

// The rules refuse a stored figure exactly where the field that shows it refuses its text: the
// field's own judgement is the oracle.
TEST_F(CurrencyFrameTest, TheRulesRefuseWhatTheFieldsRefuse)
{
    using enum CurrencyIncomeRule;
    struct Field {
        TMaskedEdit* TfrCurrency::*edit;
        CurrencyIncomeRule rule;
    };
    const Field moneyFields[] = {
        {&TfrCurrency::meCurrencyExchange, IncomeRateRefused}, {&TfrCurrency::meCurrencyExchange2, TaxRateRefused},
        {&TfrCurrency::meIncomeCurrencySum, IncomeAmountRefused}, {&TfrCurrency::meSubtractSum, DeductionSumRefused},
        {&TfrCurrency::meTaxCurrencySum, TaxAmountRefused},
    };
    const Field unitsFields[] = {
        {&TfrCurrency::meCurrencyUnits, IncomeUnitsRefused}, {&TfrCurrency::meCurrencyUnits2, TaxUnitsRefused}};
    // For one held income, the rules reported by failedRules must name a field's rule exactly when
    // that field, as the page fills it, refuses its own text through isAllowedText.
    const auto expectSameVerdicts = [this](const mTCurrencyIncome& held, std::span<const Field> fields) {
        PageWindow shown;
        // The whole held income replaces the one just added, so the page opens on exactly these
        // figures.
        addIncome(*shown.declaration) = held;
        page = shown.show<TfrCurrency>();
        open(0);
        const std::vector<CurrencyIncomeRule> failed = failedRules(held, 0);
        for (const Field& field : fields) {
            TMaskedEdit* edit = page->*field.edit;
            SCOPED_TRACE(edit->objectName().toStdString() + " shows " + edit->text().toStdString());
            const bool named = std::find(failed.begin(), failed.end(), field.rule) != failed.end();
            EXPECT_EQ(named, !edit->isAllowedText(edit->text()));
        }
        page = nullptr;
    };
    // The values straddle each field's limits: the smallest steps, the largest five-digit rate and
    // 100000 just past it, the largest 12-digit amount and a 13-digit one, a third decimal and
    // negatives. The same value goes into all five figures, so each field is judged against its
    // own limit.
    for (const char* value : {"0,0001", "0,01", "1,5", "99999,9999", "100000", "999999999999,99", "1000000000000",
                              "100,125", "-0,01", "-5"}) {
        mTCurrencyIncome held;
        for (Currency* figure : {&held.IncomeDateRate, &held.TaxDateRate, &held.IncomeAmount, &held.DeductionSum,
                                 &held.TaxAmount})
            *figure = money(value);
        expectSameVerdicts(held, moneyFields);
    }
    // 9 999 999 is the largest seven-digit count and 10 000 000 the first past it. They are joined
    // by the int32 maximum, zero and -1.
    for (const std::int32_t units : {0, 1, 9'999'999, 10'000'000, 2'147'483'647, -1}) {
        mTCurrencyIncome held;
        held.IncomeDateUnits = units;
        held.TaxDateUnits = units;
        expectSameVerdicts(held, unitsFields);
    }
    // The name of a currency the directory has not, which the user types.
    for (const char* name : {"", "Доллар", "Доллар 2", "Д-р", "ДДДДДДДДДДДДДДДДДДДДДДДДДДДДДД", "ДДДДДДДДДДДДДДДДДДДДДДДДДДДДДДД"}) {
        // The names cover empty, plain, with a digit and with a hyphen, and two runs of one letter
        // that differ in length by one.
        SCOPED_TRACE(name);
        mTCurrencyIncome held;
        held.CurrencyCode = "001";
        held.CurrencyName = name;
        PageWindow shown;
        addIncome(*shown.declaration) = held;
        page = shown.show<TfrCurrency>();
        open(0);
        // The name field must be open, since code 001 is not in the directory. Otherwise its text
        // would be the directory's, not the held one.
        ASSERT_TRUE(page->meCurrencyName->isEnabled());
        const std::vector<CurrencyIncomeRule> failed = failedRules(held, 0);
        EXPECT_EQ(std::find(failed.begin(), failed.end(), CurrencyNameRefused) != failed.end(),
                  !page->meCurrencyName->isAllowedText(page->meCurrencyName->text()));
        page = nullptr;
    }
    // The directory's own name of a currency is taken as the directory gives it, digits, length and all.
    const auto nameRefused = [](const char* code, const char* name) {
        // Only the rules are consulted here, with no page shown.
        mTCurrencyIncome held;
        held.CurrencyCode = code;
        held.CurrencyName = name;
        const std::vector<CurrencyIncomeRule> failed = failedRules(held, 0);
        return std::find(failed.begin(), failed.end(), CurrencyNameRefused) != failed.end();
    };
    // The directory's name for 957 passes whatever its length or digits. The same name under 958,
    // or a shortened name under 957, is refused.
    EXPECT_FALSE(nameRefused("957", "Расчётная единица 9 Европейского платежного союза рынка облигаций (E.U.A.-9)"));
    EXPECT_TRUE(nameRefused("958", "Расчётная единица 9 Европейского платежного союза рынка облигаций (E.U.A.-9)"));
    EXPECT_TRUE(nameRefused("957", "Расчётная единица 9"));
    // The taxes withheld in Russia, of a company's profit, the one income that asks for them.
    const Field withheldField[] = {{&TfrCurrency::me150, CompanyTaxNotWhole}};
    // Only income 1000 asks for the withheld tax. The values cover zero, the 12-digit maximum and
    // one digit past it, kopecks and a negative.
    for (const char* value : {"0", "1200", "999999999999", "1000000000000", "1200,5", "-1"}) {
        mTCurrencyIncome held;
        held.IncomeCode = 1000;
        held.Line150Sum = money(value);
        expectSameVerdicts(held, withheldField);
    }
}

// An income whose rates the directory gives, held with a row of them empty, shows the box off for
// the row to be typed. The rates typed are saved as the user's, and a date changed after them
// leaves them typed; an income opened and left is saved with the choice it holds.
TEST_F(CurrencyFrameTest, RatesTypedBesideTheBoxOffAreSavedAsTyped)
{
    // Both incomes take their rates from the directory but hold an empty tax-date row. Opening
    // either must show the box off so that the row can be typed.
    for (int i = 0; i < 2; ++i) {
        mTCurrencyIncome& held = addDividends(declaration());
        held.TaxDateUnits = 0;
        held.TaxDateRate = Currency();
        held.SetTaxAmount(held.TaxAmount);
    }
    showPage();
    open(0);
    ASSERT_TRUE(page->chbAutoExchange->isEnabled()) << "the directory has both rates";
    ASSERT_FALSE(page->chbAutoExchange->isChecked());
    open(1);
    // Typing into the second income's tax row makes those rates the user's.
    typeText(page->meCurrencyUnits2, QStringLiteral("1"));
    typeText(page->meCurrencyExchange2, QStringLiteral("75"));
    // Changing the income date after typing must not tick the box again or overwrite the typed 75.
    page->dtIncomeGetDate->setDateTime(day(16, 3, 2021));
    EXPECT_FALSE(page->chbAutoExchange->isChecked()) << "the rates are typed";
    EXPECT_EQ(page->meCurrencyExchange2->text(), QStringLiteral("75"));
    typeText(page->meCurrencyUnits, QStringLiteral("1"));
    typeText(page->meCurrencyExchange, QStringLiteral("74"));
    page->SaveData();
    // The first income was opened but never typed in, so it is saved with the AutoRate 1 it held,
    // even though the page showed the box off.
    EXPECT_EQ(income(0).AutoRate, 1) << "opened and left as it was";
    EXPECT_EQ(income(1).AutoRate, 0);
    EXPECT_EQ(income(1).TaxDateRate, money("75"));
    EXPECT_EQ(income(1).IncomeDateRate, money("74"));

    // Opening another row and coming back must show the typed rates and the box still off.
    open(0);
    open(1);
    EXPECT_FALSE(page->chbAutoExchange->isChecked()) << "opened again, the rates are still the user's";
    EXPECT_EQ(page->meCurrencyExchange->text(), QStringLiteral("74"));
}

TEST_F(CurrencyFrameTest, SkippingARuleGoesOnToTheNext)
{
    mTCurrencyIncome& first = addDividends(declaration());
    first.CurrencyCode.clear();
    first.IncomeCode = 1510;
    first.DeductionCode = 903;
    addDividends(declaration()).IncomeCode = 0;
    showPage();
    ScriptedCheckAnswers answers;
    // The first income fails both the missing currency code and, under 903, the missing deduction
    // sum, and the second lacks its income code. Two skips walk past the first income's messages,
    // and the fix stops at the third.
    answers.answers = {CheckSkip, CheckSkip, CheckFix};
    EXPECT_EQ(page->CheckData(), 2);
    ASSERT_EQ(answers.shown.size(), 3u);
    EXPECT_EQ(answers.shown[1].message, QString::fromUtf8(DeductionSumMissing));
    EXPECT_EQ(answers.shown[2].message, QString::fromUtf8(IncomeCodeMissing));

    ScriptedCheckAnswers rest;
    // CheckSkipAll at the first message ends the whole check with 0 after one message.
    rest.answers = {CheckSkipAll};
    EXPECT_EQ(page->CheckData(), 0);
    EXPECT_EQ(rest.shown.size(), 1u);
}

TEST_F(CurrencyFrameTest, DeletingKeepsTheFixedProfitNumberOnItsIncome)
{
    for (const char* name : {"Первый", "Второй", "Третий"})
        addDividends(declaration()).SourceName = name;
    income(2).IncomeCode = 1003;
    // The fixed-profit number counts incomes from 1, so 3 is the third, the one of code 1003.
    declaration().SetKIKItemNumber(3);
    showPage();
    open(0);
    // The delete commands ask first.
    MessageAnswers agreed(QMessageBox::Yes);
    // The agreed answer answers each confirmation asked below with Yes. Deleting the first income
    // moves the fixed profit to second place, so the number must follow it to 2.
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().KIKItemNumber(), 2);
    EXPECT_EQ(rowCaptions(page->lvSourseIncomeInfo), (QStringList{QStringLiteral("Второй"), QStringLiteral("Третий")}));
    open(1);
    // The fixed-profit income's amount and rate are disabled, but its number can still be typed.
    EXPECT_FALSE(page->meIncomeCurrencySum->isEnabled()) << "the fixed profit is set by the law";
    EXPECT_FALSE(page->meCurrencyExchange->isEnabled());
    EXPECT_TRUE(page->meKIKNum->isEnabled());
    userClick(page->fbDeleteSourseIncome);
    // Deleting the fixed-profit income itself clears the number to 0.
    EXPECT_EQ(declaration().KIKItemNumber(), 0);
    userClick(page->fbDeleteSourseIncome);
    EXPECT_EQ(declaration().CurrencyIncomeCount(), 0u);
    // With no income left, the currency code and the delete command are disabled.
    EXPECT_FALSE(page->meCurrencyCode->isEnabled());
    EXPECT_FALSE(page->fbDeleteSourseIncome->isEnabled());
}

} // namespace

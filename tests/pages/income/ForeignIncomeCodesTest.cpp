// The codes a foreign income may carry, as the rules, the checks and the export judge them,
// against what the page's pickers offer: the income and deduction code dictionary and the shipped
// country directory.

#include <set>

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "computation/ForeignIncomeFields.h"
#include "controls/MaskedDocEdit.h"
#include "controls/ReferenceDocument.h"
#include "model/DayDate.h"
#include "pages/income/IncomeDict.h"
#include "tests/support/GeneratorRuns.h"
#include "tests/support/SourceTreeFiles.h"

namespace {

// IsForeignIncomeCode must hold for exactly the codes the user can reach. Every value from 0 to
// 9999 is tried, so a code accepted outside the offered set fails as surely as one that is missed.
TEST(ForeignIncomeCodes, AreTheIncomesThePickerOffersForForeignIncomeAndTheFixedProfit)
{
    const IncomeDict& dictionary = IncomeDict::builtIn();
    std::set<int> offered{1003}; // set by the source dialog's fixed-profit box
    // The picker lists every foreign income but the total income that comes first.
    for (std::size_t i = 1; i < dictionary.incomes().size(); ++i) {
        if (dictionary.incomes()[i].foreign)
            offered.insert(dictionary.incomes()[i].code.toInt());
    }
    for (int code = 0; code <= 9999; ++code)
        EXPECT_EQ(IsForeignIncomeCode(code), offered.contains(code)) << code;
}

// Deduction 0 means no deduction and is accepted for every foreign income. Any other code must be
// listed by the income's first dictionary entry, which is looked up by the code's decimal text
// without leading zeros.
TEST(ForeignIncomeCodes, AnIncomesDeductionsAreThoseOfItsDictionaryEntry)
{
    const IncomeDict& dictionary = IncomeDict::builtIn();
    for (int income = 0; income <= 9999; ++income) {
        if (!IsForeignIncomeCode(income))
            continue;
        // The page looks an income up as every lookup does: the first entry with its code.
        const DictionaryIncome* entry = dictionary.income(QStringLiteral("%1").arg(income, 4, 10, QLatin1Char('0')));
        // Stops the test if an accepted income has no dictionary entry, before the loop below
        // dereferences it.
        ASSERT_NE(entry, nullptr) << income;
        for (int deduction = 0; deduction <= 999; ++deduction)
            EXPECT_EQ(IsForeignDeductionCode(income, deduction),
                      deduction == 0 || entry->deduction(QString::number(deduction)) != nullptr)
                << income << " " << deduction;
    }
}

TEST(ForeignIncomeCodes, CountriesAreThoseOfTheShippedDirectory)
{
    // The countries are read from the directory file in the source tree, so the compiled checks
    // must follow any change to that file.
    const ReferenceElement countries = readReferenceFile(sourceTreeFile("resources/Oksm.xml"));
    std::set<QString> listed;
    for (const ReferenceElement& country : countries.children)
        listed.insert(country.attribute(u"Code"));
    for (int number = 0; number <= 999; ++number) {
        const QString code = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(IsCountryCode(code.toStdString()), listed.contains(code)) << code.toStdString();
        // A source country may be any listed code except 999, which counts as a country but not as
        // a source.
        EXPECT_EQ(IsSourceCountryCode(code.toStdString()), listed.contains(code) && code != u"999")
            << code.toStdString();
    }
    // Codes are compared as exact three-digit text, so two digits or an extra leading zero are
    // refused whatever number they carry.
    EXPECT_FALSE(IsCountryCode("84"));
    EXPECT_FALSE(IsCountryCode("0840"));
}

// The generator script is run on the directory into a temporary folder, and its output must match
// the checked-in header byte for byte. Editing only the directory or only the header fails here.
TEST(CountryCodes, AreWhatTheGeneratorMakesOfTheDirectory)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("CountryCodes.h"));
    const std::vector<GeneratorRun> runs = runGeneratorForEach(
        sourceTreeFile("scripts/generate-country-codes"), {{sourceTreeFile("resources/Oksm.xml"), target}});
    // One input pair gives one run; its reported text is printed when the status is not zero.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].status, 0) << runs[0].reported;
    EXPECT_EQ(fileBytes(target), fileBytes(sourceTreeFile("computation/CountryCodes.h")));
}

TEST(CountryCodes, TheGeneratorRefusesADamagedDirectoryWithoutWriting)
{
    // Wraps country elements in the root and XML declaration of a real directory, so each input
    // below departs from a good file in one way.
    const auto directory = [](const char* countries) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<Oksm>") + countries + "</Oksm>\n";
    };
    // Each input ends with a fragment tied to its fault, such as '04' or 'Land'. expectEachRefused
    // runs the same generator and output name against every input.
    const std::vector<RefusedInput> inputs{
        {"a code of two digits", QStringLiteral("Oksm.xml"), directory("<Country Code=\"04\">A</Country>"), {}, "'04'"},
        {"a code twice", QStringLiteral("Oksm.xml"),
         directory("<Country Code=\"004\">A</Country><Country Code=\"004\">B</Country>"), {}, "004"},
        {"no code", QStringLiteral("Oksm.xml"), directory("<Country>A</Country>"), {}, "not three digits"},
        {"another element", QStringLiteral("Oksm.xml"), directory("<Land Code=\"004\">A</Land>"), {}, "'Land'"},
        {"another root", QStringLiteral("Oksm.xml"), "<Countries/>", {}, "'Countries'"},
        {"no country", QStringLiteral("Oksm.xml"), directory(""), {}, "no country"},
        {"not XML", QStringLiteral("Oksm.xml"), "<Oksm><Country", {}, "Oksm.xml"},
    };
    QTemporaryDir folder;
    expectEachRefused(sourceTreeFile("scripts/generate-country-codes"), folder.path(), QStringLiteral("CountryCodes.h"),
                      inputs);
}

// A company's number is taken where its field takes a whole number: the field's layout, all of it.
TEST(ForeignIncomeCodes, ACompanyNumberIsWhatItsFieldTakesWhole)
{
    // The list mixes the layout that passes with its breaches: Latin letters or digits in the
    // letter places, lower case, a missing blank or a hyphen, too few or too many digits, a letter
    // among the digits, and empty or unfinished text.
    for (const char* number : {"АБ 12345", "ЯЯ 00000", "AB 12345", "01 12345", "АБ 1234", "АБ 123456", "АБ12345",
                               "Аб 12345", "ЁЖ 12345", "АБ-12345", "А 123456", "", "АБ ", "АБ 1234а"}) {
        const QString text = QString::fromUtf8(number);
        // Both conditions are needed: the size of 8 demands every position filled, and the layout
        // check judges what each position holds.
        const bool whole = text.size() == 8 && documentLayoutBreach(edtBB5, text).isEmpty();
        EXPECT_EQ(IsCompanyNumber(number), whole) << number;
    }
}

TEST(ForeignIncomeDates, TheIncomeDateIsOfTheTaxYearAndTheTaxDateFromItsStart)
{
    // Incomes must fall within 2021, while tax payment dates run from 1 January 2021 to the end of
    // 2050; the cases sit on each edge.
    const struct {
        int year, month, day;
        bool income, tax;
    } cases[] = {
        {2020, 12, 31, false, false}, {2021, 1, 1, true, true},   {2021, 12, 31, true, true},
        {2022, 1, 1, false, true},    {2050, 12, 31, false, true}, {2051, 1, 1, false, false},
    };
    for (const auto& test : cases) {
        // Shows the date as one number in the trace, 20211231 for the third case.
        SCOPED_TRACE(test.year * 10000 + test.month * 100 + test.day);
        // Every case is a valid date, so the optional is dereferenced unchecked. The result is a
        // day count held in a double, whose fraction is the time of day.
        const double day = *encodeDate(test.year, test.month, test.day);
        EXPECT_EQ(IsWithin(ForeignIncomeDateBounds(), day), test.income);
        EXPECT_EQ(IsWithin(ForeignTaxPaymentDateBounds(), day), test.tax);
        // A time of day changes nothing.
        EXPECT_EQ(IsWithin(ForeignIncomeDateBounds(), day + 0.75), test.income);
    }
    // A raw day value of 0 falls outside the income bounds.
    EXPECT_FALSE(IsWithin(ForeignIncomeDateBounds(), 0));
}

} // namespace

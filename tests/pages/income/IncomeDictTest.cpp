// The income and deduction code dictionary: the document generated from resources/IncomeDict.txt,
// its generator, and the program's reading of it.
#include <cstdint>
#include <iterator>
#include <map>
#include <string>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "controls/ReferenceDocument.h"
#include "pages/income/IncomeDict.h"
#include "tests/support/SourceTreeFiles.h"

namespace {

// Checks the dictionary of income codes and their deductions in three ways. The committed XML
// document is queried by XPath for its byte layout and for the counts and rows the pages depend
// on. The generator script is run on the table to show that it rebuilds the committed document
// byte for byte and that it rejects damaged tables without touching its target. IncomeDict reads
// the built-in dictionary and throws ReferenceFileError on malformed ones. The three paths locate
// the table, the document and the generator in the source tree, and every XPath helper reads the
// committed document, not a generated copy.
const QString Table = sourceTreeFile("resources/IncomeDict.txt");
const QString Dictionary = sourceTreeFile("resources/IncomeDict.xml");
const QString Generator = sourceTreeFile("scripts/generate-income-dict");

// Evaluates an XPath expression against the committed dictionary and returns its value as text, so
// numbers come back as strings and are compared as such.
std::string xpath(const std::string& expression)
{
    return xpathValue(Dictionary, expression);
}

// A count comes back as decimal text without a fraction, e.g. "145", which is why the expectations
// below are string literals.
std::string count(const std::string& path)
{
    return xpath("count(" + path + ")");
}

// The codes of the elements an XPath selects, in document order, blank-separated.
std::string codes(const std::string& path)
{
    // Stays empty when the path selects nothing, which is how a row with no deductions is expected
    // as "".
    std::string joined;
    // XPath positions start at 1. The parentheses make the index apply to the whole selection in
    // document order, not to each parent step: without them, //Deduction[2] would pick the second
    // deduction under every income.
    for (int index = 1;; ++index) {
        const std::string code = xpath("string((" + path + ")[" + std::to_string(index) + "]/@Code)");
        // The walk ends at the first selected element whose Code is missing or empty, or just past
        // the last element.
        if (code.empty())
            return joined;
        // The blank goes only between codes, e.g. "104 105" for two, never before the first.
        joined += (joined.empty() ? "" : " ") + code;
    }
}

// With --noout, xmllint prints nothing and exits 0 for a well-formed document; 2>&1 folds its
// complaints into the compared output.
TEST(IncomeDictDocument, IsWindows1251WithCrLfAndTwoBlankIndentation)
{
    EXPECT_EQ(runCommand("xmllint --noout " + quoted(Dictionary) + " 2>&1"), (std::pair<std::string, int>{"", 0}));
    const QByteArray bytes = fileBytes(Dictionary);
    // The declaration and the root element each fill a line of their own, ended by CR LF.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<IncomeDict>\r\n"));
    // Splitting on LF leaves an empty last piece only when the file ends with a line break, so the
    // assertion below demands one.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.back(), QByteArray());
    // The empty last piece is skipped; every other line must end in CR, so every break is CR LF.
    for (qsizetype index = 0; index + 1 < lines.size(); ++index) {
        const QByteArray& line = lines[index];
        SCOPED_TRACE(index + 1);
        ASSERT_TRUE(line.endsWith('\r'));
        // The first two lines are exempt. Any other line is the closing root, an Income opened at
        // two blanks, its closing tag, or a Deduction at four blanks, so blank lines and tabs
        // fail.
        const bool wellIndented = index < 2 || line == "</IncomeDict>\r" || line.startsWith("  <Income ")
            || line == "  </Income>\r" || line.startsWith("    <Deduction ");
        ASSERT_TRUE(wellIndented) << line.toStdString();
    }
}

// Every fact the pages rely on, so that the table can be edited safely.
TEST(IncomeDictDocument, HoldsWhatThePagesRelyOn)
{
    // Every child of the root is an Income, and every Deduction sits directly under one; 77 of the
    // 145 incomes carry deductions.
    EXPECT_EQ(count("/IncomeDict/*"), "145");
    EXPECT_EQ(count("/IncomeDict/Income"), "145");
    EXPECT_EQ(count("//Deduction"), "213");
    EXPECT_EQ(count("/IncomeDict/Income/Deduction"), "213");
    EXPECT_EQ(count("/IncomeDict/Income[Deduction]"), "77");
    EXPECT_EQ(count("/IncomeDict/@*"), "0");

    // The total income comes first and carries the deductions an employer grants.
    EXPECT_EQ(xpath("string(/IncomeDict/Income[1]/@Code)"), "0000");
    // The total income has exactly four attributes, and the trailing blank in its name is part of
    // the expected text.
    EXPECT_EQ(xpath("string(/IncomeDict/Income[1]/@Stav)"), "0");
    EXPECT_EQ(xpath("string(/IncomeDict/Income[1]/@Name)"), "Совокупный доход ");
    EXPECT_EQ(xpath("string(/IncomeDict/Income[1]/@SaleDate)"), "False");
    EXPECT_EQ(count("/IncomeDict/Income[1]/@*"), "4");
    // Thirty-six codes, the same number ReadsTheBuiltInDictionary expects of employerDeductions().
    EXPECT_EQ(codes("/IncomeDict/Income[1]/Deduction"),
              "104 105 126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144 145 146 147 "
              "148 149 311 312 320 321 323 324 325 326 327 328");
    EXPECT_EQ(xpath("string(/IncomeDict/Income[1]/Deduction[@Code=\"104\"]/@Name)"),
              "Стандартный вычет (500 рублей в месяц на налогоплательщика)");

    // The ten rate counts add up to 145 (99+33+4+2+2+1+1+1+1+1), so every income has one of these
    // rates. Each flag counted with ="True" equals its count when present, so a flag is only ever
    // written as True. The one exception is SaleDate, whose single False belongs to the total
    // income.
    const struct {
        const char* path;
        const char* count;
    } counts[] = {
        {"//Income[@Stav=\"13/15\"]", "99"}, {"//Income[@Stav=\"13\"]", "33"}, {"//Income[@Stav=\"35\"]", "4"},
        {"//Income[@Stav=\"15\"]", "2"},      {"//Income[@Stav=\"9\"]", "2"},   {"//Income[@Stav=\"30\"]", "1"},
        {"//Income[@Stav=\"5\"]", "1"},       {"//Income[@Stav=\"77\"]", "1"},  {"//Income[@Stav=\"888\"]", "1"},
        {"//Income[@Stav=\"0\"]", "1"},       {"//Income[@RF=\"True\"]", "111"}, {"//Income[@RF]", "111"},
        {"//Income[@Foreign=\"True\"]", "102"}, {"//Income[@Foreign]", "102"},
        {"//Income[@NRez=\"True\"]", "115"},  {"//Income[@NRez]", "115"},
        {"//Income[@NRez13=\"True\"]", "15"}, {"//Income[@NRez13]", "15"},
        {"//Income[@NoNA=\"True\"]", "9"},    {"//Income[@NoNA]", "9"},
        {"//Income[@IT=\"True\"]", "12"},     {"//Income[@IT]", "12"},
        {"//Income[@SaleDate=\"True\"]", "41"}, {"//Income[@SaleDate=\"False\"]", "1"}, {"//Income[@SaleDate]", "42"},
        {"//Income[not(@Code) or not(@Name) or not(@Stav)]", "0"},
        {"//Deduction[count(@*) != 7]", "0"},
        {"//Deduction[@Code=\"0\"]", "76"},
        {"//Deduction[@Code=\"0\"][@Name=\"Не предоставлять вычет\"][@Visible=\"False\"][@MaxSum=\"0\"]", "76"},
        {"/IncomeDict/Income[position() > 1][Deduction][Deduction[last()]/@Code != \"0\"]", "0"},
        {"//Deduction[@Stav=\" \"]", "204"},
        {"//Deduction[@Stav=\"20\" or @Stav=\"25\" or @Stav=\"30\" or @Stav=\"40\"]", "9"},
        {"//Deduction[@MaxSum=\"0\"]", "135"},
    };
    // SCOPED_TRACE makes a failing count name its XPath.
    for (const auto& fact : counts) {
        SCOPED_TRACE(fact.path);
        EXPECT_EQ(count(fact.path), fact.count);
    }

    // The NoNA list repeats codes because those codes stand more than once in the dictionary.
    EXPECT_EQ(codes("//Income[@IT]"), "5002 5005 5009 5011 5013 5014 5017 5020 5024 5026 5028 5029");
    EXPECT_EQ(codes("//Income[@NoNA]"), "1510 1510 1511 1512 1512 1520 1520 1521 1521");
    // Codes that stand more than once, each time with other attributes.
    EXPECT_EQ(codes("/IncomeDict/Income[@Code = preceding-sibling::Income/@Code]"),
              "1010 1401 1510 1512 1520 1521 2000 2002 2012 2720 2760 4800 4800");
    // The position predicate follows the code filter, so [1] and [2] are the first and second
    // entries of code 1010, not of the document.
    EXPECT_EQ(count("/IncomeDict/Income[@Code=\"1010\"][1][@Stav=\"13/15\"][@RF][@Foreign]"), "1");
    EXPECT_EQ(count("/IncomeDict/Income[@Code=\"1010\"][2][@Stav=\"15\"][@NRez13][not(@RF)]"), "1");
    // The three entries of 4800 in document order, their rates joined by blanks.
    EXPECT_EQ(xpath("concat(//Income[@Code=\"4800\"][1]/@Stav, \" \", //Income[@Code=\"4800\"][2]/@Stav, \" \", "
                    "//Income[@Code=\"4800\"][3]/@Stav)"),
              "13 15 77");

    // The MaxSum texts are amounts with a decimal comma, from one known set.
    EXPECT_EQ(count("//Deduction[not(@MaxSum=\"0\" or @MaxSum=\"999999,99\" or @MaxSum=\"999999999999,99\" or "
                    "@MaxSum=\"4000\" or @MaxSum=\"250000\" or @MaxSum=\"120000\" or @MaxSum=\"1000000\" or "
                    "@MaxSum=\"42500\" or @MaxSum=\"6000\" or @MaxSum=\"36000\" or @MaxSum=\"2000000,00\" or "
                    "@MaxSum=\"99999999,99\" or @MaxSum=\"12000\" or @MaxSum=\"9999999,99\" or @MaxSum=\"10000\" or "
                    "@MaxSum=\"50000\")]"),
              "0");
}

// Each path pins one row or deduction by all the attributes the pages read from it; a count of "1"
// shows the row exists with exactly those values.
TEST(IncomeDictDocument, HoldsTheRowsThePagesName)
{
    const struct {
        const char* path;
        const char* count;
    } rows[] = {
        {"//Income[@Code=\"2720\"][1][@Stav=\"13\"][@RF][@NRez][not(@Foreign)]", "1"},
        {"//Income[@Code=\"2720\"][1]/Deduction[@Code=\"501\"][@Visible=\"True\"][@Enabled=\"True\"]"
         "[@Equivalent=\"True\"][@MaxSum=\"4000\"]",
         "1"},
        {"//Income[@Code=\"1510\"][1][@Stav=\"13\"][@NoNA][@NRez][@SaleDate=\"True\"]", "1"},
        {"//Income[@Code=\"1510\"][1]/Deduction[@Code=\"901\"][@Enabled=\"False\"][@Equivalent=\"True\"]"
         "[@MaxSum=\"1000000\"]",
         "1"},
        {"//Income[@Code=\"6014\"][@Stav=\"13/15\"]/Deduction[@Code=\"914\"][@Equivalent=\"True\"][@MaxSum=\"42500\"]",
         "1"},
        {"//Income[@Code=\"6015\"][@Stav=\"13/15\"][@NRez13][not(@RF)][not(@Foreign)][not(@NRez)]", "1"},
        {"//Income[@Code=\"6015\"]/Deduction[@Code=\"915\"][@Equivalent=\"True\"][@MaxSum=\"42500\"]", "1"},
        {"//Income[@Code=\"1003\"][@Stav=\"888\"][not(@RF)][not(@NoNA)][not(@Foreign)][not(@NRez)][not(@NRez13)]",
         "1"},
        {"//Income[@Code=\"6024\"][@Stav=\"30\"][@Foreign][not(@RF)][not(@NRez)][not(@NRez13)]", "1"},
        {"//Income[@Code=\"2610\"][@Stav=\"35\"][@RF]", "1"},
        {"//Income[@Code=\"1110\"][@Stav=\"9\"][@RF]", "1"},
        {"//Income[@Code=\"2799\"]/Deduction[@Code=\"599\"]", "1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(count(row.path), row.count);
    }
    // The sale deduction, then 903, then the closing code-0 entry, in document order.
    EXPECT_EQ(codes("//Income[@Code=\"1510\"][1]/Deduction"), "901 903 0");

    // The deductions of sales and of property rights, each under the income it reduces; a sale of
    // property is taxed at 13 % whatever the year's income, so no sale is offered at 15 %.
    const struct {
        const char* code;
        const char* deductions;
    } sales[] = {
        {"1510", "901 903 0"}, {"1511", "904 903 0"}, {"1512", "902 903 0"}, {"1520", "906 903 0"},
        {"1521", "906 903 0"}, {"1540", "315 905 0"}, {"1542", "316 907 0"}, {"1550", "314 0"},
        {"1560", "317 0"},     {"1570", "318 0"},     {"4900", "908 0"},     {"4910", "910 0"},
        {"4920", "912 0"},     {"1544", "225 0"},     {"1010", ""},          {"1012", ""},
        {"4800", ""},          {"2721", ""},
    };
    // Both the first and the last entry of each code are checked, so a repeated code such as 1510
    // carries the same deductions in both. An expected "" means the income has no deductions at
    // all.
    for (const auto& sale : sales) {
        SCOPED_TRACE(sale.code);
        EXPECT_EQ(codes("//Income[@Code=\"" + std::string(sale.code) + "\"][1]/Deduction"), sale.deductions);
        EXPECT_EQ(codes("//Income[@Code=\"" + std::string(sale.code) + "\"][last()]/Deduction"), sale.deductions);
    }
    // Every entry of these codes, repeats included, must be at 13.
    for (const char* code : {"1510", "1511", "1512", "1520", "1521", "2721"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(count("//Income[@Code=\"" + std::string(code) + "\"][@Stav!=\"13\"]"), "0");
    }
    EXPECT_EQ(xpath("string(//Income[@Code=\"1511\"]/@Name)"),
              "Доходы от продажи доли (ее части) в жилом доме, квартире, комнате, садовом доме, земельном участке");
    EXPECT_EQ(xpath("string(//Income[@Code=\"1512\"][1]/@Name)"), "Доходы от продажи иного недвижимого имущества");
    const struct {
        const char* path;
        const char* maxSum;
    } caps[] = {
        {"//Income[@Code=\"1510\"][1]/Deduction[@Code=\"901\"]", "1000000"},
        {"//Income[@Code=\"1511\"]/Deduction[@Code=\"904\"]", "1000000"},
        {"//Income[@Code=\"1512\"][1]/Deduction[@Code=\"902\"]", "250000"},
        {"//Income[@Code=\"1520\"][1]/Deduction[@Code=\"906\"]", "250000"},
        {"//Income[@Code=\"1521\"][1]/Deduction[@Code=\"906\"]", "250000"},
        {"//Income[@Code=\"1540\"]/Deduction[@Code=\"905\"]", "250000"},
        {"//Income[@Code=\"1542\"]/Deduction[@Code=\"907\"]", "250000"},
        {"//Income[@Code=\"2762\"]/Deduction[@Code=\"508\"]", "50000"},
        {"//Income[@Code=\"2763\"]/Deduction[@Code=\"512\"]", "4000"},
    };
    // Each capped deduction also has Equivalent set to True.
    for (const auto& cap : caps) {
        SCOPED_TRACE(cap.path);
        EXPECT_EQ(xpath("string(" + std::string(cap.path) + "/@MaxSum)"), cap.maxSum);
        EXPECT_EQ(xpath("string(" + std::string(cap.path) + "/@Equivalent)"), "True");
    }
    EXPECT_EQ(codes("//Income[@Code=\"2720\"][1]/Deduction"), "501 0");

    // Author's fees: the costs actually made, or a fixed share of the income (its figures are
    // checked against the law below).
    for (int code = 2201; code <= 2209; ++code) {
        SCOPED_TRACE(code);
        const std::string income = "//Income[@Code=\"" + std::to_string(code) + "\"][1]";
        EXPECT_EQ(codes(income + "/Deduction"), "404 405 0");
        EXPECT_EQ(xpath("string(" + income + "/Deduction[@Code=\"405\"]/@Enabled)"), "False");
    }
}

// The expenses an author may deduct without documents: the share of the fee the law sets for
// each kind of work (tax law, article 221, point 3).
TEST(IncomeDict, AnAuthorsFeeCarriesTheNormOfTheLaw)
{
    // The nine kinds of work with their percentages; the work text only labels a failure.
    const struct {
        const char* code;
        std::uint16_t percent;
        const char* work;
    } norms[] = {
        {"2201", 20, "literary works, also for the theatre, cinema, stage and circus"},
        {"2202", 30, "artistic and graphic works, photographs for print, architecture and design"},
        {"2203", 40, "sculpture, monumental and decorative, easel and scenic painting, graphics"},
        {"2204", 30, "audiovisual works: video, television and cinema films"},
        {"2205", 40, "music for the stage, symphonic, choral and chamber music, film scores"},
        {"2206", 25, "other musical works"},
        {"2207", 20, "performing works of literature and art"},
        {"2208", 20, "scientific works and research"},
        {"2209", 30, "discoveries, inventions, utility models and industrial designs"},
    };
    // Holds code to percentage for every income carrying deduction 405. emplace keeps the first
    // entry when a code stands twice.
    std::map<QString, std::uint16_t> dictionaryNorms;
    for (const DictionaryIncome& income : IncomeDict::builtIn().incomes()) {
        if (const DictionaryDeduction* norm = income.deduction(u"405"))
            dictionaryNorms.emplace(income.code, norm->percent);
    }
    // Equal sizes show that 405 stands under no code other than the nine listed.
    EXPECT_EQ(dictionaryNorms.size(), std::size(norms)) << "the norm stands under another income too";
    for (const auto& norm : norms) {
        SCOPED_TRACE(std::string(norm.code) + ", " + norm.work);
        // The codes are ASCII digits, so a Latin-1 conversion reproduces them exactly.
        const auto found = dictionaryNorms.find(QString::fromLatin1(norm.code));
        ASSERT_NE(found, dictionaryNorms.end());
        EXPECT_EQ(found->second, norm.percent);
    }
}

// The generator writes into a temporary folder and its output must equal the committed document
// byte for byte, so the document has to be regenerated whenever the table changes.
TEST(IncomeDictDocument, IsWhatTheGeneratorMakesOfTheTable)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("IncomeDict.xml"));
    // Only the exit status is checked here; its output is not compared.
    ASSERT_EQ(runCommand(quoted(Generator) + " " + quoted(Table) + " " + quoted(target) + " 2>&1").second, 0);
    EXPECT_EQ(fileBytes(target), fileBytes(Dictionary));
}

TEST(IncomeDictGenerator, RefusesADamagedTableWithoutWriting)
{
    // Each anchor below is text from the real table, one for the total income, one for an income
    // line and one for a deduction line.
    const QByteArray table = fileBytes(Table);
    const QByteArray firstIncome = "0000 0     NotSale";
    const QByteArray anyIncome = "\n2000 13/15 ";
    const QByteArray anyDeduction = "\n    - 104 -  V,E   6000 ";
    // Guards that every replacement below finds its anchor; otherwise a case would test the intact
    // table.
    ASSERT_TRUE(table.contains(firstIncome) && table.contains(anyIncome) && table.contains(anyDeduction));
    const struct {
        const char* fault;
        QByteArray damaged;
    } cases[] = {
        {"an unknown rate", QByteArray(table).replace(anyIncome, "\n2000 14 ")},
        {"an unknown flag", QByteArray(table).replace(anyIncome, "\n2000 13/15 Abroad ")},
        {"a three-digit income code", QByteArray(table).replace(anyIncome, "\n200 13/15 ")},
        {"a deduction flag other than V, E and Q", QByteArray(table).replace(anyDeduction, "\n    - 104 -  V,X   6000 ")},
        {"a maximum sum with a decimal point", QByteArray(table).replace(anyDeduction, "\n    - 104 -  V,E   6000.00 ")},
        {"a percentage over 100", QByteArray(table).replace(anyDeduction, "\n    - 104 150  V,E   6000 ")},
        {"a name with no windows-1251 code", QByteArray(table).replace("\"Дивиденды\"", "\"Дивиденды ✓\"")},
        {"an empty name", QByteArray(table).replace("\"Дивиденды\"", "\" \"")},
        {"another income before the total", QByteArray(table).replace(firstIncome, "0001 0     NotSale")},
        {"a line of neither kind", table + "\n2000 13/15 RF \"unclosed\n"},
    };
    QTemporaryDir folder;
    const QString damagedTable = folder.filePath(QStringLiteral("IncomeDict.txt"));
    const QString target = folder.filePath(QStringLiteral("IncomeDict.xml"));
    // The target is preset to this marker before each run, so any write by the generator would
    // show in the comparison.
    const QByteArray before = "<earlier/>";
    for (const auto& item : cases) {
        SCOPED_TRACE(item.fault);
        ASSERT_NE(item.damaged, table);
        ASSERT_TRUE(writeBytes(damagedTable, item.damaged));
        ASSERT_TRUE(writeBytes(target, before));
        const auto [output, status] =
            runCommand(quoted(Generator) + " " + quoted(damagedTable) + " " + quoted(target) + " 2>&1");
        // Each damage must give exit status 1 and output that mentions "line", and must leave the
        // target as it was.
        EXPECT_EQ(status, 1);
        EXPECT_NE(output.find("line"), std::string::npos) << output;
        EXPECT_EQ(fileBytes(target), before);
    }
    // Only the damaged table and the target may remain, hidden files counted, so the generator
    // leaves no file of its own behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left";
}

TEST(IncomeDict, ReadsTheBuiltInDictionary)
{
    const IncomeDict& dictionary = IncomeDict::builtIn();
    // 145, the same count the XPath checks find in the document.
    ASSERT_EQ(dictionary.incomes().size(), 145u);
    EXPECT_EQ(dictionary.employerDeductions().code, "0000");
    EXPECT_EQ(dictionary.employerDeductions().deductions.size(), 36u);

    // A code that stands twice is found as its first entry.
    const DictionaryIncome* dividends = dictionary.income(u"1010");
    ASSERT_NE(dividends, nullptr);
    // Stav is read as the rates text, RF as russian, Foreign as foreign, NRez as nonResident and
    // NRez13 as nonResidentAtRate, judging by the attributes this first entry of 1010 was shown to
    // have.
    EXPECT_EQ(dividends->rates, "13/15");
    EXPECT_TRUE(dividends->russian && dividends->foreign && dividends->nonResident);
    EXPECT_FALSE(dividends->nonResidentAtRate);

    const DictionaryIncome* flat = dictionary.income(u"1510");
    ASSERT_NE(flat, nullptr);
    // 1510 carries NoNA and SaleDate but not RF, which shows up here as notAgentIncome, saleDate
    // and not russian.
    EXPECT_TRUE(flat->saleDate && flat->notAgentIncome && !flat->russian);
    const DictionaryDeduction* saleDeduction = flat->deduction(u"901");
    ASSERT_NE(saleDeduction, nullptr);
    EXPECT_FALSE(saleDeduction->enabled);
    EXPECT_TRUE(saleDeduction->equivalent);
    // A MaxSum of "1000000" is read as whole roubles.
    EXPECT_EQ(saleDeduction->maxSum, Currency::fromWholeRoubles(1000000));
    // A code absent from an income's deductions gives nullptr rather than a deduction of another
    // income.
    EXPECT_EQ(flat->deduction(u"501"), nullptr);

    const DictionaryIncome* fees = dictionary.income(u"2204");
    ASSERT_NE(fees, nullptr);
    // A deduction whose Stav is a blank reads as percent 0, as 404 does here.
    EXPECT_EQ(fees->deduction(u"405")->percent, 30);
    EXPECT_EQ(fees->deduction(u"404")->percent, 0);
    // Deduction 126 has one of the capped MaxSum values from the known set, which includes
    // decimal-comma texts, and it is expected to read as 999999'9900 units of Currency.
    EXPECT_EQ(dictionary.employerDeductions().deduction(u"126")->maxSum, Currency::fromUnits(999999'9900));
    // Code "0" is a real entry under each income that has deductions; it is hidden and its maximum
    // is a default Currency.
    const DictionaryDeduction* none = dictionary.income(u"2720")->deduction(u"0");
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->visible);
    EXPECT_EQ(none->maxSum, Currency());

    // Unknown codes are no income at all, never a neighbour's.
    EXPECT_EQ(dictionary.income(u"9999"), nullptr);
    // An empty code finds no income either.
    EXPECT_EQ(dictionary.income(u""), nullptr);
    EXPECT_EQ(unknownIncomeCodeMessage(u"9999"), "Код дохода 9999 не найден в справочнике видов доходов");
}

TEST(IncomeDict, RefusesADamagedDictionary)
{
    // The smallest acceptable start: the declaration and a total income with code, name and rate.
    // Each case except the first two adds exactly one fault after it.
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><IncomeDict>"
                            "<Income Stav=\"0\" Code=\"0000\" Name=\"Совокупный доход \"/>";
    const struct {
        const char* fault;
        QByteArray text;
    } cases[] = {
        {"no income", "<IncomeDict/>"},
        {"the total income not first", "<IncomeDict><Income Stav=\"13\" Code=\"2000\" Name=\"x\"/></IncomeDict>"},
        {"an income without a rate", head + "<Income Code=\"2000\" Name=\"x\"/></IncomeDict>"},
        {"a deduction without a maximum", head + "<Income Stav=\"13\" Code=\"2000\" Name=\"x\"><Deduction Code=\"0\" "
                                                 "Name=\"y\" Stav=\" \" Visible=\"False\" Enabled=\"False\" "
                                                 "Equivalent=\"False\"/></Income></IncomeDict>"},
        {"a maximum that is no amount", head + "<Income Stav=\"13\" Code=\"2000\" Name=\"x\"><Deduction Code=\"0\" "
                                                  "Name=\"y\" Stav=\" \" Visible=\"False\" Enabled=\"False\" "
                                                  "Equivalent=\"False\" MaxSum=\"4000 руб.\"/></Income></IncomeDict>"},
        {"a percentage that is no number", head + "<Income Stav=\"13\" Code=\"2000\" Name=\"x\"><Deduction Code=\"0\" "
                                                  "Name=\"y\" Stav=\"x\" Visible=\"False\" Enabled=\"False\" "
                                                  "Equivalent=\"False\" MaxSum=\"0\"/></Income></IncomeDict>"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.fault);
        // Every fault must throw ReferenceFileError from the constructor, not yield a partly read
        // dictionary.
        EXPECT_THROW(IncomeDict{parseReferenceXml(item.text)}, ReferenceFileError);
    }
}

} // namespace

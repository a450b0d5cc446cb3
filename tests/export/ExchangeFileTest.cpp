/*
 * Checks ExportDeclarationXml end to end: the file's name, its bytes in file and text mode, its
 * windows-1251 encoding, the point in amounts, and the handling of refused values, unusable
 * folders, failed writes and failed computations. Each test works in a fresh temporary folder from
 * the fixture. Most tests pass fixedStamp() so names and dates repeat, and the last one omits it
 * to see the stamp taken at export. Output is checked against the schema with exchangeSchemaErrors
 * and read back with xmllint. filesBelowBase shows that nothing else was written, and two write
 * faults run the export in a child process so that a size limit or dropped rights bind only that
 * process.
 */
#include "export/ExchangeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ExportTestSupport.h"
#include "computation/ComputationTestSupport.h"
#include "model/CommaDecimalLocale.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// The UUID of the fixed stamp, which ends every expected file name.
const std::string UuidText = fixedStamp().uuid;

// A folder of its own for each test, removed afterwards.
class ExchangeFileTest : public ::testing::Test {
protected:
    fs::path base;
    fs::path folder;

    void SetUp() override
    {
        // mkdtemp rewrites the six X's in the string's own buffer, so the same string is then
        // taken as the base.
        std::string pattern = (fs::temp_directory_path() / "forv-export-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        // Exports go into out below the base, so files placed beside it, such as plain-file, and
        // any stray temporary can be told apart.
        folder = base / "out";
        fs::create_directory(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // One test leaves the folder read-only if it stops early; owner rights come back first so
        // remove_all can delete its entries. Errors are ignored, so cleanup never fails a test.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(base, ignored);
    }

    // Every path below the test's base folder, so that a stray file anywhere shows.
    std::vector<std::string> filesBelowBase() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(base))
            names.push_back(fs::relative(entry.path(), base).string());
        // Sorted, so comparisons do not depend on the iteration order.
        std::sort(names.begin(), names.end());
        return names;
    }

};

struct IdentifierCase {
    const char* name;
    const char* inn;
    std::string fileName;
};

TEST_F(ExchangeFileTest, TheFileIsNamedByTaxOfficeInnDateAndUuid)
{
    // Blanks around the INN are trimmed, and an empty or blank INN becomes twelve zeros. The
    // office 7701 appears twice, and 20220315 comes from the stamp.
    const IdentifierCase cases[] = {
        {"INN", "500100732259", "NO_NDFL3_7701_7701_500100732259_20220315_" + UuidText + ".xml"},
        {"INN with blanks around it", "  500100732259 ", "NO_NDFL3_7701_7701_500100732259_20220315_" + UuidText + ".xml"},
        {"no INN", "", "NO_NDFL3_7701_7701_000000000000_20220315_" + UuidText + ".xml"},
        {"INN of blanks", "   ", "NO_NDFL3_7701_7701_000000000000_20220315_" + UuidText + ".xml"},
    };
    for (const IdentifierCase& c : cases) {
        auto decl = declarationWithIncome();
        decl->Person.Name.INN = c.inn;
        decl->Person.Document.DocKind = 21;
        decl->Person.Document.DocSeriesNumber = "45 01 123456";
        const ExportResult result = ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp());
        ASSERT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(result.text, c.fileName) << c.name;
        const std::string bytes = readFile(folder / c.fileName);
        EXPECT_EQ(exchangeSchemaErrors((folder / c.fileName).string()), "") << c.name;
        // The ИдФайл attribute plus .xml must equal the returned name, so the name inside the file
        // and on disk agree.
        EXPECT_EQ(attributeText(bytes, "Файл", "ИдФайл") + ".xml", c.fileName) << c.name;
    }
}

TEST_F(ExchangeFileTest, FileAndTextAreTheSameBytes)
{
    auto decl = validDeclaration();
    mbTSourse& payer = addPayer(*decl);
    payer.AddIncome13(incomeLine(2000, rub(250'000.55)));
    payer.WithheldTax13 = rub(30'000);

    // The same declaration and stamp in both modes; text mode hands the XML back in result.text
    // instead of writing it.
    const ExportResult file = ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp());
    ASSERT_TRUE(file.ok) << file.error;
    const ExportResult text = ExportDeclarationXml(folder, *decl, ExportMode::Text, fixedStamp());
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(readFile(folder / file.text), text.text);
    EXPECT_EQ(exchangeSchemaErrors((folder / file.text).string()), "");
    // Only the file itself: no temporary left behind, nothing written by the text mode.
    EXPECT_EQ(filesBelowBase(), (std::vector<std::string>{"out", "out/" + file.text}));
}

TEST_F(ExchangeFileTest, XmllintReadsTheFileAsWindows1251)
{
    auto decl = declarationWithIncome();
    // Non-ASCII lower-case letters, ё included, test both the encoding and the uppercasing the
    // expected value shows.
    decl->Person.Name.SurName = "щукина-ёлкина";
    const ExportResult result = ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp());
    ASSERT_TRUE(result.ok) << result.error;
    const fs::path file = folder / result.text;

    const std::string bytes = readFile(file);
    EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n")) << bytes.substr(0, 60);
    // An empty output with status 0 means xmllint read the file as well-formed XML.
    EXPECT_EQ(runCommand("xmllint --noout '" + file.string() + "' 2>&1"), (std::pair<std::string, int>{"", 0}));
    EXPECT_EQ(exchangeSchemaErrors(file.string()), "");
    // The parser decodes by the declared encoding; what it gives back is UTF-8.
    const auto xpath = [&](const std::string& expression) {
        std::string value = runCommand("xmllint --xpath '" + expression + "' '" + file.string() + "'").first;
        if (value.ends_with('\n'))
            value.pop_back();
        return value;
    };
    EXPECT_EQ(xpath("string(//ФИОФЛ/@Фамилия)"), "ЩУКИНА-ЁЛКИНА");
    EXPECT_EQ(xpath("string(/*/@ВерсПрог)"), "Forv2021_1.0.0");
}

TEST_F(ExchangeFileTest, AmountsKeepTheirPointUnderADecimalCommaLocale)
{
    auto decl = validDeclaration();
    mbTSourse& payer = addPayer(*decl);
    payer.AddIncome13(incomeLine(2000, rub(1'234.5)));
    // The locale holds for the rest of the test, yet amounts must keep the point and no comma may
    // appear anywhere.
    const CommaDecimalLocale comma;
    const ExportResult result = ExportDeclarationXml(folder, *decl, ExportMode::Text, fixedStamp());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(attributeText(result.text, "РасчНалБаза", "СумДох"), "1234.50");
    // 1 234.50 × 13% = 160.485, written as the whole 160.
    EXPECT_EQ(attributeText(result.text, "РасчНалПУ", "Исчисл"), "160");
    EXPECT_EQ(result.text.find(','), std::string::npos);
}

struct RefusedCase {
    const char* name;
    const char* taxOffice;
    const char* inn;
    const char* field; // named by the message
};

TEST_F(ExchangeFileTest, ValuesOfTheFileNameAreCheckedBeforeAnythingIsWritten)
{
    // The tax office must be exactly four digits, and a given INN twelve digits whose check digits
    // match; each refusal names its field.
    const RefusedCase cases[] = {
        {"slash", "77/1", "", "Код налогового органа"},
        {"parent folder", "..", "", "Код налогового органа"},
        {"path out of the folder", "../7701", "", "Код налогового органа"},
        {"quote", "770\"", "", "Код налогового органа"},
        {"less than", "77<1", "", "Код налогового органа"},
        {"three digits", "770", "", "Код налогового органа"},
        {"five digits", "77011", "", "Код налогового органа"},
        {"letter", "77a1", "", "Код налогового органа"},
        {"blank", "770 ", "", "Код налогового органа"},
        {"empty", "", "", "Код налогового органа"},
        {"short INN", "7701", "7701000000", "ИНН"},
        {"long INN", "7701", "5001007322592", "ИНН"},
        {"INN with a letter", "7701", "77010000000Z", "ИНН"},
        {"INN with a slash", "7701", "770100/00001", "ИНН"},
        {"INN with an inner blank", "7701", "770100 000001", "ИНН"},
        {"INN with a wrong check digit", "7701", "500100732258", "не сходятся контрольные цифры"},
    };
    for (const RefusedCase& c : cases) {
        auto decl = declarationWithIncome();
        decl->TaxOfficeCode = c.taxOffice;
        decl->Person.Name.INN = c.inn;
        // Both modes must refuse alike and return no text.
        for (const ExportMode mode : {ExportMode::File, ExportMode::Text}) {
            const ExportResult result = ExportDeclarationXml(folder, *decl, mode, fixedStamp());
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_TRUE(result.text.empty()) << c.name;
            EXPECT_NE(result.error.find(c.field), std::string::npos) << c.name << ": " << result.error;
        }
    }
    // After all cases not even a temporary file is left in out.
    EXPECT_EQ(filesBelowBase(), std::vector<std::string>{"out"});
}

TEST_F(ExchangeFileTest, AFolderThatCannotTakeTheFileFailsTheExport)
{
    auto decl = declarationWithIncome();
    // A plain file given as the target folder.
    std::ofstream(base / "plain-file") << "x";
    struct FolderCase {
        const char* name;
        fs::path folder;
        const char* message;
    };
    // A missing folder and a plain file give the same message; /proc exists but takes no file, so
    // the error names the path that was tried.
    const FolderCase cases[] = {
        {"missing", base / "missing", "не найдена"},
        {"a file", base / "plain-file", "не найдена"},
        {"a folder no file can be made in", "/proc", "Не удалось записать файл /proc/NO_NDFL3_7701_"},
    };
    for (const FolderCase& c : cases) {
        const ExportResult result = ExportDeclarationXml(c.folder, *decl, ExportMode::File, fixedStamp());
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.name << ": " << result.error;
    }
    EXPECT_EQ(filesBelowBase(), (std::vector<std::string>{"out", "plain-file"}));
}

// An export that cannot write keeps the exchange file written before under the same name and
// leaves nothing else behind. Each export runs in a child process, so that the faults bind the
// superuser too: a file-size limit fails the write itself, and a read-only folder is tried
// without the superuser's rights.
TEST_F(ExchangeFileTest, AFailedWriteKeepsThePreviousFileAndLeavesNothing)
{
    auto decl = declarationWithIncome();
    // The first export writes the file whose bytes must survive. It must exceed 1024 bytes so the
    // size limit below stops the second write.
    const ExportResult previous = ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp());
    ASSERT_TRUE(previous.ok) << previous.error;
    const fs::path target = folder / previous.text;
    const std::string previousBytes = readFile(target);
    ASSERT_GT(previousBytes.size(), 1024u);
    // A different surname, so a second write that went through would change the bytes.
    decl->Person.Name.SurName = "Петрова";
    const auto exportWithoutRights = [&] {
        // Permissions do not bind the superuser: the export runs as nobody when the test is root.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::string("rights kept");
        return ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp()).error;
    };
    const auto exportAsIs = [&] { return ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp()).error; };

    struct FailureCase {
        const char* name;
        std::function<std::optional<std::string>()> run;
        const char* reason;
    };
    const FailureCase cases[] = {
        {"a file-size limit below the file's size", [&] { return resultUnderFileSizeLimit(1024, exportAsIs); },
         "превышен допустимый размер файла"},
        {"a read-only folder",
         [&] {
             // The base gets others' read and execute so the unprivileged child can reach out, and
             // out loses all write rights.
             fs::permissions(base, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read
                                         | fs::perms::others_exec);
             const std::optional<std::string> error = resultOfChild([] {}, exportWithoutRights);
             // Write rights come back before returning, so the checks that follow and the next
             // case work on a writable folder.
             fs::permissions(folder, fs::perms::owner_all);
             return error;
         },
         "нет прав доступа"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> error = c.run();
        ASSERT_TRUE(error.has_value());
        // The message joins a fixed prefix, the target path and the reason for the failure.
        EXPECT_EQ(*error, "Ошибка в выгрузке. Не удалось записать файл " + target.string() + ": " + c.reason);
        EXPECT_EQ(readFile(target), previousBytes);
        EXPECT_EQ(filesBelowBase(), (std::vector<std::string>{"out", "out/" + previous.text}));
    }
}

// A folder under the exchange file's name is not replaced by the file.
TEST_F(ExchangeFileTest, AFolderUnderTheFilesNameIsKept)
{
    auto decl = declarationWithIncome();
    // Text mode with the same stamp gives the name the file export will use, without writing
    // anything.
    const ExportResult text = ExportDeclarationXml(folder, *decl, ExportMode::Text, fixedStamp());
    ASSERT_TRUE(text.ok) << text.error;
    const std::string name = attributeText(text.text, "Файл", "ИдФайл") + ".xml";
    fs::create_directory(folder / name);
    const ExportResult result = ExportDeclarationXml(folder, *decl, ExportMode::File, fixedStamp());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Ошибка в выгрузке. Не удалось записать файл " + (folder / name).string()
                                + ": это папка, а не файл");
    EXPECT_EQ(filesBelowBase(), (std::vector<std::string>{"out", "out/" + name}));
}

TEST_F(ExchangeFileTest, AFailedComputationWritesNothing)
{
    const struct {
        const char* name;
        std::function<void(mTDeclaration&)> build;
    } cases[] = {
        // A thousand incomes of a damaged file, each one its field takes, whose sum has no money
        // value. (A single value beyond its field, such as an ownership share of 2 147 483 647 / 1,
        // counts nothing, and the file is refused naming its field.)
        {"incomes adding up beyond the money range",
         [](mTDeclaration& decl) {
             // A payer added straight to the declaration, with incomes built by hand rather than
             // through incomeLine.
             mbTSourse& payer = *decl.GetSource(decl.AddSource());
             for (int i = 0; i < 1000; ++i) {
                 auto line = std::make_unique<mTIncome>();
                 line->IncomeCode = 2000;
                 line->Month = 1;
                 // 1 000 × 999 999 999 999 roubles makes 999 999 999 999 000 roubles in all.
                 line->Amount = Currency::fromWholeRoubles(999'999'999'999);
                 payer.AddIncome13(std::move(line));
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decl = declarationWithIncome();
        decl->SetIncomeKinds(IncomeKindSources);
        c.build(*decl);
        for (const ExportMode mode : {ExportMode::File, ExportMode::Text}) {
            const ExportResult result = ExportDeclarationXml(folder, *decl, mode, fixedStamp());
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.text.empty());
            EXPECT_EQ(result.error, "Ошибка в расчетах. Пожалуйста, свяжитесь с разработчиками через службу поддержки");
        }
        // Neither mode may leave any file in out.
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST_F(ExchangeFileTest, EachExportTakesTodayAndANewUuid)
{
    auto decl = declarationWithIncome();
    // Without a stamp, each call takes its own date and UUID, so the two names differ.
    const ExportResult first = ExportDeclarationXml(folder, *decl, ExportMode::File);
    const ExportResult second = ExportDeclarationXml(folder, *decl, ExportMode::File);
    ASSERT_TRUE(first.ok && second.ok) << first.error << second.error;
    EXPECT_NE(first.text, second.text);
    for (const ExportResult* result : {&first, &second}) {
        // The date and the UUID come from one reading each: ИдФайл and ДатаДок agree.
        const std::string bytes = readFile(folder / result->text);
        EXPECT_EQ(exchangeSchemaErrors((folder / result->text).string()), "");
        const std::string documentDate = attributeText(bytes, "Документ", "ДатаДок");
        ASSERT_EQ(documentDate.size(), 10u);
        // ДатаДок is dd.mm.yyyy; its pieces are rearranged into the yyyymmdd used in the name.
        const std::string dateDigits = documentDate.substr(6, 4) + documentDate.substr(3, 2) + documentDate.substr(0, 2);
        EXPECT_EQ(result->text.substr(0, 41), "NO_NDFL3_7701_7701_500100732259_" + dateDigits + "_");
        // 41 is the 32-character prefix plus 8 date digits and "_", 36 is the UUID text, and 4 is
        // ".xml".
        EXPECT_EQ(result->text.size(), 41 + 36 + 4) << result->text;
    }
}

} // namespace

/*
 * Checks the shipped country directory and the country picker the main window builds from it. The
 * file test reads Oksm.xml twice: once through an external xmllint, as an independent parser, and
 * once through readReferenceFile. It checks the encoding, the entry count, named spot checks, and
 * codes of three digits in strict ascending order. The fixture starts a TFormMain whose program
 * folder is a temporary directory, and it replaces message boxes with a recorder. This lets the
 * tests see whether the window makes a hidden picker, registers it with programContext and frees
 * it, and what each start reported.
 */
#include "controls/CountryChooser.h"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "controls/MessageBox.h"
#include "controls/ReferenceDocument.h"
#include "shell/FormMain.h"
#include "tests/support/SourceTreeFiles.h"

namespace {

// The directory as it ships with the program; the build copies it beside the program.
QString shippedDirectory()
{
    // The file is read from the source tree, not from the build's copy.
    return sourceTreeFile("resources/Oksm.xml");
}

// xmllint reads the file on its own, as an independent judge of what the program parses.
QString xmllint(const QStringList& arguments)
{
    // EXPECT rather than ASSERT, so a missing xmllint or a failing run marks the test failed but
    // still returns whatever output there was.
    QProcess process;
    process.start(QStringLiteral("xmllint"), arguments);
    EXPECT_TRUE(process.waitForFinished()) << "xmllint (libxml2-utils) is needed";
    // On a nonzero exit, xmllint's stderr becomes the failure message.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString xpath(const QString& expression)
{
    // count() expressions come back as digit text, such as "252", and string() ones as the
    // element's text, both trimmed.
    return xmllint({QStringLiteral("--xpath"), expression, shippedDirectory()});
}

// Code and name pairs checked twice: against the file through xmllint and against the picker's
// FName.
const std::pair<const char*, const char*> SpotChecks[] = {
    {"643", "РОССИЯ"},
    {"840", "СОЕДИНЕННЫЕ ШТАТЫ"},
    {"276", "ГЕРМАНИЯ"},
    {"826", "СОЕДИНЕННОЕ КОРОЛЕВСТВО"},
    {"792", "ТУРЦИЯ"},
    {"895", "АБХАЗИЯ"},
    {"896", "ЮЖНАЯ ОСЕТИЯ"},
};
// 249 countries of ISO 3166-1, two the classifier adds, and the special entry.
constexpr int ShippedEntries = 252;

TEST(ShippedCountryDirectoryTest, IsWellFormedWindows1251WithTheClassifiersNames)
{
    QFile file(shippedDirectory());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << shippedDirectory().toStdString();
    EXPECT_TRUE(file.readLine().contains("encoding=\"windows-1251\""));
    // With --noout, a well-formed file prints nothing, so only the exit status that xmllint()
    // checks matters.
    xmllint({QStringLiteral("--noout"), shippedDirectory()});

    EXPECT_EQ(xpath(QStringLiteral("count(/*/*)")).toInt(), ShippedEntries);
    for (const auto& [code, name] : SpotChecks) {
        SCOPED_TRACE(code);
        EXPECT_EQ(xpath(QStringLiteral("string(/*/*[@Code='%1'])").arg(QLatin1String(code))), QString::fromUtf8(name));
        // A count of exactly 1 rules out a duplicate row that would make the string() lookup above
        // ambiguous.
        EXPECT_EQ(xpath(QStringLiteral("count(/*/*[@Code='%1'])").arg(QLatin1String(code))).toInt(), 1);
    }
    EXPECT_EQ(xpath(QStringLiteral("string(/*/*[last()]/@Code)")), QStringLiteral("999"));

    // Codes of three digits, ascending, so that every code names one row.
    const ReferenceElement root = readReferenceFile(shippedDirectory());
    ASSERT_EQ(int(root.children.size()), ShippedEntries);
    const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    QString previous;
    for (const ReferenceElement& country : root.children) {
        const QString code = country.attribute(u"Code");
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(threeDigits.match(code).hasMatch());
        // QString compares lexically; since every code has exactly three digits, that order equals
        // numeric order. Strictly greater also forbids repeats. The first code is compared against
        // the empty string, which any code exceeds.
        EXPECT_GT(code, previous);
        EXPECT_FALSE(country.text.isEmpty());
        previous = code;
    }
}

class CountryChooserStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Every message is recorded and answered with Ok, so no modal box stops the run; TearDown
        // removes the answerer again.
        MessageBox::setAnswerer([this](const MessageBox::Message& message) {
            messages.push_back(message.text);
            return QMessageBox::Ok;
        });
    }
    void TearDown() override { MessageBox::setAnswerer({}); }

    // The window gets no command-line arguments and takes the temporary folder, with a trailing
    // slash, as the program folder it looks for Oksm.xml in.
    std::unique_ptr<TFormMain> start() { return std::make_unique<TFormMain>(QStringList(), folder.path() + u'/'); }
    QString oksm() const { return folder.filePath(QStringLiteral("Oksm.xml")); }

    QTemporaryDir folder;
    std::vector<QString> messages;
};

TEST_F(CountryChooserStartTest, DirectoryInTheProgramFolderGivesThePickerForTheWholeRun)
{
    // Putting the shipped file into the program folder is what makes the window build a picker.
    ASSERT_TRUE(QFile::copy(shippedDirectory(), oksm()));
    auto window = start();

    TfmGrazhd* picker = window->countryChooser();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(programContext()->countryChooser(), picker);
    // The picker is a hidden child of the window, so the window's destruction deletes it.
    EXPECT_EQ(picker->parentWidget(), window.get());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->lvGrazhd->topLevelItemCount(), ShippedEntries);
    for (const auto& [code, name] : SpotChecks) {
        SCOPED_TRACE(code);
        // FName after SelectByCode gives the name the picker shows for the chosen code.
        picker->SelectByCode(QLatin1String(code));
        EXPECT_EQ(picker->FName(), QString::fromUtf8(name));
    }
    EXPECT_TRUE(messages.empty());

    // A QPointer becomes null when its object is deleted, so it can watch the picker through the
    // window's destruction.
    const QPointer<TfmGrazhd> kept(picker);
    window.reset();
    EXPECT_TRUE(kept.isNull()) << "the window frees its picker";
}

TEST_F(CountryChooserStartTest, WithoutAReadableDirectoryThereIsNoPicker)
{
    const struct {
        const char* name;
        const char* content; // nullptr: no file
        // The number of messages the start should report: none for a missing file, one for a
        // damaged one.
        std::size_t messages;
    } cases[] = {
        {"missing", nullptr, 0},
        {"damaged", "<Oksm><Country Code=\"643\">", 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // This clears the previous case's file, so the missing case really starts without one.
        QFile::remove(oksm());
        if (test.content) {
            QFile file(oksm());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The QFile goes out of scope at the closing brace and closes there, so the bytes are
            // on disk before the window reads them.
            file.write(test.content);
        }
        messages.clear();

        const auto window = start();

        EXPECT_EQ(window->countryChooser(), nullptr);
        // Besides the accessor, no TfmGrazhd child exists at all.
        EXPECT_EQ(window->findChild<TfmGrazhd*>(), nullptr);
        EXPECT_EQ(messages.size(), test.messages);
        EXPECT_NE(window->currentPage(), nullptr) << "the program runs on";
    }
}

} // namespace

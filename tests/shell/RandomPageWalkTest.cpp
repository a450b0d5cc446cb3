// The program's own random declarations, and a hostile copy of each, opened in the window, every
// page visited and saved without an edit: the file is written back byte for byte as it was read.
// A failure names each stored value that changed, with the move of the walk that changed it,
// and the test ends with a summary of the values that changed over all the files.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "model/Declaration.h"
#include "shell/FormMain.h"
#include "tests/controls/ScriptedCheckAnswers.h"
#include "tests/shell/HostileDeclarations.h"
#include "tests/shell/PageWalk.h"
#include "tests/shell/RandomDeclarationDraws.h"
#include "tests/support/DeclarationFields.h"
#include "tests/support/MessageAnswers.h"

namespace {

// Every walk costs a window and its pages: the sanitized build walks a sample of the seeds.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t SeedCount = 8;
#else
constexpr std::uint32_t SeedCount = 200;
#endif

// "Business[3].ExpensesConfirmed" and "Business[0].ExpensesConfirmed" are one field of the model.
std::string fieldOfModel(const std::string& name)
{
    std::string field;
    bool inIndex = false;
    for (const char c : name) {
        if (c == '[') {
            inIndex = true;
            field += "[i]";
        } else if (c == ']') {
            inIndex = false;
        } else if (!inIndex) {
            field += c;
        }
    }
    return field;
}

std::string fieldName(const std::string& change)
{
    return change.substr(0, change.find(": "));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the walks found, over all the files of one test.
class ChangedValues {
public:
    void add(const std::string& file, const std::string& field, const std::string& step, const std::string& change)
    {
        Field& found = fields_[fieldOfModel(field)];
        if (found.files.insert(file).second && found.examples.size() < 3)
            found.examples.push_back(file + ", " + step + ": " + change);
        found.steps.insert(step.substr(0, step.find(':')));
    }

    std::string summary(std::uint32_t files) const
    {
        std::ostringstream text;
        text << fields_.size() << " stored values changed over " << files << " files:\n";
        for (const auto& [field, found] : fields_) {
            text << "- " << field << ": in " << found.files.size() << " files; changed on";
            for (const std::string& step : found.steps)
                text << " [" << step << "]";
            text << "\n";
            for (const std::string& example : found.examples)
                text << "    " << example << "\n";
        }
        return text.str();
    }

    bool empty() const { return fields_.empty(); }

private:
    struct Field {
        std::set<std::string> files;
        std::set<std::string> steps;
        std::vector<std::string> examples;
    };
    std::map<std::string, Field> fields_;
};

class RandomPageWalkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Opens the file the declaration makes in the window, walks it and saves it; every stored
    // value the walk changed is a failure of `file`, and noted in `changed`.
    void walkAndSave(const std::string& file, const mTDeclaration& drawn, const std::string& log,
                     ChangedValues& changed)
    {
        SCOPED_TRACE(file);
        const QString path = folder.filePath(QStringLiteral("walked.fv1"));
        const std::string name = QFile::encodeName(path).toStdString();
        // What the file holds, as a declaration loaded from it holds it: the loader adjusts some
        // values, and the walk starts from what it gives.
        drawn.SaveToFile(name);
        mTDeclaration opened;
        opened.LoadFromFile(name);
        opened.SaveToFile(name);
        const QByteArray openedBytes = contents(path);
        ASSERT_FALSE(openedBytes.isEmpty());
        const std::map<std::string, std::string> openedFields = declarationFieldValues(opened);

        messages.texts.clear();
        ScriptedCheckAnswers checks;
        TFormMain window({path}, folder.path() + u'/');
        ASSERT_EQ(window.fileName(), path);
        // Each value the window's declaration changes, with the move after which it had.
        std::map<std::string, std::string> shown = openedFields;
        std::vector<std::pair<std::string, std::string>> moves; // move, change
        PageWalk([&](const std::string& done) {
            std::map<std::string, std::string> now = declarationFieldValues(window.declaration());
            for (const std::string& change : declarationFieldChanges(shown, now))
                moves.emplace_back(done, change);
            shown = std::move(now);
        }).walk(window);
        ASSERT_TRUE(window.SaveDocExecute());

        const QByteArray savedBytes = contents(path);
        if (savedBytes == openedBytes)
            return;
        mTDeclaration saved;
        saved.LoadFromFile(name);
        const std::vector<std::string> changes = declarationFieldChanges(openedFields, declarationFieldValues(saved));
        std::ostringstream report;
        report << file << ": the saved file differs from the file opened in " << changes.size() << " values:\n";
        for (const std::string& change : changes) {
            report << "  " << change << "\n";
            std::string step = "the save";
            for (const auto& [move, moveChange] : moves) {
                if (fieldName(moveChange) == fieldName(change)) {
                    step = move;
                    report << "      after " << move << ": " << moveChange << "\n";
                }
            }
            changed.add(file, fieldName(change), step, change);
        }
        if (changes.empty())
            report << "  (no value of the model: the bytes alone)\n";
        report << "messages shown: " << messages.texts.size() << "\n";
        for (const QString& message : messages.texts)
            report << "  " << message.toStdString() << "\n";
        report << "drawn:\n" << log;
        // The first files in full; the summary at the end names the rest.
        if (++failedFiles <= FilesReportedInFull)
            ADD_FAILURE() << report.str();
        else
            ADD_FAILURE() << file << ": " << changes.size() << " values changed";
    }

    // Walks the declarations of `draw` for every seed, as they are and made hostile.
    void walkEverySeed(const std::string& generator, DrawnDeclaration (*draw)(std::uint32_t), bool hostile)
    {
        ChangedValues changed;
        failedFiles = 0;
        for (std::uint32_t seed = 1; seed <= SeedCount; ++seed) {
            DrawnDeclaration drawn = draw(seed);
            std::string file = generator + " seed " + std::to_string(seed);
            if (hostile) {
                // A seed of its own, so that its draws do not follow the generator's.
                HostileDeclaration(seed ^ 0x5EEDu).spoil(*drawn.declaration);
                file += ", hostile";
            }
            walkAndSave(file, *drawn.declaration, drawn.log, changed);
        }
        if (!changed.empty())
            ADD_FAILURE() << changed.summary(SeedCount);
    }

    static constexpr int FilesReportedInFull = 5;

    QTemporaryDir folder;
    MessageAnswers messages{QMessageBox::Ok};
    int failedFiles = 0;
};

TEST_F(RandomPageWalkTest, ComputationDeclarationsAreSavedAsTheyWereRead)
{
    walkEverySeed("computation", computationDeclaration, false);
}

TEST_F(RandomPageWalkTest, HostileComputationDeclarationsAreSavedAsTheyWereRead)
{
    walkEverySeed("computation", computationDeclaration, true);
}

TEST_F(RandomPageWalkTest, ExchangeDeclarationsAreSavedAsTheyWereRead)
{
    walkEverySeed("exchange", exchangeDeclaration, false);
}

TEST_F(RandomPageWalkTest, HostileExchangeDeclarationsAreSavedAsTheyWereRead)
{
    walkEverySeed("exchange", exchangeDeclaration, true);
}

} // namespace

/*
 * Runs each case in a death-test child, so that deferTerminationDuringSaves and the SaveInProgress
 * scopes are checked against real signals and a real file-size limit. A SIGTERM or SIGHUP raised
 * inside nested saves is held until the outermost save ends, and then kills the process by that
 * same signal. Outside a save the signal kills at once. A signal ignored before the set-up stays
 * ignored. With the set-up, a write past RLIMIT_FSIZE throws instead of killing. Each child
 * reports through stderr, which is the only output EXPECT_EXIT matches.
 */
#include "model/SaveSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

#include "model/Declaration.h"
#include "tests/support/DefaultSignals.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Flushes at once because the child ends by a signal or by std::_Exit, and neither of these
// flushes stdio buffers.
void say(const char* text)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}

} // namespace

TEST(SaveSignals, TerminationRequestWaitsUntilTheSaveIsOver)
{
    for (const int signalNumber : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        const auto saveAndAskToEnd = [signalNumber] {
            // Starts from default dispositions so the outcome depends only on what this lambda
            // sets up.
            restoreDefaultSignals();
            deferTerminationDuringSaves();
            {
                SaveInProgress outer;
                {
                    SaveInProgress inner;
                    ::raise(signalNumber);
                    // Still inside the outer save, so the signal must not act yet.
                    say("inner save finished\n");
                }
                say("outer save finished\n");
            }
            say("went on after the save\n");
            // Reached only if the held signal was lost; the exit code 0 would then fail
            // KilledBySignal.
            std::_Exit(0);
        };
        EXPECT_EXIT(saveAndAskToEnd(), ::testing::KilledBySignal(signalNumber),
                    AllOf(HasSubstr("inner save finished"), HasSubstr("outer save finished"),
                          Not(HasSubstr("went on"))));
    }
}

TEST(SaveSignals, TerminationRequestOutsideASaveEndsAtOnce)
{
    const auto askToEnd = [] {
        restoreDefaultSignals();
        deferTerminationDuringSaves();
        ::raise(SIGTERM);
        say("went on\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(askToEnd(), ::testing::KilledBySignal(SIGTERM), Not(HasSubstr("went on")));
}

// A program started with the signal ignored (nohup ignores SIGHUP) lives on when it comes, also
// during a save and after it.
TEST(SaveSignals, ASignalIgnoredAtStartStaysIgnored)
{
    for (const int signalNumber : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        const auto startIgnoringAndRaise = [signalNumber] {
            restoreDefaultSignals();
            ::signal(signalNumber, SIG_IGN);
            deferTerminationDuringSaves();
            ::raise(signalNumber);
            {
                SaveInProgress save;
                ::raise(signalNumber);
            }
            say("lives on\n");
            std::_Exit(0);
        };
        EXPECT_EXIT(startIgnoringAndRaise(), ::testing::ExitedWithCode(0), HasSubstr("lives on"));
    }
}

// A save that would pass the file-size limit fails with the reason and keeps the old file; the
// program lives on with its unsaved work. Without the program's set-up the kernel would end it.
TEST(SaveSignals, SaveOverTheFileSizeLimitFailsAndTheProgramLives)
{
    TemporaryFolder folder;
    const std::string path = folder.file("declaration.fv1");
    mTDeclaration().SaveToFile(path);
    const std::string before = readFile(path);
    mTDeclaration larger;
    larger.TaxOfficeName = std::string(4000, 'n');

    const auto saveUnderLimit = [&](bool programSetUp) {
        restoreDefaultSignals();
        if (programSetUp)
            deferTerminationDuringSaves();
        // Soft and hard limit of 1024 bytes; the 4000-character TaxOfficeName pushes the saved
        // file past it.
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            larger.SaveToFile(path);
            say("saved\n");
        } catch (const mEPrivBase& e) {
            say(("code " + std::to_string(e.Code) + " " + e.what() + "\n").c_str());
        }
        say("lives on\n");
        std::_Exit(0);
    };
    EXPECT_EXIT(saveUnderLimit(true), ::testing::ExitedWithCode(0),
                AllOf(HasSubstr("code 22 "), HasSubstr("превышен допустимый размер файла"),
                      HasSubstr("Прежний файл сохранен без изменений."), HasSubstr("lives on")));
    // The parent checks the file after the child has gone, proving the failed save left the
    // earlier bytes in place.
    EXPECT_EQ(readFile(path), before);
    // Without the set-up, SIGXFSZ keeps its default action and ends the child before it can print.
    EXPECT_EXIT(saveUnderLimit(false), ::testing::KilledBySignal(SIGXFSZ), Not(HasSubstr("lives on")));
    EXPECT_EQ(readFile(path), before);
}

#pragma once

#include <csignal>

// A child process a test forks starts from the signal dispositions it expects, whatever the test
// program inherited: under nohup SIGHUP comes ignored, and so would it be in every child.
inline void restoreDefaultSignals()
{
    for (const int signalNumber : {SIGHUP, SIGTERM, SIGXFSZ, SIGALRM})
        std::signal(signalNumber, SIG_DFL);
}

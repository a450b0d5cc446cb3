#pragma once

#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

// The cases of a table that only root can set up (a file given to another user) are left out
// when the tests run without root; the test reports itself skipped, naming them, once its other
// cases have run.
class RootOnlyCases {
public:
    // True when the case is to be left out.
    bool leaveOut(bool rootOnly, const char* name)
    {
        if (!rootOnly || ::geteuid() == 0)
            return false;
        leftOut_ += leftOut_.empty() ? name : std::string(", ") + name;
        return true;
    }

    // Ends the test as skipped when a case was left out.
    void skipIfAnyLeftOut() const
    {
        if (!leftOut_.empty())
            GTEST_SKIP() << "only root may give a file to another user; not run: " << leftOut_;
    }

private:
    std::string leftOut_;
};

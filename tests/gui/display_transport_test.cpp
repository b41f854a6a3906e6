/*
 * Checks that preferSocketXTransport() fills in the variable only when it is not set and keeps a
 * value already there. Each case sets or clears the variable, makes the call and reads the result
 * back, while a KeepVariable restores the earlier state.
 */
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/display_transport.h"

namespace tarvo::testing {
namespace {

// Puts the variable back as it was when the test began.
class KeepVariable {
public:
    KeepVariable() {
        if (qEnvironmentVariableIsSet(kNoXSharedMemoryVariable))
            saved_ = qgetenv(kNoXSharedMemoryVariable).toStdString();
    }
    ~KeepVariable() {
        if (saved_)
            qputenv(kNoXSharedMemoryVariable, QByteArray::fromStdString(*saved_));
        else
            qunsetenv(kNoXSharedMemoryVariable);
    }

private:
    std::optional<std::string> saved_;
};

struct Case {
    std::optional<std::string> before; // nothing: the variable is not set
    std::string after;
};

TEST(DisplayTransport, SharedMemoryIsLeftUnusedUnlessTheUserSaysOtherwise) {
    const Case cases[] = {
        {std::nullopt, kNoXSharedMemoryValue},
        {"0", "0"},
        {"", ""},
        {"1", "1"},
    };
    for (const Case& c : cases) {
        // Made anew in each round, before the variable is touched, so its destructor undoes one
        // case before the next begins.
        KeepVariable keep;
        if (c.before)
            qputenv(kNoXSharedMemoryVariable, QByteArray::fromStdString(*c.before));
        else
            qunsetenv(kNoXSharedMemoryVariable);
        preferSocketXTransport();
        // Checked separately because qgetenv() returns an empty array for an unset variable too.
        EXPECT_TRUE(qEnvironmentVariableIsSet(kNoXSharedMemoryVariable)) << c.before.value_or("(unset)");
        EXPECT_EQ(qgetenv(kNoXSharedMemoryVariable).toStdString(), c.after) << c.before.value_or("(unset)");
    }
}

} // namespace
} // namespace tarvo::testing

/*
 * Checks the texts that explain a failed connection by running a table of causes through two
 * functions of connect_text. causeLine gives one sentence about the cause, and withCause puts that
 * sentence under a given first line. The table pairs a cause and its target with the exact
 * sentence expected, and an empty sentence means that the first line stands alone, without a line
 * break after it.
 */
#include "connection/connect_messages.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(ConnectCauseText, EachCauseNamesTheAddress) {
    struct Case {
        ConnectCause cause;
        const char* where;
        const char* line;
    };
    // The two name causes expect the port to be dropped, so nosuchhost.invalid:23 is shown as
    // nosuchhost.invalid, while the other sentences repeat the target unchanged.
    const Case cases[] = {
        {ConnectCause::Refused, "10.0.0.5:23", "10.0.0.5:23 refused the connection: nothing listens on that port."},
        {ConnectCause::Unreachable, "10.9.0.5:23",
         "No route to 10.9.0.5:23: the host or its network cannot be reached."},
        {ConnectCause::TimedOut, "10.0.0.6:2323", "10.0.0.6:2323 did not answer the connection request within 10 s."},
        {ConnectCause::NameNotFound, "nosuchhost.invalid:23",
         "The host name nosuchhost.invalid does not resolve to an address."},
        {ConnectCause::NameTimedOut, "tarvo-1.studio:23", "The host name tarvo-1.studio did not resolve within 5 s."},
        {ConnectCause::NotATarvo, "[::1]:2323",
         "[::1]:2323 accepted the connection, but what answered is not a Tarvo."},
        {ConnectCause::InvalidAddress, "unit;reboot", "unit;reboot is not an address, a host name or a port."},
        {ConnectCause::None, "com1:", ""},
        {ConnectCause::Cancelled, "10.0.0.5:23", ""},
        {ConnectCause::Other, "10.0.0.5:23", ""},
    };
    for (const Case& c : cases) {
        const ConnectFailure failure{c.cause, c.where};
        EXPECT_EQ(connect_text::causeLine(failure), c.line) << c.where;
        // The first line stays the message as it was; the cause goes under it.
        const std::string expected = *c.line ? std::string("Unable to connect.\n") + c.line : "Unable to connect.";
        EXPECT_EQ(connect_text::withCause(connect_text::kUnableToConnect, failure), expected) << c.where;
    }
}

} // namespace
} // namespace tarvo

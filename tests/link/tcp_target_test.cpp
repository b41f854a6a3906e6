/*
 * Runs parseTcpTargetText over target texts and checks the optional it returns: empty for a text
 * it refuses, otherwise a target with its form, host, port and the text shown() builds from them.
 * A table covers dotted, name and bracketed IPv6 forms next to near misses of each, and a second
 * test probes the length limits of names from both sides.
 */
#include <gtest/gtest.h>

#include "link/transport/tcp_target.h"

namespace tarvo {
namespace {

using Form = TcpTarget::Form;

TEST(TcpTargetText, TheThreeFormsAndWhatIsNoneOfThem) {
    // The fields after valid are compared just for accepted texts. Rejected rows fill them with
    // Dotted, "" and 0, which say nothing about how the parser saw the text.
    struct Case {
        const char* text;
        bool valid;
        Form form;
        const char* host;
        uint16_t port;
        const char* shown;
    };
    // Without a port the target gets 23, and shown() spells it out: "localhost" gives
    // "localhost:23". An IPv6 host is stored without its brackets and shown() puts them back, so
    // "[fe80::1]" has host "fe80::1" and is shown as "[fe80::1]:23".
    const Case cases[] = {
        {"10.0.0.5", true, Form::Dotted, "10.0.0.5", 23, "10.0.0.5:23"},
        {"127.0.0.1:2323", true, Form::Dotted, "127.0.0.1", 2323, "127.0.0.1:2323"},
        {"localhost", true, Form::Name, "localhost", 23, "localhost:23"},
        {"unit-4.studio.example:2323", true, Form::Name, "unit-4.studio.example", 2323, "unit-4.studio.example:2323"},
        {"rack2.b7", true, Form::Name, "rack2.b7", 23, "rack2.b7:23"},
        {"[::1]:2323", true, Form::Ipv6, "::1", 2323, "[::1]:2323"},
        {"[fe80::1]", true, Form::Ipv6, "fe80::1", 23, "[fe80::1]:23"},
        // Digits and dots are a dotted address or nothing: no short or hex forms.
        {"10.0.0", false, Form::Dotted, "", 0, ""},
        {"10.0.0.256", false, Form::Dotted, "", 0, ""},
        {"255.255.255.255", false, Form::Dotted, "", 0, ""},
        {"127.1", false, Form::Dotted, "", 0, ""},
        {"0x7f.0.0.1", false, Form::Dotted, "", 0, ""},
        {"10.0.0.5a", false, Form::Dotted, "", 0, ""},
        {"2130706433", false, Form::Dotted, "", 0, ""},
        // Names: labels of letters, digits and hyphens.
        {"-unit", false, Form::Dotted, "", 0, ""},
        {"unit-", false, Form::Dotted, "", 0, ""},
        {"unit..example", false, Form::Dotted, "", 0, ""},
        {"unit.", false, Form::Dotted, "", 0, ""},
        {"unit_1", false, Form::Dotted, "", 0, ""},
        {"unit name", false, Form::Dotted, "", 0, ""},
        {"unit;reboot", false, Form::Dotted, "", 0, ""},
        {"::1", false, Form::Dotted, "", 0, ""},
        // IPv6 only in brackets, the port after them.
        {"[::1", false, Form::Dotted, "", 0, ""},
        {"[::1]2323", false, Form::Dotted, "", 0, ""},
        {"[unit]:23", false, Form::Dotted, "", 0, ""},
        {"[10.0.0.5]:23", false, Form::Dotted, "", 0, ""},
        // Ports.
        {"10.0.0.5:", false, Form::Dotted, "", 0, ""},
        {"10.0.0.5:0", false, Form::Dotted, "", 0, ""},
        {"unit:65536", false, Form::Dotted, "", 0, ""},
        {"[::1]:-1", false, Form::Dotted, "", 0, ""},
        {"unit:23:24", false, Form::Dotted, "", 0, ""},
        {"", false, Form::Dotted, "", 0, ""},
    };
    for (const auto& c : cases) {
        const auto target = parseTcpTargetText(c.text);
        // A mismatch ends the test here, so the rows after it are not tried; the text in the
        // message tells which row it was.
        ASSERT_EQ(target.has_value(), c.valid) << c.text;
        if (!target) continue;
        EXPECT_EQ(target->form, c.form) << c.text;
        EXPECT_EQ(target->host, c.host) << c.text;
        EXPECT_EQ(target->port, c.port) << c.text;
        EXPECT_EQ(target->shown(), c.shown) << c.text;
    }
}

TEST(TcpTargetText, ANameHasAtMost253CharactersAndLabelsOf63) {
    const std::string label63(63, 'a');
    // Three labels of 63, three dots and a last label of 61 make 189 + 3 + 61 = 253.
    const std::string name253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
    ASSERT_EQ(name253.size(), 253u);
    EXPECT_TRUE(parseTcpTargetText(name253));
    // The extra letter makes the last label 62 long, still within 63, so it is the total of 254
    // that gets refused.
    EXPECT_FALSE(parseTcpTargetText(name253 + "b"));
    // Here the first label has 64 characters while the whole name has just 72, so the label limit
    // alone decides.
    EXPECT_FALSE(parseTcpTargetText(label63 + "a.example"));
}

} // namespace
} // namespace tarvo

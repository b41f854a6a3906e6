// The parts of tarvo-ctl below its commands: the command line, the target
// forms, the password sources and the parameter lookup.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ctl/command_line.h"
#include "ctl/control_lookup.h"
#include "ctl/password_source.h"
#include "ctl/unit_address.h"
#include "support/temp_folder.h"
#include "tables/control_table.h"

namespace tarvo::testing {
namespace {

using ctl::parseCommandLine;

// Options may stand between the words and take their value either after an equals sign or as the
// next argument. So 3 stays a word, because --target already has its value, while 4 belongs to
// --count. After a bare -- everything is a word, which is how a name starting with dashes can be
// given.
TEST(CtlCommandLine, OptionsAnywhereAndWordsInOrder) {
    const auto parsed = parseCommandLine({"preset", "--json", "rename", "--target=tcp://10.0.0.5", "3", "--confirm",
                                          "--count", "4", "--", "--odd name"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.line.words, (std::vector<std::string>{"preset", "rename", "3", "--odd name"}));
    EXPECT_TRUE(parsed.line.has("--json"));
    EXPECT_TRUE(parsed.line.has("--confirm"));
    EXPECT_EQ(parsed.line.value("--target"), "tcp://10.0.0.5");
    EXPECT_EQ(parsed.line.value("--count"), "4");
}

TEST(CtlCommandLine, RefusesWhatItCannotTake) {
    // A password is refused in both spellings, then come two unknown options, a value for a switch
    // that takes none, and an option whose value is missing.
    const std::vector<std::vector<std::string>> cases = {
        {"status", "--password", "x"}, {"status", "--password=x"}, {"status", "--frobnicate"}, {"status", "-x"},
        {"status", "--json=yes"},      {"status", "--target"},
    };
    for (const auto& args : cases) EXPECT_FALSE(parseCommandLine(args).error.empty()) << args.back();
    // A negative number is a word (a position or a time offset), not an option.
    EXPECT_TRUE(parseCommandLine({"set", "42", "-1"}).error.empty());
}

// A target is a network host with an optional port, a serial port, or a serial port with text
// before an @ sign. Only the form is judged here; nothing is opened.
TEST(CtlTarget, AcceptsTheThreeFormsOnly) {
    // The refused rows mark the edges: an empty host or one with spaces, port 0, com0, nothing
    // before the @, a character there that does not belong, and a device path. An IPv6 address
    // needs its square brackets.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"tcp://192.168.1.20", true},
        {"tcp://192.168.1.20:2323", true},
        {"com1:", true},
        {"555-1234@com2:", true},
        {"tcp://", false},
        {"tcp://host.example", true},
        {"tcp://[::1]:2323", true},
        {"tcp://no such host", false},
        {"tcp://1.2.3.4:0", false},
        {"com0:", false},
        {"@com1:", false},
        {"555;rm@com1:", false},
        {"/dev/ttyS0", false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(ctl::isValidTarget(text), valid) << text;
}

TEST(CtlPassword, FileOnlyWhenOthersCannotReadIt) {
    TempFolder folder;
    const std::string file = folder.file("pw");
    // Two lines with a carriage return after the first: only "s3cret" may come back, without the
    // line ending or the rest.
    TempFolder::write(file, "s3cret\r\nsecond line\n");
    // Read permission for the group (0640) or for others (0604) is enough to refuse the file. The
    // owner's write permission makes no difference: 0600 and 0400 both pass.
    const std::vector<std::pair<mode_t, bool>> modes = {{0600, true}, {0400, true}, {0640, false}, {0604, false}};
    for (const auto& [mode, accepted] : modes) {
        ::chmod(file.c_str(), mode);
        const ctl::PasswordRead read = ctl::readPasswordFile(file);
        EXPECT_EQ(read.error.empty(), accepted) << std::oct << mode << " " << read.error;
        // A refused file must not hand out its password along with the error.
        EXPECT_EQ(read.password, accepted ? "s3cret" : "") << std::oct << mode;
    }
    EXPECT_FALSE(ctl::readPasswordFile(folder.file("missing")).error.empty());
    EXPECT_FALSE(ctl::readPasswordFile(folder.path().string()).error.empty()) << "a folder is no password file";
}

TEST(CtlPassword, StandardInputFirstLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tarvo\n", "tarvo"}, {"tarvo\r\n", "tarvo"}, {"tarvo", "tarvo"}, {"\nlater\n", ""}, {"", ""}};
    for (const auto& [input, password] : cases) {
        int fds[2];
        // A pipe stands in for standard input. The texts are short enough to fit its buffer, so
        // they can be written in full before anyone reads.
        ASSERT_EQ(::pipe(fds), 0);
        ASSERT_EQ(::write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        ::close(fds[1]);
        // The writing end is closed by now, so the reader meets the end of input. The case without
        // a newline needs that to know its line is complete.
        const ctl::PasswordRead read = ctl::readPasswordFrom(fds[0]);
        ::close(fds[0]);
        EXPECT_EQ(read.password, password) << input;
        // An empty password is an error, even when later lines hold text: "\nlater\n" gives no
        // password, not "later".
        EXPECT_EQ(read.error.empty(), !password.empty()) << input;
    }
}

TEST(CtlControlLookup, CaptionsIdsAndAmbiguity) {
    const ControlTable table;
    // Upper and lower case do not matter in a caption; the result carries the table's own
    // spelling.
    const auto byCaption = ctl::findControl(table, "clipper drive");
    ASSERT_TRUE(byCaption.control) << byCaption.error;
    EXPECT_EQ(byCaption.control->caption, "Clipper Drive");
    // The id is taken from the control just found, so the test holds no number that would go stale
    // when the table changes.
    const auto byId = ctl::findControl(table, std::to_string(byCaption.control->controlId));
    ASSERT_TRUE(byId.control);
    EXPECT_EQ(byId.control->caption, "Clipper Drive");

    // "Attack" is on several pages: refused with the candidates, found with its page.
    const auto ambiguous = ctl::findControl(table, "Attack");
    EXPECT_FALSE(ambiguous.control);
    EXPECT_NE(ambiguous.error.find("Low Band AGC: Attack"), std::string::npos) << ambiguous.error;
    const auto withPage = ctl::findControl(table, "Low Band AGC: Attack");
    ASSERT_TRUE(withPage.control) << withPage.error;
    EXPECT_EQ(withPage.control->pageTitle, "Low Band AGC");

    EXPECT_FALSE(ctl::findControl(table, "0").control) << "a decoration is no parameter";
    EXPECT_FALSE(ctl::findControl(table, "Flux").control);
}

TEST(CtlControlLookup, LabelsAndPositions) {
    const ControlTable table;
    const auto found = ctl::findControl(table, "Clipper Drive");
    ASSERT_TRUE(found.control);
    const ctl::ControlRef& c = *found.control;
    const auto labels = ctl::controlLabels(table, c);
    ASSERT_FALSE(labels.empty());
    // The first, an inner and the last position. Each goes to its label and back, so these labels
    // must each lead to a single position; the table must have at least four.
    for (int position : {0, 3, static_cast<int>(labels.size()) - 1}) {
        const std::string label = ctl::positionLabel(table, c, position);
        EXPECT_EQ(ctl::positionOf(table, c, label), position) << label;
    }
    EXPECT_EQ(ctl::positionOf(table, c, "+1.0DB"), ctl::positionOf(table, c, "+1.0dB"));
    // Positions count from 0, so with n labels the last is n - 1 and the number n is already out
    // of range.
    EXPECT_EQ(ctl::positionOf(table, c, std::to_string(labels.size())), std::nullopt);
    EXPECT_EQ(ctl::positionOf(table, c, "-1"), std::nullopt);
    // Text that is neither a label nor a number gives no position rather than a default one.
    EXPECT_EQ(ctl::positionOf(table, c, "loud"), std::nullopt);
}

} // namespace
} // namespace tarvo::testing

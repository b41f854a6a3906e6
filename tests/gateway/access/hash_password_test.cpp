/*
 * Runs runHashPassword on in-memory input and checks its exit status and both of its output
 * streams. hashFrom feeds the input and collects the results in a HashRun, which the tests compare
 * with passwordMatches and the expected refusals.
 */
#include "gateway/access/new_password_input.h"
#include "gateway/access/password_hash.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

struct HashRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The stream still stands at the end of what was written, hence the rewind. The character is kept
// as an int so that a 0xFF byte is not taken for EOF.
QByteArray readAll(std::FILE* file) {
    std::rewind(file);
    QByteArray text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.append(static_cast<char>(c));
    return text;
}

// The input is taken by value because fmemopen wants a writable buffer, which must outlive the
// stream reading it.
HashRun hashFrom(QByteArray input) {
    std::FILE* in = ::fmemopen(input.data(), static_cast<size_t>(input.size()), "r");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    HashRun run;
    run.status = runHashPassword(in, out, err);
    run.out = readAll(out);
    run.err = readAll(err);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    return run;
}

TEST(HashPassword, ThePasswordOfTheFirstLineIsHashedWithoutItsLineEnd) {
    const struct {
        QByteArray input;
        QByteArray password;
    } cases[] = {{"s3cret pass\n", "s3cret pass"},
                 {"s3cret\r\nignored\n", "s3cret"},
                 {"no line end", "no line end"},
                 {"  spaces kept  \n", "  spaces kept  "},
                 {QByteArray(kMaxPasswordBytes, 'x') + "\n", QByteArray(kMaxPasswordBytes, 'x')}};
    // The cases fix that only the line end goes: inner and outer spaces stay, a second line is
    // ignored, and exactly kMaxPasswordBytes is still accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.constData());
        const HashRun run = hashFrom(c.input);
        ASSERT_EQ(run.status, 0) << run.err.constData();
        ASSERT_TRUE(run.out.endsWith('\n'));
        const QByteArray hash = run.out.chopped(1);
        EXPECT_TRUE(hash.startsWith("$argon2id$"));
        EXPECT_TRUE(passwordMatches(c.password, hash));
        EXPECT_FALSE(run.out.contains(c.password));
    }
}

TEST(HashPassword, AnEmptyOrOverlongPasswordIsRefused) {
    // An input with nothing before its line end counts as empty, and one byte over the limit is
    // refused rather than cut short.
    const QByteArray inputs[] = {"", "\n", "\r\n", QByteArray(kMaxPasswordBytes + 1, 'x') + "\n"};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.left(8).constData());
        const HashRun run = hashFrom(input);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("tarvo-gateway: ")) << run.err.constData();
    }
}

} // namespace
} // namespace tarvo::gateway

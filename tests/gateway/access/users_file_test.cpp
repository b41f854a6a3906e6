/*
 * Tests the users file from its text form up to the program that writes it. parseUsers() is tried
 * on text alone, readUsersFile() and storeUserAccount() on files in a temporary folder with chosen
 * permission bits, and the password program as a separate process whose result is read back
 * through readUsersFile(). The good lines share one real hash taken from the test accounts,
 * because hashing is slow and the parser turns down text that is no Argon2id hash.
 */
#include "gateway/access/password_hash.h"
#include "gateway/access/users_file.h"
#include "gateway/access/users_table.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/test_accounts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo::gateway {
namespace {

const QByteArray& someHash() {
    static const QByteArray hash = testing::testAccounts().value("vera").passwordHash;
    return hash;
}

// Sets the mode with chmod() after writing, because the mode of a new file depends on the umask
// and an existing file keeps the one it had. A failed ASSERT leaves only this helper, so the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& text, mode_t mode) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Drops the file type bits: 0100600 for a regular file becomes 0600.
    return info.st_mode & 07777;
}

TEST(UsersTable, GoodLinesBecomeAccountsAndCommentsAndBlankLinesAreSkipped) {
    // Mixes what the parser has to tolerate: a Windows line end, trailing spaces, an indented
    // comment, a role with a capital letter, a name with @ and a dot, and a last line without a
    // newline.
    const QByteArray text = "# gateway users\n\nvera:viewer:" + someHash() + "\r\notto:Operator:" + someHash() +
                            "  \n  # indented comment\nenid@studio.example:engineer:" + someHash();
    const UsersParse parse = parseUsers(text);
    EXPECT_TRUE(parse.errors.isEmpty()) << parse.errors.join("; ").toStdString();
    ASSERT_EQ(parse.users.size(), 3);
    EXPECT_EQ(parse.users.value("vera").role, Role::Viewer);
    EXPECT_EQ(parse.users.value("otto").role, Role::Operator);
    // An equal hash shows that the two spaces at the end of the line were cut off.
    EXPECT_EQ(parse.users.value("otto").passwordHash, someHash());
    EXPECT_EQ(parse.users.value("enid@studio.example").role, Role::Engineer);
}

TEST(UsersTable, EachBadLineIsAnErrorNamingItsLine) {
    // `says` is a part of the message that the line must cause. The last three cases put something
    // else in place of the hash: plain text, a hash of the argon2i variant, and nothing.
    const struct {
        QByteArray line;
        const char* says;
    } cases[] = {
        {"vera", "expected user:role:hash"},
        {"vera:viewer", "expected user:role:hash"},
        {"vera:viewer:" + someHash() + ":extra", "expected user:role:hash"},
        {":viewer:" + someHash(), "user name"},
        {"ve ra:viewer:" + someHash(), "user name"},
        {"vera:admin:" + someHash(), "role"},
        {"vera:viewer:plaintext-password", "no Argon2id hash"},
        {"vera:viewer:$argon2i$v=19$m=4096,t=3,p=1$c2FsdA$aGFzaA", "no Argon2id hash"},
        {"vera:viewer:", "no Argon2id hash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.constData());
        const UsersParse parse = parseUsers("# first\n" + c.line + "\n");
        ASSERT_EQ(parse.errors.size(), 1);
        EXPECT_TRUE(parse.errors.first().startsWith("line 2: ")) << parse.errors.first().toStdString();
        EXPECT_TRUE(parse.errors.first().contains(QString::fromLatin1(c.says))) << parse.errors.first().toStdString();
        EXPECT_TRUE(parse.users.isEmpty());
    }
}

TEST(UsersTable, AUserNamedTwiceIsAnError) {
    // Both lines are good by themselves; only the repeated name is wrong, and the error belongs to
    // the second one.
    const UsersParse parse = parseUsers("vera:viewer:" + someHash() + "\nvera:engineer:" + someHash() + "\n");
    ASSERT_EQ(parse.errors.size(), 1);
    EXPECT_TRUE(parse.errors.first().startsWith("line 2: "));
    EXPECT_EQ(parse.users.value("vera").role, Role::Viewer) << "the second line must not raise the role";
}

TEST(UsersFile, AFileTheGroupOrOthersCanReadIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    // Each mode lets the group or others read the file on top of the owner's 0600. The trace
    // prints the number in decimal, so 0644 shows up as 420.
    const mode_t refused[] = {0644, 0640, 0604, 0660, 0606};
    for (mode_t mode : refused) {
        SCOPED_TRACE(mode);
        writeFile(path, "vera:viewer:" + someHash() + "\n", mode);
        const UsersFileRead read = readUsersFile(path);
        EXPECT_FALSE(read.users);
        EXPECT_TRUE(read.error.contains(path));
        EXPECT_TRUE(read.error.contains("chmod 600")) << read.error.toStdString();
    }
    // The same text is accepted with 0600, so the refusals above came from the mode alone.
    writeFile(path, "vera:viewer:" + someHash() + "\n", 0600);
    const UsersFileRead read = readUsersFile(path);
    ASSERT_TRUE(read.users) << read.error.toStdString();
    EXPECT_EQ(read.users->size(), 1);
}

TEST(UsersFile, AFileWithABadLineOrNoFileIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    // The first line is good, but `boss` is no role, and one bad line makes the whole file
    // unusable instead of just dropping that account.
    writeFile(path, "vera:viewer:" + someHash() + "\notto:boss:" + someHash() + "\n", 0600);
    const UsersFileRead bad = readUsersFile(path);
    EXPECT_FALSE(bad.users);
    EXPECT_TRUE(bad.error.contains("line 2")) << bad.error.toStdString();
    const UsersFileRead missing = readUsersFile(dir.filePath("none"));
    EXPECT_FALSE(missing.users);
    EXPECT_TRUE(missing.error.contains(dir.filePath("none")));
    // A QTemporaryDir is open to its owner only, so the permission bits alone would not rule it
    // out.
    EXPECT_FALSE(readUsersFile(dir.path()).users) << "a folder is no users file";
}

TEST(UsersFile, StoringAnAccountReplacesItsLineKeepsTheOthersAndLeavesTheFileToItsOwner) {
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    // The file does not exist yet, so the first call has to create it. An empty result means
    // success.
    ASSERT_TRUE(storeUserAccount(path, {"vera", Role::Viewer, someHash()}).isEmpty());
    EXPECT_EQ(modeOf(path), 0600u);
    ASSERT_TRUE(storeUserAccount(path, {"otto", Role::Operator, someHash()}).isEmpty());
    ASSERT_TRUE(storeUserAccount(path, {"vera", Role::Engineer, someHash()}).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The entry for vera was stored first and again last, yet it keeps the first line: it is
    // replaced in place, and the one for otto stays as it was.
    EXPECT_EQ(text, "vera:engineer:" + someHash() + "\notto:operator:" + someHash() + "\n");
    EXPECT_EQ(modeOf(path), 0600u);

    writeFile(path, "# keep me\nvera:viewer:" + someHash() + "\n", 0644);
    EXPECT_FALSE(storeUserAccount(path, {"vera", Role::Engineer, someHash()}).isEmpty())
        << "a file others can read is not written to either";
}

// The real tarvo-gateway-passwd: the password comes from standard input.
struct PasswdRun {
    // Stays -1 when the program crashed or did not finish in time, which matches none of the exit
    // codes the tests expect.
    int exitCode = -1;
    QByteArray output;
};

// Merging the channels lets a test search standard output and standard error at once. Closing the
// write channel gives the program an end of input, so it cannot sit waiting for more.
PasswdRun runPasswd(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(TARVO_GATEWAY_PASSWD_PATH), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

TEST(GatewayPasswd, WritesAnEntryWhosePasswordChecks) {
    testing::coreApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    const PasswdRun run = runPasswd({"--role", "operator", path, "otto"}, "correct horse\n");
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("correct horse"));
    const UsersFileRead read = readUsersFile(path);
    ASSERT_TRUE(read.users) << read.error.toStdString();
    const UserAccount account = read.users->value("otto");
    EXPECT_EQ(account.role, Role::Operator);
    // The newline ends the input line and must not become part of the password that is hashed.
    EXPECT_TRUE(passwordMatches("correct horse", account.passwordHash));
    EXPECT_FALSE(passwordMatches("correct horse\n", account.passwordHash));
}

TEST(GatewayPasswd, RefusesWhatItCannotWrite) {
    testing::coreApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    // Exit code 1 is for an empty password given with good arguments, 2 for arguments the program
    // refuses. The first case also shows that --role may be left out.
    const struct {
        QStringList arguments;
        QByteArray input;
        int exitCode;
    } cases[] = {
        {{path, "otto"}, "\n", 1},                      // empty password
        {{"--role", "admin", path, "otto"}, "pw\n", 2}, // no such role
        {{path, "ot:to"}, "pw\n", 2},                   // a name the file cannot hold
        {{path}, "pw\n", 2},                            // no user
        {{path, "otto", "secret-on-argv"}, "pw\n", 2},  // no password on the command line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(runPasswd(c.arguments, c.input).exitCode, c.exitCode);
        // A refused run must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
} // namespace tarvo::gateway

/*
 * Exercises the credential store against a real Secret Service, first alone and then beneath
 * SavedConnections. Keys and secrets must come back byte for byte, and passwords must end up in
 * the keyring while the connection file holds none. The keyring's content is also read with the
 * separate secret-tool program, so the check does not rest on the store's own answers. The case
 * without a service runs in a child process, because it needs an environment in which no session
 * bus can be reached.
 */
#include "connection/qt/keychain_credential_store.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>

#include <map>

#include <gtest/gtest.h>

#include "connection/connection_file.h"
#include "connection/saved_connections.h"
#include "support/temp_folder.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

using Status = platform::CredentialStore::Status;

// These tests write to the Secret Service of the session: only inside the
// private keyring session of scripts/with-keyring.sh, never the user's own.
bool inPrivateKeyring() { return qEnvironmentVariable("TARVO_IN_KEYRING_SESSION") == QLatin1String("1"); }

// This has to be a macro: GTEST_SKIP returns from the function it is written in, so inside a
// helper function it would not end the test. It belongs before the first store is made, since even
// asking for availability talks to the keyring.
#define REQUIRE_PRIVATE_KEYRING()                                                                                      \
    if (!inPrivateKeyring()) GTEST_SKIP() << "run inside scripts/with-keyring.sh"

// The items of a service as the keyring daemon lists them (secret-tool of
// libsecret-tools): the "user" attribute (our key) of each, with its secret.
std::map<std::string, std::string> keyringItems(const QString& service) {
    QProcess search;
    search.start("secret-tool", {"search", "--all", "server", service});
    search.waitForFinished(10000);
    std::map<std::string, std::string> items;
    // The attribute lines are looked for in both output streams, so it does not matter on which
    // one the tool prints them.
    for (const QByteArray& line : (search.readAllStandardOutput() + search.readAllStandardError()).split('\n')) {
        if (!line.startsWith("attribute.user = ")) continue;
        // 17 is the length of the prefix "attribute.user = ", so the key is what follows it.
        const QByteArray key = line.mid(17);
        QProcess lookup;
        lookup.start("secret-tool", {"lookup", "server", service, "user", QString::fromLatin1(key)});
        lookup.waitForFinished(10000);
        // Items written as bytes are kept base64-encoded by the keychain library.
        items[key.toStdString()] = QByteArray::fromBase64(lookup.readAllStandardOutput().trimmed()).toStdString();
    }
    return items;
}

// A new UUID in each name keeps tests, and repeated runs, from finding one another's items.
QString uniqueService() { return QStringLiteral("Tarvo Remote test ") + QUuid::createUuid().toString(); }

TEST(KeychainCredentialStore, SetGetRemoveKeepExactBytes) {
    REQUIRE_PRIVATE_KEYRING();
    tarvo::testing::qtApp();
    KeychainCredentialStore store(uniqueService(), 10000);
    ASSERT_TRUE(store.available()) << store.lastError().toStdString();
    // The secret has a space, a colon, a control character and the byte B5, which is not valid
    // UTF-8 here. A store that passed it through as text would change it.
    const std::string secret = "pa\xB5s wo:rd\x01";
    std::string read;
    EXPECT_EQ(store.get("k/1", read), Status::NotFound);
    EXPECT_EQ(store.set("k/1", secret), Status::Ok);
    EXPECT_EQ(store.set("k/2", "other"), Status::Ok);
    EXPECT_EQ(store.get("k/1", read), Status::Ok);
    EXPECT_EQ(read, secret);
    // Setting a key that exists replaces its value; no removal is needed first.
    EXPECT_EQ(store.set("k/1", "replaced"), Status::Ok);
    EXPECT_EQ(store.get("k/1", read), Status::Ok);
    EXPECT_EQ(read, "replaced");
    EXPECT_EQ(store.remove("k/1"), Status::Ok);
    EXPECT_EQ(store.get("k/1", read), Status::NotFound);
    EXPECT_EQ(store.get("k/2", read), Status::Ok);
    EXPECT_EQ(read, "other");
    // The test's last item is removed, so nothing stays in the keyring under this service.
    store.remove("k/2");
}

TEST(KeychainCredentialStore, SavedPasswordsLiveInTheKeyringAndNotInTheFile) {
    REQUIRE_PRIVATE_KEYRING();
    tarvo::testing::qtApp();
    tarvo::testing::TempFolder dir;
    const QString service = uniqueService();
    const std::string path = dir.file("connect.dat");
    {
        // The inner scope destroys this store and its SavedConnections, so the passwords read
        // further down cannot come from their memory.
        KeychainCredentialStore store(service, 10000);
        SavedConnections saved(&store, path);
        ConnectionDatabase db;
        db.add("Studio", "", "studio-password", 1, true, "127.0.0.1:2323", "");
        db.add("Studio", "", "twin-password", 1, true, "127.0.0.1:2324", "");
        ASSERT_TRUE(saved.save(db).ok);
    }
    const std::string bytes = tarvo::testing::TempFolder::read(path);
    // Both passwords contain the word "password", so one search covers the two.
    EXPECT_EQ(bytes.find("password"), std::string::npos);
    const std::map<std::string, std::string> items = keyringItems(service);
    int passwords = 0;
    for (const auto& [key, value] : items) {
        // Only keys that start with connection/ hold passwords; other items under the service are
        // passed over and not counted.
        if (key.rfind("connection/", 0) != 0) continue;
        ++passwords;
        EXPECT_TRUE(value == "studio-password" || value == "twin-password") << key;
    }
    EXPECT_EQ(passwords, 2);
    ConnectionDatabase raw;
    ASSERT_TRUE(connection_file::decode(bytes, raw));
    // Decoding the bytes directly goes around the store, so a password still in the file would
    // show up here.
    for (const ConnectionEntry& e : raw.entries()) EXPECT_TRUE(e.password.empty());

    // A new store object asks the keyring daemon afresh.
    KeychainCredentialStore again(service, 10000);
    SavedConnections reread(&again, path);
    ConnectionDatabase back;
    reread.load(back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.entries().front().password, "studio-password");
    EXPECT_EQ(back.entries().back().password, "twin-password");

    back.clear();
    ASSERT_TRUE(reread.save(back).ok);
    // The whole service must be empty, not just the connection/ keys, so the other items go with
    // the last password.
    EXPECT_TRUE(keyringItems(service).empty());
}

// In a child process whose session bus cannot be reached.
TEST(KeychainCredentialStore, MissingSecretServiceIsUnavailable) {
    // This branch is the child's. The parent below starts the same executable for this one test
    // with the variable set; without the return the child would start a child of its own.
    if (qEnvironmentVariable("TARVO_KEYCHAIN_CHILD") == QLatin1String("1")) {
        tarvo::testing::qtApp();
        KeychainCredentialStore store(uniqueService(), 10000);
        EXPECT_FALSE(store.available());
        std::string read;
        EXPECT_EQ(store.set("k", "secret"), Status::Unavailable);
        EXPECT_EQ(store.get("k", read), Status::Unavailable);
        tarvo::testing::TempFolder dir;
        SavedConnections saved(&store, dir.file("connect.dat"));
        EXPECT_FALSE(saved.passwordsKept());
        ConnectionDatabase db;
        db.add("x", "", "typed-secret", 1, true, "127.0.0.1", "");
        // The save succeeds although the password cannot be kept, and the password is left out of
        // the file instead of being written there in clear.
        ASSERT_TRUE(saved.save(db).ok);
        EXPECT_EQ(tarvo::testing::TempFolder::read(dir.file("connect.dat")).find("typed-secret"), std::string::npos);
        return;
    }
    tarvo::testing::qtApp();
    tarvo::testing::TempFolder runtime;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVO_KEYCHAIN_CHILD", "1");
    // No socket is ever made at this path. The runtime folder is replaced as well, since the bus
    // is commonly looked for there, and DISPLAY is removed because D-Bus can also find a bus
    // through X11.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QString::fromStdString(runtime.file("no-bus")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    env.remove("DISPLAY");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=KeychainCredentialStore.MissingSecretServiceIsUnavailable"});
    ASSERT_TRUE(child.waitForFinished(30000));
    // Failed expectations in the child reach the parent only through the exit code, so the child's
    // output is attached to the message.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

} // namespace
} // namespace tarvo

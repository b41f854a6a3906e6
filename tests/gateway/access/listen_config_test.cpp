/*
 * Checks the two steps that decide where the server listens: readServerAccessConfig parses the
 * "server" settings into an address, a port and file paths, and listenProblem judges whether an
 * address may be used with the given protection. Both tests walk a table of cases.
 */
#include "gateway/access/listen_problem.h"
#include "gateway/access/server_access_config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

TEST(ListenProblem, OnlyLoopbackMayGoWithoutTlsAndAccounts) {
    const struct {
        const char* address;
        bool tls;
        bool users;
        bool fine;
    } cases[] = {
        {"127.0.0.1", false, false, true}, {"::1", false, false, true},       {"127.0.0.2", false, false, true},
        {"0.0.0.0", false, false, false},  {"0.0.0.0", true, false, false},   {"0.0.0.0", false, true, false},
        {"0.0.0.0", true, true, true},     {"192.0.2.7", true, false, false}, {"::", false, true, false},
        {"2001:db8::1", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString problem = listenProblem(QHostAddress(QString::fromLatin1(c.address)), c.tls, c.users);
        EXPECT_EQ(problem.isEmpty(), c.fine) << problem.toStdString();
        if (!c.tls && !c.fine) EXPECT_TRUE(problem.contains("TLS"));
        if (!c.users && !c.fine) EXPECT_TRUE(problem.contains("users="));
    }
}

TEST(ServerAccessConfig, TheServerGroupGivesAddressPortAndFiles) {
    const struct {
        const char* listen;
        const char* address;
        quint16 port;
        bool error;
    } cases[] = {
        {nullptr, "127.0.0.1", 8080, false},
        {"127.0.0.1:9000", "127.0.0.1", 9000, false},
        {"0.0.0.0", "0.0.0.0", 8080, false},
        {"[::1]:8443", "::1", 8443, false},
        {"::1", "::1", 8080, false},
        {"localhost:80", "127.0.0.1", 8080, true},
        {"127.0.0.1:http", "127.0.0.1", 8080, true},
        {"127.0.0.1:70000", "127.0.0.1", 8080, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listen ? c.listen : "(none)");
        // A new directory for each case keeps one case's settings file from leaking into the next.
        QTemporaryDir dir;
        QSettings settings(dir.filePath("gateway.conf"), QSettings::IniFormat);
        if (c.listen) settings.setValue("server/listen", c.listen);
        settings.setValue("server/users", "/etc/tarvo/users");
        settings.setValue("server/certificate", "/etc/tarvo/cert.pem");
        const ServerAccessConfig config = readServerAccessConfig(settings);
        EXPECT_EQ(!config.error.isEmpty(), c.error) << config.error.toStdString();
        // After an error the address and port are not compared; the values in those rows are only
        // fillers.
        if (c.error) continue;
        EXPECT_EQ(config.address, QHostAddress(QString::fromLatin1(c.address)));
        EXPECT_EQ(config.port, c.port);
        EXPECT_EQ(config.usersPath, "/etc/tarvo/users");
        EXPECT_TRUE(config.haveUsers());
        EXPECT_FALSE(config.haveTls()) << "a certificate without its key is no TLS";
    }
}

} // namespace
} // namespace tarvo::gateway

/*
 * Checks that prepareAccess turns a ServerAccessConfig into either working access control, with
 * TLS if asked for, or a list of problems. The fixture stores one account in a users file inside a
 * temporary directory and builds configs from an address and two switches. The tests use such a
 * config as it is, or spoil single paths in it first. Problems are compared by count, position and
 * a telling word, so their order matters as well as their text.
 */
#include "gateway/access/access_setup.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/test_accounts.h"
#include "gateway/access/support/test_certificates.h"
#include "gateway/access/users_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

class AccessSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::coreApp();
        // A fatal failure here makes gtest skip the test body, so no test runs without
        // certificates or the users file.
        ASSERT_TRUE(certificates_.ok()) << certificates_.error().toStdString();
        usersPath_ = dir_.filePath("users");
        ASSERT_TRUE(storeUserAccount(usersPath_, testing::testAccounts().value("vera")).isEmpty());
    }
    ServerAccessConfig config(const char* address, bool tls, bool users) const {
        ServerAccessConfig config;
        config.address = QHostAddress(QString::fromLatin1(address));
        if (tls) {
            config.certificatePath = certificates_.serverCertificate();
            config.keyPath = certificates_.serverKey();
        }
        // A switch that is off leaves its paths unset, which is how a config says that it has no
        // TLS or no accounts.
        if (users) config.usersPath = usersPath_;
        return config;
    }

    testing::TestCertificates certificates_;
    QTemporaryDir dir_;
    QString usersPath_;
};

TEST_F(AccessSetupTest, AGoodSetUpHasNoProblemsAndWhatItNamed) {
    const struct {
        const char* address;
        bool tls;
        bool users;
    } cases[] = {
        {"127.0.0.1", false, false}, {"127.0.0.1", true, false}, {"127.0.0.1", false, true}, {"0.0.0.0", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.address << " tls " << c.tls << " users " << c.users);
        const AccessSetup setup = prepareAccess(config(c.address, c.tls, c.users));
        EXPECT_TRUE(setup.problems.isEmpty()) << setup.problems.join("; ").toStdString();
        ASSERT_TRUE(setup.access);
        EXPECT_EQ(setup.access->hasAccounts(), c.users);
        EXPECT_EQ(setup.tls.has_value(), c.tls);
    }
}

TEST_F(AccessSetupTest, EveryProblemIsReportedAtOnce) {
    ServerAccessConfig broken = config("0.0.0.0", true, true);
    // Neither file exists in the fresh directory. Both must be reported in one go, the key before
    // the users file.
    broken.keyPath = dir_.filePath("no.key");
    broken.usersPath = dir_.filePath("no-users");
    const AccessSetup setup = prepareAccess(broken);
    EXPECT_FALSE(setup.access);
    EXPECT_FALSE(setup.tls);
    ASSERT_EQ(setup.problems.size(), 2) << setup.problems.join("; ").toStdString();
    EXPECT_TRUE(setup.problems.at(0).contains("no.key"));
    EXPECT_TRUE(setup.problems.at(1).contains("no-users"));

    ServerAccessConfig halfTls = config("0.0.0.0", true, true);
    halfTls.keyPath.clear();
    const AccessSetup half = prepareAccess(halfTls);
    ASSERT_EQ(half.problems.size(), 2) << half.problems.join("; ").toStdString();
    EXPECT_TRUE(half.problems.at(0).contains("certificate= without key="));
    EXPECT_TRUE(half.problems.at(1).contains("TLS"));

    const AccessSetup open = prepareAccess(config("0.0.0.0", false, false));
    ASSERT_EQ(open.problems.size(), 1);
    EXPECT_TRUE(open.problems.first().contains("0.0.0.0"));
}

} // namespace
} // namespace tarvo::gateway

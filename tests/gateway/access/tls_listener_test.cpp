/*
 * Checks that the guarded server works over TLS with the certificate and key that readTlsFiles()
 * loads, and that unusable files are refused. Each test makes its own authority, so a client has
 * to be given that one to accept the server. The fixture's server runs with the default request
 * limits; the test of the bounds builds its own server with small ones.
 */
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/login.h"
#include "gateway/access/support/test_accounts.h"
#include "gateway/access/support/test_certificates.h"
#include "gateway/access/tls_files.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

// Replaces the list of authorities instead of adding to it: with an empty list no server
// certificate can be verified, not even one the system would accept.
QSslConfiguration trusting(const QList<QSslCertificate>& authorities) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(authorities);
    return configuration;
}

class TlsListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::coreApp();
        // A constructor cannot use ASSERT, so a failure to make the certificates is reported here.
        ASSERT_TRUE(certificates_.ok()) << certificates_.error().toStdString();
        const TlsFilesRead tls = readTlsFiles(certificates_.serverCertificate(), certificates_.serverKey());
        ASSERT_TRUE(tls.configuration) << tls.error.toStdString();
        server_ = std::make_unique<testing::GuardedServer>(AccessControl::Options{testing::testAccounts()},
                                                           tls.configuration);
    }

    testing::TestCertificates certificates_;
    std::unique_ptr<testing::GuardedServer> server_;
};

TEST_F(TlsListenerTest, AClientThatTrustsTheAuthorityLogsInOverHttps) {
    const auto tls = trusting({certificates_.authority()});
    const testing::HttpAnswer login =
        testing::logIn(server_->url("/api/v1/login"), "otto", testing::passwordOf("otto"), true, tls);
    ASSERT_EQ(login.status, 200) << login.networkError.toStdString();
    // exchange() keeps no cookies from the login, so this request is identified by the bearer
    // token alone.
    const testing::HttpAnswer read =
        testing::exchange({"GET", server_->url("/api/v1/units"), {}, {{"Authorization", testing::bearer(login)}}, tls});
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.json().value("user").toString(), "otto");
}

TEST_F(TlsListenerTest, AClientThatDoesNotTrustTheAuthorityGetsNoAnswer) {
    // The handshake fails on the client's side, so the request is never sent and the status stays
    // 0.
    const testing::HttpAnswer answer = testing::exchange({"GET", server_->url("/api/v1/units"), {}, {}, trusting({})});
    EXPECT_EQ(answer.status, 0);
    EXPECT_FALSE(answer.networkError.isEmpty());
}

TEST_F(TlsListenerTest, PlainHttpOnTheTlsPortGetsNoAnswer) {
    QString plain = server_->url("/api/v1/units");
    // Same port, but the client now speaks plain HTTP to a listener that expects a TLS handshake.
    // The status is left open apart from 200; the empty body shows that nothing was served.
    plain.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    const testing::HttpAnswer answer = testing::exchange({"GET", plain});
    EXPECT_NE(answer.status, 200);
    EXPECT_TRUE(answer.body.isEmpty());
}

TEST(TlsListenerLimits, ARequestOverItsBoundIsRefusedOverHttpsToo) {
    testing::coreApp();
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error().toStdString();
    const TlsFilesRead tls = readTlsFiles(certificates.serverCertificate(), certificates.serverKey());
    ASSERT_TRUE(tls.configuration) << tls.error.toStdString();
    constexpr RequestLimits kSmall{1024, 1024};
    testing::GuardedServer server(AccessControl::Options{testing::testAccounts()}, tls.configuration, kSmall);
    const auto trust = trusting({certificates.authority()});
    // 1024 / 2 = 512 bytes of padding leave room for the other headers under the bound. The
    // request carries no credentials, so 401 shows that it was read and got as far as the access
    // check.
    const testing::HttpAnswer small = testing::exchange(
        {"GET", server.url("/api/v1/units"), {}, {{"X-Padding", QByteArray(kSmall.headerBytes / 2, 'p')}}, trust});
    EXPECT_EQ(small.status, 401) << small.networkError.toStdString();
    // 1024 bytes of padding reach the bound by themselves, and the header's name and the other
    // headers push the request over it.
    const testing::HttpAnswer large = testing::exchange(
        {"GET", server.url("/api/v1/units"), {}, {{"X-Padding", QByteArray(kSmall.headerBytes, 'p')}}, trust});
    EXPECT_NE(large.status, 401) << "the server must not have read the request";
    // A 431 answer and a connection that breaks without one both count as a refusal.
    EXPECT_TRUE(large.status == 431 || !large.networkError.isEmpty());
}

TEST(TlsFiles, FilesThatCannotBeUsedAreRefusedNamingTheFile) {
    testing::coreApp();
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error().toStdString();
    const QString missing = certificates.serverKey() + ".missing";
    // `named` is the file the error has to mention. In the last case the file exists and can be
    // read, but it holds no private key, so the error must name it in its role as the key.
    const struct {
        const char* what;
        QString certificate;
        QString key;
        QString named;
    } cases[] = {
        {"a missing certificate", missing, certificates.serverKey(), missing},
        {"a missing key", certificates.serverCertificate(), missing, missing},
        {"a certificate as the key", certificates.serverCertificate(), certificates.serverCertificate(),
         certificates.serverCertificate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TlsFilesRead read = readTlsFiles(c.certificate, c.key);
        EXPECT_FALSE(read.configuration);
        EXPECT_TRUE(read.error.contains(c.named)) << read.error.toStdString();
    }
}

} // namespace
} // namespace tarvo::gateway

#include "connection/qt/keychain_credential_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#ifdef TARVO_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace tarvo {

namespace {

// Runs the thread's events but user input for ms milliseconds: the windows
// keep painting while the store is waited for.
void pauseWithEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, int timeoutMs, int readyWaitMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs), readyWaitMs_(readyWaitMs) {}

bool KeychainCredentialStore::available() {
    if (!available_) available_ = answersWithin(readyWaitMs_);
    return *available_;
}

// Reading an item that is never written tells a working store (not found)
// from a missing one. A keyring daemon that is still starting is not on the
// bus yet: the question is asked again until it answers or waitMs are over.
bool KeychainCredentialStore::answersWithin(int waitMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        std::string ignored;
        const Status s = run(Kind::Read, "probe/never-written", {}, &ignored);
        if (s == Status::Ok || s == Status::NotFound) return true;
        if (!noStoreYet_ || waited.elapsed() + kReadyRetryMs > waitMs) return false;
        pauseWithEvents(kReadyRetryMs);
    }
}

platform::CredentialStore::Status KeychainCredentialStore::get(std::string_view key, std::string& secret) {
    if (!available()) return Status::Unavailable;
    return run(Kind::Read, key, {}, &secret);
}

platform::CredentialStore::Status KeychainCredentialStore::set(std::string_view key, std::string_view secret) {
    if (!available()) return Status::Unavailable;
    return run(Kind::Write, key, secret, nullptr);
}

platform::CredentialStore::Status KeychainCredentialStore::remove(std::string_view key) {
    if (!available()) return Status::Unavailable;
    return run(Kind::Delete, key, {}, nullptr);
}

#ifdef TARVO_HAVE_KEYCHAIN

platform::CredentialStore::Status KeychainCredentialStore::run(Kind kind, std::string_view key, std::string_view input,
                                                               std::string* output) {
    QKeychain::Job* job = nullptr;
    switch (kind) {
    case Kind::Read: job = new QKeychain::ReadPasswordJob(service_); break;
    case Kind::Write: {
        auto* write = new QKeychain::WritePasswordJob(service_);
        write->setBinaryData(QByteArray(input.data(), static_cast<qsizetype>(input.size())));
        job = write;
        break;
    }
    case Kind::Delete: job = new QKeychain::DeletePasswordJob(service_); break;
    }
    job->setInsecureFallback(false);
    job->setAutoDelete(true); // also after a time-out, once the backend is done with it
    job->setKey(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));

    QEventLoop loop;
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        error = done->error();
        if (error != QKeychain::NoError) lastError_ = done->errorString();
        if (error == QKeychain::NoError && output && kind == Kind::Read) {
            const QByteArray data = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
            output->assign(data.constData(), static_cast<size_t>(data.size()));
        }
        loop.quit();
    });
    QTimer::singleShot(timeoutMs_, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);

    // No Secret Service on the bus (yet), or no wallet daemon running.
    noStoreYet_ = finished && (error == QKeychain::OtherError || error == QKeychain::NoBackendAvailable);
    if (!finished) {
        lastError_ = QStringLiteral("the credential store did not answer in time");
        available_ = false;
        return Status::Unavailable;
    }
    switch (error) {
    case QKeychain::NoError: return Status::Ok;
    case QKeychain::EntryNotFound: return Status::NotFound;
    case QKeychain::CouldNotDeleteEntry: return Status::Failed;
    case QKeychain::OtherError: return available_ ? Status::Failed : Status::Unavailable;
    default: available_ = false; return Status::Unavailable;
    }
}

#else

platform::CredentialStore::Status KeychainCredentialStore::run(Kind, std::string_view, std::string_view, std::string*) {
    lastError_ = QStringLiteral("built without a credential store");
    return Status::Unavailable;
}

#endif

} // namespace tarvo

#pragma once
#include <QByteArray>
#include <chrono>

namespace tarvo::gateway {

// The Set-Cookie value that hands a browser its session: sent back on this
// site's own requests only, never to scripts, never over plain HTTP (browsers
// make an exception for a loopback address).
QByteArray sessionCookie(const QByteArray& token, std::chrono::seconds lifetime);

// The Set-Cookie value that makes the browser forget its session.
QByteArray endedSessionCookie();

} // namespace tarvo::gateway

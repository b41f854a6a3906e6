#pragma once
#include <QByteArray>
#include <QNetworkAccessManager>
#include <string>

#include "soak/fleet_readings.h"

namespace tarvo::soak {

// The soak's HTTP client of the gateway on loopback: each call waits for its
// answer (up to 30 s) in a loop of its own.
class GatewayHttp {
public:
    static constexpr int kOk = 200;

    struct Answer {
        int status = 0; // the HTTP status; 0 when no answer came
        QByteArray body;
        std::string error; // empty when the request got an answer
    };

    explicit GatewayHttp(int port) : port_(port) {}

    Answer get(const std::string& path);
    Answer post(const std::string& path, const QByteArray& jsonBody);

    // GET /api/v1/units and GET /metrics read into one set of readings;
    // false (with problem set) when either did not answer as it should.
    bool readFleet(FleetReadings& readings, std::string& problem);

private:
    Answer waitFor(class QNetworkReply* reply);

    int port_;
    QNetworkAccessManager manager_;
};

} // namespace tarvo::soak

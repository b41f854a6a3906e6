#pragma once
#include <QByteArray>
#include <QDateTime>
#include <vector>

#include "gateway/unit_status.h"

namespace tarvo::gateway {

// The content type of the text exposition format.
inline constexpr const char* kMetricsContentType = "text/plain; version=0.0.4; charset=utf-8";

// The units' statuses as Prometheus metrics (text exposition format), each
// series labelled unit="NAME"; now gives tarvo_seconds_since_report.
QByteArray metricsText(const std::vector<UnitStatus>& units, const QDateTime& now);

// A label value with \ " and the line end escaped.
QByteArray escapeLabelValue(const QString& value);

} // namespace tarvo::gateway

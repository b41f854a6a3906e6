#include "gateway/web/web_panel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace tarvo::gateway {

namespace {
// The wait looks at done() at least this often when no event comes.
constexpr int kWaitSliceMs = 2;
} // namespace

WebPanel::WebPanel(Panel& panel)
    : panel_(panel), windows_(panel), router_(panel, [this](int block) { windows_.invalidateBlockWindow(block); }),
      input_(router_), stream_(panel, windows_) {}

WebPanel::~WebPanel() = default;

void WebPanel::waitUntil(const std::function<bool()>& done) {
    WebInputQueue::Hold hold(input_);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done()) QThread::msleep(kWaitSliceMs);
    }
}

} // namespace tarvo::gateway

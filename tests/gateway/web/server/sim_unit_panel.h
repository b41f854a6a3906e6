#pragma once
#include <QTimer>
#include <memory>
#include <string>

#include "app/shell_services.h"
#include "platform/main_thread_event_queue.h"

namespace tarvo {
class LinkEventHandler;
class Panel;
namespace platform {
class QtEventPump;
class QtTimerHost;
} // namespace platform
namespace gateway {
class WebPanel;
}
} // namespace tarvo

namespace tarvo::testing {

// A unit's panel as the gateway runs it, on the unit's thread, with a link
// to the simulated unit: the link's events handled as the desktop handles
// them, the operations bound, waits that hold the viewers' input, the
// 30 ms meter refresh. Made in PanelThread's prepare step, started in its
// setUp step.
class SimUnitPanel final : public ShellServices {
public:
    SimUnitPanel();
    ~SimUnitPanel() override;

    void prepare(Panel& panel, gateway::WebPanel& web);
    // Connects and logs in (password "tarvo"); false when that fails.
    bool start(const std::string& target);
    void stop();

    // ShellServices: the gateway shows no windows of its own.
    void setTitle(std::string_view) override {}
    void showMessage(std::string_view, std::string_view) override {}
    void updateMenus(bool) override {}
    void showDisconnected(bool) override {}
    std::string currentConnectionName() const override { return "Studio A"; }
    bool storeLastConnection(std::string_view) override { return true; }
    void restartScheduleTimer() override {}
    void notifyTriggerEditors() override {}
    void clearFilePreset() override {}
    void connectionLost() override {}

private:
    void pause(int ms);
    void refreshMeters();

    Panel* panel_ = nullptr;
    gateway::WebPanel* web_ = nullptr;
    platform::MainThreadEventQueue events_;
    std::unique_ptr<LinkEventHandler> handler_;
    std::unique_ptr<platform::QtEventPump> pump_;
    std::unique_ptr<platform::QtTimerHost> timers_;
    std::unique_ptr<QTimer> meterRefresh_;
};

} // namespace tarvo::testing

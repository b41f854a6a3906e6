#pragma once
#include <QObject>
#include <QString>
#include <QThread>
#include <functional>
#include <memory>

#include "gateway/web/unit_panel_access.h"

namespace tarvo {
class Panel;
}

namespace tarvo::gateway {
class WebPanel;
}

namespace tarvo::testing {

// One unit as the gateway runs it: a real Panel with its WebPanel on a
// QThread of its own, reached only through posted calls.
class PanelThread final : public gateway::UnitPanelAccess {
public:
    // On the thread: prepare before the base pages are built (operations
    // bind their handlers then), setUp once the panel shows them, tearDown
    // before the panel goes.
    using Step = std::function<void(Panel&, gateway::WebPanel&)>;
    struct Steps {
        Step prepare;
        Step setUp;
        Step tearDown;
    };
    explicit PanelThread(QString name, Steps steps = {});
    ~PanelThread() override;

    bool hasUnit(const QString& name) const override { return name == name_; }
    bool post(const QString& name, std::function<void(gateway::WebPanel&)> call) override;
    // Runs call on the thread and waits for it.
    void run(const std::function<void(gateway::WebPanel&)>& call);
    const QString& name() const { return name_; }

private:
    QString name_;
    Step tearDown_;
    QThread thread_;
    QObject* context_ = nullptr; // lives on thread_
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<gateway::WebPanel> web_;
};

} // namespace tarvo::testing

/*
 * Builds, uses and destroys a panel and its web side on one worker thread, while the test's thread
 * holds only the handle. Work reaches them through a context object living on that thread, either
 * queued or with the caller waiting.
 */
#include "gateway/web/support/panel_thread.h"

#include "gateway/web/web_panel.h"
#include "panel/panel.h"

namespace tarvo::testing {

PanelThread::PanelThread(QString name, Steps steps) : name_(std::move(name)), tearDown_(std::move(steps.tearDown)) {
    thread_.start();
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // The blocking call makes it valid to capture steps by reference, and the panel is ready when
    // the constructor returns.
    QMetaObject::invokeMethod(
        context_,
        [this, &steps] {
            panel_ = std::make_unique<Panel>();
            web_ = std::make_unique<gateway::WebPanel>(*panel_);
            if (steps.prepare) steps.prepare(*panel_, *web_);
            panel_->attachWindows(&web_->windows(), nullptr);
            panel_->buildBasePages();
            if (steps.setUp) steps.setUp(*panel_, *web_);
        },
        Qt::BlockingQueuedConnection);
}

PanelThread::~PanelThread() {
    QMetaObject::invokeMethod(
        context_,
        [this] {
            if (tearDown_) tearDown_(*panel_, *web_);
            panel_->attachWindows(nullptr, nullptr);
            // The web side was built on a reference to the panel, so it goes first.
            web_.reset();
            panel_.reset();
        },
        Qt::BlockingQueuedConnection);
    context_->deleteLater(); // deleted as the thread ends
    thread_.quit();
    thread_.wait();
}

bool PanelThread::post(const QString& name, std::function<void(gateway::WebPanel&)> call) {
    if (name != name_) return false;
    QMetaObject::invokeMethod(
        context_, [this, call = std::move(call)] { call(*web_); }, Qt::QueuedConnection);
    // True means queued, not yet run.
    return true;
}

// Calling this from the panel's own thread would deadlock.
void PanelThread::run(const std::function<void(gateway::WebPanel&)>& call) {
    QMetaObject::invokeMethod(
        context_, [this, &call] { call(*web_); }, Qt::BlockingQueuedConnection);
}

} // namespace tarvo::testing

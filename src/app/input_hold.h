#pragma once
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace tarvo {

// While the main thread waits for the unit (or pumps pending work inside a
// loop that waits), painting and timers go on but user input must not run:
// a click could destroy the page a waiting loop still uses. This filter
// keeps the input events of such a stretch and delivers them, in order,
// when the last hold ends. Nothing is lost. The user's request to close a
// window waits the same way; the program's own closes go ahead.
class InputHold final : public QObject {
    Q_OBJECT
public:
    explicit InputHold(QObject* parent = nullptr);
    ~InputHold() override;

    void hold();
    void release();
    bool held() const { return depth_ > 0; }
    size_t pending() const { return held_.size(); }

    static bool isUserInput(QEvent::Type type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
    };
    int depth_ = 0;
    std::vector<Held> held_;
};

} // namespace tarvo

#pragma once
#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <functional>

class QLabel;

namespace tarvo {

// "Connecting..." (169): modeless, an icon (1163) that changes with every
// step and the text "Establishing connection...Please Wait.". Its timer
// runs the steps while the main thread waits for the link.
class ConnectingWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ConnectingWindow(QWidget* parent = nullptr);

    void startTicks(std::function<void()> tick, int stepMs);
    void stopTicks();
    void showIcon(int iconId);
    int shownIcon() const { return shownIcon_; }

    // The frame of an icon id: the embedded artwork, else a drawn stand-in.
    static QPixmap iconPixmap(int iconId);

private:
    QLabel* icon_;
    QTimer timer_;
    std::function<void()> tick_;
    int shownIcon_ = 0;
};

} // namespace tarvo

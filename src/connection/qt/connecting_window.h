#pragma once
#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <functional>

class QLabel;

namespace tarvo {

// "Connecting..." (169): modeless, an icon (1163) that changes with every
// step, the text "Establishing connection...Please Wait.", under it the
// target being reached, and Cancel (2). Its timer runs the steps while the
// main thread waits for the link. Cancel, Escape and closing the window
// call the cancel handler (nothing else happens without one).
class ConnectingWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ConnectingWindow(const QString& target = {}, QWidget* parent = nullptr);

    void setCancelHandler(std::function<void()> cancel) { cancel_ = std::move(cancel); }
    QString targetText() const;
    void reject() override;

    void startTicks(std::function<void()> tick, int stepMs);
    void stopTicks();
    void showIcon(int iconId);
    int shownIcon() const { return shownIcon_; }

    // The frame of an icon id: the embedded artwork, else a drawn stand-in.
    static QPixmap iconPixmap(int iconId);

private:
    QLabel* icon_;
    QLabel* target_;
    QTimer timer_;
    std::function<void()> tick_;
    std::function<void()> cancel_;
    int shownIcon_ = 0;
};

} // namespace tarvo

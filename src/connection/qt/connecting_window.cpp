/*
 * Shows the progress of a connection attempt in a small window and lends its timer to the code
 * that makes the attempt. The caller hands over a tick function, which runs on each timeout in the
 * thread of the window until the ticks are stopped. The icon changes only when the caller asks for
 * it; the timer itself does not touch it.
 */
#include "connection/qt/connecting_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "connection/connect_messages.h"
#include "connection/connecting_animation.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"

#ifdef TARVO_HAVE_RESOURCES
#include "resources/bitmap_resources.h"
#endif

namespace tarvo {

ConnectingWindow::ConnectingWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Connecting..."));
    setModal(false);
    tagControl(this, dialog_ids::kConnecting);
    auto* layout = new QHBoxLayout(this);
    icon_ = tagControl(new QLabel(this), dialog_ids::kConnectingIcon);
    icon_->setFixedSize(32, 32);
    layout->addWidget(icon_);
    layout->addWidget(new QLabel(QString::fromLatin1(connect_text::kConnecting), this));
    showIcon(ConnectingAnimation::kIcons[0]);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (tick_) {
            // Stopping clears tick_, which would destroy the function while it is still running;
            // the copy lives until the call returns.
            auto tick = tick_; // the tick may stop the ticks
            tick();
        }
    });
}

void ConnectingWindow::startTicks(std::function<void()> tick, int stepMs) {
    tick_ = std::move(tick);
    timer_.start(stepMs);
}

void ConnectingWindow::stopTicks() {
    timer_.stop();
    tick_ = nullptr;
}

void ConnectingWindow::showIcon(int iconId) {
    shownIcon_ = iconId;
    icon_->setPixmap(iconPixmap(iconId));
}

QPixmap ConnectingWindow::iconPixmap(int iconId) {
#ifdef TARVO_HAVE_RESOURCES
    const QImage image = res::loadConnectingIcon(iconId);
    if (!image.isNull()) return QPixmap::fromImage(image);
#endif
    // A ring with one lit segment that moves with the frame.
    int frame = 0;
    // An id that is not in the list keeps frame 0.
    for (size_t i = 0; i < ConnectingAnimation::kIcons.size(); ++i)
        if (ConnectingAnimation::kIcons[i] == iconId) frame = static_cast<int>(i);
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2C, 0x45, 0x8A), 5));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setPen(QPen(QColor(0xF0, 0xA0, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock. Frame 0 starts
    // at the top (90) and runs 60 degrees clockwise; frame 1 starts at 18.
    p.drawArc(QRectF(4, 4, 24, 24), (90 - frame * 72) * 16, -60 * 16);
    return pixmap;
}

} // namespace tarvo

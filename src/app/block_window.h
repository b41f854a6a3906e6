#pragma once
#include <QWidget>
#include <functional>

#include "panel/pane_input.h"
#include "app/pane_view.h"

namespace tarvo {

// A processing-block page in a window of its own, 326 x 225 pane pixels.
// Keys act on press and repeat while held.
class BlockWindow final : public QWidget {
    Q_OBJECT
public:
    BlockWindow(int id, PaneView::ImageSource image, PaneInput& input, std::function<void(int)> onClosed);
    ~BlockWindow() override;

    int id() const { return id_; }
    // The window goes away without reporting it (the owner is going too).
    void forgetClosedHandler() { onClosed_ = {}; }
    void setZoom(double zoom);
    void refresh() { view_->update(); }
    // Repaints the part of the window that shows these pane pixels.
    void showChanged(std::span<const QRect> panePixels) { view_->showChanged(panePixels); }

protected:
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    int id_;
    PaneInput& input_;
    std::function<void(int)> onClosed_;
    PaneView* view_ = nullptr;
    bool closedReported_ = false;
};

} // namespace tarvo

#pragma once
#include <QImage>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "panel/panel_windows.h"

namespace tarvo {

namespace platform {
class QtEventPump;
class QtSurface;
} // namespace platform
class BlockWindow;
class MainWindow;
class Panel;
class PaneInput;
class WindowMemory;

// The panel's windows on Qt: the two panes of the main window, each an
// off-screen image the panel draws on, and the processing-block windows.
// Images carry the screen's pixel ratio times the zoom, so the panel is
// drawn at full device resolution.
class QtPanelWindows final : public PanelWindows {
public:
    explicit QtPanelWindows(Panel& panel);
    ~QtPanelWindows() override;

    void setMainWindow(MainWindow* window) { mainWindow_ = window; }
    void setInput(PaneInput* input) { input_ = input; }
    // Link events stay queued while a nested loop runs.
    void setEventPump(platform::QtEventPump* pump) { pump_ = pump; }
    void setZoom(double zoom);
    // Block windows open where they last were, else beside the main window.
    void setWindowMemory(WindowMemory* memory) { memory_ = memory; }

    const QImage& meterImage() const;
    const QImage& controlImage() const;
    BlockWindow* blockWindow(int id) const;

    platform::Surface& meterSurface() override;
    platform::Surface& controlSurface() override;
    void meterPaneChanged() override;
    // Whether the last drawing of the meter pane changed any of its pixels.
    bool meterPaneLastChanged() const { return meterPaneLastChanged_; }
    // Whether a block window is open.
    bool anyBlockWindow() const { return !blocks_.empty(); }
    void controlPaneChanged() override;
    int createBlockWindow(std::string_view title, int width, int height) override;
    void setBlockWindowTitle(int window, std::string_view title) override;
    void showBlockWindow(int window) override;
    void activateBlockWindow(int window) override;
    void closeBlockWindow(int window) override;
    void invalidateBlockWindow(int window) override;
    void runNestedLoopUntil(const std::function<bool()>& done) override;

private:
    struct Block {
        QPointer<BlockWindow> window;
        std::unique_ptr<platform::QtSurface> surface;
        bool erase = true;
        std::string title; // as the window opened: the name its place is kept under
        bool placed = false;
    };
    double pixelRatio() const;
    void rebuildSurfaces();
    void paintBlock(int id);
    // What a block window shows: its image, painted up to date; empty once
    // the window is gone.
    const QImage& blockImage(int id);

    Panel& panel_;
    MainWindow* mainWindow_ = nullptr;
    PaneInput* input_ = nullptr;
    WindowMemory* memory_ = nullptr;
    platform::QtEventPump* pump_ = nullptr;
    double zoom_ = 1.0;
    std::unique_ptr<platform::QtSurface> meter_;
    std::unique_ptr<platform::QtSurface> control_;
    std::map<int, Block> blocks_;
    QImage noImage_;
    bool meterPaneLastChanged_ = true;
    int nextBlockId_ = 1;
};

} // namespace tarvo

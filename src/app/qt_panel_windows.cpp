/*
 * Owns the surfaces the panel draws into, one for each pane and one per block window, and passes
 * what changed on them to the widgets. For a block window the drawing also runs the other way:
 * when it asks for its image, blockImage has the panel paint the page first. blocks_ ties each id
 * to its surface and window until the window reports that it closed. A zoom change replaces all
 * the surfaces, so everything is drawn again.
 */
#include "app/qt_panel_windows.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include "app/block_window.h"
#include "app/main_window.h"
#include "app/window_memory.h"
#include "panel/panel.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

QtPanelWindows::QtPanelWindows(Panel& panel) : panel_(panel) { rebuildSurfaces(); }

QtPanelWindows::~QtPanelWindows() {
    // The windows go without telling the panel: it is being taken down too.
    std::map<int, Block> blocks = std::move(blocks_);
    // A moved-from map is valid but not certain to be empty; clearing it makes lookups during the
    // deletions find nothing.
    blocks_.clear();
    for (auto& [id, block] : blocks) {
        if (!block.window) continue;
        block.window->forgetClosedHandler();
        delete block.window.data();
    }
}

double QtPanelWindows::pixelRatio() const {
    double screen = 1.0;
    if (mainWindow_)
        screen = mainWindow_->devicePixelRatioF();
    else if (QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The zoom is part of the ratio, so a screen ratio of 2 at zoom 1.5 gives 3.
    return screen * zoom_;
}

void QtPanelWindows::rebuildSurfaces() {
    const double ratio = pixelRatio();
    meter_ = std::make_unique<platform::QtSurface>(320, 240, ratio);
    control_ = std::make_unique<platform::QtSurface>(320, 240, ratio);
    for (auto& [id, block] : blocks_) {
        block.surface = std::make_unique<platform::QtSurface>(326, 225, ratio);
        // The new surface holds nothing of the old page, so the next paint must draw it whole.
        block.erase = true;
    }
}

void QtPanelWindows::setZoom(double zoom) {
    zoom_ = zoom;
    // The surfaces come first, since the drawing below goes into the new ones.
    rebuildSurfaces();
    for (auto& [id, block] : blocks_)
        if (block.window) {
            block.window->setZoom(zoom);
            WindowMemory::keepOnItsScreen(*block.window);
        }
    panel_.invalidateAll();
    panel_.drawMeterStrip();
    panel_.drawPanel();
    for (auto& [id, block] : blocks_) paintBlock(id);
}

const QImage& QtPanelWindows::meterImage() const { return meter_->image(); }
const QImage& QtPanelWindows::controlImage() const { return control_->image(); }

BlockWindow* QtPanelWindows::blockWindow(int id) const {
    auto it = blocks_.find(id);
    return it == blocks_.end() ? nullptr : it->second.window.data();
}

platform::Surface& QtPanelWindows::meterSurface() { return *meter_; }
platform::Surface& QtPanelWindows::controlSurface() { return *control_; }

void QtPanelWindows::meterPaneChanged() {
    // Taken even without a main window, because meterPaneLastChanged_ is derived from the boxes.
    const std::vector<QRect> changed = meter_->takeChangedBoxes();
    meterPaneLastChanged_ = !changed.empty();
    if (mainWindow_) mainWindow_->meterPane().showChanged(changed);
}

void QtPanelWindows::controlPaneChanged() {
    if (mainWindow_) mainWindow_->controlPane().showChanged(control_->takeChangedBoxes());
}

// The two position arguments are ignored; a window gets its place from memory_ when it is first
// shown.
int QtPanelWindows::createBlockWindow(std::string_view title, int, int) {
    // Without an input object no window can be made, and 0 tells the caller so.
    if (!input_) return 0;
    const int id = nextBlockId_++;
    Block& block = blocks_[id];
    block.surface = std::make_unique<platform::QtSurface>(326, 225, pixelRatio());
    block.window = new BlockWindow(
        id, [this, id]() -> const QImage& { return blockImage(id); }, *input_,
        [this](int closed) {
            auto it = blocks_.find(closed);
            if (it == blocks_.end()) return;
            if (memory_ && it->second.window) memory_->rememberBlockWindow(*it->second.window, it->second.title);
            // The surface stays until the panel has let go of the page.
            auto keep = std::move(it->second.surface);
            // The entry goes before the panel is told, so calls that come back here with this id
            // during closed find no window.
            blocks_.erase(it);
            panel_.blockWindows().closed(closed);
        });
    block.window->setWindowTitle(platform::fromCp1252(title));
    block.title = std::string(title);
    block.window->setZoom(zoom_);
    return id;
}

const QImage& QtPanelWindows::blockImage(int id) {
    // The surface is looked up at every paint: a zoom change replaces it.
    auto it = blocks_.find(id);
    if (it == blocks_.end() || !it->second.surface) return noImage_;
    paintBlock(id);
    return it->second.surface->image();
}

void QtPanelWindows::paintBlock(int id) {
    auto it = blocks_.find(id);
    if (it == blocks_.end() || !it->second.surface) return;
    panel_.blockWindows().paint(id, *it->second.surface, it->second.erase);
    it->second.erase = false;
}

void QtPanelWindows::setBlockWindowTitle(int window, std::string_view title) {
    if (BlockWindow* w = blockWindow(window)) w->setWindowTitle(platform::fromCp1252(title));
}

void QtPanelWindows::showBlockWindow(int window) {
    if (BlockWindow* w = blockWindow(window)) {
        Block& block = blocks_[window];
        // Only the first show places the window; later ones leave it where the user has moved it.
        if (!block.placed && memory_) memory_->placeBlockWindow(*w, block.title, mainWindow_);
        block.placed = true;
        w->show();
        w->refresh();
    }
}

void QtPanelWindows::activateBlockWindow(int window) {
    if (BlockWindow* w = blockWindow(window)) {
        w->raise();
        w->activateWindow();
    }
}

void QtPanelWindows::closeBlockWindow(int window) {
    // The entry is not removed here; that is left to the closed handler passed in
    // createBlockWindow.
    if (BlockWindow* w = blockWindow(window)) w->close();
}

void QtPanelWindows::invalidateBlockWindow(int window) {
    auto it = blocks_.find(window);
    if (it == blocks_.end() || !it->second.window) return;
    Block& block = it->second;
    // With an erase pending or the window hidden, drawing now gains nothing, so the work is left
    // to the paint.
    if (!block.surface || block.erase || !block.window->isVisible()) {
        // Its first paint draws the page whole.
        block.window->refresh();
        return;
    }
    // The page is drawn now, and the window repaints only what that changed.
    paintBlock(window);
    block.window->showChanged(block.surface->takeChangedBoxes());
}

// A condition that already holds returns without handling any event. Otherwise each pass sleeps
// until events arrive, so whatever makes done true has to come with an event or it goes unnoticed.
void QtPanelWindows::runNestedLoopUntil(const std::function<bool()>& done) {
    std::unique_ptr<platform::QtEventPump::Hold> hold;
    // The hold lasts until this function returns, and so covers the whole loop.
    if (pump_) hold = std::make_unique<platform::QtEventPump::Hold>(*pump_);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace tarvo

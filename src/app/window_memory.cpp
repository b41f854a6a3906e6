#include "app/window_memory.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/window_placement.h"
#include "platform/setting_names.h"
#include "platform/settings_store.h"

namespace tarvo {

namespace {

// Without any screen (nothing to keep a window on) every place will do.
constexpr platform::Rect kNoScreen{0, 0, 1 << 15, 1 << 15};

platform::Rect toRect(const QRect& r) { return platform::Rect::fromSize(r.x(), r.y(), r.width(), r.height()); }

// The usable part of the screen that holds the point, or of the primary screen.
platform::Rect screenAt(const QPoint& point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? toRect(screen->availableGeometry()) : kNoScreen;
}

// The window's frame is what goes on the screen; before the window is shown
// the frame is not known yet and its contents stand for it.
QRect frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return frame.isValid() ? frame : window.geometry();
}

void moveFrameTo(QWidget& window, const platform::Rect& place) { window.move(place.left, place.top); }

} // namespace

bool WindowMemory::restore(QWidget& window, const std::string& key) const {
    const auto x = settings_.readNumber(key + setting_name::kWindowXSuffix);
    const auto y = settings_.readNumber(key + setting_name::kWindowYSuffix);
    if (!x || !y) return false;
    const QRect frame = frameOf(window);
    const platform::Rect wanted = platform::Rect::fromSize(*x, *y, frame.width(), frame.height());
    moveFrameTo(window, keepOnScreen(wanted, screenAt(QPoint(*x, *y))));
    return true;
}

void WindowMemory::remember(const QWidget& window, const std::string& key) {
    const QRect frame = frameOf(window);
    settings_.writeNumber(key + setting_name::kWindowXSuffix, frame.x());
    settings_.writeNumber(key + setting_name::kWindowYSuffix, frame.y());
}

void WindowMemory::restoreMainWindow(QWidget& main) const { restore(main, setting_name::kMainWindow); }

void WindowMemory::rememberMainWindow(const QWidget& main) { remember(main, setting_name::kMainWindow); }

void WindowMemory::placeBlockWindow(QWidget& block, const std::string& title, const QWidget* main) const {
    if (restore(block, setting_name::kBlockWindowPrefix + title) || !main) return;
    const QRect anchor = frameOf(*main);
    const QRect frame = frameOf(block);
    moveFrameTo(block, besideWindow(toRect(anchor), {frame.width(), frame.height()}, screenAt(anchor.topLeft())));
}

void WindowMemory::rememberBlockWindow(const QWidget& block, const std::string& title) {
    remember(block, setting_name::kBlockWindowPrefix + title);
}

void WindowMemory::keepOnItsScreen(QWidget& window) {
    if (!window.isVisible()) return; // not placed yet: the window manager places it
    const QRect frame = frameOf(window);
    moveFrameTo(window, keepOnScreen(toRect(frame), screenAt(frame.topLeft())));
}

} // namespace tarvo

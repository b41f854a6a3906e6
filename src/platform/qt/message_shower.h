#pragma once
#include <functional>
#include <string_view>

class QWidget;

namespace tarvo {

// How a message box is shown: text, caption, owner (null: none). The shell
// passes its own (for example one that keeps link events queued meanwhile);
// the default is a QMessageBox with an OK button.
using MessageShower = std::function<void(std::string_view text, std::string_view caption, QWidget* owner)>;

// The default: a modal QMessageBox with an OK button.
void showMessageBox(std::string_view text, std::string_view caption, QWidget* owner);

} // namespace tarvo

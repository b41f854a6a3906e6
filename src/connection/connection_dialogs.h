#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarvo {

class ConnectionDatabase;

// The connection dialogs and message boxes as the commands use them.
class ConnectionDialogs {
public:
    virtual ~ConnectionDialogs() = default;
    // Select Connection: lists the entries; OK or a double click closes it,
    // and then connect is called with the chosen name.
    virtual void runSelect(const ConnectionDatabase& database,
                           const std::function<void(const std::string& name)>& connect) = 0;
    // Edit Connection on a clone of database: the edited clone after OK,
    // null after Cancel. passwordsKept false: the password field is off.
    virtual std::unique_ptr<ConnectionDatabase> runEdit(const ConnectionDatabase& database, bool passwordsKept) = 0;
    // A message box with an OK button, owned by the main window unless
    // ownerless.
    virtual void showMessage(std::string_view text, std::string_view caption, bool ownerless = false) = 0;
};

} // namespace tarvo

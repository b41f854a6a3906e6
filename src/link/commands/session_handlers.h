#pragma once

namespace tarvo {

class Link;

// The session's command handlers (ids 0 to 3), run on the link thread.
void connectHandler(Link& link); // arg0: const std::string_view* target; arg1: const std::string_view* modem init or 0
void disconnectHandler(Link& link); // no arguments; also run without a request when the link thread stops
void loginHandler(Link& link);      // arg0: const std::string_view* password
void logoutHandler(Link& link);     // no arguments

} // namespace tarvo

#pragma once
#include <optional>
#include <string>

namespace tarvo::ctl {

// The saved connections file tarvo-ctl reads: the one given with
// --connections, else the default. This is the one place that names the
// default location.
std::string connectionsFilePath(const std::optional<std::string>& given);

} // namespace tarvo::ctl

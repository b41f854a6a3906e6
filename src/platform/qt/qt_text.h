#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace tarvo::platform {

// Windows-1252 bytes <-> QString, the one crossing between the program's
// 8-bit texts and Qt.
QString fromCp1252(std::string_view bytes);
std::string toCp1252(const QString& text);

} // namespace tarvo::platform

#include "connection/connect_messages.h"

#include <cstring>

#include "link/result_codes.h"

namespace tarvo::connect_text {

std::string unsupportedStyle(const std::vector<std::string>& supported, std::string_view unitStyle) {
    std::string list;
    for (const std::string& s : supported) {
        if (s.empty()) continue;
        if (!list.empty()) list += ", ";
        list += s;
    }
    return "This version of remote supports only Tarvo, Style(s) " + list + ".\nYou are connecting to Tarvo, Style " +
           std::string(unitStyle) + ". Disconnecting now...";
}

std::string unableToLoad(std::string_view cause) {
    return "Unable to load connection database because of '" + std::string(cause) + "'.";
}

std::string unableToSave(std::string_view path, std::string_view cause) {
    return "Could not save the connection database " + std::string(path) + " because of '" + std::string(cause) + "'.";
}

std::string noSuchConnection(std::string_view name, std::string_view path) {
    return "No saved connection is named \"" + std::string(name) + "\" in " + std::string(path) + ".";
}

std::string forResult(int code, const std::vector<std::string>& supported, std::string_view unitStyle) {
    switch (code) {
    case result::WrongPassword: return kInvalidPassword;
    case result::Refused: return kPortNotOpened;
    case result::UnitBusy: return kUnitBusy;
    case result::UnsupportedStyle: return unsupportedStyle(supported, unitStyle);
    case result::LinkLost: return kBadLink;
    default: return kUnableToConnect;
    }
}

std::string systemError(int error) { return std::strerror(error); }

} // namespace tarvo::connect_text

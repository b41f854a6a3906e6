#pragma once
#include <string_view>

namespace tarvo::script_text {

// Texts of the trigger and schedule script editors. Message boxes carry the
// application's name as caption and an OK button.
inline constexpr std::string_view kCaption = "Tarvo";
inline constexpr std::string_view kTooManyLines = "Too many lines, extras ignored.";
inline constexpr std::string_view kLoading = "< Loading... >";
inline constexpr std::string_view kSaving = "< Saving... >";

// A line the unit cannot take is never sent; these say so. The list of
// lines follows the text.
inline constexpr std::string_view kTestLinesRefused =
    "These lines were not sent: they hold a tab, another control character or a character "
    "outside Windows-1252, which the Tarvo does not take. Lines: ";
inline constexpr std::string_view kScriptLinesRefused =
    "These script lines were not sent: they hold a tab, another control character or a character "
    "outside Windows-1252, which the Tarvo does not take. Lines: ";
inline constexpr std::string_view kNotSent = "Not sent: there is no connection to the Tarvo.";

} // namespace tarvo::script_text

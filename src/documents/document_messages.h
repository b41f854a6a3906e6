/*
 * Holds the wording of the message boxes and progress windows for file operations, together with
 * the function that puts texts into it. Marks are filled strictly by position, so callers must
 * pass the texts in the order in which the marks appear. Changing the order of marks in a message
 * means changing its callers too.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvo::document_text {

// Messages and windows of the preset and system file operations. "%s" marks
// where fillIn puts its texts, in order.
inline constexpr std::string_view kCaption = "Tarvo";
// Takes the path first, then the reason.
inline constexpr std::string_view kFailedToLoad = "Failed to load %s,\nbecause of '%s'";
inline constexpr std::string_view kPresetCorrupt = "Failed to completely load %s,\nbecause of '%s'. Preset is corrupt.";
inline constexpr std::string_view kFileCorrupt = "Failed to completely load %s,\nbecause of '%s'. File is corrupt.";
inline constexpr std::string_view kRunningWillBeModified =
    "Preset %s is currently running and will be modified.\nAny changes will be lost.";
// Serves both the running preset and a stored one that has the file's name.
inline constexpr std::string_view kDifferentAlgorithm = "Preset %s already exists running a different algorithm.";
inline constexpr std::string_view kOnUnitWillBeSelected =
    "Preset %s is currently on the Tarvo.\nIt will be selected and modified.\nAny changes will be lost.";
inline constexpr std::string_view kNotChanged = "Preset not changed. Load aborted.";
inline constexpr std::string_view kAlgorithmNotAvailable = "Preset %s uses an algorithm not available on this card.";
inline constexpr std::string_view kNotOnUnit =
    "Preset %s is not on the Tarvo.\nIt will be selected and saved.\nAny changes will be lost.";
inline constexpr std::string_view kFailedToSave = "Failed to save %s,\nbecause of '%s'";
// The second mark takes the parameter's number as decimal text.
inline constexpr std::string_view kValueNotRead =
    "Failed to save %s,\nbecause the value of parameter %s could not be read from the Tarvo.";
inline constexpr std::string_view kNameNotAccepted =
    "Failed to load %s,\nbecause its preset name cannot be used on the Tarvo.";
// Reasons in the "is corrupt" messages for files that are not what they claim.
inline constexpr std::string_view kUnknownFormat = "Unknown file format";
inline constexpr std::string_view kTooManyPairs = "More parameters than the file can hold";
inline constexpr std::string_view kSystemWillBeLost =
    "All system parameters of the currently connected Tarvo wil be lost";

inline constexpr std::string_view kSaveTitle = "Save Progress";
inline constexpr std::string_view kSaveText = "Saving File...";
inline constexpr std::string_view kLoadTitle = "Load Progress";
inline constexpr std::string_view kLoadText = "Loading File...";

// The texts take the places of "%s" in turn; they are never read as formats.
inline std::string fillIn(std::string_view format, std::initializer_list<std::string_view> texts) {
    std::string out;
    auto next = texts.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // A mark left when the texts have run out is copied as it stands, and surplus texts are
        // ignored: "%s-%s" with the single text "a" gives "a-%s".
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != texts.end()) {
            // The text goes straight to the output and is not scanned again, so a path that itself
            // contains "%s" cannot swallow the next text.
            out += *next++;
            // Moves on to the 's', which the loop's own increment then passes.
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace tarvo::document_text

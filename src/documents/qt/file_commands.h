#pragma once
#include <functional>
#include <optional>
#include <string>

#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "documents/system_file.h"

class QWidget;

namespace tarvo {

namespace platform {
class SettingsStore;
}
class DocumentUi;
class Panel;

// What a file dialog is asked for. Paths are UTF-8 file system paths.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    // The initial file name, with or without a folder; may be empty.
    std::string suggested;
    // Qt's notation: "Preset Files (*.prs);;All Files (*)".
    std::string filter;
    // Appended to a typed name without one: "prs" or "sya".
    std::string defaultSuffix;
};

// Runs a file dialog: the chosen path, or nothing when it was cancelled.
// Open dialogs accept existing files only; save dialogs ask before writing
// over a file; both need an existing folder.
using FileDialogRunner = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// The File menu's preset and system file commands: Open Preset File, Save
// Preset, Save Preset As, Open System File, Save System and Save System As,
// with the paths of this run, the remembered folder ("File Path") and the
// enabling of the items that become usable.
class FileCommands {
public:
    static constexpr const char* kPresetFilter = "Preset Files (*.prs);;All Files (*)";
    static constexpr const char* kSystemFilter = "System Files (*.sya);;All Files (*)";
    static constexpr size_t kFilePathLimit = 249;
    static constexpr const char* kPresetSuffix = "prs";
    static constexpr const char* kSystemSuffix = "sya";
    // The message for a file that is neither ("%s": its path).
    static constexpr const char* kNotADocument = "%s is neither a preset file (.prs) nor a system file (.sya).";

    struct Hooks {
        // Enables or grays a menu item.
        std::function<void(int id, bool enabled)> setMenuEnabled;
        // Default: a QFileDialog owned by the main window.
        FileDialogRunner fileDialog;
    };

    // settings may be null (nothing is remembered between runs).
    FileCommands(Panel& panel, DocumentUi& ui, platform::SettingsStore* settings, QWidget* mainWindow, Hooks hooks);

    // Carries out the command of a menu id; false for ids that are not one
    // of the six.
    bool command(int id);

    void openPresetFile();
    // Opens a file named from outside the program (the file manager, the
    // command line) as Open Preset File or Open System File does once its
    // dialog has a path, chosen by its extension (".prs" or ".sya", in any
    // case); without a session it opens offline. False when it did not open;
    // a file of another kind is refused with a message.
    bool openDocument(const std::string& path);
    void savePreset();
    void savePresetAs();
    void openSystemFile();
    void saveSystem();
    void saveSystemAs();

    // The preset opened from a file offline (cleared by the preset status refresh).
    FilePreset& filePreset() { return filePreset_; }
    const FilePreset& filePreset() const { return filePreset_; }
    const std::string& lastPresetPath() const { return lastPresetPath_; }
    const std::string& lastSystemPath() const { return lastSystemPath_; }

    // The default dialog.
    static std::optional<std::string> runQtFileDialog(const FileDialogRequest& request, QWidget* owner);

private:
    // lastPath becomes "File Path" + "/" + fileName when the setting is there.
    void suggestFromSetting(std::string& lastPath, const char* fileName) const;
    void rememberFolder(const std::string& path);
    void enable(std::initializer_list<int> ids);
    std::optional<std::string> ask(FileDialogRequest::Kind kind, const std::string& suggested, const char* filter,
                                   const char* suffix);
    void showOpenedValues(bool withMeterStrip);
    // The part of each Open command after its dialog.
    bool openPresetPath(const std::string& path);
    bool openSystemPath(const std::string& path);

    Panel& panel_;
    DocumentUi& ui_;
    platform::SettingsStore* settings_;
    QWidget* mainWindow_;
    Hooks hooks_;
    FilePreset filePreset_;
    PresetFile presetFile_;
    SystemFile systemFile_;
    std::string lastPresetPath_;
    std::string lastSystemPath_;
};

} // namespace tarvo

/*
 * Turns a File menu id, or a path handed in from outside, into a load or save by PresetFile or
 * SystemFile. Each Open command asks for a path and then calls the same function that openDocument
 * uses, so both routes set path, folder and menu items alike once a load returns 1. The Save As
 * commands store their path too, and the plain Save commands write to it without a dialog. Paths
 * are held in UTF-8, while the folder setting and message texts are Windows-1252.
 */
#include "documents/qt/file_commands.h"

#include <QFileDialog>
#include <QFileInfo>

#include "documents/document_ui.h"
#include "documents/suggested_file_name.h"
#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/setting_names.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"
#include "tables/menu_ids.h"

namespace tarvo {

FileCommands::FileCommands(Panel& panel, DocumentUi& ui, platform::SettingsStore* settings, QWidget* mainWindow,
                           Hooks hooks)
    : panel_(panel), ui_(ui), settings_(settings), mainWindow_(mainWindow), hooks_(std::move(hooks)),
      presetFile_(panel, filePreset_, ui), systemFile_(panel, ui) {
    // The lambda keeps this, so the object has to stay at its address while the hook can be
    // called.
    if (!hooks_.fileDialog)
        hooks_.fileDialog = [this](const FileDialogRequest& r) { return runQtFileDialog(r, mainWindow_); };
}

// True means the id was recognised; a cancelled dialog or a refused file gives true as well.
bool FileCommands::command(int id) {
    switch (id) {
    case menu::OpenPresetFile: openPresetFile(); return true;
    case menu::SavePreset: savePreset(); return true;
    case menu::SavePresetAs: savePresetAs(); return true;
    case menu::OpenSystemFile: openSystemFile(); return true;
    case menu::SaveSystem: saveSystem(); return true;
    case menu::SaveSystemAs: saveSystemAs(); return true;
    default: return false;
    }
}

void FileCommands::openPresetFile() {
    suggestFromSetting(lastPresetPath_, "preset.prs");
    const auto path = ask(FileDialogRequest::Kind::Open, lastPresetPath_, kPresetFilter, kPresetSuffix);
    if (path) openPresetPath(*path);
}

bool FileCommands::openPresetPath(const std::string& path) {
    // A session result of 0 counts as connected; with any other value the file is loaded offline.
    // A load that does not return 1 leaves path, folder and menu items as they were.
    if (presetFile_.loadPresetFile(path, panel_.sessionResult() == 0) != 1) return false;
    lastPresetPath_ = path;
    rememberFolder(path);
    enable({menu::SavePreset, menu::SavePresetAs, menu::PrintPreset});
    showOpenedValues(true);
    return true;
}

bool FileCommands::openDocument(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix == QLatin1String(kPresetSuffix)) return openPresetPath(path);
    if (suffix == QLatin1String(kSystemSuffix)) return openSystemPath(path);
    std::string text = kNotADocument;
    // The path takes the place of the two characters "%s", in the byte form that message boxes
    // expect.
    text.replace(text.find("%s"), 2, platform::utf8ToCp1252(path));
    ui_.message(text, MessageIcon::None);
    return false;
}

void FileCommands::savePreset() {
    if (!lastPresetPath_.empty()) presetFile_.savePresetFile(lastPresetPath_);
}

void FileCommands::savePresetAs() {
    if (lastPresetPath_.empty()) {
        std::string name;
        // Without a link the name stays empty and the suggestion is built from that. With one, a
        // name such as "Hall 2/B" is suggested as "Hall 2_B.prs".
        if (Link* link = panel_.link()) link->presetEntry(0, &name, nullptr);
        lastPresetPath_ = platform::cp1252ToUtf8(presetFileNameFor(name));
    }
    const auto path = ask(FileDialogRequest::Kind::Save, lastPresetPath_, kPresetFilter, kPresetSuffix);
    if (!path) return;
    lastPresetPath_ = *path;
    presetFile_.savePresetFile(*path);
    rememberFolder(*path);
    enable({menu::SavePreset});
}

void FileCommands::openSystemFile() {
    // Preset and system files share one folder setting, so this dialog starts from the folder last
    // remembered for either kind.
    suggestFromSetting(lastSystemPath_, "sysatt.sya");
    const auto path = ask(FileDialogRequest::Kind::Open, lastSystemPath_, kSystemFilter, kSystemSuffix);
    if (path) openSystemPath(*path);
}

bool FileCommands::openSystemPath(const std::string& path) {
    if (systemFile_.loadSystemFile(path) != 1) return false;
    lastSystemPath_ = path;
    rememberFolder(path);
    enable({menu::SaveSystem, menu::SaveSystemAs, menu::PrintSystem});
    showOpenedValues(false);
    return true;
}

void FileCommands::saveSystem() {
    if (!lastSystemPath_.empty()) systemFile_.saveSystemFile(lastSystemPath_);
}

void FileCommands::saveSystemAs() {
    // A bare name has no folder to offer, so the dialog keeps its own starting folder.
    if (lastSystemPath_.empty()) lastSystemPath_ = "system.sya";
    const auto path = ask(FileDialogRequest::Kind::Save, lastSystemPath_, kSystemFilter, kSystemSuffix);
    if (!path) return;
    lastSystemPath_ = *path;
    systemFile_.saveSystemFile(*path);
    rememberFolder(*path);
    enable({menu::SaveSystem});
}

void FileCommands::suggestFromSetting(std::string& lastPath, const char* fileName) const {
    if (!settings_) return;
    std::optional<std::string> folder = settings_->readText(setting_name::kFilePath);
    if (!folder) return;
    // Cut while the text is still one byte per character; in UTF-8 the limit could split a
    // character.
    if (folder->size() > kFilePathLimit) folder->resize(kFilePathLimit);
    // folderOf drops the last slash, so it is put back here: "/data/a.prs" is remembered as
    // "/data" and gives "/data/preset.prs".
    lastPath = platform::cp1252ToUtf8(*folder) + "/" + fileName;
}

void FileCommands::rememberFolder(const std::string& path) {
    // A store that cannot be written leaves the folder unremembered.
    if (settings_) settings_->writeText(setting_name::kFilePath, platform::utf8ToCp1252(folderOf(path)));
}

void FileCommands::enable(std::initializer_list<int> ids) {
    if (!hooks_.setMenuEnabled) return;
    for (int id : ids) hooks_.setMenuEnabled(id, true);
}

std::optional<std::string> FileCommands::ask(FileDialogRequest::Kind kind, const std::string& suggested,
                                             const char* filter, const char* suffix) {
    FileDialogRequest request;
    request.kind = kind;
    request.suggested = suggested;
    request.filter = filter;
    request.defaultSuffix = suffix;
    std::optional<std::string> path = hooks_.fileDialog(request);
    // An empty path counts as cancelled, so callers need to test only for a missing value.
    if (path && path->empty()) path.reset();
    return path;
}

void FileCommands::showOpenedValues(bool withMeterStrip) {
    if (Page* page = panel_.contentPage()) page->refreshValues();
    panel_.drawPanel();
    if (withMeterStrip) panel_.drawMeterStrip();
}

std::optional<std::string> FileCommands::runQtFileDialog(const FileDialogRequest& request, QWidget* owner) {
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    QFileDialog dialog(owner, open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setNameFilters(QString::fromStdString(request.filter).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.suggested.empty()) {
        const QFileInfo suggested(QString::fromStdString(request.suggested));
        // QFileInfo gives a bare name the folder ".", which exists, so the slash test keeps the
        // dialog from being moved to the working directory. A folder that is gone is skipped too,
        // and only the file name is suggested.
        if (request.suggested.find('/') != std::string::npos && suggested.dir().exists())
            dialog.setDirectory(suggested.dir());
        dialog.selectFile(suggested.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

} // namespace tarvo

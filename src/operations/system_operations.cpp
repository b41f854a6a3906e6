// "About", "Load from Card" and "Save to Card" on the "System" page.
#include "operations/system_operations.h"

#include "link/link.h"
#include "link/result_codes.h"
#include "panel/message_box_layout.h"
#include "panel/panel.h"
#include "tables/control_ids.h"

namespace tarvo {

namespace {

// Counting buttons from 0, this is "Cancel" in both kinds of box used for the questions below.
constexpr int kFocusSecondButton = 1;

constexpr const char* kLoadQuestion = "Losing current system settings.";
constexpr const char* kLoadTitle = "Load System";
constexpr const char* kLoading = "Loading system settings";
constexpr const char* kLoaded = "System loaded!";
constexpr const char* kSaveQuestion = "Confirm Overwrite of Current System File.";
constexpr const char* kSaveTitle = "Save System";
constexpr const char* kSaving = "Saving system settings";
constexpr const char* kSaved = "System saved!";
constexpr const char* kFailed = "Command failed!";

// Runs one card command under the busy notice and tells how it went. Only
// 0 is success: an error reply, a time-out or a link that is gone all mean
// the unit did not do it.
void runCardCommand(Panel& panel, const char* busyTitle, int32_t (Link::*command)(), const char* done) {
    Link* link = panel.link();
    // Starting from a failure code lets a missing link fall through to the failure message without
    // a branch of its own.
    int32_t r = result::NoSession;
    panel.box().showBusy(busyTitle);
    if (link) r = (link->*command)();
    // The notice is taken down before the result is shown, whether or not a command ran.
    panel.box().hideBusy();
    panel.messageBox(r == result::Ok ? done : kFailed, "", kMessageOk, 0);
}

} // namespace

std::string versionText(const std::array<uint8_t, 9>& bytes, std::string_view style) {
    // Each byte prints as a plain decimal without padding: release bytes 1, 2 and 30 read
    // "1.2.30".
    const auto n = [&bytes](size_t i) { return std::to_string(static_cast<unsigned>(bytes[i])); };
    std::string text = "TARVO, Style ";
    text += style;
    text += ".\r\n\r\nRelease: " + n(6) + "." + n(7) + "." + n(8);
    text += "\r\nBIOS: " + n(0) + "." + n(1);
    text += "\r\nDisplay: ";
    text += kDisplayVersion;
    text += "\r\nLoadset: " + n(4) + "." + n(5);
    return text;
}

void showVersion(Panel& panel) {
    std::array<uint8_t, 9> bytes{};
    std::string style;
    Link* link = panel.link();
    // Fewer than nine bytes counts as no report. Both outputs are then reset, so a partly filled
    // array never shows as a mixture of real and zero versions.
    if (!link || link->versionData(bytes, style) < 9) {
        bytes.fill(0);
        style.clear();
    }
    const std::string text = versionText(bytes, style);
    panel.messageBox(text.c_str(), "", kMessageOk, 0);
}

void loadSystem(Panel& panel) {
    // Every answer other than OK returns before the link is touched.
    if (panel.messageBox(kLoadQuestion, kLoadTitle, kMessageOkCancel, kFocusSecondButton) != kAnswerOk) return;
    runCardCommand(panel, kLoading, &Link::loadSystem, kLoaded);
}

void saveSystem(Panel& panel) {
    // The "Proceed" button of this box also carries kAnswerOk, so the test is the same as for
    // loading.
    if (panel.messageBox(kSaveQuestion, kSaveTitle, kMessageProceedCancel, kFocusSecondButton) != kAnswerOk) return;
    runCardCommand(panel, kSaving, &Link::saveSystem, kSaved);
}

void bindSystemOperations(Panel& panel) {
    ActionTable& actions = panel.actions();
    // Wraps a plain function as a handler. `run` is captured by value because the parameter is
    // gone when the button is pressed; the panel is captured by reference and must outlive the
    // table's handlers.
    const auto button = [&panel](void (*run)(Panel&)) {
        return [&panel, run](const ActionCall&) {
            run(panel);
            return 0;
        };
    };
    actions.bind(control_id::AboutButton, button(&showVersion));
    actions.bind(control_id::LoadSystemButton, button(&loadSystem));
    actions.bind(control_id::SaveSystemButton, button(&saveSystem));
}

} // namespace tarvo

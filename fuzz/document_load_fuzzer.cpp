// Preset and system files from arbitrary bytes, loaded through PresetFile and
// SystemFile into a panel whose link runs without a unit (the values land in
// the link's cells, the panel draws on surfaces that draw nothing). The first
// byte picks the kind of file (bit 0) and the panel's style before the load
// (bit 1); the rest is the file.
//
// A refused file changes nothing the panel shows; an accepted one, saved
// again and loaded into the panel brought back to its start, gives the same
// values: that second load saves the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "documents/document_ui.h"
#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "documents/system_file.h"
#include "link/link.h"
#include "link/reports/value_cells.h"
#include "panel/panel.h"
#include "panel/support/fake_panel_windows.h"
#include "panel/support/null_surface.h"
#include "tables/style_lists.h"

namespace {

using namespace tarvo;

constexpr uint8_t kSystemFileBit = 1;
constexpr uint8_t kAmStyleBit = 2;

// The fuzzer's own bookkeeping (thousands of cells copied and compared per
// input) is kept out of the coverage: it would only slow the search.
#define TARVO_NO_COVERAGE __attribute__((no_sanitize("coverage")))

void check(bool holds) {
    if (!holds) std::abort();
}

// Records what a load or save showed; every question is answered OK; pauses
// return at once.
class RecordingUi final : public DocumentUi {
public:
    void message(const std::string&, MessageIcon) override { ++messages; }
    bool askOkCancel(const std::string&) override {
        ++questions;
        return true;
    }
    void openProgress(const std::string&, const std::string&, int) override {
        check(!progressOpen);
        progressOpen = true;
        ++progressOpens;
    }
    void setProgress(int) override { check(progressOpen); }
    void closeProgress() override { progressOpen = false; }
    void pumpPending() override {}
    void pause(int) override {}
    void postLinkEvent(int32_t, int64_t, int64_t) override { ++posted; }

    int messages = 0;
    int questions = 0;
    int progressOpens = 0;
    int posted = 0;
    bool progressOpen = false;
};

// The one link of the process: its thread runs, no unit is connected.
Link& sharedLink() {
    static Link* link = [] {
        auto* made = new Link;
        check(made->startThread() == 0);
        return made;
    }();
    return *link;
}

// A folder for one input's file and its saved copies, removed with them:
// in memory where the system offers it, since every save syncs its file.
class Folder {
public:
    Folder() {
        const std::filesystem::path memory = "/dev/shm";
        std::error_code unused;
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, unused) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tarvo-load-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code unused;
        std::filesystem::remove_all(path_, unused);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(out.good());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the panel shows after a load: every parameter cell and the panel's
// own state.
struct PanelState {
    std::vector<uint16_t> cells;
    int32_t style = 0;
    std::string statusLine;
    int level = 0;
    int pageId = 0;
    std::string presetName;
    std::string presetAlgorithm;

    TARVO_NO_COVERAGE bool operator==(const PanelState&) const = default;
};

// A panel as at start-up in the style given, over the shared link with
// every cell not known, and the file operations on it.
struct Bench {
    explicit Bench(int32_t style) : windows(meter, control), panel(&sharedLink()) {
        sharedLink().cells().setAllUnknown();
        windows.setPanel(&panel);
        panel.attachWindows(&windows, nullptr);
        panel.applyStyle(style);
        panel.buildBasePages();
    }

    // What a load reads of the panel as at start-up: no cell known, the
    // style given, no preset opened from a file.
    void restart(int32_t style) {
        sharedLink().cells().setAllUnknown();
        panel.applyStyle(style);
        filePreset.clear();
    }

    TARVO_NO_COVERAGE PanelState state() const {
        PanelState s;
        const ValueCells& cells = sharedLink().cells();
        s.cells.reserve(ValueCells::tableSize(0) + ValueCells::tableSize(1) + ValueCells::tableSize(2));
        for (int table = 0; table < ValueCells::kTableCount; ++table)
            for (int index = 0; index < ValueCells::tableSize(table); ++index)
                s.cells.push_back(cells.value(table, index));
        s.style = panel.style();
        s.statusLine = panel.statusLineText();
        s.level = panel.security().level();
        s.pageId = panel.currentPageId();
        s.presetName = filePreset.name();
        s.presetAlgorithm = filePreset.algorithm();
        return s;
    }

    testing::NullSurface meter;
    testing::NullSurface control;
    testing::FakePanelWindows windows;
    Panel panel;
    FilePreset filePreset;
    RecordingUi ui;
    PresetFile presets{panel, filePreset, ui};
    SystemFile system{panel, ui};
};

int load(Bench& bench, bool systemFile, const std::string& path) {
    return systemFile ? bench.system.loadSystemFile(path) : bench.presets.loadPresetFile(path, false);
}

void save(Bench& bench, bool systemFile, const std::string& path) {
    if (systemFile)
        bench.system.saveSystemFile(path);
    else
        bench.presets.savePresetFile(path);
    check(bench.ui.messages == 0 && !bench.ui.progressOpen);
}

// The panel at start-up in each style, before any load.
const PanelState& startState(int32_t style) {
    static const PanelState fm = Bench(StyleFm).state();
    static const PanelState am = Bench(StyleAm).state();
    return style == StyleAm ? am : fm;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool systemFile = (data[0] & kSystemFileBit) != 0;
    const int32_t style = (data[0] & kAmStyleBit) != 0 ? StyleAm : StyleFm;
    const PanelState& before = startState(style);
    const Folder folder;
    const std::string input = folder.file(systemFile ? "input.sya" : "input.prs");
    const std::string saved = folder.file("saved");
    const std::string savedAgain = folder.file("saved-again");
    writeFile(input, data + 1, size - 1);

    Bench bench(style);
    const int loaded = load(bench, systemFile, input);
    check(!bench.ui.progressOpen && bench.ui.posted == 0);
    const PanelState first = bench.state();
    if (loaded != 1) {
        check(loaded == 0 && first == before && bench.ui.messages == 1 && bench.ui.progressOpens == 0);
        return 0;
    }
    bench.ui.messages = 0;
    save(bench, systemFile, saved);

    // The saved file loads whole into the panel made fresh again, which then
    // shows the same preset and saves the same bytes: the same values of
    // every parameter the file holds.
    bench.restart(style);
    check(load(bench, systemFile, saved) == 1 && bench.ui.messages == 0);
    check(bench.panel.style() == first.style && bench.panel.statusLineText() == first.statusLine);
    check(bench.filePreset.name() == first.presetName && bench.filePreset.algorithm() == first.presetAlgorithm);
    save(bench, systemFile, savedAgain);
    check(readFile(saved) == readFile(savedAgain));
    return 0;
}

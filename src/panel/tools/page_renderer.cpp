// tarvo-page-renderer: draws the meter strip, every page of the control table
// and every processing-block page, in FM and in AM style, into PNG files,
// with the same panel and widget code as the program (Qt offscreen).
//
//   tarvo-page-renderer OUTDIR [--focus ID] [--engage ID] [--scale R] [--page ID]
//
// --focus gives the widget with that id the focus on every page that has it,
// --engage also activates it (a knob or list engaged, a button pressed),
// --scale draws at that device pixel ratio (2 for high-DPI screens),
// --page renders only that page (and the meter strip).
#include <QApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "panel/panel_windows.h"
#include "resources/bitmap_ids.h"
#include "tables/control_table.h"
#include "tables/label_index.h"
#include "tables/param_class.h"
#include "tables/style_lists.h"
#include "tables/value_map.h"
#include "platform/qt/qt_surface.h"
#include "widgets/list_box.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

constexpr int kBlockWidth = 326;
constexpr int kBlockHeight = 225;

// The parsed command line. An empty optional means the option was not given, and an empty outDir
// is how main notices that the directory is missing.
struct Options {
    QString outDir;
    std::optional<int> focusId;
    std::optional<int> engageId;
    qreal scale = 1.0;
    std::optional<int> onlyPage;
};

// Windows that exist only as images.
class ImageWindows final : public PanelWindows {
public:
    explicit ImageWindows(qreal scale) : meter_(320, 240, scale), control_(320, 240, scale), scale_(scale) {}

    platform::QtSurface& meter() { return meter_; }
    platform::QtSurface& control() { return control_; }
    // Null when no open window has this id. The map keeps ownership, so the pointer is dead once
    // closeBlockWindow has run for that window.
    platform::QtSurface* block(int window) {
        auto it = blocks_.find(window);
        return it == blocks_.end() ? nullptr : it->second.get();
    }

    platform::Surface& meterSurface() override { return meter_; }
    platform::Surface& controlSurface() override { return control_; }
    // Change notices need no action here, because renderStyle draws explicitly before it takes
    // each picture.
    void meterPaneChanged() override {}
    void controlPaneChanged() override {}
    // Ids count up from 1 and are not handed out again after a close, so a stale id finds nothing
    // in blocks_ instead of another page's surface.
    int createBlockWindow(std::string_view, int width, int height) override {
        const int id = next_++;
        blocks_[id] = std::make_unique<platform::QtSurface>(width, height, scale_);
        return id;
    }
    void setBlockWindowTitle(int, std::string_view) override {}
    void showBlockWindow(int) override {}
    void activateBlockWindow(int) override {}
    // The surface is freed before the panel is told, so nothing called from closed() can still
    // draw on it through block().
    void closeBlockWindow(int window) override {
        blocks_.erase(window);
        if (panel_) panel_->blockWindows().closed(window);
    }
    void invalidateBlockWindow(int) override {}
    // Stands in for the event loop of a modal box. There is no user to answer, so it closes the
    // box until done() is true. The picture must come before the first close(), while the box is
    // still showing.
    void runNestedLoopUntil(const std::function<bool()>& done) override {
        // A box is on screen: take its picture, then answer it.
        if (onBox) onBox();
        while (!done() && panel_) panel_->box().close();
    }

    // Not owned. The panel is constructed after this object, so the pointer comes in through a
    // setter, and the methods that use it check for null.
    void setPanel(Panel* panel) { panel_ = panel; }
    // Runs once per nested loop. renderStyle replaces it ahead of each box so that each picture
    // gets its own file name.
    std::function<void()> onBox;

private:
    platform::QtSurface meter_;
    platform::QtSurface control_;
    qreal scale_;
    std::map<int, std::unique_ptr<platform::QtSurface>> blocks_;
    int next_ = 1;
    Panel* panel_ = nullptr;
};

// Reports a failed write on stderr and returns false. Callers add that to a count and go on, so
// one bad file does not stop the rest.
bool save(platform::QtSurface& surface, const Options& options, const QString& name) {
    const QString path = QDir(options.outDir).filePath(name + ".png");
    if (!surface.image().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

// Every parameter of the table gets a value near the middle of its range,
// and the meters a reading, so that the pages show more than zeros.
void fillSampleValues(Link& link, Panel& panel) {
    const ControlTable& table = panel.controlTable();
    for (int i = 0; i < table.size(); ++i) {
        const ControlRecord& r = table.record(i);
        if (!isParameter(r.controlId)) continue;
        int count = labelCountOf(r);
        // arg2 is the highest position of a volume control; positions start at 0, so there is one
        // more of them than arg2.
        if (r.is(WidgetType::VolumeControl)) count = r.arg2 + 1;
        // Two thirds of the way up, in whole numbers: 13 choices give 12 * 2 / 3 = 8, and 2
        // choices give 0. A count of 1 or less also gives 0, which keeps the position from going
        // negative.
        const int position = count > 1 ? (count - 1) * 2 / 3 : 0;
        // Cells are addressed by parameter class and number, not by control id, and take the
        // unit's value, so the list position is mapped before it is stored.
        const ParamRef ref = paramClassOf(r.controlId);
        link.cells().setValue(static_cast<int>(ref.paramClass), ref.number,
                              static_cast<uint16_t>(mapValue(r.controlId, position, MapDirection::ToUnitValue)));
    }
    using namespace control_id;
    // Pairs of meter id and reading. These go straight to the widgets through setWidgetValue,
    // while the parameters above go through the link's cells.
    const int readings[][2] = {
        {InputMeterLeft, 52},    {InputMeterRight, 47}, {OutputMeterLeft, 60},  {OutputMeterRight, 58},
        {GainMeterWideband, 20}, {GainMeterLow, 34},    {GainMeterHigh, 28},    {BandMeterSuperLow, 5},
        {BandMeterLow, 12},      {BandMeterMid, 20},    {BandMeterHigh, 9},     {BandMeterSuperHigh, 3},
        {BandMeterClip, 30},     {LowBandAgcMeter, 34}, {HighBandAgcMeter, 28}, {SuperLowLimiterMeter, 5},
        {LowLimiterMeter, 12},   {MidLimiterMeter, 20}, {HighLimiterMeter, 9},  {SuperHighLimiterMeter, 3}};
    for (const auto& [id, reading] : readings) panel.setWidgetValue(id, reading);
}

// Lists filled as a unit would fill them, so that the pages show rows.
void bindSampleLists(Panel& panel) {
    // Static, because the handlers below run after this function has returned and use the tables
    // without capturing them.
    static const char* const kPresets[] = {"A-C",          "CHR",          "Classical",  "Country", "Cranked",
                                           "Jazz",         "No Process",   "News/Talk",  "Rock",    "Urban",
                                           "Morning Show", "Evening Jazz", "Sports Talk"};
    static const char* const kDayparts[] = {"M-F  6:00:00 AM  10:00:00 AM  Morning Show",
                                            "M-F 10:00:00 AM   3:00:00 PM  Rock",
                                            "S-S  8:00:00 PM  11:59:59 PM  Evening Jazz"};
    auto presets = [](const ActionCall& call) {
        if (auto* list = dynamic_cast<ListBox*>(call.widget)) {
            for (const char* name : kPresets) list->addItem(name);
            // Row 8, counted from 0, is "Rock", the preset that main also names in the status
            // line.
            list->setMarked(8);
            list->select(8);
        }
        return 0;
    };
    // One handler serves all three lists, since it fills whichever list box the call brings along.
    for (int id : {control_id::PresetList, control_id::UserPresetList, control_id::DaypartPresetList})
        panel.actions().bind(id, presets);
    panel.actions().bind(control_id::DaypartList, [](const ActionCall& call) {
        if (auto* list = dynamic_cast<ListBox*>(call.widget)) {
            for (const char* row : kDayparts) list->addItem(row);
            list->select(0);
        }
        return 0;
    });
}

// Focus (and engage) the chosen widget if the page has it.
void applyFocus(Panel& panel, Page& page, const Options& options, bool blockWindow) {
    // With both options given, --engage wins and the --focus id is ignored.
    const std::optional<int> id = options.engageId ? options.engageId : options.focusId;
    // Most ids belong to few pages, so a page without the widget is drawn unfocused and does not
    // count as a failure.
    if (!id || !page.find(*id)) return;
    page.focusControl(*id);
    // A block page lives in its own window and is not made the main panel's focus page.
    if (!blockWindow) panel.setFocusPage(&page);
    // activate() takes no id, so the focus has to be on the chosen widget before this call.
    if (options.engageId) page.activate();
}

QString styleName(int style) { return style == StyleAm ? "am" : "fm"; }

// Draws every selected picture in one style and returns how many failed. All steps share one
// panel, so each picture shows what the page change, focus and drawing calls just before it left
// behind; their order matters.
int renderStyle(Panel& panel, Link& link, ImageWindows& windows, int style, const Options& options) {
    int failures = 0;
    panel.applyStyle(style);
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    fillSampleValues(link, panel);
    const QString suffix = "_" + styleName(style);

    // The meter strip.
    panel.invalidateAll();
    panel.drawMeterStrip(windows.meter());
    panel.drawMeterStrip(windows.meter()); // markers glide once
    failures += !save(windows.meter(), options, "meters" + suffix);

    // The pages of the main panel, in the order the menu offers them.
    using namespace page_id;
    const int pages[] = {MainMenu, Process,        Input, Output, Encoding, Preset, RenameDeletePresets,
                         Schedule, ScheduleEditor, System};
    for (int pageId : pages) {
        // Pages are visited only when selected, but the meter strip above has already been drawn,
        // whatever --page says.
        if (options.onlyPage && *options.onlyPage != pageId) continue;
        if (pageId == Encoding && style == StyleAm) continue; // no "Encoding" in AM
        // The main menu is entered directly; the other pages are entered as if chosen from it.
        panel.goToPage(pageId, pageId == MainMenu ? PageEntry::Direct : PageEntry::FromMenu);
        if (Page* content = panel.contentPage()) applyFocus(panel, *content, options, false);
        panel.invalidateAll();
        panel.drawPanel(windows.control());
        failures += !save(windows.control(), options, QString("page_%1").arg(pageId) + suffix);
    }

    // The processing-block pages, each in its own window.
    panel.goToPage(Process, PageEntry::FromMenu);
    // Each page is opened, looked up by its window id, painted and closed again before the next
    // one opens.
    for (int pageId : Blocks) {
        if (options.onlyPage && *options.onlyPage != pageId) continue;
        panel.blockWindows().open(pageId);
        const int window = panel.blockWindows().windowFor(pageId);
        Page* page = panel.blockWindows().pageOf(window);
        platform::QtSurface* surface = windows.block(window);
        // A window that did not open properly counts as one failed picture, and the loop carries
        // on with the next page.
        if (!page || !surface) {
            ++failures;
            continue;
        }
        applyFocus(panel, *page, options, true);
        panel.blockWindows().paint(window, *surface, true);
        failures += !save(*surface, options, QString("block_%1").arg(pageId) + suffix);
        // Frees the surface, so neither it nor the page may be used below this call.
        windows.closeBlockWindow(window);
    }

    // The message box and the busy box over a page.
    if (!options.onlyPage) {
        panel.goToPage(Output, PageEntry::FromMenu);
        // messageBox reaches this through runNestedLoopUntil. It captures locals by reference, so
        // it must be cleared before this function returns.
        windows.onBox = [&] {
            panel.invalidateAll();
            panel.drawPanel(windows.control());
            failures += !save(windows.control(), options, "box_question" + suffix);
        };
        panel.messageBox(
            "Warning - Engaging the BS-412 Power Limiter can cause up to a 5 dB loudness loss if you are not "
            "using it in a country where it is legally required. Do you want to switch the limiter on?",
            "Tarvo", kMessageYesNo, 1);
        windows.onBox = [&] {
            panel.invalidateAll();
            panel.drawPanel(windows.control());
            failures += !save(windows.control(), options, "box_message" + suffix);
        };
        panel.messageBox("Preset saved", "Tarvo", kMessageOk);
        windows.onBox = [&] {
            panel.invalidateAll();
            panel.drawPanel(windows.control());
            failures += !save(windows.control(), options, "box_name_entry" + suffix);
        };
        std::string name = "Morning";
        panel.messageBox(name, "Save Preset As", kMessageNameEntry, 0);
        // The boxes that need an answer are done. The busy box is drawn directly below, and hidden
        // again so that it does not cover the next style's pages.
        windows.onBox = {};
        panel.box().showBusy("Saving preset");
        panel.invalidateAll();
        panel.drawPanel(windows.control());
        failures += !save(windows.control(), options, "box_busy" + suffix);
        panel.box().hideBusy();
    }
    return failures;
}

// Accepts a decimal number only if it uses up the whole text: "12" gives 12, while "12x" gives
// nothing and leads main to the usage text.
std::optional<int> number(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0') return std::nullopt;
    return static_cast<int>(value);
}

// Returns the exit status for a wrong command line, 2, so that main can leave with it directly;
// failures while running give 1.
int usage() {
    std::fprintf(stderr, "usage: tarvo-page-renderer OUTDIR [--focus ID] [--engage ID] [--scale R] [--page ID]\n");
    return 2;
}

} // namespace
} // namespace tarvo

int main(int argc, char** argv) {
    using namespace tarvo;
    // Has to precede the QApplication, which picks its platform plugin while it is constructed. A
    // value already in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, matches none of the option branches and ends in
        // the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--focus" && hasValue) {
            options.focusId = number(argv[++i]);
            if (!options.focusId) return usage();
        } else if (arg == "--engage" && hasValue) {
            options.engageId = number(argv[++i]);
            if (!options.engageId) return usage();
        } else if (arg == "--page" && hasValue) {
            options.onlyPage = number(argv[++i]);
            if (!options.onlyPage) return usage();
        } else if (arg == "--scale" && hasValue) {
            options.scale = QString(argv[++i]).toDouble();
            if (options.scale < 1.0 || options.scale > 4.0) return usage();
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.isEmpty()) {
            options.outDir = QString::fromLocal8Bit(argv[i]);
        } else {
            return usage();
        }
    }
    if (options.outDir.isEmpty()) return usage();
    // Creates missing parent directories too, and succeeds if the directory already exists.
    if (!QDir().mkpath(options.outDir)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // The link outlives the inner block, so the panel that points to it is gone before the thread
    // is stopped.
    Link link;
    link.startThread();
    int failures = 0;
    {
        // Declared before the panel and therefore destroyed after it, so the panel never holds
        // windows that no longer exist.
        ImageWindows windows(options.scale);
        Panel panel(&link);
        windows.setPanel(&panel);
        panel.attachWindows(&windows, nullptr);
        // The handlers are bound before any page is built, so no list page can be opened without
        // its sample rows.
        bindSampleLists(panel);
        panel.buildBasePages();
        // A session at level 3, as after a login: every page open, help line shown.
        panel.security().setLevel(3);
        panel.setSessionResult(0);
        panel.setInputIndicator(res::kInputAnalog);
        panel.setClockTime(13, 30, 7);
        panel.updateClockLabel();
        panel.setStatusLineText("Preset: Rock");
        panel.setPresetModified(true);
        // Both styles are drawn by the same panel, one after the other, with the session state set
        // above.
        for (int style : {StyleFm, StyleAm}) {
            failures += renderStyle(panel, link, windows, style, options);
        }
    }
    link.stopThread();
    // The count is reduced to 0 or 1, because a larger exit status may be cut to its low bits and
    // a multiple of 256 would read as success.
    return failures == 0 ? 0 : 1;
}

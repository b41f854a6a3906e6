// Every text of every page, at each zoom, as the real widgets draw it on the
// real Qt surface: nothing is cut at its box, no two texts run into each
// other, and every space between words stays visible.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "link/link.h"
#include "panel/panel.h"
#include "panel/support/fake_panel_windows.h"
#include "panel/support/text_ink.h"
#include "panel/support/text_recording_surface.h"
#include "platform/qt/qt_surface.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "tables/style_lists.h"

namespace tarvo::testing {
namespace {

struct Zoom {
    qreal scale;
    int32_t style;
};

std::string describe(const DrawnText& t) {
    std::ostringstream out;
    out << '"' << t.text << "\" in (" << t.box.left << ',' << t.box.top << ',' << t.box.right << ',' << t.box.bottom
        << ')';
    return out.str();
}

// One page's texts with their ink, once each.
struct PageTexts {
    std::string page;
    platform::Size size;
    std::vector<DrawnText> drawn;
};

class CaptionLayout : public ::testing::TestWithParam<Zoom> {
protected:
    CaptionLayout() : meter(320, 240, GetParam().scale), control(320, 240, GetParam().scale) {
        qtApp();
        link.startThread();
        windows.setPanel(&panel);
        panel.attachWindows(&windows, nullptr);
        panel.buildBasePages();
        panel.applyStyle(GetParam().style);
        panel.security().setLevel(3);
        panel.setSessionResult(0);
        panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    }
    ~CaptionLayout() override { link.stopThread(); }

    std::vector<PageTexts> drawEveryPage() {
        std::vector<PageTexts> pages;
        using namespace page_id;
        for (int pageId : {MainMenu, Process, Input, Output, Encoding, Preset, RenameDeletePresets, Schedule,
                           ScheduleEditor, System}) {
            if (pageId == Encoding && GetParam().style == StyleAm) continue;
            panel.goToPage(pageId, pageId == MainMenu ? PageEntry::Direct : PageEntry::FromMenu);
            PageTexts page{"page " + std::to_string(pageId), {320, 240}, {}};
            TextRecordingSurface recorder(control, page.drawn);
            panel.invalidateAll();
            panel.drawPanel(recorder);
            pages.push_back(std::move(page));
        }
        {
            PageTexts page{"meter strip", {320, 240}, {}};
            TextRecordingSurface recorder(meter, page.drawn);
            panel.invalidateAll();
            panel.drawMeterStrip(recorder);
            pages.push_back(std::move(page));
        }
        panel.goToPage(Process, PageEntry::FromMenu);
        for (int pageId : Blocks) {
            panel.blockWindows().open(pageId);
            const int window = panel.blockWindows().windowFor(pageId);
            const auto& record = windows.blockWindows.at(window);
            platform::QtSurface surface(record.width, record.height, GetParam().scale);
            PageTexts page{"block " + std::to_string(pageId), {record.width, record.height}, {}};
            TextRecordingSurface recorder(surface, page.drawn);
            panel.blockWindows().paint(window, recorder, true);
            pages.push_back(std::move(page));
            windows.closeBlockWindow(window);
        }
        for (PageTexts& page : pages) {
            std::vector<DrawnText> once;
            for (const DrawnText& t : page.drawn) {
                bool seen = false;
                for (const DrawnText& o : once) seen = seen || (o.text == t.text && o.box == t.box);
                if (!seen) once.push_back(t);
            }
            page.drawn = std::move(once);
        }
        return pages;
    }

    Link link;
    platform::QtSurface meter;
    platform::QtSurface control;
    FakePanelWindows windows{meter, control};
    Panel panel{&link};
};

// A single-line text narrower than its box is not cut; a wrapped one is not
// taller than its box. Texts drawn to fit are condensed instead.
TEST_P(CaptionLayout, EveryTextFitsItsBox) {
    for (const PageTexts& page : drawEveryPage()) {
        for (const DrawnText& t : page.drawn) {
            if (t.format & (platform::TextNoClip | platform::TextFitWidth)) continue;
            platform::QtSurface scratch(page.size.width, page.size.height, GetParam().scale);
            scratch.setFont(t.font);
            // Measured left-aligned: the room a text needs does not depend on where it sits.
            const unsigned layout = t.format & ~(platform::TextCentre | platform::TextRight);
            const platform::Size need = scratch.measureText(t.text, layout, t.box.width());
            if (t.format & platform::TextWordWrap) {
                EXPECT_LE(need.height, t.box.height()) << page.page << ": " << describe(t);
            } else {
                EXPECT_LE(need.width, t.box.width()) << page.page << ": " << describe(t);
            }
        }
    }
}

// Two texts never touch; two captions side by side keep at least a word
// space between their ink, so that they never read as one. (The digits of
// one time or date, each a spinner of its own, sit closer on purpose.)
TEST_P(CaptionLayout, NoTwoTextsTouch) {
    const qreal scale = GetParam().scale;
    std::set<std::string> captions;
    const ControlTable& table = panel.controlTable();
    for (int i = 0; i < table.size(); ++i)
        if (const char* caption = table.record(i).caption()) captions.insert(caption);
    for (const PageTexts& page : drawEveryPage()) {
        std::vector<platform::Rect> inks;
        for (const DrawnText& t : page.drawn) inks.push_back(inkOf(t, page.size, scale).pane());
        for (std::size_t i = 0; i < inks.size(); ++i) {
            for (std::size_t j = i + 1; j < inks.size(); ++j) {
                const platform::Rect& a = inks[i];
                const platform::Rect& b = inks[j];
                if (a.isEmpty() || b.isEmpty()) continue;
                const bool sameRows = a.top < b.bottom && b.top < a.bottom;
                const int apart = std::max(b.left - a.right, a.left - b.right);
                if (!sameRows) continue;
                const bool bothCaptions = captions.count(page.drawn[i].text) && captions.count(page.drawn[j].text);
                EXPECT_GE(apart, bothCaptions ? kWordGapPixels : 1)
                    << page.page << ": " << describe(page.drawn[i]) << " and " << describe(page.drawn[j]);
            }
        }
    }
}

// Each space of a one-line text shows as a gap of a word space, and nowhere
// else does a word come apart.
TEST_P(CaptionLayout, EverySpaceBetweenWordsStaysVisible) {
    const qreal scale = GetParam().scale;
    const int minGap = minWordGapDevicePixels(scale);
    for (const PageTexts& page : drawEveryPage()) {
        for (const DrawnText& t : page.drawn) {
            if (t.format & platform::TextWordWrap) continue;
            // A caption of two lines is looked at line by line, in its box.
            std::string rest = t.text;
            while (!rest.empty()) {
                const std::size_t end = rest.find("\r\n");
                DrawnText line = t;
                line.text = rest.substr(0, end);
                line.format |= platform::TextSingleLine;
                rest = end == std::string::npos ? std::string() : rest.substr(end + 2);
                if (line.text.find(' ') == std::string::npos) continue;
                EXPECT_GE(inkOf(line, page.size, scale).gapsOfAtLeast(minGap), spaceGroups(line.text))
                    << page.page << ": " << describe(line);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, CaptionLayout,
                         ::testing::Values(Zoom{1.0, StyleFm}, Zoom{2.0, StyleFm}, Zoom{3.0, StyleFm},
                                           Zoom{1.0, StyleAm}, Zoom{2.0, StyleAm}, Zoom{3.0, StyleAm}),
                         [](const ::testing::TestParamInfo<Zoom>& info) {
                             return std::string(info.param.style == StyleAm ? "Am" : "Fm") + "At" +
                                    std::to_string(qRound(info.param.scale * 100));
                         });

} // namespace
} // namespace tarvo::testing

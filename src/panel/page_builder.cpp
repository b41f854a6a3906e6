#include "panel/page_builder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "panel/page.h"
#include "panel/tables/action_table.h"
#include "panel/tables/control_table.h"
#include "panel/tables/label_index.h"
#include "platform/colour.h"
#include "widgets/band_meter.h"
#include "widgets/bar_meter.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/frame.h"
#include "widgets/gain_meter.h"
#include "widgets/knob.h"
#include "widgets/label.h"
#include "widgets/line_set.h"
#include "widgets/menu_button.h"
#include "widgets/page_title.h"
#include "widgets/selector.h"
#include "widgets/volume_control.h"
#if __has_include("widgets/edit_field.h")
#include "widgets/edit_field.h"
#define TARVO_HAVE_EDIT_FIELD 1
#endif
#if __has_include("widgets/list_box.h")
#include "widgets/list_box.h"
#define TARVO_HAVE_LIST_BOX 1
#endif
#if __has_include("widgets/spinner.h")
#include "widgets/spinner.h"
#define TARVO_HAVE_SPINNER 1
#endif
#if __has_include("widgets/script_holder.h")
#include "widgets/script_holder.h"
#define TARVO_HAVE_SCRIPT_HOLDER 1
#endif

namespace tarvo {

namespace {

// The label texts as pointer lists, made once per control on first use.
class WidgetLabelCache {
public:
    std::span<const char* const> get(int controlId) {
        if (controlId < 0 || controlId >= static_cast<int>(lists_.size())) {
            return {};
        }
        std::lock_guard lock(mutex_);
        auto& list = lists_[static_cast<size_t>(controlId)];
        if (!list) {
            list = std::make_unique<std::vector<const char*>>();
            for (const std::string& label : labelsOf(controlId)) {
                list->push_back(label.c_str());
            }
        }
        return std::span<const char* const>(list->data(), list->size());
    }

private:
    std::mutex mutex_;
    std::array<std::unique_ptr<std::vector<const char*>>, 2000> lists_;
};

WidgetLabelCache& labelCache() {
    static WidgetLabelCache cache;
    return cache;
}

ButtonAction buttonActionFor(const ActionTable& actions, int controlId) {
    ActionHandler handler = actions.actionFor(controlId);
    if (!handler) {
        return {};
    }
    return [handler](int id) {
        ActionCall call;
        call.controlId = id;
        handler(call);
    };
}

SelectorChangeHandler changeHandlerFor(const ActionTable& actions, int controlId) {
    ActionHandler handler = actions.actionFor(controlId);
    if (!handler) {
        return {};
    }
    return [handler, controlId](int newChoice, int currentChoice) {
        ActionCall call;
        call.controlId = controlId;
        call.newChoice = newChoice;
        call.currentChoice = currentChoice;
        return handler(call);
    };
}

std::unique_ptr<Widget> makeWidget(const ControlRecord& r, const ActionTable& actions) {
    const char* caption = r.caption();
    switch (r.type()) {
    case WidgetType::MenuButton:
        return std::make_unique<MenuButton>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.arg3);
    case WidgetType::Knob:
        return std::make_unique<Knob>(r.controlId, r.x, r.y, caption, r.arg1, r.arg2,
                                      widgetLabelsOf(r.controlId, labelCountOf(r)), knobLabelBoxHeight(r));
    case WidgetType::Label:
        return std::make_unique<Label>(caption, r.x, r.y);
    case WidgetType::PageTitle:
        return std::make_unique<PageTitle>(caption, r.x, r.arg1);
    case WidgetType::BarMeter:
        return std::make_unique<BarMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.arg3);
    case WidgetType::GainMeter:
        return std::make_unique<GainMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2);
    case WidgetType::BandMeter:
        return std::make_unique<BandMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.textNumber());
    case WidgetType::CheckBox:
        return std::make_unique<CheckBox>(r.controlId, r.x, r.y, r.arg1, caption, r.arg2);
    case WidgetType::Selector:
        return std::make_unique<Selector>(r.controlId, r.x, r.y, caption, r.arg1,
                                          widgetLabelsOf(r.controlId, labelCountOf(r)), r.arg3,
                                          changeHandlerFor(actions, r.controlId));
    case WidgetType::Frame:
        return std::make_unique<Frame>(r.x, r.y, r.arg1, r.arg2, caption, r.arg3);
    case WidgetType::LineSet:
        return std::make_unique<LineSet>(r.points(), r.points() ? r.arg1 : 0, r.arg2,
                                         platform::Colour::fromBgr(static_cast<uint32_t>(r.arg3)));
    case WidgetType::Button:
        return std::make_unique<Button>(r.controlId, caption, r.x, r.y, r.arg1, r.arg2,
                                        buttonActionFor(actions, r.controlId), r.arg3);
    case WidgetType::VolumeControl:
        return std::make_unique<VolumeControl>(r.controlId, r.x, r.y, r.arg1, r.arg2);
#ifdef TARVO_HAVE_EDIT_FIELD
    case WidgetType::EditField:
        return std::make_unique<EditField>(r.controlId, caption, r.x, r.y, r.arg1, r.arg2);
#endif
#ifdef TARVO_HAVE_LIST_BOX
    case WidgetType::ListBox: {
        ActionHandler fill = actions.actionFor(r.controlId);
        ActionHandler pick = r.hasPickCallback() ? actions.pickFor(r.controlId) : ActionHandler{};
        ListPickHandler pickHandler;
        if (pick) {
            pickHandler = [pick](int id) {
                ActionCall call;
                call.controlId = id;
                pick(call);
            };
        }
        auto list = std::make_unique<ListBox>(r.controlId, r.x, r.y, r.arg1, r.arg2, std::move(pickHandler));
        if (fill) {
            ActionCall call;
            call.controlId = r.controlId;
            call.widget = list.get();
            fill(call);
        }
        if (r.arg3 != 0) {
            list->setEnabled(0);
        }
        return list;
    }
#endif
#ifdef TARVO_HAVE_SPINNER
    case WidgetType::Spinner:
        return std::make_unique<Spinner>(r.controlId, r.x, r.y, r.textNumber(), r.arg1, r.arg2 == 1);
#endif
#ifdef TARVO_HAVE_SCRIPT_HOLDER
    case WidgetType::ScriptHolder:
        return std::make_unique<ScriptHolder>();
#endif
    default:
        return nullptr;
    }
}

} // namespace

std::span<const char* const> widgetLabelsOf(int controlId, int count) {
    std::span<const char* const> all = labelCache().get(controlId);
    const size_t n = std::min(all.size(), static_cast<size_t>(std::max(count, 0)));
    return all.first(n);
}

void buildPage(int pageId, Page& page, const ControlTable& table, const ActionTable& actions) {
    for (int index : table.pageRecordIndices(pageId)) {
        if (std::unique_ptr<Widget> widget = makeWidget(table.record(index), actions)) {
            page.add(std::move(widget));
        }
    }
}

} // namespace tarvo

/*
 * Turns the control table's records for a page into widgets and adds them to the page in the
 * table's order. Handlers are looked up in the action table while a widget is being made and are
 * copied into it, so a handler bound later does not reach widgets that already exist. Buttons,
 * selectors and list boxes get their handlers this way, each through a small adapter that packs
 * the widget's arguments into an ActionCall. A list box is also filled here, before the page owns
 * it.
 */
#include "panel/page_builder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "panel/page.h"
#include "tables/action_table.h"
#include "tables/control_table.h"
#include "tables/label_index.h"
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
#include "widgets/edit_field.h"
#include "widgets/list_box.h"
#include "widgets/spinner.h"
#include "widgets/script_holder.h"

namespace tarvo {

namespace {

// An id with no handler yields an empty action, not a wrapper around an empty function, so the
// button can tell that nothing is bound. The handler's return value is dropped.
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

// The selector passes just the two choices, so the id is captured here. Unlike a button's, the
// handler's result goes back to the widget.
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
    case WidgetType::MenuButton: return std::make_unique<MenuButton>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.arg3);
    case WidgetType::Knob:
        return std::make_unique<Knob>(r.controlId, r.x, r.y, caption, r.arg1, r.arg2,
                                      widgetLabelsOf(r.controlId, labelCountOf(r)), knobLabelBoxHeight(r));
    case WidgetType::Label: return std::make_unique<Label>(caption, r.x, r.y);
    case WidgetType::PageTitle: return std::make_unique<PageTitle>(caption, r.x, r.arg1);
    case WidgetType::BarMeter: return std::make_unique<BarMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.arg3);
    case WidgetType::GainMeter: return std::make_unique<GainMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2);
    case WidgetType::BandMeter:
        return std::make_unique<BandMeter>(r.controlId, r.x, r.y, r.arg1, r.arg2, r.textNumber());
    case WidgetType::CheckBox: return std::make_unique<CheckBox>(r.controlId, r.x, r.y, r.arg1, caption, r.arg2);
    case WidgetType::Selector:
        return std::make_unique<Selector>(r.controlId, r.x, r.y, caption, r.arg1,
                                          widgetLabelsOf(r.controlId, labelCountOf(r)), r.arg3,
                                          changeHandlerFor(actions, r.controlId));
    case WidgetType::Frame: return std::make_unique<Frame>(r.x, r.y, r.arg1, r.arg2, caption, r.arg3);
    case WidgetType::LineSet:
        // A record without points gets a count of 0 whatever arg1 says, so the count never
        // promises points behind a null pointer.
        return std::make_unique<LineSet>(r.points(), r.points() ? r.arg1 : 0, r.arg2,
                                         platform::Colour::fromBgr(static_cast<uint32_t>(r.arg3)));
    case WidgetType::Button:
        return std::make_unique<Button>(r.controlId, caption, r.x, r.y, r.arg1, r.arg2,
                                        buttonActionFor(actions, r.controlId), r.arg3);
    case WidgetType::VolumeControl: return std::make_unique<VolumeControl>(r.controlId, r.x, r.y, r.arg1, r.arg2);
    case WidgetType::EditField: return std::make_unique<EditField>(r.controlId, caption, r.x, r.y, r.arg1, r.arg2);
    case WidgetType::ListBox: {
        ActionHandler fill = actions.actionFor(r.controlId);
        // The pick handler is looked up just for records that ask for one; otherwise the list gets
        // an empty pickHandler, even if the action table has an entry for the id.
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
        // The fill handler runs while the list belongs to no page and is not in the panel's
        // registry, so it must use call.widget and cannot find the list by its id.
        if (fill) {
            ActionCall call;
            call.controlId = r.controlId;
            call.widget = list.get();
            fill(call);
        }
        // Disabling comes after filling, so a list that is not enabled still has its rows.
        if (r.arg3 != 0) {
            list->setEnabled(false);
        }
        return list;
    }
    case WidgetType::Spinner:
        return std::make_unique<Spinner>(r.controlId, r.x, r.y, r.textNumber(), r.arg1, r.arg2 == 1);
    case WidgetType::ScriptHolder: return std::make_unique<ScriptHolder>();
    // A type without a case gives null, which buildPage skips without stopping.
    default: return nullptr;
    }
}

} // namespace

std::span<const char* const> widgetLabelsOf(int controlId, int count) {
    std::span<const char* const> all = labelTextsOf(controlId);
    // The count is raised to at least 0 before the cast, since a negative one would become a huge
    // size_t. With three texts, a count of 5 gives 3, a count of 2 gives 2 and a count of -1 gives
    // none.
    const size_t n = std::min(all.size(), static_cast<size_t>(std::max(count, 0)));
    return all.first(n);
}

// Each widget is appended, so the order of the record indices becomes the order of focus, drawing
// and hit testing. Records are added to what the page already holds, and once it has
// Page::kMaxWidgets widgets, further ones are destroyed by add.
void buildPage(int pageId, Page& page, const ControlTable& table, const ActionTable& actions) {
    for (int index : table.pageRecordIndices(pageId)) {
        if (std::unique_ptr<Widget> widget = makeWidget(table.record(index), actions)) {
            page.add(std::move(widget));
        }
    }
}

} // namespace tarvo

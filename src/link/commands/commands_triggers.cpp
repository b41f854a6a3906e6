// The unit's trigger scripts: requests 22 and 23.
#include <new>

#include "link/commands/command_handlers.h"
#include "link/link.h"
#include "link/reports/link_stores.h"

namespace tarvo {

namespace {

constexpr size_t kMaxTriggerText = 85;

} // namespace

// Empties the trigger table (making one if there is none) so that the unit's
// reports fill it afresh, then asks for them.
int32_t Link::fetchTriggers() {
    {
        SharedLock::Exclusive hold(stores_->triggerLock);
        if (!stores_->triggers) {
            stores_->triggers.reset(new (std::nothrow) TriggerTable);
            if (!stores_->triggers) return result::NoMemory;
        } else {
            stores_->triggers->clear();
        }
    }
    return request(command::FetchTriggers);
}

int32_t Link::setTrigger(int trigger, int line, std::optional<std::string_view> high,
                         std::optional<std::string_view> low) {
    if (trigger < 0 || trigger >= TriggerTable::kTriggers || line < 0 || line >= TriggerTable::kLines)
        return result::InvalidArgument;
    if (!high && !low) return result::InvalidArgument;
    for (const auto& text : {high, low}) {
        if (text && (text->size() > kMaxTriggerText || !isSafeLineText(*text))) return result::InvalidArgument;
    }
    std::string_view highText = high.value_or(std::string_view());
    std::string_view lowText = low.value_or(std::string_view());
    return request(command::SetTrigger, trigger, line, high ? requestArg(&highText) : 0,
                   low ? requestArg(&lowText) : 0);
}

void fetchTriggersHandler(Link& link) {
    link.setPhase(ReplyPhase::Working);
    link.finish(link.sendLine(BlankLines::AtOnce, "triggerinfo on"));
}

// The unit numbers the HIGH scripts 9 to 16 and the LOW scripts 1 to 8, and
// the lines from 1.
void setTriggerHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int trigger = static_cast<int>(req->arg0);
    const int line = static_cast<int>(req->arg1);
    const std::string_view* high = requestPointer<const std::string_view>(req->arg2);
    const std::string_view* low = requestPointer<const std::string_view>(req->arg3);
    link.setPhase(ReplyPhase::Working);
    int32_t r = result::Ok;
    if (high) r = link.sendLine(BlankLines::AtOnce, "trigger %i %i %s", trigger + 9, line + 1, *high);
    if (low && r == result::Ok) r = link.sendLine(BlankLines::AtOnce, "trigger %i %i %s", trigger + 1, line + 1, *low);
    link.finish(r);
}

} // namespace tarvo

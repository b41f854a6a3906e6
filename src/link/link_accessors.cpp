// What the unit reported, read out of the link's stores and cells.

#include "link/link.h"
#include "link/reports/link_stores.h"
#include "link/reports/unit_calendar.h"

namespace tarvo {

namespace {

// The clock word, or none before the first clock report.
std::optional<uint32_t> clockSeconds(LinkStores& stores) {
    // The lock covers both the flag and the seconds, so the pair belongs together; the caller
    // converts its copy after the lock is gone.
    SharedLock::Exclusive hold(stores.clockLock);
    if (!stores.clock.known) return std::nullopt;
    return stores.clock.seconds;
}

} // namespace

int32_t Link::meter(int i) const {
    // Tested before the index, so a bad i also gives Refused while disconnected.
    if (!isConnected()) return result::Refused;
    if (i < 0 || i >= ValueCells::kMeterCount) return result::InvalidArgument;
    return cells_.meter(i);
}

int32_t Link::unitTime(int& hour, int& minute, int& second) const {
    auto seconds = clockSeconds(*stores_);
    // Without a report 0 is converted and the outputs are still written; only the return value
    // tells that from a real midnight.
    UnitCalendar c = unitTimeToCalendar(seconds.value_or(0));
    hour = c.hour;
    minute = c.minute;
    second = c.second;
    return seconds ? result::Ok : result::ErrorReply;
}

int32_t Link::unitDate(int& year, int& month, int& day) const {
    auto seconds = clockSeconds(*stores_);
    UnitCalendar c = unitTimeToCalendar(seconds.value_or(0));
    year = c.year;
    month = c.month;
    day = c.day;
    return seconds ? result::Ok : result::ErrorReply;
}

int32_t Link::presetEntry(int k, std::string* name, std::string* algorithm) const {
    SharedLock::Exclusive hold(stores_->presetLock);
    PresetEntry entry;
    if (!stores_->presets.entry(k, entry)) return 0;
    if (name) *name = std::move(entry.name);
    if (algorithm) *algorithm = std::move(entry.algorithm);
    // With preset 7 on air, k = 0 returns 7 and k = 3 returns 3; the lock still held keeps number
    // and texts in step.
    return k == 0 ? stores_->presets.current() : k;
}

bool Link::isUserPreset(int k) const {
    SharedLock::Exclusive hold(stores_->presetLock);
    return stores_->presets.isUser(k);
}

int32_t Link::findPreset(std::string_view name) const {
    SharedLock::Exclusive hold(stores_->presetLock);
    return stores_->presets.find(name);
}

int32_t Link::versionData(std::array<uint8_t, 9>& bytes, std::string& text) const {
    SharedLock::Exclusive hold(stores_->versionLock);
    return stores_->version.data(bytes, text) ? 9 : 0;
}

int32_t Link::daypart(int i, DaypartInfo& out, bool withScripts) const {
    // The daypart lock, then the preset lock for the name lookup; never the other way.
    SharedLock::Exclusive hold(stores_->daypartLock);
    if (!stores_->dayparts.known()) return result::ErrorReply;
    // d points into the store, so the daypart lock stays held until the last field is copied.
    const Daypart* d = stores_->dayparts.at(i);
    if (d == nullptr) return result::InvalidArgument;
    // Drops whole days: 90061 becomes 3661, which the divisions below split into 1:01:01.
    const uint32_t start = d->start % 86400;
    const uint32_t end = d->end % 86400;
    out.day = d->day;
    out.startHour = static_cast<int>(start / 3600);
    out.startMinute = static_cast<int>(start % 3600 / 60);
    out.startSecond = static_cast<int>(start % 60);
    out.endHour = static_cast<int>(end / 3600);
    out.endMinute = static_cast<int>(end % 3600 / 60);
    out.endSecond = static_cast<int>(end % 60);
    out.flags = d->flags;
    {
        SharedLock::Exclusive presets(stores_->presetLock);
        // The daypart keeps its preset by name, so the number is looked up on each call and is 0
        // when no preset has that name.
        out.preset = stores_->presets.find(d->presetName);
    }
    if (withScripts) {
        out.startScripts = d->startScripts;
        out.endScripts = d->endScripts;
    }
    return result::Ok;
}

int32_t Link::trigger(int trigger, int line, std::string& first, std::string& second) {
    if (trigger < 0 || trigger >= TriggerTable::kTriggers || line < 0 || line >= TriggerTable::kLines)
        return result::InvalidArgument;
    {
        // The hold ends with this block, so the lock is free while fetchTriggers waits for its
        // request.
        SharedLock::Shared hold(stores_->triggerLock);
        if (stores_->triggers) {
            first = stores_->triggers->first(trigger, line);
            second = stores_->triggers->second(trigger, line);
            return result::Ok;
        }
    }
    fetchTriggers();
    // Returned however the fetch went, with first and second untouched; the texts come from a
    // later call.
    return result::TriggersNotReceived;
}

} // namespace tarvo

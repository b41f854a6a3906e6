// The panel's side of parameter values: positions in, the unit's values out.
#include "link/link.h"
#include "panel/panel.h"
#include "tables/param_class.h"
#include "tables/timer_ids.h"
#include "tables/value_map.h"
#include "platform/timer_host.h"

namespace tarvo {

// Drops the result code, so a caller that must tell a real 0 from a failed read needs
// readPosition.
int Panel::getValue(int controlId) {
    int position = 0;
    // A failure, or a cell the link does not know, shows as 0.
    readPosition(controlId, position);
    return position;
}

// Position is zeroed first, so every early return leaves 0 there and the result code alone gives
// the reason.
int32_t Panel::readPosition(int controlId, int& position) {
    position = 0;
    const ParamRef ref = paramClassOf(controlId);
    if (ref.paramClass != ParamClass::Processing && ref.paramClass != ParamClass::System) {
        return result::InvalidArgument;
    }
    if (!link_) {
        return result::NoSession;
    }
    // The link's return carries both values and errors: negatives are passed on as codes, 32768
    // and above become Timeout, and only 0 to 32767 reach mapValue.
    const int32_t unitValue = link_->getValue(static_cast<int32_t>(ref.paramClass), ref.number);
    if (unitValue < 0) {
        return unitValue;
    }
    if (unitValue >= 32768) {
        return result::Timeout;
    }
    const int32_t mapped = mapValue(controlId, unitValue, MapDirection::ToPosition);
    // A negative mapping counts as position 0, still with Ok.
    position = mapped < 0 ? 0 : mapped;
    return result::Ok;
}

// The reverse path of readPosition. The modified mark and the pending flag are set before the link
// is checked, so they change even when NoSession is returned.
int Panel::setValue(int controlId, int position) {
    const ParamRef ref = paramClassOf(controlId);
    if (ref.paramClass != ParamClass::Processing && ref.paramClass != ParamClass::System) {
        return static_cast<int>(ref.paramClass);
    }
    if (ref.paramClass == ParamClass::Processing) {
        setPresetModified(true);
    }
    valueChangePending_ = true;
    if (meterTimers_) {
        meterTimers_->setTimer(timer_id::ValueChange, kValueChangeGraceMs);
    }
    if (!link_) {
        return result::NoSession;
    }
    return link_->setValue(static_cast<int32_t>(ref.paramClass), ref.number,
                           mapValue(controlId, position, MapDirection::ToUnitValue));
}

// Ends the grace period begun by setValue; stopping the timer here keeps it from firing again.
void Panel::valueChangeTimerExpired() {
    valueChangePending_ = false;
    if (meterTimers_) {
        meterTimers_->killTimer(timer_id::ValueChange);
    }
}

UnitDateTime Panel::unitDateTime() {
    UnitDateTime result; // 1 for every item the link does not supply
    if (!link_) {
        return result;
    }
    // Date and time are fetched separately into locals, so if one call fails its items keep their
    // 1 while the other's are still filled in.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (link_->unitDate(year, month, day) == 0) {
        result.year = year;
        result.month = month;
        result.day = day;
    }
    if (link_->unitTime(hour, minute, second) == 0) {
        result.hour = hour;
        result.minute = minute;
        result.second = second;
    }
    return result;
}

int Panel::setTime(int hour, int minute, int second) {
    return link_ ? link_->setTime(hour, minute, second) : result::NoSession;
}

int Panel::setDate(int year, int month, int day) {
    return link_ ? link_->setDate(year, month, day) : result::NoSession;
}

} // namespace tarvo

#pragma once

namespace tarvo {

class Link;

// The unit command handlers (command ids 4 to 19 and 21 to 23), run on the
// link thread. Their arguments, as the wrappers pass them:
void fetchValueHandler(Link& link);   // 4: arg0 table, arg1 index
void setValueHandler(Link& link);     // 5: arg0 table, arg1 index (the cell holds the value)
void setTimeHandler(Link& link);      // 6: arg0 hour, arg1 minute, arg2 second
void setDateHandler(Link& link);      // 7: arg0 year, arg1 month, arg2 day
void selectPresetHandler(Link& link); // 8: arg0 number, arg1 confirmed
void renamePresetHandler(Link& link); // 9: arg0 number, arg1 const std::string_view* name, arg2 confirmed
void deletePresetHandler(Link& link); // 10: arg0 number
void savePresetHandler(Link& link);   // 11
void savePresetAsHandler(Link& link); // 12: arg0 const std::string_view* name
void addDaypartHandler(
    Link& link); // 13: arg0 day × 65536 + preset, arg1 start, arg2 end (h × 65536 + m × 256 + s), arg3 flags
void removeDaypartHandler(Link& link);  // 14: arg0 number from 1
void saveDaypartsHandler(Link& link);   // 15
void loadDaypartsHandler(Link& link);   // 16
void saveSystemHandler(Link& link);     // 17
void loadSystemHandler(Link& link);     // 18
void systemDefaultsHandler(Link& link); // 19
void modifyDaypartHandler(
    Link& link); // 21: arg0 day × 65536 + slot, arg1 start, arg2 end, arg3 const std::string_view* script or 0
void fetchTriggersHandler(Link& link); // 22
void setTriggerHandler(Link& link);    // 23: arg0 trigger, arg1 line, arg2/arg3 const std::string_view* HIGH/LOW or 0

} // namespace tarvo

#include "link/commands/command_table.h"

#include <array>
#include <cstddef>

#include "link/commands/command_handlers.h"
#include "link/commands/session_handlers.h"

namespace tarvo {

namespace {

// Indexed by the command id.
const std::array<CommandHandler, kCommandCount> kCommandTable = {
    connectHandler,        // 0 connect
    disconnectHandler,     // 1 disconnect
    loginHandler,          // 2 login
    logoutHandler,         // 3 logout
    fetchValueHandler,     // 4 fetch a parameter value
    setValueHandler,       // 5 set a parameter value
    setTimeHandler,        // 6 set time
    setDateHandler,        // 7 set date
    selectPresetHandler,   // 8 select preset
    renamePresetHandler,   // 9 rename preset
    deletePresetHandler,   // 10 delete preset
    savePresetHandler,     // 11 save preset
    savePresetAsHandler,   // 12 save preset as
    addDaypartHandler,     // 13 add daypart
    removeDaypartHandler,  // 14 remove daypart
    saveDaypartsHandler,   // 15 save dayparts
    loadDaypartsHandler,   // 16 load dayparts
    saveSystemHandler,     // 17 save system
    loadSystemHandler,     // 18 load system
    systemDefaultsHandler, // 19 system defaults
    nullptr,               // 20 no handler; never posted
    modifyDaypartHandler,  // 21 modify daypart
    fetchTriggersHandler,  // 22 fetch trigger table
    setTriggerHandler,     // 23 set trigger
};

} // namespace

CommandHandler commandHandler(int32_t id) {
    if (id < 0 || id >= kCommandCount) return nullptr;
    return kCommandTable[static_cast<size_t>(id)];
}

} // namespace tarvo

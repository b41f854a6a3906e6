// The simulated unit's state file from arbitrary bytes: the JSON reader and
// the state loader never crash, and a state they accept is written and read
// back to the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/json_value.h"
#include "sim/sim_config.h"
#include "sim/state_file.h"
#include "sim/unit_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvo::sim;
    const std::string text(reinterpret_cast<const char*>(data), size);
    JsonValue doc;
    std::string error;
    if (!JsonValue::parse(text, &doc, &error)) {
        if (error.empty()) std::abort(); // a refusal says why
        return 0;
    }
    // What the reader took is written in a form it reads back the same.
    JsonValue again;
    const std::string written = doc.write();
    if (!JsonValue::parse(written, &again, &error) || again.write() != written) std::abort();

    static const UnitIdentity identity;
    UnitState state = UnitState::factory(identity);
    if (!stateFromJson(doc, state, &error)) return 0;
    // An accepted state survives its own file unchanged.
    const std::string saved = stateToJson(state).write();
    JsonValue savedDoc;
    if (!JsonValue::parse(saved, &savedDoc, &error)) std::abort();
    UnitState reloaded = UnitState::factory(identity);
    if (!stateFromJson(savedDoc, reloaded, &error)) std::abort();
    if (stateToJson(reloaded).write() != saved) std::abort();
    return 0;
}

/*
 * Selects presets unconfirmed and turns the link's result codes into a CtlFailure, where no value
 * means success. putOnAir then polls the link until the wanted preset is reported, while
 * refuseUnsavedChanges is done once the select has answered.
 */
#include "ctl/preset_walk.h"

#include <QThread>

#include "ctl/exit_status.h"
#include "ctl/unit_session.h"
#include "documents/preset_file.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {

std::optional<CtlFailure> putOnAir(UnitSession& session, int number, const std::string& name) {
    Link& link = session.link();
    const int32_t code = link.selectPreset(number, false);
    if (code == result::NeedsConfirmation)
        return CtlFailure{exit_status::Failed, "the running preset has unsaved changes"};
    if (code == result::AlgorithmRefused)
        return CtlFailure{exit_status::UnitRefused, "the unit cannot run its algorithm (ERROR: Algorithm)"};
    if (code != result::Ok) return unitFailure("preset select " + std::to_string(number), code);
    // The same checks the preset file load makes after its select.
    for (int check = 0; check < PresetFile::kWaitChecks; ++check) {
        std::string now;
        // Number and name must both match, so another preset under the same number does not pass.
        // The link gives the name in CP1252 and the caller in UTF-8, hence the conversion before
        // comparing.
        if (link.presetEntry(0, &now, nullptr) == number && platform::cp1252ToUtf8(now) == name) return std::nullopt;
        // Events are handled between two checks, before the thread sleeps.
        session.pumpEvents();
        QThread::msleep(PresetFile::kWaitStepMs);
    }
    return CtlFailure{exit_status::Timeout, "the unit did not report preset " + name + " on air in time"};
}

std::optional<CtlFailure> refuseUnsavedChanges(UnitSession& session, int onAir, const std::string& what) {
    const int32_t code = session.link().selectPreset(onAir, false);
    // Reported as UnitRefused here, whereas putOnAir gives Failed for the same code.
    if (code == result::NeedsConfirmation)
        return CtlFailure{exit_status::UnitRefused,
                          what + ": the running preset has unsaved changes; save them (preset save) or select a "
                                 "preset first"};
    if (code != result::Ok) return unitFailure(what, code);
    return std::nullopt;
}

} // namespace tarvo::ctl

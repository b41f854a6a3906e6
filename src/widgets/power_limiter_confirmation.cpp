#include "widgets/power_limiter_confirmation.h"

#include <string>

#include "widgets/widget_host.h"

namespace tarvo {

namespace {
constexpr int kYesNoBox = 4;
constexpr int kAnswerYes = 6;
} // namespace

int confirmPowerLimiter(WidgetHost* host, int newChoice, int currentChoice) {
    if (newChoice == -1 && currentChoice == -1) return 0;
    if (!host) return 0;
    if (newChoice == 0) {
        std::string question = kPowerLimiterQuestion;
        // Only a "Yes" switches it on; "No", or a box that could not be
        // shown because another one is open, keeps the old choice.
        if (host->messageBox(question, "Tarvo", kYesNoBox, 0) != kAnswerYes) return 0;
    }
    host->setValue(kPowerLimiterSelectorId, newChoice);
    return 1;
}

} // namespace tarvo

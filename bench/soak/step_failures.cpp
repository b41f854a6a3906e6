/*
 * Sums the failure counts and lists them as text. Both maps are ordered, so the list runs by step
 * name and then by ascending code, whatever order the failures came in.
 */
#include "soak/step_failures.h"

namespace tarvo::soak {

long StepFailures::total() const {
    long sum = 0;
    for (const auto& [step, codes] : codes_)
        for (const auto& [code, times] : codes) sum += times;
    return sum;
}

std::string StepFailures::describe() const {
    std::string text;
    for (const auto& [step, codes] : codes_) {
        for (const auto& [code, times] : codes) {
            if (!text.empty()) text += ", ";
            text += step + " " + std::to_string(code) + " x" + std::to_string(times);
        }
    }
    return text.empty() ? "none" : text;
}

} // namespace tarvo::soak

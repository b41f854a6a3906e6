#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace tarvo::soak {

// The steps that failed, each with the result codes it gave and how often.
class StepFailures {
public:
    void note(const std::string& step, int32_t code) { ++codes_[step][code]; }
    long total() const;
    // "login -3 x2, logout -27 x1", or "none".
    std::string describe() const;

private:
    std::map<std::string, std::map<int32_t, long>> codes_;
};

} // namespace tarvo::soak

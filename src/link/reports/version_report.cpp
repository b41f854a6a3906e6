/*
 * Keeps an accepted report as raw bytes and cuts the version bytes and text out of it on request.
 * A report that is too short leaves the previous one in force.
 */
#include "link/reports/version_report.h"

#include <algorithm>

#include "link/reports/record_fields.h"

namespace tarvo {

bool VersionReport::take(const uint8_t* payload, size_t length) {
    if (payload == nullptr || length < kMinimumLength) return false;
    payload_.assign(payload, payload + length);
    length_ = length;
    return true;
}

bool VersionReport::data(std::array<uint8_t, 9>& bytes, std::string& text) const {
    bytes.fill(0);
    text.clear();
    if (!known()) return false;
    std::copy_n(payload_.begin(), 8, bytes.begin());
    // Byte 33 exists only from a length of 34; a report of 9 to 33 bytes gives 0 here.
    bytes[8] = length_ >= kFullLength ? payload_[kFullLength - 1] : 0;
    // The parameter hides the method of the same name, hence this->.
    text = this->text(23);
    return true;
}

std::string VersionReport::text(size_t maxChars) const {
    if (!known()) return {};
    return fieldText(payload_.data(), length_, kTextOffset, std::min(maxChars, kTextField));
}

void VersionReport::clear() {
    payload_.clear();
    payload_.shrink_to_fit();
    length_ = 0;
}

} // namespace tarvo

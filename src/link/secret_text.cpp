#include "link/secret_text.h"

#include <cstring>

namespace tarvo {

void SecretText::assign(std::string_view text) {
    wipe();
    text_.assign(text.data(), text.size());
}

void SecretText::wipe() {
    if (!text_.empty()) {
        // volatile keeps the overwrite from being optimised away
        volatile char* bytes = text_.data();
        for (size_t i = 0; i < text_.size(); ++i) bytes[i] = 0;
    }
    text_.clear();
    text_.shrink_to_fit();
}

} // namespace tarvo

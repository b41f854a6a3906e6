#pragma once
#include <string>
#include <string_view>

namespace tarvo {

// A secret (the session password) that is overwritten when it is replaced,
// cleared or destroyed. It is never logged or shown.
class SecretText {
public:
    SecretText() = default;
    ~SecretText() { wipe(); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    void assign(std::string_view text);
    void wipe();
    bool empty() const { return text_.empty(); }
    bool equals(std::string_view text) const { return text_ == text; }
    std::string_view view() const { return text_; }

private:
    std::string text_;
};

} // namespace tarvo

#pragma once
#include <string>

#include "widgets/widget.h"

namespace tarvo {

// The status line at the bottom of the meters pane: the preset on air on
// the left, the unit's clock on the right.
class StatusBar : public Widget {
public:
    static constexpr int MaxText = 31;

    StatusBar(int x = 0, int y = 226);

    void draw(platform::Surface& pane) override;

    // Texts longer than 31 characters are cut to 31.
    void setLeftText(const char* s);
    void setRightText(const char* s);
    // Both texts back to "OFF-LINE".
    void reset();

    const std::string& leftText() const { return leftText_; }
    const std::string& rightText() const { return rightText_; }

private:
    std::string leftText_;
    std::string rightText_;
    std::string defaultLeft_;
    std::string defaultRight_;
};

} // namespace tarvo

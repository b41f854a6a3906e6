/*
 * Shows one word of a list it does not own, which must outlive it, and moves an index through 0 to
 * maxIndex_. Steps and character() act only while the spinner is engaged, a state that activate
 * toggles. setText, setWordIndex and typeChar work in any state and leave the redraw to the
 * caller.
 */
#include "widgets/spinner.h"

#include <algorithm>
#include <cstring>

#include "tables/spinner_words.h"
#include "platform/surface.h"
#include "widgets/panel_palette.h"

namespace tarvo {

namespace {
// A start past the end gives an empty list, and a negative one starts at word 0.
Spinner::Words spinnerWordsFrom(int first) {
    const int start = std::clamp(first, 0, static_cast<int>(SpinnerWords.size()));
    return Spinner::Words(SpinnerWords).subspan(static_cast<std::size_t>(start));
}
} // namespace

Spinner::Spinner(int controlId, int x, int y, int firstWord, int maxIndex, bool selectable)
    : Spinner(controlId, x, y, spinnerWordsFrom(firstWord), maxIndex, selectable) {}

// maxIndex is held within the list: five words and a maxIndex of 9 give 4. The inner max keeps the
// upper bound at 0 for an empty list, where size - 1 would be -1.
Spinner::Spinner(int controlId, int x, int y, Words words, int maxIndex, bool selectable)
    : Widget(controlId, x, y, nullptr, selectable), words_(words),
      maxIndex_(std::clamp(maxIndex, 0, std::max(0, static_cast<int>(words.size()) - 1))) {
    kind_ = WidgetType::Spinner;
    height_ = 17;
}

const char* Spinner::text() const {
    if (words_.empty()) return "";
    const char* word = words_[static_cast<std::size_t>(wordIndex_)];
    // A list may hold null entries; they show as an empty text.
    return word ? word : "";
}

void Spinner::setText(const char* s) {
    if (!s || !*s) return;
    for (int i = 0; i <= maxIndex_ && i < static_cast<int>(words_.size()); ++i)
        if (words_[i] && std::strcmp(words_[i], s) == 0) {
            wordIndex_ = i;
            return;
        }
}

void Spinner::setWordIndex(int i) {
    if (i >= 0 && i <= maxIndex_ && i < static_cast<int>(words_.size())) wordIndex_ = i;
}

int Spinner::stepNext() {
    if (state_ != WidgetState::Engaged || !enabled_) return 0;
    // With maxIndex_ 3, the step after 3 goes to 0, and stepPrevious goes from 0 to 3.
    wordIndex_ = wordIndex_ >= maxIndex_ ? 0 : wordIndex_ + 1;
    invalidate();
    return 1;
}

int Spinner::stepPrevious() {
    if (state_ != WidgetState::Engaged || !enabled_) return 0;
    wordIndex_ = wordIndex_ <= 0 ? maxIndex_ : wordIndex_ - 1;
    invalidate();
    return 1;
}

int Spinner::activate() {
    // The base toggle does not look at enabled_, so a disabled spinner is stopped here with its
    // state unchanged.
    if (!enabled_) return 1;
    return toggleEngaged();
}

int Spinner::typeChar(char ch, TypedMatch match) {
    // For an empty list count is 0, so the loop, and with it the remainder by count, is never
    // reached.
    const int count = std::min(maxIndex_ + 1, static_cast<int>(words_.size()));
    for (int step = 1; step <= count; ++step) {
        // With five words and word 3 current, the order is 4, 0, 1, 2, 3, so typing the same
        // character again walks through the words it starts.
        const int i = (wordIndex_ + step) % count;
        const char* word = words_[i];
        if (word && word[0] == ch && (match == TypedMatch::FirstCharacter || word[1] == '\0')) {
            wordIndex_ = i;
            return 1;
        }
    }
    return 0;
}

int Spinner::character(char ch) {
    if (state_ != WidgetState::Engaged) return 0;
    const int found = typeChar(ch);
    if (found) invalidate();
    return found;
}

void Spinner::draw(platform::Surface& pane) {
    if (!dirty_) return;
    pane.setFont(platform::kWidgetFont);
    // With id -1 the width follows the current word at each redraw. Otherwise the widest word is
    // measured once, so the box keeps its size while the words change.
    if (controlId_ == -1) {
        width_ = pane.measureText(text(), platform::TextSingleLine, 0).width;
    } else if (width_ == 0) {
        for (int i = 0; i <= maxIndex_ && i < static_cast<int>(words_.size()); ++i)
            if (words_[i]) width_ = std::max(width_, pane.measureText(words_[i], platform::TextSingleLine, 0).width);
    }
    platform::Colour outline = PanelPalette::PanelBlue, fill = PanelPalette::PanelBlue, ink = PanelPalette::Grey;
    if (enabled_) {
        switch (state_) {
        case WidgetState::Focused:
            fill = PanelPalette::PaleCyan;
            ink = PanelPalette::PanelBlue;
            break;
        case WidgetState::Engaged:
            outline = PanelPalette::Amber;
            fill = PanelPalette::PaleCyan;
            ink = PanelPalette::PanelBlue;
            break;
        case WidgetState::Normal: ink = PanelPalette::Silver; break;
        }
    }
    height_ = 17;
    pane.drawBox({x_ - 2, y_ + 1, x_ + width_, y_ + 17}, outline, fill);
    pane.drawText(text(), {x_ - 2, y_, x_ + width_ - 2, y_ + 16},
                  platform::TextSingleLine | platform::TextCentre | platform::TextVCentre, ink);
    clearDirty();
}

} // namespace tarvo

#pragma once
#include <span>

#include "widgets/widget.h"

namespace tarvo {

// One position of an entry: shows one word of its list and steps through
// words 0 to maxIndex, wrapping at both ends, while engaged.
class Spinner : public Widget {
public:
    using Words = std::span<const char* const>;

    // A spinner of the control table: words firstWord to firstWord + maxIndex
    // of SpinnerWords.
    Spinner(int controlId, int x, int y, int firstWord, int maxIndex, bool selectable);
    // A spinner over a list of its own (the inner parts of an entry field).
    Spinner(int controlId, int x, int y, Words words, int maxIndex, bool selectable);

    // The word shown.
    const char* text() const override;
    // Shows the first word equal to s (exact); a word the list lacks, or an
    // empty text, changes nothing. Requests no redraw.
    void setText(const char* s) override;
    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;

    int wordIndex() const { return wordIndex_; }
    void setWordIndex(int i);
    int maxIndex() const { return maxIndex_; }

    // Which words a typed character may pick: any word it starts, or only
    // the word that is that one character (a name's positions, whose list
    // also holds the command words "ins" and "del").
    enum class TypedMatch { FirstCharacter, WholeWord };
    // The next word, searching on from the one after the current word and
    // ending with the current word, that ch picks becomes current; 1 if one
    // was found.
    int typeChar(char ch, TypedMatch match = TypedMatch::FirstCharacter);
    // A typed character: only while engaged; 1 (and a redraw) when a word
    // was found.
    int character(char ch);

private:
    Words words_;
    int maxIndex_;
    int wordIndex_ = 0;
};

} // namespace tarvo

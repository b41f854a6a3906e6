#pragma once
#include <memory>
#include <string>
#include <vector>

#include "widgets/button.h"
#include "widgets/spinner.h"
#include "widgets/widget.h"

namespace tarvo {

// An entry of a date, a time or a name, one position at a time: a caption,
// a framed row of character parts (spinners) and, while it is edited, an
// OK and a cancel button.
class EditField : public Widget {
public:
    enum Format : int { Date = 700, Time = 701, Name = 707 };
    static constexpr int NameLength = 15;
    static constexpr int OkPart = 0;
    static constexpr int CancelPart = 1;
    static constexpr int FirstCharacterPart = 2;

    static constexpr const char* InvalidYearMessage = "Invalid year !1970- 2032";
    static constexpr const char* InvalidDayMessage = "Invalid day!";

    EditField(int controlId, const char* caption, int x, int y, int width, int format);
    ~EditField() override;

    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;
    void invalidate() override;
    void setEnabled(bool enabled) override;
    // A date or time field takes the unit's date or time from the panel
    // when it is first put on a page.
    void setPage(WidgetContainer* page) override;

    // The part the last activation or backward step acted on (the OK button
    // has id 1, the cancel button id 2); null before the first.
    Widget* currentPart() const;
    int format() const { return format_; }

    // h 0 to 23: shown as 12-hour time with "am" or "pm".
    void setTime(int hour, int minute, int second);
    void setDate(int day, int month, int year);
    // Name entry: the characters of s, then one blank position, selectable.
    void setEntryText(const char* s);
    // The selectable characters, without trailing blanks.
    const std::string& entryText();

    // A mouse press on the field at (px, py) in pane pixels.
    void click(int px, int py);
    // A typed character or key code (8 Backspace, 45 Insert or "-",
    // 46 Delete or "."); 1 when the field took it.
    int key(int code);

    // Parts by index: 0 OK, 1 cancel, then the character parts.
    int partCount() const { return static_cast<int>(parts_.size()) - FirstCharacterPart; }
    Widget& part(int index) const { return *parts_[static_cast<std::size_t>(index)]; }
    Spinner& characterPart(int i) const;
    // Index of the part that has the focus inside the field.
    int focusedPart() const { return focus_; }

private:
    void addPart(std::unique_ptr<Widget> part);
    void addCharacter(Spinner::Words words, int maxIndex, bool selectable);
    bool isCharacterPart(int index) const { return index >= FirstCharacterPart && index < (int)parts_.size(); }
    Spinner* spinnerAt(int index) const;

    // Focus moves inside the field, as a page moves its focus.
    void focusFirstPart();
    void focusNextPart();
    void focusPreviousPart();
    void moveFocusTo(int index);

    void startEditing();
    void endEditing(int button);
    void confirm();
    bool confirmDate();
    void confirmTime();
    void insertAt(int index);
    void deleteAt(int index);
    void takeOver(int to, int from);
    void showDateTimeOf(WidgetHost& host);

    int format_;
    std::vector<std::unique_ptr<Widget>> parts_;
    int focus_ = 0;
    int currentPart_ = -1;
    std::vector<std::string> savedWords_;
    std::string savedWord_;
    std::string entry_;
    int frameDirty_ = 1;
    bool clockShown_ = false;
};

} // namespace tarvo

/*
 * Edits a date, a time or a name as a row of spinners, with the OK and cancel buttons at the front
 * of the same parts_ list. setPage() or a setter fills the row; activate() or click() saves the
 * words and engages the field, after which steps and keys move focus_ or change single positions.
 * Activating OK ends the editing and, for a date or time, turns the spinner indexes into numbers
 * for the host, while cancel writes the saved words back. draw() lays the row out from left to
 * right, which also gives click() its part positions.
 */
#include "widgets/edit_field.h"

#include <cstring>
#include <string>

#include "tables/spinner_words.h"
#include "platform/surface.h"
#include "widgets/panel_palette.h"
#include "widgets/widget_host.h"
#include "resources/bitmap_ids.h"

namespace tarvo {

namespace {

constexpr int kSpinnerColon = 37;
constexpr int kSpinnerBlank = 39;
constexpr int kNameMaxIndex = 64; // " ", "A".."Z", "a".."z", "0".."9", "ins", "del"
constexpr int kMessageBox = 0;

// The list runs from first to the end of the whole table; the maxIndex given to addCharacter()
// beside it is what limits the choice.
Spinner::Words words(int first) { return Spinner::Words(SpinnerWords).subspan(static_cast<std::size_t>(first)); }

// The remainder of a negative number is negative or zero in C++, so 10 is added: -3 gives 7, and
// 202 gives 2.
std::string digit(int n) { return std::to_string(((n % 10) + 10) % 10); }

// Enough for the years confirmDate() accepts: the one century year between 1970 and 2032 is 2000,
// a leap year.
bool isLeapYear(int year) { return year % 4 == 0; }

// The unit's rule: a day is wrong below 1 or past the month's last day.
bool isWrongDay(int day, int month, int year) {
    if (day < 1) return true;
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return day >= 32;
    case 2: return day >= (isLeapYear(year) ? 30 : 29);
    default: return day >= 31;
    }
}

} // namespace

EditField::EditField(int controlId, const char* caption, int x, int y, int width, int format)
    : Widget(controlId, x, y, caption, true), format_(format) {
    kind_ = WidgetType::EditField;
    width_ = width;
    height_ = 26;
    // The buttons must be added before the characters, since OkPart, CancelPart and
    // FirstCharacterPart are fixed indexes. Their actions are empty because activate() handles
    // them by index.
    addPart(std::make_unique<Button>(1, nullptr, x + width - 43, y + 3, res::kEntryOkNormal, res::kEntryOkActive,
                                     ButtonAction{}, Button::Bitmap));
    addPart(std::make_unique<Button>(2, nullptr, x + width - 23, y + 3, res::kEntryCancelNormal,
                                     res::kEntryCancelActive, ButtonAction{}, Button::Bitmap));
    switch (format) {
    case Date:
        addCharacter(words(kSpinnerMonths), 11, true);
        addCharacter(words(kSpinnerBlank), 0, false);
        addCharacter(words(kSpinnerNumbers), 3, true);
        addCharacter(words(kSpinnerNumbers), 9, true);
        addCharacter(words(kSpinnerBlank), 0, false);
        // The thousands digit starts its list one entry later and has two choices, so index 0
        // stands for 1; confirmDate() adds the 1 back.
        addCharacter(words(kSpinnerNumbers + 1), 1, true);
        for (int i = 0; i < 3; ++i) addCharacter(words(kSpinnerNumbers), 9, true);
        break;
    case Time:
        // Twelve entries from one past the start: index 0 is hour 1, index 11 is hour 12.
        addCharacter(words(kSpinnerNumbers + 1), 11, true);
        addCharacter(words(kSpinnerColon), 0, false);
        addCharacter(words(kSpinnerNumbers), 5, true);
        addCharacter(words(kSpinnerNumbers), 9, true);
        addCharacter(words(kSpinnerColon), 0, false);
        addCharacter(words(kSpinnerNumbers), 5, true);
        addCharacter(words(kSpinnerNumbers), 9, true);
        addCharacter(words(kSpinnerAm), 1, true);
        break;
    case Name:
        for (int i = 0; i < NameLength; ++i) addCharacter(words(kSpinnerNameChars), kNameMaxIndex, i == 0);
        break;
    default: break;
    }
}

EditField::~EditField() = default;

void EditField::addPart(std::unique_ptr<Widget> part) { parts_.push_back(std::move(part)); }

void EditField::addCharacter(Spinner::Words list, int maxIndex, bool selectable) {
    addPart(std::make_unique<Spinner>(-1, 0, y_ + 3, list, maxIndex, selectable));
}

Spinner* EditField::spinnerAt(int index) const {
    // The cast holds because every part from FirstCharacterPart on was made by addCharacter().
    return isCharacterPart(index) ? static_cast<Spinner*>(parts_[static_cast<std::size_t>(index)].get()) : nullptr;
}

Spinner& EditField::characterPart(int i) const { return *spinnerAt(FirstCharacterPart + i); }

Widget* EditField::currentPart() const {
    return currentPart_ >= 0 && currentPart_ < static_cast<int>(parts_.size()) ? parts_[currentPart_].get() : nullptr;
}

void EditField::setPage(WidgetContainer* page) {
    Widget::setPage(page);
    for (auto& p : parts_) p->setPage(page);
    WidgetHost* panel = host();
    // The flag is set only once a host exists, so a field put on a page without one can still load
    // the unit's value later, and a further call does not overwrite an entry.
    if (!clockShown_ && panel && (format_ == Date || format_ == Time)) {
        clockShown_ = true;
        showDateTimeOf(*panel);
    }
}

void EditField::showDateTimeOf(WidgetHost& panel) {
    const UnitDateTime now = panel.unitDateTime();
    if (format_ == Date)
        setDate(now.day, now.month, now.year);
    else
        setTime(now.hour, now.minute, now.second);
}

// ---- focus inside the field ----------------------------------------------

void EditField::focusFirstPart() {
    const int count = static_cast<int>(parts_.size());
    parts_[focus_]->loseFocus();
    for (int i = 0; i < count; ++i)
        if (parts_[i]->takeFocus(FocusDirection::Forward)) {
            focus_ = i;
            return;
        }
    focus_ = count - 1;
}

void EditField::focusNextPart() {
    const int count = static_cast<int>(parts_.size());
    if (parts_[focus_]->stepNext()) return;
    parts_[focus_]->loseFocus();
    const int start = focus_ == count - 1 ? 0 : focus_ + 1;
    // The first pass searches from the next part to the end, the second from the start again. With
    // the 11 parts of a date and the focus on part 10, start wraps to 0. The second pass also
    // reaches the part just left, so the focus can return to it.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass == 0 ? start : 0; i < count; ++i)
            if (parts_[i]->takeFocus(FocusDirection::Forward)) {
                focus_ = i;
                return;
            }
    focus_ = count - 1;
}

void EditField::focusPreviousPart() {
    const int count = static_cast<int>(parts_.size());
    if (parts_[focus_]->stepPrevious()) return;
    parts_[focus_]->loseFocus();
    const int start = focus_ == 0 ? count - 1 : focus_ - 1;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = pass == 0 ? start : count - 1; i >= 0; --i)
            if (parts_[i]->takeFocus(FocusDirection::Backward)) {
                focus_ = i;
                return;
            }
    focus_ = 0;
}

void EditField::moveFocusTo(int index) {
    if (index == focus_) return;
    // A disabled part is refused before the old one loses the focus, so the focus is not dropped.
    if (!parts_[index]->isEnabled()) return;
    parts_[focus_]->loseFocus();
    parts_[index]->takeFocus(FocusDirection::Forward);
    focus_ = index;
}

// ---- steps and activation --------------------------------------------------

int EditField::stepNext() {
    if (state_ != WidgetState::Engaged) return 0;
    focusNextPart();
    invalidate();
    return 1;
}

int EditField::stepPrevious() {
    if (state_ != WidgetState::Engaged) return 0;
    focusPreviousPart();
    currentPart_ = focus_;
    invalidate();
    return 1;
}

void EditField::startEditing() {
    savedWords_.clear();
    for (int i = FirstCharacterPart; i < static_cast<int>(parts_.size()); ++i)
        savedWords_.emplace_back(parts_[i]->text());
}

void EditField::endEditing(int button) {
    parts_[button]->setState(WidgetState::Normal);
    setState(WidgetState::Focused);
}

int EditField::activate() {
    // Checked before the activation below overwrites savedWord_: insertAt() needs the word that
    // stood here before "ins" was chosen.
    if (Spinner* s = spinnerAt(focus_); s && std::strcmp(s->text(), "ins") == 0) insertAt(focus_);
    currentPart_ = focus_;

    if (state_ != WidgetState::Engaged) {
        startEditing();
        // Parts 0 and 1 are the buttons, so two steps from the first part lead past them to the
        // first selectable character.
        focusFirstPart();
        focusNextPart();
        focusNextPart();
        return toggleEngaged();
    }
    if (currentPart_ == CancelPart) {
        for (int i = 0; i < static_cast<int>(savedWords_.size()); ++i)
            parts_[FirstCharacterPart + i]->setText(savedWords_[i].c_str());
        endEditing(CancelPart);
        return 0;
    }
    if (Spinner* s = spinnerAt(currentPart_)) {
        // Saved before the spinner is activated and its word can change, so that a later "ins" can
        // put the old word back beside the blank.
        savedWord_ = s->text();
        s->activate();
        if (format_ == Name && currentPart_ + 1 < static_cast<int>(parts_.size()))
            parts_[currentPart_ + 1]->setEnabled(true);
        if (std::strcmp(s->text(), "del") == 0) deleteAt(currentPart_);
        invalidate();
        return 0;
    }
    if (currentPart_ == OkPart) confirm();
    return 0;
}

void EditField::confirm() {
    switch (format_) {
    case Date:
        // A refused date leaves the field engaged with its digits, so the user can correct it.
        if (confirmDate()) return;
        frameDirty_ = 1; // editing goes on
        return;
    case Time: confirmTime(); return;
    default: endEditing(OkPart); return;
    }
}

bool EditField::confirmDate() {
    const auto index = [this](int part) { return spinnerAt(FirstCharacterPart + part)->wordIndex(); };
    const int month = index(0) + 1;
    const int day = index(2) * 10 + index(3);
    // Indexes 1, 0, 2 and 4 give 2024, as the first list begins at 1.
    const int year = (index(5) + 1) * 1000 + index(6) * 100 + index(7) * 10 + index(8);
    const bool wrongDay = isWrongDay(day, month, year);
    const bool wrongYear = year < 1970 || year > 2032;
    WidgetHost* panel = host();
    if (wrongYear || wrongDay) {
        if (panel) {
            std::string text;
            if (wrongYear) {
                text = InvalidYearMessage;
                panel->messageBox(text, nullptr, kMessageBox, 0);
            }
            if (wrongDay) {
                text = InvalidDayMessage;
                panel->messageBox(text, nullptr, kMessageBox, 0);
            }
        }
        return false;
    }
    endEditing(OkPart);
    if (panel) panel->setDate(year, month, day);
    return true;
}

void EditField::confirmTime() {
    const auto index = [this](int part) { return spinnerAt(FirstCharacterPart + part)->wordIndex(); };
    endEditing(OkPart);
    // 12 becomes 0 before the half day is added: index 11 with am gives 0, with pm 12; index 2
    // with pm gives 3 + 12 = 15.
    const int hour = (index(0) + 1) % 12 + (index(7) == 1 ? 12 : 0);
    const int minute = index(2) * 10 + index(3);
    const int second = index(5) * 10 + index(6);
    if (WidgetHost* panel = host()) {
        panel->setClock(hour, minute, second);
        panel->setTime(hour, minute, second);
    }
}

// ---- inserting and deleting positions --------------------------------------

void EditField::takeOver(int to, int from) {
    const std::string text = parts_[from]->text();
    parts_[to]->setText(text.c_str());
    // The enabled flag travels with the text, so the selectable run moves along with the
    // characters.
    parts_[to]->setEnabled(parts_[from]->isEnabled());
}

void EditField::insertAt(int index) {
    const int last = static_cast<int>(parts_.size()) - 1;
    if (!isCharacterPart(index) || index == last) return;
    // Runs from the right so each word is read before it is overwritten; the last word drops out.
    // With A, "ins", C, D and savedWord_ B, the row becomes A, blank, B, C, D.
    for (int k = last; k >= index + 2; --k) takeOver(k, k - 1);
    parts_[index + 1]->setText(savedWord_.c_str());
    parts_[index]->setText(" ");
    parts_[index]->setState(WidgetState::Focused);
}

void EditField::deleteAt(int index) {
    const int last = static_cast<int>(parts_.size()) - 1;
    if (!isCharacterPart(index)) return;
    // Runs from the left for the same reason: deleting B from A, B, C gives A, C and a blank
    // behind them. The last position keeps its enabled flag.
    for (int k = index; k < last; ++k) takeOver(k, k + 1);
    parts_[last]->setText(" ");
}

// ---- mouse and keys --------------------------------------------------------

void EditField::click(int px, int /*py*/) {
    // Part extents are in pane pixels, like the pointer. The buttons only
    // answer while they are shown, that is while the field is edited.
    const int first = state_ == WidgetState::Engaged ? 0 : FirstCharacterPart;
    for (int i = first; i < static_cast<int>(parts_.size()); ++i) {
        const Widget& p = *parts_[i];
        if (px >= p.x() && px < p.x() + p.width()) {
            moveFocusTo(i);
            break;
        }
    }
    invalidate();
    if (state_ != WidgetState::Engaged) {
        startEditing();
        setState(WidgetState::Engaged);
    }
}

int EditField::key(int code) {
    if (state_ != WidgetState::Engaged) return 0;
    switch (code) {
    case 8: {
        if (!isCharacterPart(focus_) || focus_ == FirstCharacterPart) return 0;
        const int old = focus_;
        // The part leaves Engaged before focusPreviousPart() offers it the step, so the focus can
        // move on.
        parts_[focus_]->setState(WidgetState::Focused);
        focusPreviousPart();
        deleteAt(old - 1);
        invalidate();
        return 1;
    }
    case 45:
        if (!isCharacterPart(focus_)) return 0;
        // activate() comes first because it stores the shown word in savedWord_, which insertAt()
        // then writes one place to the right.
        activate();
        insertAt(focus_);
        invalidate();
        return 1;
    case 46:
        if (!isCharacterPart(focus_)) return 0;
        deleteAt(focus_);
        invalidate();
        return 1;
    default: {
        Spinner* s = spinnerAt(focus_);
        // A name's typed character is a character, never a command word.
        const auto match = format_ == Name ? Spinner::TypedMatch::WholeWord : Spinner::TypedMatch::FirstCharacter;
        // Codes outside 1 to 255 are turned away before the cast to char could cut them down to
        // another character.
        if (!s || code <= 0 || code > 255 || !s->typeChar(static_cast<char>(code), match)) return 0;
        s->setState(WidgetState::Normal);
        // Only a name grows position by position; the fixed separators of
        // a date or time stay fixed.
        if (format_ == Name && focus_ + 1 < static_cast<int>(parts_.size())) parts_[focus_ + 1]->setEnabled(true);
        focusNextPart();
        invalidate();
        return 1;
    }
    }
}

// ---- values ----------------------------------------------------------------

void EditField::setTime(int hour, int minute, int second) {
    if (format_ != Time) return;
    // Hours 0 and 12 both show as 12; hour 13 shows 1, and hour / 12 picks am or pm. Positions 1
    // and 4 are the colons.
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    characterPart(0).setText(std::to_string(h12).c_str());
    characterPart(2).setText(digit(minute / 10).c_str());
    characterPart(3).setText(digit(minute).c_str());
    characterPart(5).setText(digit(second / 10).c_str());
    characterPart(6).setText(digit(second).c_str());
    characterPart(7).setWordIndex(hour / 12);
    invalidate();
}

void EditField::setDate(int day, int month, int year) {
    if (format_ != Date) return;
    // A month out of range leaves the old one showing, and the table is not read outside its
    // months.
    if (month >= 1 && month <= 12) characterPart(0).setText(SpinnerWords[kSpinnerMonths + month - 1]);
    characterPart(2).setText(digit(day / 10).c_str());
    characterPart(3).setText(digit(day).c_str());
    characterPart(5).setText(digit(year / 1000).c_str());
    characterPart(6).setText(digit(year / 100).c_str());
    characterPart(7).setText(digit(year / 10).c_str());
    characterPart(8).setText(digit(year).c_str());
    invalidate();
}

void EditField::setEntryText(const char* s) {
    if (!s || format_ != Name) return;
    const int count = partCount();
    const int n = std::min(static_cast<int>(std::strlen(s)), count);
    for (int i = 0; i < count; ++i) {
        Spinner& part = characterPart(i);
        // i == n opens the blank after the text: "Ab" enables positions 0 to 2. A text that fills
        // the row enables all positions and leaves no blank.
        part.setEnabled(i <= n);
        const char one[2] = {i < n ? s[i] : ' ', '\0'};
        part.setText(one);
    }
    invalidate();
}

// The reference is to entry_, which the next call rebuilds, so a caller that keeps the name must
// copy it.
const std::string& EditField::entryText() {
    entry_.clear();
    for (int i = FirstCharacterPart; i < static_cast<int>(parts_.size()); ++i)
        if (parts_[i]->isEnabled()) entry_ += parts_[i]->text();
    while (!entry_.empty() && (entry_.back() == ' ' || entry_.back() == '\n' || entry_.back() == '\r'))
        entry_.pop_back();
    return entry_;
}

// ---- drawing ---------------------------------------------------------------

void EditField::invalidate() {
    dirty_ = 1;
    frameDirty_ = 1;
}

void EditField::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    for (int i = FirstCharacterPart; i < static_cast<int>(parts_.size()); ++i) {
        // The separators of a date or time (single-word parts) stay fixed.
        if (format_ != Name && spinnerAt(i)->maxIndex() == 0) continue;
        parts_[i]->setEnabled(enabled);
    }
    invalidate();
}

void EditField::draw(platform::Surface& pane) {
    if (!dirty_) return;
    platform::Colour c = PanelPalette::Silver;
    if (state_ == WidgetState::Focused) c = PanelPalette::Amber;
    if (state_ == WidgetState::Engaged) c = PanelPalette::PaleCyan;
    if (!enabled_) c = PanelPalette::Grey;

    if (text_) {
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, {x_, y_ - 17, x_ + width_, y_ - 3}, platform::TextSingleLine | platform::TextVCentre, c);
    }
    const platform::Rect copied{x_ - 1, y_ - 1, x_ + width_, y_ + height_};
    platform::Surface& work = pane.beginComposition(copied);
    if (frameDirty_) {
        work.drawBox({x_, y_, x_ + width_, y_ + 26}, c, PanelPalette::PanelBlue);
        frameDirty_ = 0;
    }
    // A filled frame covers the whole row, and a part without its mark may skip drawing, so each
    // one is marked.
    for (auto& p : parts_) p->invalidate();
    Widget* engaged = nullptr;
    int nextX = x_ + 6;
    for (int i = FirstCharacterPart; i < static_cast<int>(parts_.size()); ++i) {
        Widget& p = *parts_[i];
        p.moveTo(nextX, y_ + 3);
        p.draw(work);
        // Read after draw(), since drawing can change a part's width; the next part starts 2
        // pixels after it.
        nextX = p.x() + p.width() + 2;
        if (!engaged && p.state() == WidgetState::Engaged) engaged = &p;
    }
    if (engaged) {
        // Drawn a second time so that it lies over its neighbours; the first draw may have cleared
        // its mark.
        engaged->invalidate();
        engaged->draw(work);
    }
    if (state_ == WidgetState::Engaged) {
        parts_[OkPart]->draw(work);
        parts_[CancelPart]->draw(work);
    }
    pane.endComposition(copied);
    clearDirty();
}

} // namespace tarvo

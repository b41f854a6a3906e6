/*
 * Names the bitmaps by number and keeps their sizes and roles in one constexpr table. Code picks
 * an id constant, findBitmap() turns it into its table entry, and bitmapResourcePath() turns it
 * into the name of the embedded image. The renderer takes its canvas size from the same table, so
 * the drawn images and the code that places them agree on dimensions. An id constant without a
 * table entry counts as unknown.
 */
#pragma once
// Every bitmap of the front panel, by resource id, with its size in panel pixels.
// The images are drawn by resources/artgen at build time and embedded with the Qt
// resource system as ":/bitmaps/<id>.png" (1x) and ":/bitmaps/<id>@2x.png" (2x,
// exactly double size). Plain C++: usable from code that includes no Qt header.

#include <string>

namespace tarvo::res {

// Width and height are in panel pixels, so the double-size image has twice as many each way. role
// is a plain description for people; the lookup uses only id.
struct BitmapInfo {
    int id;
    int width;
    int height;
    const char* role;
};

// Pane backgrounds.
inline constexpr int kPanelBackground = 5000; // main menu and the bottom strip
// 176, 177, 179 and 180 are also ids of connecting icons. A bare number therefore does not say
// which kind is meant, and the caller has to choose the matching lookup and path function.
inline constexpr int kPageBackground = 176;   // every other page, block windows
inline constexpr int kMeterBackground = 177;  // the meters pane

// Main-menu buttons: normal, pressed-or-disabled, focused.
inline constexpr int kMenuProcessNormal = 4173, kMenuProcessPressed = 4208, kMenuProcessFocused = 4174;
// The ids follow no arithmetic pattern across states. Focused is normal plus one in these sets,
// but pressed can be anywhere, such as 4198 and 4205 here or 4182 and 201 for Presets. Use the
// named constants and do not compute one state from another.
inline constexpr int kMenuInputNormal = 4198, kMenuInputPressed = 4205, kMenuInputFocused = 4199;
inline constexpr int kMenuEncodingNormal = 4179, kMenuEncodingPressed = 4206, kMenuEncodingFocused = 4180;
inline constexpr int kMenuPresetsNormal = 4182, kMenuPresetsPressed = 201, kMenuPresetsFocused = 4183;
inline constexpr int kMenuScheduleNormal = 4185, kMenuSchedulePressed = 4207, kMenuScheduleFocused = 4186;
inline constexpr int kMenuOutputNormal = 4201, kMenuOutputPressed = 4209, kMenuOutputFocused = 4202;
inline constexpr int kMenuSystemNormal = 4188, kMenuSystemPressed = 202, kMenuSystemFocused = 4189;
inline constexpr int kMainMenuNormal = 4195, kMainMenuPressed = 4197, kMainMenuFocused = 4196;

// Bitmap buttons (captions are drawn over them): normal, active (focused or engaged), disabled.
inline constexpr int kButtonWideNormal = 189, kButtonWideActive = 190, kButtonWideDisabled = 4204;
// The medium face has a disabled image of its own because 4204 is 100 pixels wide and this face is
// 65.
inline constexpr int kButtonMediumNormal = 191, kButtonMediumActive = 192, kButtonMediumDisabled = 208;
// The small and tiny faces have no disabled constant; the role text of 4204 assigns that image to
// them. It is 100 by 20, so it does not have their size.
inline constexpr int kButtonSmallNormal = 193, kButtonSmallActive = 194;
inline constexpr int kButtonTinyNormal = 195, kButtonTinyActive = 196;
// These buttons have two images only, and the active one stands for both focused and engaged.
inline constexpr int kPriorScreenNormal = 4152, kPriorScreenActive = 4160;
inline constexpr int kGainMeterFrame = 209;
// The two entry buttons number their states in opposite order: OK is active at 4170 and normal at
// 4171, while cancel is normal at 4168 and active at 4169.
inline constexpr int kEntryOkNormal = 4171, kEntryOkActive = 4170;
inline constexpr int kEntryCancelNormal = 4168, kEntryCancelActive = 4169;

// Knob and its value label; headphone volume slider.
inline constexpr int kKnobFace = 199, kKnobFaceEngaged = 4105;
// The three label images share one size, so a change of state swaps the background without moving
// the text.
inline constexpr int kValueLabel = 187, kValueLabelEngaged = 188, kValueLabelDisabled = 213;
inline constexpr int kVolumeTrack = 4194;
// The handle is 20 pixels wide on a 120-pixel track of the same height, which leaves 100 pixels of
// travel.
inline constexpr int kVolumeHandleNormal = 4193, kVolumeHandleFocused = 4192, kVolumeHandleEngaged = 4191;

// Meters.
inline constexpr int kMarkerWarning = 179, kMarkerNormal = 184;
// Lit and unlit bars have the same size, so a meter can draw the unlit bar whole and lay a crop of
// the lit one over it at the same origin.
inline constexpr int kBarBackground = 181, kBarInputLit = 180, kBarOutputLit = 185;
// The column pair works like the bars, but the crop grows downwards from the top.
inline constexpr int kColumnBackground = 183, kColumnLit = 182;

// Input source indicator on the meters pane.
inline constexpr int kInputDigital = 206, kInputAnalog = 207;

// A new bitmap needs a constant above and an entry here. Ids must be unique, because findBitmap()
// returns the first match and a second entry with the same id would never be found. Otherwise the
// order does not matter. The size given here is also the clip that the artwork is painted in, so
// anything drawn beyond it is cut off.
inline constexpr BitmapInfo kBitmaps[] = {
    {kPanelBackground, 320, 240, "panel background: main menu and bottom strip"},
    {kPageBackground, 320, 240, "page background: every page but the main menu, block windows"},
    {kMeterBackground, 320, 240, "meters pane background with scales and labels"},

    {kMenuProcessNormal, 96, 18, "main menu \"Process\", normal"},
    {kMenuProcessPressed, 96, 18, "main menu \"Process\", pressed or disabled"},
    {kMenuProcessFocused, 96, 18, "main menu \"Process\", focused"},
    {kMenuInputNormal, 96, 18, "main menu \"Input\", normal"},
    {kMenuInputPressed, 96, 18, "main menu \"Input\", pressed or disabled"},
    {kMenuInputFocused, 96, 18, "main menu \"Input\", focused"},
    {kMenuEncodingNormal, 96, 18, "main menu \"Encoding\", normal"},
    {kMenuEncodingPressed, 96, 18, "main menu \"Encoding\", pressed or disabled"},
    {kMenuEncodingFocused, 96, 18, "main menu \"Encoding\", focused"},
    {kMenuPresetsNormal, 96, 18, "main menu \"Presets\", normal"},
    {kMenuPresetsPressed, 96, 18, "main menu \"Presets\", pressed or disabled"},
    {kMenuPresetsFocused, 96, 18, "main menu \"Presets\", focused"},
    {kMenuScheduleNormal, 96, 18, "main menu \"Schedule\", normal"},
    {kMenuSchedulePressed, 96, 18, "main menu \"Schedule\", pressed or disabled"},
    {kMenuScheduleFocused, 96, 18, "main menu \"Schedule\", focused"},
    {kMenuOutputNormal, 96, 18, "main menu \"Output\", normal"},
    {kMenuOutputPressed, 96, 18, "main menu \"Output\", pressed or disabled"},
    {kMenuOutputFocused, 96, 18, "main menu \"Output\", focused"},
    {kMenuSystemNormal, 96, 18, "main menu \"System\", normal"},
    {kMenuSystemPressed, 96, 18, "main menu \"System\", pressed or disabled"},
    {kMenuSystemFocused, 96, 18, "main menu \"System\", focused"},
    {kMainMenuNormal, 26, 30, "return to main menu, normal"},
    {kMainMenuPressed, 26, 30, "return to main menu, pressed or disabled"},
    {kMainMenuFocused, 26, 30, "return to main menu, focused"},

    {kButtonWideNormal, 100, 20, "wide button face, normal (caption drawn over it)"},
    {kButtonWideActive, 100, 20, "wide button face, focused or engaged"},
    {kButtonWideDisabled, 100, 20, "button face, disabled (every normal face but 191)"},
    {kButtonMediumNormal, 65, 20, "medium button face, normal (also the message box)"},
    {kButtonMediumActive, 65, 20, "medium button face, focused or engaged"},
    {kButtonMediumDisabled, 65, 20, "medium button face, disabled"},
    {kButtonSmallNormal, 50, 17, "small button face, normal (\"Enhance\")"},
    {kButtonSmallActive, 50, 17, "small button face, focused or engaged"},
    {kButtonTinyNormal, 25, 17, "block button face, normal (\"Process\" page)"},
    {kButtonTinyActive, 25, 17, "block button face, focused or engaged"},
    {kPriorScreenNormal, 18, 18, "return to prior screen, normal"},
    {kPriorScreenActive, 18, 18, "return to prior screen, focused or engaged"},
    {kGainMeterFrame, 44, 132, "fixed frame around a band's gain-reduction meter"},
    {kEntryOkNormal, 19, 19, "entry field OK button, normal"},
    {kEntryOkActive, 19, 19, "entry field OK button, focused or engaged"},
    {kEntryCancelNormal, 19, 19, "entry field cancel button, normal"},
    {kEntryCancelActive, 19, 19, "entry field cancel button, focused or engaged"},

    {kKnobFace, 23, 23, "knob face (pointer drawn over it)"},
    {kKnobFaceEngaged, 23, 23, "knob face while engaged"},
    {kValueLabel, 59, 15, "knob value label background (amber text)"},
    {kValueLabelEngaged, 59, 15, "knob value label background while engaged (dark red or black text)"},
    {kValueLabelDisabled, 59, 15, "knob value label background while disabled (light grey text)"},
    {kVolumeTrack, 120, 10, "headphone volume track"},
    {kVolumeHandleNormal, 20, 10, "headphone volume handle, normal"},
    {kVolumeHandleFocused, 20, 10, "headphone volume handle, focused"},
    {kVolumeHandleEngaged, 20, 10, "headphone volume handle, engaged"},

    {kMarkerWarning, 6, 6, "meter marker dot, warning or over"},
    {kMarkerNormal, 6, 6, "meter marker dot, normal"},
    {kBarBackground, 225, 6, "horizontal level bar, unlit"},
    {kBarInputLit, 225, 6, "horizontal level bar, lit (input meters)"},
    {kBarOutputLit, 225, 6, "horizontal level bar, lit (output meters)"},
    {kColumnBackground, 6, 101, "vertical gain-reduction column, unlit"},
    {kColumnLit, 6, 101, "vertical gain-reduction column, lit"},

    {kInputDigital, 38, 9, "input source indicator: digital (AES/EBU)"},
    {kInputAnalog, 38, 9, "input source indicator: analog"},
};

// Follows the table by itself when entries are added or removed.
inline constexpr int kBitmapCount = static_cast<int>(sizeof(kBitmaps) / sizeof(kBitmaps[0]));

// The entry of a bitmap id, or null when the id is not a bitmap of ours.
constexpr const BitmapInfo* findBitmap(int id) {
    // A plain linear search that can also run at compile time. The pointer refers to the constant
    // table, so it stays valid for the whole run and is not to be freed.
    for (const BitmapInfo& b : kBitmaps)
        if (b.id == id) return &b;
    return nullptr;
}

// Qt resource path of a bitmap: scale 2 names the double-size image.
inline std::string bitmapResourcePath(int id, int scale = 1) {
    std::string path = ":/bitmaps/" + std::to_string(id);
    if (scale == 2) path += "@2x";
    return path + ".png";
}

} // namespace tarvo::res

#pragma once

namespace tarvo {

// Sizes of the front-panel tables; each table checks its own size against these.
inline constexpr int kControlRecordCount = 241;
inline constexpr int kLabelIndexCount = 89;
inline constexpr int kHelpCount = 194;
inline constexpr int kActionCount = 38;
inline constexpr int kPresetParamCount = 61;
inline constexpr int kSystemParamCount = 23;
inline constexpr int kValueMapCount = 42;
inline constexpr int kSpinnerWordCount = 117;

} // namespace tarvo

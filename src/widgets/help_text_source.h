#pragma once

namespace tarvo {

// Help text number n of a control (from the help table), or null.
const char* widgetHelpText(int controlId, int n);

} // namespace tarvo

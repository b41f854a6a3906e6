#include "widgets/help_text_source.h"

namespace tarvo {

// Wired to the help table once it is in the tree.
const char* widgetHelpText(int /*controlId*/, int /*n*/) { return nullptr; }

} // namespace tarvo

/*
 * Passes both numbers to the help table and returns its pointer unchanged.
 */
#include "widgets/help_text_source.h"

#include "tables/help_table.h"

namespace tarvo {

const char* widgetHelpText(int controlId, int n) { return helpTextOf(controlId, n); }

} // namespace tarvo

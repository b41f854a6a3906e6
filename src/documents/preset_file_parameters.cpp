/*
 * Picks which of the two compile-time lists numbers() hands out, so select() has to run first.
 */
#include "documents/preset_file_parameters.h"

#include "tables/style_lists.h"

namespace tarvo {

void PresetFileParameters::select(int32_t style) {
    if (style == StyleFm)
        numbers_ = kFmPresetFileParameters;
    else if (style == StyleAm)
        numbers_ = kAmPresetFileParameters;
}

} // namespace tarvo

/*
 * Splits a control id into a parameter table and a number within it, and joins the two again. Both
 * directions use the same first ids, so 1664 becomes Processing 664 and turns back into 1664.
 */
#include "tables/param_class.h"

#include "tables/control_ids.h"

namespace tarvo {

ParamRef paramClassOf(int32_t controlId) {
    using namespace control_id;
    if (controlId >= FirstProcessingParameter && controlId <= LastProcessingParameter)
        return {ParamClass::Processing, controlId - FirstProcessingParameter};
    if (controlId >= FirstSystemParameter && controlId <= LastSystemParameter)
        return {ParamClass::System, controlId - FirstSystemParameter};
    if (controlId >= FirstMeter && controlId <= LastMeter) return {ParamClass::Meter, controlId - FirstMeter};
    // Keeping the id as the number lets controlIdOf return it unchanged for None.
    return {ParamClass::None, controlId};
}

// The number is not range-checked; one outside its class yields an id of another range.
int32_t controlIdOf(ParamClass paramClass, int32_t number) {
    switch (paramClass) {
    case ParamClass::Processing: return number + control_id::FirstProcessingParameter;
    case ParamClass::System: return number + control_id::FirstSystemParameter;
    case ParamClass::Meter: return number + control_id::FirstMeter;
    case ParamClass::None: break;
    }
    return number;
}

} // namespace tarvo

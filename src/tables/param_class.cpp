#include "tables/param_class.h"

namespace tarvo {

ParamRef paramClassOf(int32_t controlId)
{
    if (controlId >= 1000 && controlId <= 2000)
        return {ParamClass::Processing, controlId - 1000};
    if (controlId >= 400 && controlId <= 449)
        return {ParamClass::System, controlId - 400};
    if (controlId >= 450 && controlId <= 499)
        return {ParamClass::Meter, controlId - 450};
    return {ParamClass::None, controlId};
}

int32_t controlIdOf(ParamClass paramClass, int32_t number)
{
    switch (paramClass) {
    case ParamClass::Processing:
        return number + 1000;
    case ParamClass::System:
        return number + 400;
    case ParamClass::Meter:
        return number + 450;
    case ParamClass::None:
        break;
    }
    return number;
}

} // namespace tarvo

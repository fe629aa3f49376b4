// The two class identifiers of the module: the processor names the controller's, which is how a
// host pairs them.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace k39 {

static const Steinberg::FUID ProcessorClassUID (0x7D943303, 0xA1C24ED2, 0xB2020D90, 0x62EE97E8);
static const Steinberg::FUID ControllerClassUID (0x1DEA715C, 0xA33C41DE, 0x8E3B5C0A, 0x657B82B9);

}  // namespace k39

// Module initialisers and terminators: functions that run when the module is entered for the first
// time and left for the last time. Static objects register them; the entry points run them.
#pragma once

#include "pluginterfaces/base/ftypes.h"
#include <functional>

namespace Steinberg {

using ModuleInitFunction = std::function<void ()>;
using ModuleTerminateFunction = std::function<void ()>;

static constexpr uint32 DefaultInitFunctionOrder = 1000;

// Registers a function run (in ascending order) on the first module entry.
struct ModuleInitializer
{
	explicit ModuleInitializer (ModuleInitFunction&& func, uint32 order = DefaultInitFunctionOrder);
};

// Registers a function run (in ascending order) on the last module exit.
struct ModuleTerminator
{
	explicit ModuleTerminator (ModuleTerminateFunction&& func, uint32 order = DefaultInitFunctionOrder);
};

namespace ModuleInit {
// Entry and exit counting shared by every platform's entry functions: the first entry runs the
// initialisers, the last exit the terminators; an exit without an entry is refused (false).
bool enter ();
bool leave ();
// The number of entries not yet matched by an exit.
int32 entryCount ();
}  // namespace ModuleInit

}  // namespace Steinberg

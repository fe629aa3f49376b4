#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <vector>

namespace Steinberg {
namespace {

struct OrderedFunction
{
	std::function<void ()> func;
	uint32 order;
};

using FunctionList = std::vector<OrderedFunction>;

// Function-local statics: registration happens from other translation units' static objects,
// whose construction order relative to this file is unspecified.
FunctionList& initializers ()
{
	static FunctionList list;
	return list;
}

FunctionList& terminators ()
{
	static FunctionList list;
	return list;
}

void runInOrder (FunctionList& list)
{
	std::stable_sort (list.begin (), list.end (),
	                  [] (const OrderedFunction& a, const OrderedFunction& b) { return a.order < b.order; });
	for (auto& entry : list)
		if (entry.func)
			entry.func ();
}

int32 gEntryCount = 0;

}  // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction&& func, uint32 order)
{
	initializers ().push_back ({std::move (func), order});
}

ModuleTerminator::ModuleTerminator (ModuleTerminateFunction&& func, uint32 order)
{
	terminators ().push_back ({std::move (func), order});
}

namespace ModuleInit {

bool enter ()
{
	if (++gEntryCount == 1)
		runInOrder (initializers ());
	return true;
}

bool leave ()
{
	if (gEntryCount <= 0)
		return false;
	if (--gEntryCount == 0)
		runInOrder (terminators ());
	return true;
}

int32 entryCount () { return gEntryCount; }

}  // namespace ModuleInit
}  // namespace Steinberg

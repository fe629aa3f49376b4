// Entry and exit counting through the Linux entry points: initialisers on the first entry,
// terminators on the last exit, each exactly once, in their order.
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <string>

extern "C" bool ModuleEntry (void*);
extern "C" bool ModuleExit ();

namespace {

std::string trace;

Steinberg::ModuleInitializer late ([] { trace += "init2 "; }, 2000);
Steinberg::ModuleInitializer early ([] { trace += "init1 "; }, 10);
Steinberg::ModuleTerminator stop ([] { trace += "term "; });

TEST (ModuleEntry, InitialisersAndTerminatorsRunOncePerOuterPair)
{
	trace.clear ();
	EXPECT_FALSE (ModuleExit ()) << "an exit without an entry is refused";
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (trace, "init1 init2 ");
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (trace, "init1 init2 ");
	EXPECT_TRUE (ModuleExit ());
	EXPECT_EQ (trace, "init1 init2 term ");
	EXPECT_FALSE (ModuleExit ());
	// A refused exit does not leave the count below zero: the next entry initialises again.
	EXPECT_TRUE (ModuleEntry (nullptr));
	EXPECT_EQ (trace, "init1 init2 term init1 init2 ");
	EXPECT_TRUE (ModuleExit ());
}

}  // namespace

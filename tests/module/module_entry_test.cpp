// Entry and exit counting through the platform's entry points (ModuleEntry/ModuleExit on Linux,
// InitDll/ExitDll on Windows): initialisers on the first entry, terminators on the last exit,
// each exactly once, in their order.
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <string>

#if defined(_WIN32)
extern "C" bool InitDll ();
extern "C" bool ExitDll ();
#else
extern "C" bool ModuleEntry (void*);
extern "C" bool ModuleExit ();
#endif

namespace {

#if defined(_WIN32)
bool enterModule () { return InitDll (); }
bool leaveModule () { return ExitDll (); }
#else
bool enterModule () { return ModuleEntry (nullptr); }
bool leaveModule () { return ModuleExit (); }
#endif

std::string trace;

Steinberg::ModuleInitializer late ([] { trace += "init2 "; }, 2000);
Steinberg::ModuleInitializer early ([] { trace += "init1 "; }, 10);
Steinberg::ModuleTerminator stop ([] { trace += "term "; });

TEST (ModuleEntry, InitialisersAndTerminatorsRunOncePerOuterPair)
{
	trace.clear ();
	EXPECT_FALSE (leaveModule ()) << "an exit without an entry is refused";
	EXPECT_TRUE (enterModule ());
	EXPECT_TRUE (enterModule ());
	EXPECT_EQ (trace, "init1 init2 ");
	EXPECT_TRUE (leaveModule ());
	EXPECT_EQ (trace, "init1 init2 ");
	EXPECT_TRUE (leaveModule ());
	EXPECT_EQ (trace, "init1 init2 term ");
	EXPECT_FALSE (leaveModule ());
	// A refused exit does not leave the count below zero: the next entry initialises again.
	EXPECT_TRUE (enterModule ());
	EXPECT_EQ (trace, "init1 init2 term init1 init2 ");
	EXPECT_TRUE (leaveModule ());
}

}  // namespace

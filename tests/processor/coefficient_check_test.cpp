// The check a received coefficient set must pass, with its shortcut for the sets every instance
// receives on creation.
#include "dsp/designed_coefficients.h"
#include "processor/coefficientcheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace k39::test {
namespace {

using dsp::FilterCoefficients;

// The shortcut accepts exactly these two sets without running the filter, so the full check
// must accept them.
TEST (CoefficientCheck, FullCheckAcceptsTheSetsTheShortcutRecognises)
{
	EXPECT_TRUE (passesResponseCheck (dsp::designedCoefficients ()));
	EXPECT_TRUE (passesResponseCheck (FilterCoefficients{}));
}

// Sets next to the recognised ones, in bits or in value: the answer with the shortcut is the full
// check's, whichever way it goes.
TEST (CoefficientCheck, SetsNearTheRecognisedOnesGetTheFullChecksAnswer)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	struct Case
	{
		const char* what;
		std::function<void (FilterCoefficients&)> change;
		bool usable;
	};
	const Case designedCases[] = {
	    {"designed", [] (FilterCoefficients&) {}, true},
	    {"one ulp off in a feedback coefficient", [] (FilterCoefficients& c) { c.a[1] = std::nextafter (c.a[1], 0.0); },
	     true},
	    {"not a number in an element the filter never reads", [nan] (FilterCoefficients& c) { c.a[9] = nan; }, false},
	    {"infinite in an element the filter never reads", [] (FilterCoefficients& c) { c.b[9] = INFINITY; }, false},
	    {"feedback scaled past stability", [] (FilterCoefficients& c) { c.a[1] *= 1.5; }, false},
	    {"numerator scaled to overflow", [] (FilterCoefficients& c) { c.b[0] *= 1e200; }, false},
	};
	const Case zeroCases[] = {
	    {"all zero", [] (FilterCoefficients&) {}, true},
	    {"a negative zero", [] (FilterCoefficients& c) { c.a[3] = -0.0; }, true},
	    {"a pole on the unit circle", [] (FilterCoefficients& c) { c.a[1] = 1.0; }, false},
	    {"not a number in an element the filter never reads", [nan] (FilterCoefficients& c) { c.a[0] = nan; }, false},
	};
	const auto run = [] (const FilterCoefficients& base, const Case& k) {
		FilterCoefficients set = base;
		k.change (set);
		EXPECT_EQ (passesResponseCheck (set), k.usable) << k.what;
		EXPECT_EQ (isUsableCoefficientSet (set), k.usable) << k.what;
	};
	for (const Case& k : designedCases)
		run (dsp::designedCoefficients (), k);
	for (const Case& k : zeroCases)
		run (FilterCoefficients{}, k);
}

TEST (CoefficientCheck, SameBitsTellsNegativeZeroAndEveryElementApart)
{
	const FilterCoefficients designed = dsp::designedCoefficients ();
	EXPECT_TRUE (sameCoefficientBits (designed, dsp::designedCoefficients ()));
	FilterCoefficients zeros{}, negative{};
	negative.b[9] = -0.0;
	EXPECT_FALSE (sameCoefficientBits (zeros, negative));
	for (int i = 0; i < 20; ++i)
	{
		FilterCoefficients changed = designed;
		double& v = i < 10 ? changed.a[i] : changed.b[i - 10];
		v = std::nextafter (v, 1.0);
		EXPECT_FALSE (sameCoefficientBits (designed, changed)) << "element " << i;
	}
}

}  // namespace
}  // namespace k39::test

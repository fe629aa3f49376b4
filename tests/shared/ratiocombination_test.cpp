// The Ratio encoding shared by the ratio buttons and the processor.
#include "shared/ratiocombination.h"

#include <gtest/gtest.h>

#include <cmath>

namespace k39 {
namespace {

TEST (RatioCombination, EveryCombinationComesBackFromItsValue)
{
	for (int n = 0; n < kRatioCombinations; ++n)
		EXPECT_EQ (ratioCombinationForValue (ratioValueForCombination (n)), n) << n;
	EXPECT_EQ (ratioValueForCombination (5), 0.049999997f);  // the single-precision product
}

TEST (RatioCombination, ValuesOffTheGridAndOutOfRange)
{
	struct Case
	{
		float value;
		int combination;
	} cases[] = {
	    {0.05f, 5},
	    {0.046f, 5},
	    {0.044f, 4},
	    {0.0449f, 4},
	    {0.0452f, 5},
	    {0.149f, 15},
	    {0.15f, 15},
	    {0.151f, 15},
	    {0.5f, 15},
	    {1.0f, 15},
	    {std::nanf (""), 15},
	    {0.0f, 0},
	    {-0.001f, 0},
	    {-0.01f, 0},
	    {-1.0f, 0},
	    {-INFINITY, 0},
	    // Just below the half-way mark the single-precision sum already reaches the next one.
	    {0.0051f, 1},
	    {0.0451f, 5},
	    {0.00509f, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ (ratioCombinationForValue (c.value), c.combination) << c.value;
}

}  // namespace
}  // namespace k39

// The built characteristic curves against the shape they are designed to have, and the lookup.
#include "dsp/curve_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace k39::test {
namespace {

using dsp::CurveTables;
using dsp::kCurveData;
using dsp::kLastCurveIndex;

const CurveTables& tables () { return CurveTables::builtIn (); }

// The normalised curve value at abscissa x, interpolated between the two nearest stored points.
double shapeAt (int family, int curve, double x)
{
	const double position = (x + 1.0) / static_cast<double> (2.0f / 44099.0f);
	const int i = std::min (static_cast<int> (position), kLastCurveIndex - 1);
	const double frac = position - i;
	const double v = tables ().value (family, curve, i) * (1.0 - frac) + tables ().value (family, curve, i + 1) * frac;
	return v / kCurveData[family][curve].scale;
}

double largestMagnitude (int family, int curve)
{
	double largest = 0.0;
	for (int i = 0; i <= kLastCurveIndex; ++i)
		largest = std::max (largest, std::fabs (static_cast<double> (tables ().value (family, curve, i))));
	return largest;
}

TEST (CurveTables, MeetTheShapeTable)
{
	struct Row
	{
		int family, curve;
		double at[7];
	};
	const double xs[7] = {-1.0, 0.0, 0.5, 0.8, 0.9, 0.95, 1.0};
	const Row rows[] = {
	    // The listed 0.5572 at x = 0.95 is a rounding slip; the given coefficients give 0.5571.
	    {0, 0, {0.0012, 0.0011, 0.0018, 0.0813, 0.3032, 0.5571, 1.0000}},
	    {0, 1, {0.0538, 0.0538, 0.0567, 0.1473, 0.3551, 0.5904, 1.0000}},
	    {0, 5, {0.2657, 0.2657, 0.2680, 0.3409, 0.5028, 0.6846, 1.0000}},
	    {0, 9, {0.4011, 0.4012, 0.4031, 0.4628, 0.5950, 0.7432, 1.0000}},
	    {1, 0, {-0.0271, -0.0266, 0.0368, 0.6170, 0.8166, 0.9095, 0.9994}},
	    {1, 1, {-1.0000, -1.0000, -0.9944, -0.8895, -0.7919, -0.7350, -0.6755}},
	    {1, 5, {-1.0000, -1.0000, -0.9998, -0.9957, -0.9890, -0.9836, -0.9770}},
	    {1, 9, {-1.0000, -1.0000, -1.0000, -0.9987, -0.9963, -0.9942, -0.9914}},
	    {2, 0, {0.0237, 0.0238, 0.0250, 0.0574, 0.1494, 0.3091, 1.0000}},
	    {2, 1, {0.6329, 0.6329, 0.6340, 0.6685, 0.7467, 0.8370, 1.0000}},
	    {2, 5, {0.9273, 0.9273, 0.9275, 0.9345, 0.9502, 0.9682, 1.0000}},
	    {2, 9, {0.9543, 0.9543, 0.9544, 0.9589, 0.9688, 0.9800, 1.0000}},
	    {3, 0, {-0.0013, -0.0013, 0.0019, 0.1031, 0.3276, 0.5792, 1.0000}},
	    {3, 1, {-1.0000, -1.0000, -0.9997, -0.9905, -0.9714, -0.9516, -0.9207}},
	    {3, 5, {-1.0000, -1.0000, -1.0000, -0.9999, -0.9996, -0.9992, -0.9986}},
	    {3, 9, {-1.0000, -1.0000, -1.0000, -1.0000, -0.9999, -0.9998, -0.9996}},
	};
	for (const Row& row : rows)
		for (int k = 0; k < 7; ++k)
			EXPECT_NEAR (shapeAt (row.family, row.curve, xs[k]), row.at[k], 0.002)
			    << "family " << row.family << " curve " << row.curve << " x " << xs[k];
}

// The compiled-in tables are what the construction gives on this machine, bit for bit (zero signs
// and every value past the last point included), and so are the first points' steps.
TEST (CurveTables, BuiltInTablesAreTheConstruction)
{
	auto fresh = std::make_unique<CurveTables> ();
	CurveTables::build (*fresh);
	const CurveTables& built = tables ();
	int differing = 0;
	for (int family = 0; family < dsp::kCurveFamilies; ++family)
		for (int curve = 0; curve < dsp::kCurvesPerFamily; ++curve)
			for (int i = 0; i < dsp::kCurvePoints; ++i)
			{
				const float a = built.value (family, curve, i), b = fresh->value (family, curve, i);
				if (std::memcmp (&a, &b, sizeof a) != 0 && ++differing <= 5)
					ADD_FAILURE () << "family " << family << " curve " << curve << " point " << i << ": built " << a
					               << ", constructed " << b;
			}
	for (int pair = 0; pair < 2; ++pair)
		for (int curve = 0; curve < dsp::kCurvesPerFamily; ++curve)
			EXPECT_EQ (std::memcmp (built.firstPointStep (pair, curve), fresh->firstPointStep (pair, curve),
			                        4 * sizeof (float)),
			           0)
			    << "first point steps of pair " << pair << " curve " << curve;
	EXPECT_EQ (differing, 0);
}

// Every build of the module, on every target, carries these very tables: a 64-bit FNV-1a digest
// of all values' bit patterns (as little-endian 32-bit words, in storage order).
TEST (CurveTables, BuiltInTablesHaveTheCommonDigest)
{
	const CurveTables& built = tables ();
	uint64_t digest = 0xcbf29ce484222325u;
	for (int pair = 0; pair < 2; ++pair)
		for (int curve = 0; curve < dsp::kCurvesPerFamily; ++curve)
			for (int i = 0; i < dsp::kCurvePoints; ++i)
				for (int k = 0; k < 2; ++k)
				{
					uint32_t bits;
					std::memcpy (&bits, built.pointPair (pair, curve, i) + k, sizeof bits);
					for (int byte = 0; byte < 4; ++byte)
					{
						digest ^= (bits >> (8 * byte)) & 0xffu;
						digest *= 0x100000001b3u;
					}
				}
	EXPECT_EQ (digest, 0xbfac6f8f92f7ab5cu) << std::hex << "digest 0x" << digest;
}

// The lookups leave out the interpolation along a curve when the first point is read (its
// weight +0 then adds a signed zero to the point), which keeps the point's bits unless it is -0.
TEST (CurveTables, NoCurveStartsAtNegativeZero)
{
	for (int family = 0; family < dsp::kCurveFamilies; ++family)
		for (int curve = 0; curve < dsp::kCurvesPerFamily; ++curve)
		{
			const float first = tables ().value (family, curve, 0);
			EXPECT_FALSE (first == 0.0f && std::signbit (first)) << "family " << family << " curve " << curve;
		}
}

TEST (CurveTables, GivenCurvesAreUsedExactly)
{
	// Coefficients c0 .. c20 as given for family 0, curves 0 and 9.
	const float curve0[21] = {
	    0.00114660943f, -0.000305305963f, -0.00251330854f, 0.0237468854f, 0.11236272f,  -0.469092309f, -1.76579988f,
	    4.15433359f,    13.8827171f,      -18.5496731f,    -59.8319931f,  45.4583549f,  150.131912f,   -61.8740463f,
	    -221.843536f,   47.9325752f,      192.59082f,      -19.2803192f,  -90.7127991f, 3.10385585f,   17.9382687f};
	const float curve9[21] = {
	    0.401152045f,   7.15040369e-05f, 0.000408293534f, 0.0014306152f, 0.00426975917f, 0.0130897611f, 0.0233546812f,
	    0.00428184401f, 0.017339414f,    0.220045313f,    0.217932835f,  -0.454880863f,  -0.380744308f, 1.13028049f,
	    0.914587617f,   -1.26490545f,    -0.992321789f,   0.910983026f,  0.70067215f,    -0.260969281f, -0.20607771f};
	for (int k = 0; k <= 20; ++k)
	{
		EXPECT_EQ (kCurveData[0][0].coefficients[20 - k], curve0[k]) << "c" << k;
		EXPECT_EQ (kCurveData[0][9].coefficients[20 - k], curve9[k]) << "c" << k;
	}
	EXPECT_EQ (kCurveData[0][0].scale, 7.5036769e-07f);
	EXPECT_EQ (kCurveData[0][9].scale, 1.31474826e-06f);
	EXPECT_EQ (kCurveData[3][9].scale, 0.000124505255f);
}

TEST (CurveTables, NormalisedSignedRisingAndGrowing)
{
	for (int family = 0; family < dsp::kCurveFamilies; ++family)
	{
		double previousMagnitude = 0.0;
		for (int curve = 0; curve < dsp::kCurvesPerFamily; ++curve)
		{
			SCOPED_TRACE (testing::Message () << "family " << family << " curve " << curve);
			const float scale = kCurveData[family][curve].scale;
			const double magnitude = largestMagnitude (family, curve);
			EXPECT_NEAR (magnitude / scale, 1.0, 0.01);
			EXPECT_GT (magnitude, previousMagnitude);
			previousMagnitude = magnitude;

			const bool negative = (family & 1) != 0 && curve > 0;
			if (negative)
			{
				EXPECT_NEAR (shapeAt (family, curve, -1.0), -1.0, 0.01);
				EXPECT_LT (shapeAt (family, curve, 1.0), 0.0);
			}
			else
			{
				EXPECT_NEAR (shapeAt (family, curve, 1.0), 1.0, 0.01);
			}
			// Flat below about 0.3; rising wherever the curve has left its flat level (ripples
			// far below the curve's range aside), to within the shape tolerance.
			EXPECT_NEAR (shapeAt (family, curve, 0.3), shapeAt (family, curve, -1.0), 0.05);
			const float flatLevel = tables ().value (family, curve, 0) / scale;
			float highest = -std::numeric_limits<float>::infinity ();
			for (int i = 0; i <= kLastCurveIndex; ++i)
			{
				const float v = tables ().value (family, curve, i) / scale;
				if (std::fabs (v - flatLevel) > 0.05f && highest - v > 0.002f)
				{
					ADD_FAILURE () << "falls by " << highest - v << " at index " << i;
					break;
				}
				highest = std::max (highest, v);
			}
			EXPECT_EQ (tables ().value (family, curve, kLastCurveIndex + 1),
			           tables ().value (family, curve, kLastCurveIndex));
		}
	}
}

// A float u whose column position is exactly the integer column, found by stepping ulps.
float exactColumnU (int column)
{
	float u = static_cast<float> (column / (44099.0 * 1.6666666) - 0.1);
	for (int step = 0; step < 200; ++step)
	{
		const float kappa = ((u + 0.1f) * 1.6666666f) * 44099.0f;
		if (kappa == static_cast<float> (column))
			return u;
		u = std::nextafter (u, kappa < column ? 1.0f : -1.0f);
	}
	return std::numeric_limits<float>::quiet_NaN ();
}

TEST (CurveTables, LookupClampsAndEdges)
{
	const CurveTables& t = tables ();
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	const float inf = std::numeric_limits<float>::infinity ();
	const int mid = exactColumnU (20000) == exactColumnU (20000) ? 20000 : -1;
	ASSERT_EQ (mid, 20000) << "no float u lands exactly on column 20000";

	struct Case
	{
		const char* what;
		float u, w;
		int row, column;  // the single stored point the lookup must return unchanged
	};
	const Case cases[] = {
	    {"u at lower end", -0.1f, 0.0f, 0, 0},
	    {"u below lower end", -3.0f, 0.0f, 0, 0},
	    {"u minus infinity", -inf, 0.0f, 0, 0},
	    {"u at upper end", 0.5f, 0.0f, 0, kLastCurveIndex},
	    {"u above upper end", 2.0f, 0.0f, 0, kLastCurveIndex},
	    {"u NaN reads upper end", nan, 0.0f, 0, kLastCurveIndex},
	    {"w at 3", 0.5f, 3.0f, 9, kLastCurveIndex},
	    {"w above 3", -0.1f, 1e9f, 9, 0},
	    {"w NaN reads curve 9", -0.1f, nan, 9, 0},
	    {"w negative", -0.1f, -1.0f, 0, 0},
	    {"both NaN", nan, nan, 9, kLastCurveIndex},
	    {"interior stored point", exactColumnU (20000), 0.0f, 0, 20000},
	};
	for (const Case& c : cases)
	{
		for (int pair = 0; pair < 2; ++pair)
		{
			const dsp::CurvePairValue v = t.lookupCurvePair (pair, c.u, c.w);
			EXPECT_EQ (v.a, t.value (2 * pair, c.row, c.column)) << c.what << ", pair " << pair;
			EXPECT_EQ (v.b, t.value (2 * pair + 1, c.row, c.column)) << c.what << ", pair " << pair;
		}
	}

	// w = 1.5 weighs curves 4 and 5 equally.
	for (int pair = 0; pair < 2; ++pair)
	{
		const dsp::CurvePairValue v = t.lookupCurvePair (pair, -0.1f, 1.5f);
		EXPECT_FLOAT_EQ (v.a, 0.5f * (t.value (2 * pair, 4, 0) + t.value (2 * pair, 5, 0)));
		EXPECT_FLOAT_EQ (v.b, 0.5f * (t.value (2 * pair + 1, 4, 0) + t.value (2 * pair + 1, 5, 0)));
	}
}

// The lookup exactly as described, every clamp included, to check the fast form against.
dsp::CurvePairValue literalLookup (const CurveTables& t, int pair, float u, float w)
{
	auto clamp = [] (float v, float lo, float hi) {
		v = std::fmin (v, hi);  // NaN becomes the upper bound
		return v >= lo ? v : lo;
	};
	u = clamp (u, -0.1f, 0.5f);
	w = clamp (w, 0.0f, 3.0f);
	const float rho = clamp (w * 0.33333334f, 0.0f, 1.0f) * 9.0f;
	const int r0 = static_cast<int> (rho), r1 = std::min (r0 + 1, 9);
	const float fy = rho - static_cast<float> (r0);
	const float kappa = clamp ((u + 0.1f) * 1.6666666f, 0.0f, 1.0f) * 44099.0f;
	const int i0 = static_cast<int> (kappa), i1 = std::min (i0 + 1, kLastCurveIndex);
	const float fx = kappa - static_cast<float> (i0);
	float out[2];
	for (int k = 0; k < 2; ++k)
	{
		const int f = 2 * pair + k;
		const float low = t.value (f, r0, i0) + (t.value (f, r0, i1) - t.value (f, r0, i0)) * fx;
		const float high = t.value (f, r1, i0) + (t.value (f, r1, i1) - t.value (f, r1, i0)) * fx;
		out[k] = low + (high - low) * fy;
	}
	return {out[0], out[1]};
}

TEST (CurveTables, LookupEqualsTheLiteralFormNearEveryBound)
{
	const CurveTables& t = tables ();
	std::vector<float> us, ws;
	for (float bound : {-0.1f, 0.5f, 0.0f})
	{
		float below = bound, above = bound;
		for (int k = 0; k < 300; ++k)
		{
			us.push_back (below = std::nextafter (below, -1.0f));
			us.push_back (above = std::nextafter (above, 1.0f));
		}
		us.push_back (bound);
	}
	for (float bound : {0.0f, 3.0f, 1.5f, 1.0f / 3.0f})
	{
		float below = bound, above = bound;
		for (int k = 0; k < 300; ++k)
		{
			ws.push_back (below = std::nextafter (below, -1.0f));
			ws.push_back (above = std::nextafter (above, 4.0f));
		}
		ws.push_back (bound);
	}
	for (float v : {-0.0f, std::numeric_limits<float>::quiet_NaN (), std::numeric_limits<float>::infinity (),
	                -std::numeric_limits<float>::infinity (), 0.2345f})
	{
		us.push_back (v);
		ws.push_back (v);
	}
	for (int pair = 0; pair < 2; ++pair)
		for (float u : us)
			for (float w : ws)
			{
				const dsp::CurvePairValue fast = t.lookupCurvePair (pair, u, w);
				const dsp::CurvePairValue literal = literalLookup (t, pair, u, w);
				ASSERT_EQ (std::memcmp (&fast, &literal, sizeof fast), 0)
				    << "pair " << pair << " u " << u << " w " << w;
			}
}

}  // namespace
}  // namespace k39::test

// A straightforward sample-by-sample implementation of the sound path, written independently
// of the optimised kernel, against which the kernel's output is compared bit for bit.
#pragma once

#include "dsp/curve_tables.h"
#include "dsp/dsp_state.h"

#include <cstdint>

namespace k39::test {

class ReferencePath
{
public:
	explicit ReferencePath (const dsp::CurveTables& tables)
	    : tables (tables)
	{}

	void setCoefficients (const dsp::FilterCoefficients& set) { coeffs = set; }
	// The values derived from the parameters are computed inside process, so a change takes effect
	// with the next block.
	void setParameters (const dsp::BlockParameters& values) { params = values; }
	void updateSampleRate (float rate);

	dsp::KernelResult process (const float* const* in, float* const* out, int32_t channels, int32_t samples);

private:
	struct Stages
	{
		// a1, b1, a2 and b2 are the last lookup results, fed into the next step; fb carries
		// stage2's outcome back to stage1.
		float a1 = 0, b1 = 0, a2 = 0, b2 = 0, q = 0, fb = 0, p2Prev = 0, y = 0;
	};
	struct Filter
	{
		double x[9] = {};  // x[1..8]
		double y[9] = {};
	};
	struct Shaper
	{
		float k = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0, I = 0, Tprev = 0;
	};

	void lookup (int pair, float u, float w, float& a, float& b) const;
	float stage1 (Stages& st, float s);
	float stage2 (Stages& st, float g1);
	double filterStep (Filter& f, double x0);
	float gainStep ();
	float shaperStep (Shaper& sh, double z, float F, float offset, float scale, float dgain);

	// Held by reference: the tables must outlive this object.
	const dsp::CurveTables& tables;
	dsp::FilterCoefficients coeffs{};
	dsp::BlockParameters params;
	Stages left, right;
	Filter interpL, interpR, decimL, decimR;
	Shaper shL, shR;
	// Flips sign four times per sample, so it ends each one with the sign it had at the start.
	double d = 1e-23;
	float p = 0, env = 0, z = 0, gcInput = 0;
	float attackCoef = 0, releaseCoef = 0, cosT = 0, sinT = 0, rowC = 0, rowF = 0, rowE = 0;
	// counter advances four times per sample up to 192000; a float holds such whole numbers
	// exactly.
	float counter = 0, F = 0;
	float inLevel = 0.1f, outLevel = 0.1f;
	float fs = 44100.0f, integratorGain = 1.0f, differentiatorGain = 1.0f;
	float Zv = 0, volumeStep = 0;
};

}  // namespace k39::test

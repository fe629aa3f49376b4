/*
 * Turns each input sample into four with a recursive filter, runs each of the four through a gain
 * and two table-driven stages, filters the results and keeps the last, then shapes it and scales
 * it by the smoothed volume. The gain comes from the left channel's stage output one step earlier,
 * so the steps form a feedback loop and cannot be reordered. Histories, fade and volume carry over
 * between calls, so coefficients and parameters have to be set first and blocks passed in order.
 */
#include "reference_path.h"

#include "dsp/crmath.h"

#include <algorithm>
#include <cmath>

namespace k39::test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The columns go to rowC, rowF and rowE. Row 0 has no cosine part, so its gain stays 37000 / 37000
// = 1; in the others the third value exceeds the second by about 37000, which makes the gain about
// 1 when the cosine is -1.
const float kRatioTable[16][3] = {
    {0.01f, 0.0f, 37000.0f},
    {0.010318471f, 45192.31f, 82192.31f},
    {0.011462264f, 99038.46f, 136038.47f},
    {0.010353774f, 57598.04f, 94598.04f},
    {0.013135135f, 152884.63f, 189884.63f},
    {0.010405405f, 79391.89f, 116391.89f},
    {0.011675675f, 57598.04f, 94598.04f},
    {0.010405405f, 79391.89f, 116391.89f},
    {0.022090908f, 196153.84f, 233153.84f},
    {0.010681817f, 114077.67f, 151077.67f},
    {0.012818181f, 161949.67f, 198949.67f},
    {0.010681817f, 114077.67f, 151077.67f},
    {0.015272726f, 184883.72f, 221883.72f},
    {0.010681817f, 114077.67f, 151077.67f},
    {0.012818181f, 161949.67f, 198949.67f},
    {0.010681817f, 114077.67f, 151077.67f},
};

// fminf-like: a NaN first argument gives the bound.
float minWith (float v, float hi) { return std::fmin (v, hi); }
float atLeast (float v, float lo) { return v >= lo ? v : lo; }

}  // namespace

void ReferencePath::updateSampleRate (float rate)
{
	fs = rate;
	integratorGain = 44100.0f / fs;
	differentiatorGain = 1.0f / integratorGain;
}

void ReferencePath::lookup (int pair, float u, float w, float& a, float& b) const
{
	u = atLeast (minWith (u, 0.5f), -0.1f);
	w = atLeast (minWith (w, 3.0f), 0.0f);
	// w = 1.5 gives rho = 4.5: rows 4 and 5, half each. At w = 3 both row indices are 9, so no row
	// beyond the last is read; the columns do the same at 44099.
	const float rho = atLeast (minWith (w * 0.33333334f, 1.0f), 0.0f) * 9.0f;
	const int r0 = static_cast<int> (rho);
	const int r1 = std::min (r0 + 1, 9);
	const float fy = rho - r0;
	const float kappa = atLeast (minWith ((u + 0.1f) * 1.6666666f, 1.0f), 0.0f) * 44099.0f;
	const int i0 = static_cast<int> (kappa);
	const int i1 = std::min (i0 + 1, 44099);
	const float fx = kappa - i0;
	float result[2];
	for (int t = 0; t < 2; ++t)
	{
		const int family = 2 * pair + t;
		const float low =
		    tables.value (family, r0, i0) + (tables.value (family, r0, i1) - tables.value (family, r0, i0)) * fx;
		const float high =
		    tables.value (family, r1, i0) + (tables.value (family, r1, i1) - tables.value (family, r1, i0)) * fx;
		result[t] = low + (high - low) * fy;
	}
	a = result[0];
	b = result[1];
}

float ReferencePath::stage1 (Stages& st, float s)
{
	const float e1 = s - 5.0f;
	// Both u1 and w1 need a1 and b1 from the previous step, so they are computed before lookup
	// overwrites the pair.
	const float u1 = st.fb * 0.0017642719f + e1 * 0.9879922f - st.a1 * 1347.9922f - st.b1 * 360.0f;
	const float w1 = e1 * 0.9879922f + 7.5f + st.fb * 0.0017642719f - st.a1 * 987.99225f + st.b1 * 1000000.0f;
	lookup (0, u1, w1, st.a1, st.b1);
	return -7.5f - st.b1 * 1000000.0f;
}

float ReferencePath::stage2 (Stages& st, float g1)
{
	const float u2 = st.q * (-0.02604129f) + g1 + (st.a2 * (-82.02604f) - st.b2 * 82.02604f);
	const float w2 = 7.5f + g1 + st.b2 * 22000.0f;
	lookup (1, u2, w2, st.a2, st.b2);
	st.q = st.q * 0.9999711f + (st.a2 * 1.999971f + st.b2 * 1.999971f);
	st.fb = (st.a2 + st.q + st.b2) * 0.02604129f;
	const float p2 = -7.5f - st.b2 * 22000.0f;
	const double K = 0.9988493f;
	st.y = static_cast<float> (static_cast<double> (p2) + d - static_cast<double> (st.p2Prev) +
	                           K * static_cast<double> (st.y));
	st.p2Prev = p2;
	return st.y;
}

double ReferencePath::filterStep (Filter& f, double x0)
{
	const double* A = coeffs.a;
	const double* B = coeffs.b;
	// The feedback terms are added, so the values in A must already carry their sign. B is
	// symmetric: five values serve nine taps. The order of additions affects rounding, and d keeps
	// a fading history out of the subnormal range.
	double y0 = A[1] * f.y[1];
	for (int k = 2; k <= 8; ++k)
		y0 = y0 + A[k] * f.y[k];
	y0 = y0 + d;
	y0 = y0 + B[0] * (x0 + f.x[8]);
	y0 = y0 + B[1] * (f.x[1] + f.x[7]);
	y0 = y0 + B[2] * (f.x[2] + f.x[6]);
	y0 = y0 + B[3] * (f.x[3] + f.x[5]);
	y0 = y0 + B[4] * f.x[4];
	for (int k = 8; k >= 2; --k)
	{
		f.x[k] = f.x[k - 1];
		f.y[k] = f.y[k - 1];
	}
	f.x[1] = x0;
	f.y[1] = y0;
	return y0;
}

float ReferencePath::gainStep ()
{
	const float level = std::fmin (std::fabs (gcInput), 1.0f);
	const float m = level * level;
	p = ((m * 2.7043726f - 2.2751987f) - (m * m) * 1.14519f) * (m * m) + m * 1.0032307f + p * 0.7f;
	const float over = p > rowC ? p - rowC : 0.0f;
	const float k = over > env ? attackCoef : releaseCoef;
	const float envPrev = env;
	env = (1.0f - k) * over + k * env;
	// For a steady env at 44100 Hz, z settles near 13.4 times env, so ctrl reaches its cap of 1
	// once env is about 0.07.
	z = (cosT * env + (-sinT) * envPrev - (sinT - cosT) * z) * (1.0f / (sinT + cosT));
	const float ctrl = std::fmin (env + z, 1.0f);
	const float phi = static_cast<float> ((static_cast<double> (ctrl) + 1.0) * kPi);
	// With ctrl at 0 the cosine is -1 and the gain about 1; with ctrl at 1, table row 1 gives
	// 37000 / 127384.62, about 0.29.
	return 37000.0f / (rowE + rowF * dsp::cr::cos (phi));
}

float ReferencePath::shaperStep (Shaper& sh, double zin, float Fv, float offset, float scale, float dgain)
{
	static const float theta = static_cast<float> (20.0 * kPi / 44100.0);
	static const float c = dsp::cr::cos (theta), s = dsp::cr::sin (theta), alpha = s * 0.5555556f;
	static const float b0 = (c + 1.0f) * 0.5f, b1 = -1.0f - c, b2 = b0, invA0 = 1.0f / (alpha + 1.0f), a1 = -2.0f * c,
	                   a2 = 1.0f - alpha;
	// k comes from the previous sample and lies between 0 and 1, so v lies between 1 and 1.4;
	// dividing by v below keeps the small-signal slope the same.
	const float v = 1.0f + 0.4f * sh.k;
	const float zp = static_cast<float> (zin * 1.125115990638733);
	const float sv = dsp::cr::sin (static_cast<float> (static_cast<double> (v * zp) * (kPi / 2.0)));
	const float x = sv / v;
	const float h = (b0 * x + b1 * sh.x1 + b2 * sh.x2 - a1 * sh.y1 - a2 * sh.y2) * invA0;
	sh.x2 = sh.x1;
	sh.x1 = x;
	sh.y2 = sh.y1;
	sh.y1 = h;
	sh.I = integratorGain * h + sh.I - sh.I * 0.0001f;
	const float m = Fv * offset + sh.I * scale;
	const float t = dsp::cr::sin (static_cast<float> (static_cast<double> (m) * (kPi / 2.0)));
	sh.k = (atLeast (std::fmin (std::fabs (m), 1.0f), 0.125f) - 0.125f) * 1.1428572f;
	const float T = t * dgain;
	// scale times dgain is about 1 for both channels (0.003 * 333.33334), so the difference
	// restores the level that scale took away, and the constant offset drops out once Fv is
	// steady.
	const float pre = Fv * ((T - sh.Tprev) * differentiatorGain);
	sh.Tprev = T;
	return pre;
}

dsp::KernelResult ReferencePath::process (const float* const* in, float* const* out, int32_t channels, int32_t samples)
{
	const bool stereo = channels >= 2;
	const float drive = (1.0f - std::sqrt (params.headroom)) * 50.0f + 1.0f;
	const float invDrive = 1.0f / drive;
	const float inputGain = dsp::cr::exp10 (2.4f * params.gain - 1.2f);
	const float mix = params.mix;
	attackCoef = std::sqrt (std::sqrt (std::sqrt (1.0f - params.attack))) * 0.0092f + 0.99f;
	releaseCoef = std::sqrt (std::sqrt (std::sqrt (1.0f - params.release))) * 9.95e-4f + 0.999f;
	const float theta = 0.5f * static_cast<float> (static_cast<double> (505.0f / fs) * (2.0 * kPi));
	cosT = dsp::cr::cos (theta);
	sinT = dsp::cr::sin (theta);
	int n = params.ratioRow;
	if (n < 0 || n > 15)
		n = 0;
	rowC = kRatioTable[n][0];
	rowF = kRatioTable[n][1];
	rowE = kRatioTable[n][2];
	// Zv settles at this step divided by 1 - 0.99: volume 0.5 gives 0.00999999, hence a gain of
	// almost exactly 1.
	volumeStep = dsp::cr::exp10 (2.4f * params.volume - 1.2f) * 0.00999999f;

	float maxIn = 0, maxOut = 0, minGain = 1;
	if (samples <= 0)
		return {0, 0, 0};
	for (int32_t i = 0; i < samples; ++i)
	{
		float xL = in[0][i];
		float xR = stereo ? in[1][i] : xL;
		// A NaN or infinity would stay in the recursive histories for good.
		if (!std::isfinite (xL))
			xL = 0;
		if (!std::isfinite (xR))
			xR = 0;
		double oL[4], oR[4];
		for (int j = 0; j < 4; ++j)
		{
			d = -d;
			oL[j] = filterStep (interpL, j == 0 ? xL : 0.0);
			oR[j] = filterStep (interpR, j == 0 ? xR : 0.0);
		}
		float g = 1;
		double zL = 0, zR = 0;
		for (int j = 0; j < 4; ++j)
		{
			g = gainStep ();
			const float sL = static_cast<float> (oL[j] * 3.4084630012512207);
			const float sR = static_cast<float> (oR[j] * 3.4084630012512207);
			const float uL = (((F * inputGain) * sL) * g) * drive;
			const float uR = (((F * inputGain) * sR) * g) * drive;
			// There are four counts per sample, so from a fresh start F first leaves 0 in the last
			// step of the 48000th sample, and the 47999 before it are silent.
			if (counter < 192000)
				counter += 1;
			const float target = counter >= 192000 ? 1.0f : 0.0f;
			F = (1.0f - 0.99995f) * target + 0.99995f * F;
			const float g1 = stage1 (left, uL);
			const float yL = stage2 (left, g1);
			float yR;
			if (stereo)
				yR = stage2 (right, stage1 (right, uR));
			else
			{
				// Keeps the right channel's stage1 state moving in mono; the result is dropped,
				// since its stage2 takes the left g1.
				stage1 (right, uL);
				yR = stage2 (right, g1);
			}
			gcInput = yL * invDrive;
			const float mL = mix * (yL * invDrive) + sL * ((1.0f - mix) * 0.25f);
			const float mR = mix * (yR * invDrive) + sR * ((1.0f - mix) * 0.25f);
			zL = filterStep (decimL, mL);
			zR = filterStep (decimR, mR);
		}
		const float preL = shaperStep (shL, zL, F, 0.03f, 0.003f, 333.33334f);
		const float preR = shaperStep (shR, zR, F, 0.029f, 0.002f, 499.99997f);
		Zv = Zv * 0.99f + volumeStep;
		// In mono the next statement writes to the same place, so the right value is what remains.
		out[0][i] = Zv * preL;
		(stereo ? out[1] : out[0])[i] = preR * Zv;
		inLevel = std::fabs (xL) * 0.00016999245f + inLevel * 0.99983f;
		outLevel = std::fabs (preL) * 0.00016999245f + outLevel * 0.99983f;
		maxIn = std::max (maxIn, inLevel);
		maxOut = std::max (maxOut, outLevel);
		minGain = std::min (minGain, g);
	}
	// A lowest gain of 0.1 is 20 dB, reported as 1; the floor of 0.0001 limits the result to 4.
	const float decibels = dsp::cr::log10 (std::fmin (std::max (minGain, 0.0001f), 1.0f)) * -20.0f;
	return {maxIn, maxOut, static_cast<float> (decibels * 0.05)};
}

}  // namespace k39::test

// Compares the sound path's correctly rounded functions with MPFR on every argument of their
// domains (see dsp/crmath.h), in parallel threads.
//
//   k39_crmath_check --full [--threads N]   every argument (a few minutes on many cores)
//   k39_crmath_check [--threads N]          every 61st argument (sin and cos: every 1021st, and
//                                           every 16th of the gain law's [pi, 2pi]), every hard case
//
// A mismatch is printed as a hard-case table entry for dsp/crmath.cpp when the double result
// lay within the window that sends it to the table; outside the window it is a fault of the
// evaluation itself. Exit status 0 only when every checked argument matched.
#include "dsp/crmath.h"

#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using k39::dsp::cr::detail::bitsOf;
using k39::dsp::cr::detail::floatFromBits;

struct Mismatch
{
	uint32_t argument;
	uint32_t got;
	uint32_t expected;
	bool inWindow;
	int k;  // the power, for powInt
};

// MPFR with the exponent range and subnormals of single precision.
class FloatContext
{
public:
	FloatContext ()
	{
		mpfr_set_emin (-148);
		mpfr_set_emax (128);
		mpfr_init2 (x, 24);
		mpfr_init2 (y, 24);
		mpfr_init2 (z, 24);
	}
	~FloatContext ()
	{
		mpfr_clear (x);
		mpfr_clear (y);
		mpfr_clear (z);
	}
	FloatContext (const FloatContext&) = delete;
	FloatContext& operator= (const FloatContext&) = delete;

	float rounded (mpfr_t v, int inexact)
	{
		mpfr_subnormalize (v, inexact, MPFR_RNDN);
		return mpfr_get_flt (v, MPFR_RNDN);
	}

	mpfr_t x, y, z;
};

struct Report
{
	std::string name;
	uint64_t checked = 0;
	uint64_t nearHalfway = 0;
	std::vector<Mismatch> mismatches;
	std::mutex lock;

	void merge (uint64_t count, uint64_t near, std::vector<Mismatch>& found)
	{
		std::lock_guard<std::mutex> guard (lock);
		checked += count;
		nearHalfway += near;
		mismatches.insert (mismatches.end (), found.begin (), found.end ());
		found.clear ();
	}
};

// Runs work (first, last) over [begin, end) in chunks shared by the threads.
void parallel (uint64_t begin, uint64_t end, int threads, const std::function<void (uint64_t, uint64_t)>& work)
{
	constexpr uint64_t kChunk = 1u << 16;
	std::atomic<uint64_t> next{begin};
	std::vector<std::thread> pool;
	for (int t = 0; t < threads; ++t)
		pool.emplace_back ([&] {
			for (uint64_t first; (first = next.fetch_add (kChunk)) < end;)
				work (first, std::min (first + kChunk, end));
			mpfr_free_cache2 (MPFR_FREE_LOCAL_CACHE);  // this thread's constants (pi, log 10, ...)
		});
	for (auto& thread : pool)
		thread.join ();
}

struct Options
{
	bool full = false;
	int threads = 2;
	uint32_t stride = 61;
	uint32_t sineStride = 1021;  // sin and cos cost the most per argument
};

bool selected (const Options& o, uint64_t index) { return o.full || index % o.stride == 0; }
bool sineSelected (const Options& o, uint64_t index) { return o.full || index % o.sineStride == 0; }

// Float bits for the hard-case tables' own arguments, checked in every mode.
std::vector<uint32_t> tableArguments (const k39::dsp::cr::detail::HardCase* b, const k39::dsp::cr::detail::HardCase* e)
{
	std::vector<uint32_t> out;
	for (; b != e; ++b)
		out.push_back (b->argument);
	return out;
}

// sin and cos share one MPFR call per argument. Positive finite floats; the sign of sin is
// restored exactly and cos is even, which the strided pass checks on negative arguments too.
void checkSineCosine (const Options& o, Report& sine, Report& cosine)
{
	namespace cr = k39::dsp::cr;
	const uint32_t lawBegin = bitsOf (3.14159274f), lawEnd = bitsOf (6.28318548f);
	auto checkOne = [] (FloatContext& c, float x, std::vector<Mismatch>& sm, std::vector<Mismatch>& cm, uint64_t& sn,
	                    uint64_t& cn) {
		mpfr_set_flt (c.x, x, MPFR_RNDN);
		const int inexact = mpfr_sin_cos (c.y, c.z, c.x, MPFR_RNDN);
		// mpfr_sin_cos packs both ternary values: sine in the low two bits, cosine above.
		const int sInexact = (inexact & 3) == 2 ? -1 : (inexact & 3);
		const int cInexact = ((inexact >> 2) & 3) == 2 ? -1 : ((inexact >> 2) & 3);
		const float s = c.rounded (c.y, sInexact);
		const float co = c.rounded (c.z, cInexact);
		const float ax = std::fabs (x);
		const double sd = cr::detail::sineOfMagnitude (ax);
		const double cd = cr::detail::cosineOfMagnitude (ax);
		sn += cr::detail::nearHalfway (sd);
		cn += cr::detail::nearHalfway (cd);
		const float gotS = cr::sin (x), gotC = cr::cos (x);
		if (bitsOf (gotS) != bitsOf (s))
			sm.push_back ({bitsOf (x), bitsOf (gotS), bitsOf (s), cr::detail::nearHalfway (sd), 0});
		if (bitsOf (gotC) != bitsOf (co))
			cm.push_back ({bitsOf (x), bitsOf (gotC), bitsOf (co), cr::detail::nearHalfway (cd), 0});
	};
	parallel (0, 0x7f800000u, o.threads, [&] (uint64_t first, uint64_t last) {
		FloatContext c;
		std::vector<Mismatch> sm, cm;
		uint64_t count = 0, sn = 0, cn = 0;
		for (uint64_t b = first; b < last; ++b)
		{
			const bool law = b >= lawBegin && b <= lawEnd && b % 16 == 0;
			if (!sineSelected (o, b) && !law)
				continue;
			checkOne (c, floatFromBits (static_cast<uint32_t> (b)), sm, cm, sn, cn);
			++count;
			if (!o.full && b % (o.sineStride * 7) == 0)  // and the negative twin, now and then
				checkOne (c, -floatFromBits (static_cast<uint32_t> (b)), sm, cm, sn, cn);
		}
		sine.merge (count, sn, sm);
		cosine.merge (count, cn, cm);
	});
	if (!o.full)
	{
		FloatContext c;
		std::vector<Mismatch> sm, cm;
		uint64_t sn = 0, cn = 0;
		for (uint32_t b : tableArguments (cr::detail::kSinHardCases, cr::detail::kSinHardCasesEnd))
			checkOne (c, floatFromBits (b), sm, cm, sn, cn);
		for (uint32_t b : tableArguments (cr::detail::kCosHardCases, cr::detail::kCosHardCasesEnd))
			checkOne (c, floatFromBits (b), sm, cm, sn, cn);
		sine.merge (0, 0, sm);
		cosine.merge (0, 0, cm);
	}
}

// One argument of a one-argument function: ours against MPFR's correctly rounded value.
template <typename Ours, typename Double>
void checkUnary (FloatContext& c, float x, int (*reference) (mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Ours ours,
                 Double evaluated, std::vector<Mismatch>& found, uint64_t& near)
{
	mpfr_set_flt (c.x, x, MPFR_RNDN);
	const float expected = c.rounded (c.y, reference (c.y, c.x, MPFR_RNDN));
	const double d = evaluated (x);
	const bool close = k39::dsp::cr::detail::nearHalfway (d);
	near += close;
	const float got = ours (x);
	if (bitsOf (got) != bitsOf (expected))
		found.push_back ({bitsOf (x), bitsOf (got), bitsOf (expected), close, 0});
}

// 10^y for y = 2.4 p - 1.2 as the path rounds it, p every float in [0, 1]; consecutive p often
// give the same y, which is checked once.
void checkExp10 (const Options& o, Report& r)
{
	namespace cr = k39::dsp::cr;
	auto checkOne = [] (FloatContext& c, float y, std::vector<Mismatch>& found, uint64_t& near) {
		checkUnary (c, y, mpfr_exp10, cr::exp10, cr::detail::exp10Double, found, near);
	};
	parallel (0, uint64_t{bitsOf (1.0f)} + 1, o.threads, [&] (uint64_t first, uint64_t last) {
		FloatContext c;
		std::vector<Mismatch> found;
		uint64_t count = 0, near = 0;
		float previous = -2.0f;
		for (uint64_t b = first; b < last; ++b)
		{
			const volatile float p = floatFromBits (static_cast<uint32_t> (b));
			const volatile float scaled = 2.4f * p;
			const float y = scaled - 1.2f;
			if (y == previous)
				continue;
			previous = y;
			if (!selected (o, b))
				continue;
			checkOne (c, y, found, near);
			++count;
		}
		r.merge (count, near, found);
	});
	FloatContext c;
	std::vector<Mismatch> found;
	uint64_t near = 0;
	for (uint32_t b : tableArguments (cr::detail::kExp10HardCases, cr::detail::kExp10HardCasesEnd))
		checkOne (c, floatFromBits (b), found, near);
	r.merge (0, 0, found);
}

void checkLog10 (const Options& o, Report& r)
{
	namespace cr = k39::dsp::cr;
	auto checkOne = [] (FloatContext& c, float x, std::vector<Mismatch>& found, uint64_t& near) {
		checkUnary (c, x, mpfr_log10, cr::log10, cr::detail::log10Double, found, near);
	};
	parallel (bitsOf (0.0001f), uint64_t{bitsOf (1.0f)} + 1, o.threads, [&] (uint64_t first, uint64_t last) {
		FloatContext c;
		std::vector<Mismatch> found;
		uint64_t count = 0, near = 0;
		for (uint64_t b = first; b < last; ++b)
		{
			if (!selected (o, b))
				continue;
			checkOne (c, floatFromBits (static_cast<uint32_t> (b)), found, near);
			++count;
		}
		r.merge (count, near, found);
	});
	FloatContext c;
	std::vector<Mismatch> found;
	uint64_t near = 0;
	for (uint32_t b : tableArguments (cr::detail::kLog10HardCases, cr::detail::kLog10HardCasesEnd))
		checkOne (c, floatFromBits (b), found, near);
	r.merge (0, 0, found);
}

// Every (x, k) of the curve tables: both powInt and the shared powersOf. The whole set is small,
// so every mode checks all of it.
void checkPowers (const Options& o, Report& r)
{
	namespace cr = k39::dsp::cr;
	constexpr int kPowers = 21;
	parallel (0, 44100, o.threads, [&] (uint64_t first, uint64_t last) {
		FloatContext c;
		std::vector<Mismatch> found;
		uint64_t count = 0;
		const volatile float h = 2.0f / 44099.0f;
		for (uint64_t i = first; i < last; ++i)
		{
			const volatile float scaled = static_cast<float> (i) * h;
			const float x = scaled - 1.0f;
			float series[kPowers];
			cr::powersOf (x, kPowers, series);
			mpfr_set_flt (c.x, x, MPFR_RNDN);
			for (int k = 0; k < kPowers; ++k)
			{
				const float expected =
				    c.rounded (c.y, mpfr_pow_ui (c.y, c.x, static_cast<unsigned long> (k), MPFR_RNDN));
				const float single = cr::powInt (x, k);
				if (bitsOf (single) != bitsOf (expected) || bitsOf (series[k]) != bitsOf (expected))
					found.push_back ({bitsOf (x), bitsOf (single), bitsOf (expected), true, k});
				++count;
			}
		}
		r.merge (count, 0, found);
	});
}

int print (Report& r, double seconds)
{
	std::sort (r.mismatches.begin (), r.mismatches.end (), [] (const Mismatch& a, const Mismatch& b) {
		return a.argument < b.argument || (a.argument == b.argument && a.k < b.k);
	});
	std::printf ("%-7s %12llu arguments, %8llu near halfway, %4zu mismatches (%.1f s)\n", r.name.c_str (),
	             static_cast<unsigned long long> (r.checked), static_cast<unsigned long long> (r.nearHalfway),
	             r.mismatches.size (), seconds);
	for (const Mismatch& m : r.mismatches)
	{
		if (r.name == "powInt")
			std::printf ("    powInt (%a, %d): got %a, expected %a\n", static_cast<double> (floatFromBits (m.argument)),
			             m.k, static_cast<double> (floatFromBits (m.got)),
			             static_cast<double> (floatFromBits (m.expected)));
		else
			std::printf ("    {0x%08xu, 0x%08xu},  // %s (%a) = %a%s\n", m.argument, m.expected, r.name.c_str (),
			             static_cast<double> (floatFromBits (m.argument)),
			             static_cast<double> (floatFromBits (m.expected)),
			             m.inWindow ? "" : "  OUTSIDE THE WINDOW: the evaluation is wrong");
	}
	return r.mismatches.empty () ? 0 : 1;
}

}  // namespace

int main (int argc, char** argv)
{
	Options o;
	std::vector<std::string> only;
	for (int i = 1; i < argc; ++i)
	{
		const std::string a = argv[i];
		if (a == "--full")
			o.full = true;
		else if (a == "--threads" && i + 1 < argc)
			o.threads = std::max (1, std::atoi (argv[++i]));
		else if (a == "--only" && i + 1 < argc)
			only.push_back (argv[++i]);
		else
		{
			std::fprintf (stderr, "usage: %s [--full] [--threads N] [--only sin|exp10|log10|powInt]...\n", argv[0]);
			return 2;
		}
	}
	auto wanted = [&] (const char* name) {
		return only.empty () || std::find (only.begin (), only.end (), name) != only.end ();
	};
	std::printf ("%s check with %d threads\n", o.full ? "Exhaustive" : "Strided", o.threads);
	int failures = 0;
	auto timed = [] (const std::function<void ()>& f) {
		const auto start = std::chrono::steady_clock::now ();
		f ();
		return std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ();
	};
	if (wanted ("powInt"))
	{
		Report r;
		r.name = "powInt";
		const double s = timed ([&] { checkPowers (o, r); });
		failures += print (r, s);
	}
	if (wanted ("exp10"))
	{
		Report r;
		r.name = "exp10";
		const double s = timed ([&] { checkExp10 (o, r); });
		failures += print (r, s);
	}
	if (wanted ("log10"))
	{
		Report r;
		r.name = "log10";
		const double s = timed ([&] { checkLog10 (o, r); });
		failures += print (r, s);
	}
	if (wanted ("sin"))
	{
		Report s, c;
		s.name = "sin";
		c.name = "cos";
		const double t = timed ([&] { checkSineCosine (o, s, c); });
		failures += print (s, t);
		failures += print (c, t);
	}
	mpfr_free_cache ();
	return failures == 0 ? 0 : 1;
}

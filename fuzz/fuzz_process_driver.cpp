// The process driver on arbitrary blocks. The input decides, per input, an optional new set-up
// (mono or stereo, 32- or 64-bit, sample rate) and then up to eight blocks, each with its size
// (0 to 2048), its input samples (a sine, silence, extreme values or raw bytes, NaN and infinity
// included), its silence flags, in-place or separate buffers, a parameter change list (missing
// queues, queues without points, several points, values outside [0, 1] and NaN, unknown tags),
// an event list (note-on, note-off, other kinds, unreadable entries) and whether output
// parameter changes are supplied.
//
// Checked per block: success; outputs of a silent block are zero (untouched in place) and carry
// the input's flags; a bypassed block copies its input exactly; otherwise every output sample is
// finite; meters are sent only for the three meter tags, once each, in [0, 1].
#include "fuzz/fuzzhost.h"
#include "hostlib/eventlist.h"
#include "hostlib/parameterchanges.h"
#include "shared/parameters.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

k39::fuzz::ProcessorRig& rig ()
{
	static auto* instance = new k39::fuzz::ProcessorRig ();
	return *instance;
}

// K39_FUZZ_TRACE=1 prints each block before it is processed, for reproducing a finding.
const bool trace = std::getenv ("K39_FUZZ_TRACE") != nullptr;

// Bypass as the processor must hold it: only parameter queues change it in this target.
bool bypassed = false;

// Every parameter's tag, in ascending order (the order the seed corpus was made with).
const std::vector<ParamID> kTags = [] {
	std::vector<ParamID> tags;
	for (const k39::ParamEntry& p : k39::kParameters)
		tags.push_back (p.tag);
	std::sort (tags.begin (), tags.end ());
	return tags;
}();

double pickValue (FuzzedDataProvider& in)
{
	static const double special[] = {0.0,
	                                 1.0,
	                                 0.5,
	                                 std::nextafter (0.5, 1.0),
	                                 -0.25,
	                                 1.5,
	                                 -1e300,
	                                 1e300,
	                                 std::numeric_limits<double>::quiet_NaN (),
	                                 -std::numeric_limits<double>::quiet_NaN (),
	                                 std::numeric_limits<double>::infinity (),
	                                 -std::numeric_limits<double>::infinity (),
	                                 std::numeric_limits<double>::denorm_min (),
	                                 1e-300};
	switch (in.ConsumeIntegralInRange<uint8_t> (0, 2))
	{
		case 0:
			return in.ConsumeProbability<double> ();
		case 1:
			return special[in.ConsumeIntegralInRange<size_t> (0, std::size (special) - 1)];
		default:
			return in.ConsumeFloatingPoint<double> ();
	}
}

double pickSample (FuzzedDataProvider& in)
{
	static const double special[] = {0.0,
	                                 1.0,
	                                 -1.0,
	                                 4.0,
	                                 1e30,
	                                 -1e30,
	                                 FLT_MAX,
	                                 -FLT_MAX,
	                                 1e300,
	                                 FLT_MIN / 4,
	                                 std::numeric_limits<double>::denorm_min (),
	                                 std::numeric_limits<double>::quiet_NaN (),
	                                 std::numeric_limits<double>::infinity (),
	                                 -std::numeric_limits<double>::infinity ()};
	return special[in.ConsumeIntegralInRange<size_t> (0, std::size (special) - 1)];
}

void fillInput (FuzzedDataProvider& in, k39::fuzz::ProcessorRig& r, int channels, int32 n)
{
	const bool is64 = r.sampleSize () == kSample64;
	auto set = [&] (int c, int32 i, double v) {
		if (is64)
			r.in64 (c)[i] = v;
		else
			r.in32 (c)[i] = static_cast<float> (v);
	};
	const uint8_t kind = in.ConsumeIntegralInRange<uint8_t> (0, 4);
	const double amplitude = kind == 0 ? in.ConsumeFloatingPointInRange<double> (0.0, 8.0) : 0.0;
	const double step = in.ConsumeFloatingPointInRange<double> (0.0, 3.0);
	for (int c = 0; c < channels; ++c)
	{
		switch (kind)
		{
			case 0:  // a sine of chosen level and pitch
				for (int32 i = 0; i < n; ++i)
					set (c, i, amplitude * std::sin (step * i + c));
				break;
			case 1:  // exact silence (not flagged)
				for (int32 i = 0; i < n; ++i)
					set (c, i, 0.0);
				break;
			case 2:  // a burst of one extreme value inside a quiet sine
			{
				const double v = pickSample (in);
				const int32 at = in.ConsumeIntegralInRange<int32> (0, n > 0 ? n - 1 : 0);
				const int32 len = in.ConsumeIntegralInRange<int32> (1, 64);
				for (int32 i = 0; i < n; ++i)
					set (c, i, (i >= at && i < at + len) ? v : 0.1 * std::sin (0.03 * i));
				break;
			}
			case 3:  // a constant
			{
				const double v = pickSample (in);
				for (int32 i = 0; i < n; ++i)
					set (c, i, v);
				break;
			}
			default:  // raw sample bits from the input, repeated
			{
				const size_t width = is64 ? sizeof (double) : sizeof (float);
				const std::vector<uint8_t> raw =
				    in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<size_t> (0, 64) * width);
				uint8_t* dst = is64 ? reinterpret_cast<uint8_t*> (r.in64 (c)) : reinterpret_cast<uint8_t*> (r.in32 (c));
				const size_t total = static_cast<size_t> (n) * width;
				if (raw.empty ())
					std::memset (dst, 0, total);
				else
					for (size_t b = 0; b < total; ++b)
						dst[b] = raw[b % raw.size ()];
				break;
			}
		}
	}
}

void fillChanges (FuzzedDataProvider& in, k39::host::ParameterChanges& changes)
{
	changes.clear ();
	const int queues = in.ConsumeIntegralInRange<int> (0, changes.capacity ());
	for (int q = 0; q < queues; ++q)
	{
		const ParamID id = in.ConsumeIntegralInRange<uint8_t> (0, 15) == 0
		                       ? in.ConsumeIntegral<ParamID> ()
		                       : kTags[in.ConsumeIntegralInRange<size_t> (0, kTags.size () - 1)];
		const bool missing = in.ConsumeIntegralInRange<uint8_t> (0, 15) == 0;
		k39::host::ParamValueQueue* queue = changes.addQueue (id, missing);
		const int points = in.ConsumeIntegralInRange<int> (0, 4);
		for (int p = 0; p < points; ++p)
		{
			int32 index = 0;
			queue->addPoint (in.ConsumeIntegralInRange<int32> (-4, 4096), pickValue (in), index);
		}
		int32 offset = 0;
		ParamValue last = 0;
		if (!missing && id == k39::kTagBypass && queue->getPoint (points - 1, offset, last) == kResultOk)
			bypassed = last > 0.5;
	}
}

void fillEvents (FuzzedDataProvider& in, k39::host::EventList& events)
{
	events.clear ();
	const int count = in.ConsumeIntegralInRange<int> (0, 8);
	for (int i = 0; i < count; ++i)
	{
		Event e{};
		e.busIndex = in.ConsumeIntegralInRange<int32> (-1, 2);
		e.sampleOffset = in.ConsumeIntegralInRange<int32> (-4, 4096);
		const uint8_t kind = in.ConsumeIntegralInRange<uint8_t> (0, 3);
		if (kind == 0)
		{
			e.type = Event::kNoteOnEvent;
			e.noteOn.channel = in.ConsumeIntegral<int16> ();
			e.noteOn.pitch = in.ConsumeIntegral<int16> ();
			e.noteOn.velocity = static_cast<float> (pickValue (in));
			e.noteOn.noteId = in.ConsumeIntegral<int32> ();
		}
		else if (kind == 1)
		{
			e.type = Event::kNoteOffEvent;
			e.noteOff.pitch = in.ConsumeIntegral<int16> ();
			e.noteOff.velocity = static_cast<float> (pickValue (in));
		}
		else
		{
			e.type = in.ConsumeIntegral<uint16> ();
			const std::vector<uint8_t> body = in.ConsumeBytes<uint8_t> (sizeof (e.noteOn));
			if (!body.empty ())
				std::memcpy (&e.noteOn, body.data (), body.size ());
		}
		events.add (e, in.ConsumeIntegralInRange<uint8_t> (0, 7) == 0);
	}
}

// What a failing block looked like, for triage.
void describe (k39::fuzz::ProcessorRig& r, int32 n, int c, int32 i, bool inPlace, k39::host::ParameterChanges* changes)
{
	const bool is64 = r.sampleSize () == kSample64;
	std::fprintf (stderr, "block: %d samples, %s, %d-bit, %s", n, r.stereo () ? "stereo" : "mono", is64 ? 64 : 32,
	              inPlace ? "in place" : "separate");
	if (c >= 0)
		std::fprintf (stderr, "; channel %d sample %d", c, i);
	std::fprintf (stderr, "\n");
	if (changes)
		for (int32 q = 0; q < changes->getParameterCount (); ++q)
		{
			k39::host::ParamValueQueue& queue = changes->queueAt (q);
			std::fprintf (stderr, "  queue %u%s:", unsigned (queue.getParameterId ()),
			              changes->isUnanswered (q) ? " (missing)" : "");
			for (int32 p = 0; p < queue.getPointCount (); ++p)
			{
				int32 offset = 0;
				ParamValue value = 0;
				queue.getPoint (p, offset, value);
				std::fprintf (stderr, " %.17g", value);
			}
			std::fprintf (stderr, "\n");
		}
}

void runBlock (FuzzedDataProvider& in, k39::fuzz::ProcessorRig& r)
{
	// Capacities as the fuzz inputs were written for: at most 16 queues and 16 events.
	static k39::host::ParameterChanges inChanges (16);
	static k39::host::ParameterChanges outChanges (k39::fuzz::ProcessorRig::kMeterQueues);
	static k39::host::EventList events (16);
	static float keep32[2][k39::fuzz::ProcessorRig::kMaxBlock];
	static double keep64[2][k39::fuzz::ProcessorRig::kMaxBlock];

	const int channels = r.stereo () ? 2 : 1;
	const bool is64 = r.sampleSize () == kSample64;
	int32 n = in.ConsumeIntegralInRange<uint8_t> (0, 3) == 0
	              ? in.ConsumeIntegralInRange<int32> (0, k39::fuzz::ProcessorRig::kMaxBlock)
	              : in.ConsumeIntegralInRange<int32> (0, 96);
	const bool inPlace = in.ConsumeBool ();
	const uint64 silence = in.ConsumeIntegralInRange<uint8_t> (0, 3) == 0 ? in.ConsumeIntegral<uint64> () : 0;
	const bool withChanges = in.ConsumeBool ();
	const bool withEvents = in.ConsumeBool ();
	const bool withOutChanges = in.ConsumeIntegralInRange<uint8_t> (0, 7) != 0;

	fillInput (in, r, channels, n);
	for (int c = 0; c < channels; ++c)
	{
		std::memcpy (keep32[c], r.in32 (c), sizeof (float) * n);
		std::memcpy (keep64[c], r.in64 (c), sizeof (double) * n);
		// Output buffers start with a pattern the driver must overwrite where it writes.
		for (int32 i = 0; i < n; ++i)
		{
			r.out32 (c)[i] = 12345.f;
			r.out64 (c)[i] = 12345.0;
		}
	}
	if (withChanges)
		fillChanges (in, inChanges);
	if (withEvents)
		fillEvents (in, events);

	float* in32[2] = {r.in32 (0), r.in32 (1)};
	float* out32[2] = {inPlace ? r.in32 (0) : r.out32 (0), inPlace ? r.in32 (1) : r.out32 (1)};
	double* in64[2] = {r.in64 (0), r.in64 (1)};
	double* out64[2] = {inPlace ? r.in64 (0) : r.out64 (0), inPlace ? r.in64 (1) : r.out64 (1)};
	AudioBusBuffers inBus{};
	AudioBusBuffers outBus{};
	inBus.numChannels = outBus.numChannels = channels;
	inBus.silenceFlags = silence;
	outBus.silenceFlags = ~silence;
	if (is64)
	{
		inBus.channelBuffers64 = in64;
		outBus.channelBuffers64 = out64;
	}
	else
	{
		inBus.channelBuffers32 = in32;
		outBus.channelBuffers32 = out32;
	}
	outChanges.clear ();
	ProcessData data{};
	data.processMode = kRealtime;
	data.symbolicSampleSize = r.sampleSize ();
	data.numSamples = n;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inBus;
	data.outputs = &outBus;
	data.inputParameterChanges = withChanges ? &inChanges : nullptr;
	data.outputParameterChanges = withOutChanges ? &outChanges : nullptr;
	data.inputEvents = withEvents ? &events : nullptr;

	if (trace)
	{
		double peak = 0;
		for (int c = 0; c < channels; ++c)
			for (int32 i = 0; i < n; ++i)
			{
				const double x = std::fabs (is64 ? keep64[c][i] : keep32[c][i]);
				peak = std::isnan (x) || x > peak ? x : peak;
			}
		describe (r, n, -1, -1, inPlace, withChanges ? &inChanges : nullptr);
		std::fprintf (stderr, "  input peak %g, silence flags %llx, bypass %d\n", peak,
		              static_cast<unsigned long long> (silence), int (bypassed));
	}
	if (r.processor ().process (data) != kResultOk)
		k39::fuzz::fail ("process did not return success");

	for (int c = 0; c < channels; ++c)
		for (int32 i = 0; i < n; ++i)
		{
			const double y = is64 ? out64[c][i] : out32[c][i];
			const bool same = is64 ? std::memcmp (&keep64[c][i], &out64[c][i], sizeof (double)) == 0
			                       : std::memcmp (&keep32[c][i], &out32[c][i], sizeof (float)) == 0;
			if (silence != 0)
			{
				if (inPlace && !same)
					k39::fuzz::fail ("a silent block changed its in-place buffer");
				if (!inPlace && (y != 0.0 || std::signbit (y)))
					k39::fuzz::fail ("a silent block's output is not zero");
			}
			else if (bypassed)
			{
				if (!same)
					k39::fuzz::fail ("a bypassed block did not copy its input");
			}
			else if (!std::isfinite (y))
			{
				std::fprintf (stderr, "input %g, output %g, bypass %d\n", is64 ? keep64[c][i] : keep32[c][i], y,
				              int (bypassed));
				describe (r, n, c, i, inPlace, withChanges ? &inChanges : nullptr);
				k39::fuzz::fail ("non-finite output sample");
			}
		}
	if (silence != 0 ? outBus.silenceFlags != silence : outBus.silenceFlags != 0)
		k39::fuzz::fail ("the output silence flags do not follow the input's");
	if (silence != 0 && outChanges.getParameterCount () != 0)
		k39::fuzz::fail ("a silent block sent meters");
	k39::fuzz::checkMeters (outChanges);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::fuzz::ProcessorRig& r = rig ();
	FuzzedDataProvider in (data, size);

	if (in.ConsumeIntegralInRange<uint8_t> (0, 7) == 0)
	{
		static const double rates[] = {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
		const bool stereo = in.ConsumeBool ();
		const int32 sampleSize = in.ConsumeBool () ? kSample64 : kSample32;
		r.configure (stereo, sampleSize, rates[in.ConsumeIntegralInRange<size_t> (0, std::size (rates) - 1)]);
	}
	const int blocks = in.ConsumeIntegralInRange<int> (1, 8);
	for (int b = 0; b < blocks; ++b)
		runBlock (in, r);
	return 0;
}

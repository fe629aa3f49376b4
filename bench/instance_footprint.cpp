// What creating instances of the built module costs a host: load time, the creation time of the
// first and of later processor/controller pairs, and the resident memory each pair adds once
// it is set up, active and has processed audio.
//
//     k39_instance_footprint [BUNDLE [PAIRS]]
#include "hostlib/hostcontext.h"
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
	return std::chrono::duration<double, std::milli> (Clock::now () - start).count ();
}

long residentKilobytes ()
{
	std::ifstream statm ("/proc/self/statm");
	long size = 0, resident = 0;
	statm >> size >> resident;
	return resident * (sysconf (_SC_PAGESIZE) / 1024);
}

// The resident memory backed by files (the module's read-only data among it, which processes
// share) and the anonymous rest, each process's own.
std::string residentSplit ()
{
	std::ifstream status ("/proc/self/status");
	std::string line, out;
	while (std::getline (status, line))
		if (line.rfind ("RssAnon:", 0) == 0 || line.rfind ("RssFile:", 0) == 0)
			out += (out.empty () ? "" : ", ") + line;
	return out;
}

// Set up, active, and one second of stereo noise in blocks of 512: the state a host keeps a
// playing instance in.
bool play (k39::host::PluginInstance& pair)
{
	constexpr int kBlock = 512;
	if (!pair.setup (48000.0, kBlock) || !pair.activate (true))
		return false;
	std::mt19937 gen (1);
	std::uniform_real_distribution<float> dist (-0.5f, 0.5f);
	std::vector<float> in[2], out[2];
	for (int c = 0; c < 2; ++c)
	{
		in[c].resize (kBlock);
		out[c].resize (kBlock);
	}
	void* inputs[2] = {in[0].data (), in[1].data ()};
	void* outputs[2] = {out[0].data (), out[1].data ()};
	for (int n = 0; n < 48000 / kBlock; ++n)
	{
		for (int c = 0; c < 2; ++c)
			for (float& x : in[c])
				x = dist (gen);
		k39::host::PluginInstance::Block block;
		block.inputs = inputs;
		block.outputs = outputs;
		block.numSamples = kBlock;
		if (pair.process (block) != Steinberg::kResultOk)
			return false;
	}
	return true;
}

// Creates, initialises and releases one processor alone (what a host's scan does first).
double processorMilliseconds (const k39::host::PluginModule& module, k39::host::HostContext& host)
{
	Steinberg::PClassInfo2 processorClass;
	if (!module.findClass (kVstAudioEffectClass, processorClass))
		return -1.0;
	const auto start = Clock::now ();
	Steinberg::Vst::IComponent* component = module.create<Steinberg::Vst::IComponent> (processorClass.cid);
	if (!component || component->initialize (&host) != Steinberg::kResultOk)
		return -1.0;
	const double ms = millisecondsSince (start);
	component->terminate ();
	component->release ();
	return ms;
}

}  // namespace

int main (int argc, char** argv)
{
	const char* bundle = argc > 1 ? argv[1] : K39_BUNDLE_PATH;
	const int pairs = argc > 2 ? std::max (2, std::atoi (argv[2])) : 32;

	const long residentBefore = residentKilobytes ();
	auto start = Clock::now ();
	std::string error;
	auto module = k39::host::PluginModule::load (bundle, error);
	if (!module)
	{
		std::fprintf (stderr, "cannot load %s: %s\n", bundle, error.c_str ());
		return 1;
	}
	const double loadMs = millisecondsSince (start);
	const long residentLoaded = residentKilobytes ();

	k39::host::HostContext host;
	const double firstProcessorMs = processorMilliseconds (*module, host);
	std::vector<double> processorMs;
	for (int i = 0; i < 21; ++i)
		processorMs.push_back (processorMilliseconds (*module, host));
	std::sort (processorMs.begin (), processorMs.end ());
	if (firstProcessorMs < 0.0 || processorMs.front () < 0.0)
	{
		std::fprintf (stderr, "cannot create a processor\n");
		return 1;
	}

	std::vector<std::unique_ptr<k39::host::PluginInstance>> alive;
	std::vector<double> createMs;
	std::vector<long> addedKb;
	for (int i = 0; i < pairs; ++i)
	{
		const long residentFrom = residentKilobytes ();
		start = Clock::now ();
		auto pair = k39::host::PluginInstance::create (*module, error);
		createMs.push_back (millisecondsSince (start));
		if (!pair || !play (*pair))
		{
			std::fprintf (stderr, "pair %d failed: %s\n", i, error.c_str ());
			return 1;
		}
		addedKb.push_back (residentKilobytes () - residentFrom);
		alive.push_back (std::move (pair));
	}

	std::vector<double> laterMs (createMs.begin () + 1, createMs.end ());
	std::sort (laterMs.begin (), laterMs.end ());
	long laterKb = 0;
	for (size_t i = 1; i < addedKb.size (); ++i)
		laterKb += addedKb[i];
	std::printf ("module load                      %8.2f ms, %6ld kB resident\n", loadMs,
	             residentLoaded - residentBefore);
	std::printf ("first processor created          %8.3f ms\n", firstProcessorMs);
	std::printf ("later processors created (median)%8.3f ms\n", processorMs[processorMs.size () / 2]);
	std::printf ("first pair created               %8.3f ms\n", createMs[0]);
	std::printf ("later pairs created (median)     %8.3f ms (max %.3f ms)\n", laterMs[laterMs.size () / 2],
	             laterMs.back ());
	std::printf ("resident added by the first pair %8ld kB\n", addedKb[0]);
	std::printf ("resident added per later pair    %8.1f kB (mean of %d)\n",
	             static_cast<double> (laterKb) / static_cast<double> (pairs - 1), pairs - 1);
	std::printf ("resident with %d pairs            %8ld kB\n", pairs, residentKilobytes () - residentBefore);
	std::printf ("process resident now: %s\n", residentSplit ().c_str ());
	return 0;
}

// notify on the processor with messages built from arbitrary bytes: the identifier (one of the
// known ones, any other text, or none), a missing attribute list, attributes of every kind
// under known or arbitrary names, binary attributes of any size (an empty or short "Coeffs"
// among them, or the designed set with one value replaced) and strings of any length, with or
// without a terminating zero. After each message one block is processed: its output must stay
// finite and its meters in [0, 1]. Results are checked where they follow from the message.
#include "fuzz/fuzzhost.h"
#include "shared/messages.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

k39::fuzz::ProcessorRig& rig ()
{
	static auto* instance = new k39::fuzz::ProcessorRig ();
	return *instance;
}

const char* const kKnownIds[] = {k39::kCoefficientMessageId, k39::kBinaryMessageId, "TextMessage"};
const char* const kKnownNames[] = {k39::kCoefficientAttr, k39::kBinaryAttr, "Text"};

std::string pickName (FuzzedDataProvider& in, const char* const (&known)[3])
{
	const uint8_t choice = in.ConsumeIntegralInRange<uint8_t> (0, 4);
	if (choice < 3)
		return known[choice];
	return in.ConsumeRandomLengthString (40).c_str ();
}

// K39_FUZZ_TRACE=1 prints each message as it is built, for reproducing a finding.
const bool trace = std::getenv ("K39_FUZZ_TRACE") != nullptr;

void addBinary (FuzzedDataProvider& in, k39::fuzz::AttributeList& list, const std::string& name)
{
	std::vector<uint8_t> bytes;
	switch (in.ConsumeIntegralInRange<uint8_t> (0, 3))
	{
		case 0:  // a size near the ones the processor knows, filled from the input
		{
			static const uint32_t sizes[] = {0, 1, 2, 8, 99, 100, 101, 152, 159, 160, 161, 168, 320};
			bytes.resize (sizes[in.ConsumeIntegralInRange<size_t> (0, std::size (sizes) - 1)]);
			const std::vector<uint8_t> fill = in.ConsumeBytes<uint8_t> (bytes.size ());
			if (!fill.empty ())
				std::memcpy (bytes.data (), fill.data (), fill.size ());
			break;
		}
		case 1:  // the designed set with one value replaced
		{
			std::vector<double> set = k39::fuzz::validCoefficientPayload ();
			set[in.ConsumeIntegralInRange<size_t> (0, set.size () - 1)] = in.ConsumeFloatingPoint<double> ();
			bytes.resize (set.size () * sizeof (double));
			std::memcpy (bytes.data (), set.data (), bytes.size ());
			break;
		}
		case 2:  // a 100-byte test block with byte 1 chosen
			bytes.assign (100, 0);
			bytes[1] = in.ConsumeIntegral<uint8_t> ();
			break;
		default:  // any size, any content
			bytes = in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<size_t> (0, 400));
			break;
	}
	if (trace)
	{
		std::fprintf (stderr, "  binary \"%s\", %zu bytes", name.c_str (), bytes.size ());
		for (size_t i = 0; i + 8 <= bytes.size () && i < 160; i += 8)
		{
			double v;
			std::memcpy (&v, bytes.data () + i, sizeof (v));
			std::fprintf (stderr, " %.17g", v);
		}
		std::fprintf (stderr, "\n");
	}
	list.setBinary (name.c_str (), bytes.data (), static_cast<uint32> (bytes.size ()));
}

void addString (FuzzedDataProvider& in, k39::fuzz::AttributeList& list, const std::string& name)
{
	const size_t units = in.ConsumeIntegralInRange<size_t> (0, 600);
	std::vector<TChar> text;
	text.reserve (units + 1);
	for (size_t i = 0; i < units && in.remaining_bytes (); ++i)
		text.push_back (static_cast<TChar> (in.ConsumeIntegral<uint16_t> ()));
	if (in.ConsumeBool ())
		text.push_back (0);
	if (trace)
		std::fprintf (stderr, "  string \"%s\", %zu units\n", name.c_str (), text.size ());
	list.setRawString (name.c_str (), text.data (), text.size ());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	k39::fuzz::ProcessorRig& r = rig ();
	FuzzedDataProvider in (data, size);

	if (size == 0)
	{
		if (r.processor ().notify (nullptr) != kInvalidArgument)
			k39::fuzz::fail ("notify without a message did not answer invalid argument");
		return 0;
	}

	const int messages = in.ConsumeIntegralInRange<int> (1, 3);
	for (int m = 0; m < messages; ++m)
	{
		const bool hasAttributes = in.ConsumeIntegralInRange<uint8_t> (0, 15) != 0;
		k39::fuzz::Message message (hasAttributes);
		const uint8_t idChoice = in.ConsumeIntegralInRange<uint8_t> (0, 4);
		std::string id;
		if (idChoice < 3)
			id = kKnownIds[idChoice];
		else if (idChoice == 3)
			id = in.ConsumeRandomLengthString (40).c_str ();  // the identifier ends at a zero byte
		if (idChoice != 4)
			message.setMessageID (id.c_str ());

		const int attributes = in.ConsumeIntegralInRange<int> (0, 4);
		for (int a = 0; a < attributes; ++a)
		{
			const std::string name = pickName (in, kKnownNames);
			switch (in.ConsumeIntegralInRange<uint8_t> (0, 3))
			{
				case 0:
					addBinary (in, message.attributes (), name);
					break;
				case 1:
					addString (in, message.attributes (), name);
					break;
				case 2:
					message.attributes ().setInt (name.c_str (), in.ConsumeIntegral<int64> ());
					break;
				default:
					message.attributes ().setFloat (name.c_str (), in.ConsumeFloatingPoint<double> ());
					break;
			}
		}

		// What the result must be, where the message decides it.
		const void* bin = nullptr;
		uint32 binSize = 0;
		TChar probe[1];
		const bool hasMyData =
		    hasAttributes && message.attributes ().getBinary (k39::kBinaryAttr, bin, binSize) == kResultOk;
		const bool hasCoeffs =
		    hasAttributes && message.attributes ().getBinary (k39::kCoefficientAttr, bin, binSize) == kResultOk;
		const bool hasText = hasAttributes && message.attributes ().getString ("Text", probe, 0) == kResultOk;

		const tresult result = r.processor ().notify (&message);
		if (trace)
			std::fprintf (stderr, "message \"%s\"%s -> %d\n", idChoice == 4 ? "(none)" : id.c_str (),
			              hasAttributes ? "" : " without attribute list", int (result));
		if (idChoice == 4 || (idChoice == 3 && id != kKnownIds[0] && id != kKnownIds[1] && id != kKnownIds[2]))
		{
			if (result != kResultFalse)
				k39::fuzz::fail ("a message of unknown identifier was not refused");
		}
		else if (id == k39::kBinaryMessageId)
		{
			if ((result == kResultOk) != hasMyData)
				k39::fuzz::fail ("BinaryMessage result does not follow its \"MyData\" attribute");
		}
		else if (id == k39::kCoefficientMessageId)
		{
			if (!hasCoeffs && result != kResultFalse)
				k39::fuzz::fail ("a coefficient message without \"Coeffs\" was not refused");
		}
		else if (id == "TextMessage")
		{
			if ((result == kResultOk) != hasText)
				k39::fuzz::fail ("TextMessage result does not follow its \"Text\" attribute");
		}

		r.processTestBlock (in.ConsumeIntegralInRange<int32> (0, 256));
	}
	return 0;
}

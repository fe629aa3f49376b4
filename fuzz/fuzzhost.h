// The host side of the fuzz targets: a processor rig that drives AGain as a host does, and
// parameter-change, event and message classes whose content the fuzzer decides. The classes
// keep fixed capacities, so nothing the processor calls in process() allocates, and every
// binary or string attribute lives in a heap block of exactly its size, so a read past it is
// caught by the address sanitizer.
#pragma once

#include "processor/again.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace k39::fuzz {

// Reports a broken property and aborts, which libFuzzer records as a crash with its input.
[[noreturn]] void fail (const char* what);

//------------------------------------------------------------------------
// Parameter changes

class ParamQueue : public Steinberg::Vst::IParamValueQueue
{
public:
	static constexpr Steinberg::int32 kCapacity = 8;

	void reset (Steinberg::Vst::ParamID id)
	{
		id_ = id;
		count_ = 0;
	}
	Steinberg::Vst::ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE { return id_; }
	Steinberg::int32 PLUGIN_API getPointCount () SMTG_OVERRIDE { return count_; }
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

	struct Point
	{
		Steinberg::int32 offset;
		Steinberg::Vst::ParamValue value;
	};
	const Point& point (Steinberg::int32 i) const { return points_[i]; }

private:
	Steinberg::Vst::ParamID id_ = 0;
	Point points_[kCapacity]{};
	Steinberg::int32 count_ = 0;
};

// A list of queues. As input it may hold missing queues (getParameterData answers null for
// them); as output it answers a second addParameterData for the same id with the same queue,
// as hosts do.
class ParameterChanges : public Steinberg::Vst::IParameterChanges
{
public:
	static constexpr Steinberg::int32 kCapacity = 16;

	void clear () { used_ = 0; }
	// Host side: appends a queue (nullptr when full); `missing` makes its slot answer null.
	ParamQueue* append (Steinberg::Vst::ParamID id, bool missing = false);
	Steinberg::int32 size () const { return used_; }
	ParamQueue& queue (Steinberg::int32 i) { return queues_[i]; }
	bool missing (Steinberg::int32 i) const { return missing_[i]; }

	Steinberg::int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE { return used_; }
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) SMTG_OVERRIDE;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
	                                                               Steinberg::int32& index) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	ParamQueue queues_[kCapacity];
	bool missing_[kCapacity]{};
	Steinberg::int32 used_ = 0;
};

//------------------------------------------------------------------------
// Events

// An input event list in which some entries cannot be read (getEvent answers false for them).
class EventList : public Steinberg::Vst::IEventList
{
public:
	static constexpr Steinberg::int32 kCapacity = 16;

	void clear () { used_ = 0; }
	bool append (const Steinberg::Vst::Event& e, bool unreadable = false);

	Steinberg::int32 PLUGIN_API getEventCount () SMTG_OVERRIDE { return used_; }
	Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	Steinberg::Vst::Event events_[kCapacity]{};
	bool unreadable_[kCapacity]{};
	Steinberg::int32 used_ = 0;
};

//------------------------------------------------------------------------
// Messages

// An attribute list that answers only for the type an attribute was stored with. Strings are
// handed out as a host's list does: as many bytes as asked for, the terminating zero included
// only if it fits.
class AttributeList : public Steinberg::Vst::IAttributeList
{
public:
	virtual ~AttributeList () = default;

	Steinberg::tresult PLUGIN_API setInt (AttrID id, Steinberg::int64 value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getInt (AttrID id, Steinberg::int64& value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setFloat (AttrID id, double value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getFloat (AttrID id, double& value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setString (AttrID id, const Steinberg::Vst::TChar* string) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getString (AttrID id, Steinberg::Vst::TChar* string,
	                                         Steinberg::uint32 sizeInBytes) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setBinary (AttrID id, const void* data, Steinberg::uint32 sizeInBytes) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getBinary (AttrID id, const void*& data,
	                                         Steinberg::uint32& sizeInBytes) SMTG_OVERRIDE;

	// A string of `units` code units stored as they are, with no terminating zero added.
	void setRawString (AttrID id, const Steinberg::Vst::TChar* units, std::size_t count);

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	enum class Kind
	{
		Int,
		Float,
		String,
		Binary
	};
	struct Attribute
	{
		Kind kind = Kind::Int;
		Steinberg::int64 intValue = 0;
		double floatValue = 0;
		std::unique_ptr<unsigned char[]> bytes;  // exactly `size` bytes
		std::size_t size = 0;
	};
	std::map<std::string, Attribute> attributes_;
};

// A message on the stack of the fuzz target; reference counting is a no-op.
class Message : public Steinberg::Vst::IMessage
{
public:
	explicit Message (bool withAttributes = true)
	    : withAttributes_ (withAttributes)
	{}
	virtual ~Message () = default;

	const char* PLUGIN_API getMessageID () SMTG_OVERRIDE { return hasId_ ? id_.c_str () : nullptr; }
	void PLUGIN_API setMessageID (const char* id) SMTG_OVERRIDE;
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () SMTG_OVERRIDE
	{
		return withAttributes_ ? &attributes_ : nullptr;
	}
	AttributeList& attributes () { return attributes_; }

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	bool withAttributes_;
	bool hasId_ = false;
	std::string id_;
	AttributeList attributes_;
};

// The coefficient payload the controller sends: elements 0 to 8 of each designed block, then 0.
std::vector<double> validCoefficientPayload ();

//------------------------------------------------------------------------
// The processor as a host drives it

class ProcessorRig
{
public:
	static constexpr Steinberg::int32 kMaxBlock = 2048;

	// Constructs, initialises, sets up (stereo, 32-bit, 48 kHz), activates, and sends the
	// designed coefficient set so that the sound path runs.
	ProcessorRig ();
	~ProcessorRig ();

	k39::AGain& processor () { return *processor_; }

	// Deactivates, applies the layout, sample size and rate, and activates again.
	void configure (bool stereo, Steinberg::int32 sampleSize, double sampleRate);
	bool stereo () const { return stereo_; }
	Steinberg::int32 sampleSize () const { return sampleSize_; }

	// Sends the designed coefficient set through notify; fails if it is refused.
	void sendValidCoefficients ();

	// One block of a fixed stereo or mono test signal (a sine at -6 dB) in the current
	// sample size; fails on a non-finite output sample or a meter outside [0, 1].
	void processTestBlock (Steinberg::int32 numSamples);

	// Buffers for blocks the caller fills: channel c of input and output, kMaxBlock samples.
	float* in32 (int c) { return in32_[c]; }
	float* out32 (int c) { return out32_[c]; }
	double* in64 (int c) { return in64_[c]; }
	double* out64 (int c) { return out64_[c]; }

private:
	Steinberg::Vst::HostApplication host_;
	k39::AGain* processor_ = nullptr;
	bool stereo_ = true;
	Steinberg::int32 sampleSize_ = Steinberg::Vst::kSample32;
	float in32_[2][kMaxBlock]{};
	float out32_[2][kMaxBlock]{};
	double in64_[2][kMaxBlock]{};
	double out64_[2][kMaxBlock]{};
	ParameterChanges outChanges_;
};

// Fails unless every queue in `changes` is a meter (tags 0, 1, 30) whose points lie in [0, 1],
// with at most one queue per meter.
void checkMeters (ParameterChanges& changes);

}  // namespace k39::fuzz

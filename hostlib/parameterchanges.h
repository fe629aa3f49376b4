// Parameter change lists for process calls. Capacity is reserved up front, so that the plug-in's
// calls into them during process() never allocate.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace k39::host {

class ParamValueQueue final : public Steinberg::Vst::IParamValueQueue
{
public:
	explicit ParamValueQueue (Steinberg::int32 capacity = 64);

	void reset (Steinberg::Vst::ParamID id);
	Steinberg::Vst::ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE { return id_; }
	Steinberg::int32 PLUGIN_API getPointCount () SMTG_OVERRIDE { return count_; }
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) SMTG_OVERRIDE;

	// Lives inside its ParameterChanges; reference counting is a no-op.
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	struct Point
	{
		Steinberg::int32 offset;
		Steinberg::Vst::ParamValue value;
	};
	Steinberg::Vst::ParamID id_ = 0;
	std::vector<Point> points_;
	Steinberg::int32 count_ = 0;
};

class ParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
	explicit ParameterChanges (Steinberg::int32 queueCapacity = 64);

	void clear () { used_ = 0; }
	Steinberg::int32 capacity () const { return static_cast<Steinberg::int32> (queues_.size ()); }
	// Host side: adds a queue (a second one for the same id is allowed) with one point.
	void add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 offset = 0);
	// Host side: adds an empty queue for the caller to fill, null when the list is full. An
	// unanswered queue counts in getParameterCount but getParameterData answers null for it, as
	// a broken host's list might.
	ParamValueQueue* addQueue (Steinberg::Vst::ParamID id, bool unanswered = false);
	// Host side: every queue, unanswered ones included.
	ParamValueQueue& queueAt (Steinberg::int32 index) { return queues_[static_cast<size_t> (index)]; }
	bool isUnanswered (Steinberg::int32 index) const { return unanswered_[static_cast<size_t> (index)] != 0; }
	// Host side: the last value sent for an id in this list, if any.
	bool lastValue (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue& value) const;
	// Host side: how many queues carry this id.
	int queuesFor (Steinberg::Vst::ParamID id) const;

	Steinberg::int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE { return used_; }
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) SMTG_OVERRIDE;
	// A plug-in asking twice for the same id gets the same queue, as hosts do.
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
	                                                               Steinberg::int32& index) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	std::vector<ParamValueQueue> queues_;
	std::vector<char> unanswered_;
	Steinberg::int32 used_ = 0;
};

}  // namespace k39::host

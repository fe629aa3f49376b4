#include "hostlib/parameterchanges.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::host {

ParamValueQueue::ParamValueQueue (int32 capacity) { points_.resize (static_cast<size_t> (capacity)); }

void ParamValueQueue::reset (ParamID id)
{
	id_ = id;
	count_ = 0;
}

tresult PLUGIN_API ParamValueQueue::getPoint (int32 index, int32& sampleOffset, ParamValue& value)
{
	if (index < 0 || index >= count_)
		return kResultFalse;
	sampleOffset = points_[static_cast<size_t> (index)].offset;
	value = points_[static_cast<size_t> (index)].value;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint (int32 sampleOffset, ParamValue value, int32& index)
{
	if (count_ >= static_cast<int32> (points_.size ()))
		return kResultFalse;
	points_[static_cast<size_t> (count_)] = {sampleOffset, value};
	index = count_++;
	return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IParamValueQueue::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

ParameterChanges::ParameterChanges (int32 queueCapacity)
{
	queues_.resize (static_cast<size_t> (queueCapacity));
	unanswered_.resize (static_cast<size_t> (queueCapacity));
}

void ParameterChanges::add (ParamID id, ParamValue value, int32 offset)
{
	if (ParamValueQueue* queue = addQueue (id))
	{
		int32 index = 0;
		queue->addPoint (offset, value, index);
	}
}

ParamValueQueue* ParameterChanges::addQueue (ParamID id, bool unanswered)
{
	if (used_ >= capacity ())
		return nullptr;
	unanswered_[static_cast<size_t> (used_)] = unanswered ? 1 : 0;
	ParamValueQueue& queue = queues_[static_cast<size_t> (used_++)];
	queue.reset (id);
	return &queue;
}

bool ParameterChanges::lastValue (ParamID id, ParamValue& value) const
{
	bool found = false;
	for (int32 i = 0; i < used_; ++i)
	{
		auto& queue = const_cast<ParamValueQueue&> (queues_[static_cast<size_t> (i)]);
		if (queue.getParameterId () != id || queue.getPointCount () == 0)
			continue;
		int32 offset = 0;
		queue.getPoint (queue.getPointCount () - 1, offset, value);
		found = true;
	}
	return found;
}

int ParameterChanges::queuesFor (ParamID id) const
{
	int n = 0;
	for (int32 i = 0; i < used_; ++i)
		if (const_cast<ParamValueQueue&> (queues_[static_cast<size_t> (i)]).getParameterId () == id)
			++n;
	return n;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	if (index < 0 || index >= used_ || isUnanswered (index))
		return nullptr;
	return &queues_[static_cast<size_t> (index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	for (int32 i = 0; i < used_; ++i)
	{
		if (queues_[static_cast<size_t> (i)].getParameterId () == id)
		{
			index = i;
			return &queues_[static_cast<size_t> (i)];
		}
	}
	ParamValueQueue* queue = addQueue (id);
	if (queue)
		index = used_ - 1;
	return queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IParameterChanges::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

}  // namespace k39::host

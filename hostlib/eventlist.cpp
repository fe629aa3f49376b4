#include "hostlib/eventlist.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::host {

void EventList::addNoteOn (float velocity, int16 pitch, int32 offset)
{
	Event e{};
	e.type = Event::kNoteOnEvent;
	e.sampleOffset = offset;
	e.noteOn.pitch = pitch;
	e.noteOn.velocity = velocity;
	e.noteOn.noteId = -1;
	addEvent (e);
}

void EventList::addNoteOff (int16 pitch, int32 offset)
{
	Event e{};
	e.type = Event::kNoteOffEvent;
	e.sampleOffset = offset;
	e.noteOff.pitch = pitch;
	e.noteOff.noteId = -1;
	addEvent (e);
}

bool EventList::add (const Event& e, bool unreadable)
{
	if (events_.size () >= events_.capacity ())
		return false;
	events_.push_back (e);
	unreadable_.push_back (unreadable ? 1 : 0);
	return true;
}

tresult PLUGIN_API EventList::getEvent (int32 index, Event& e)
{
	if (index < 0 || index >= getEventCount () || unreadable_[static_cast<size_t> (index)])
		return kResultFalse;
	e = events_[static_cast<size_t> (index)];
	return kResultOk;
}

tresult PLUGIN_API EventList::addEvent (Event& e) { return add (e) ? kResultOk : kResultFalse; }

tresult PLUGIN_API EventList::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IEventList::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

}  // namespace k39::host

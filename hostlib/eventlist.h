// An input event list for process calls, with reserved capacity.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace k39::host {

class EventList final : public Steinberg::Vst::IEventList
{
public:
	explicit EventList (Steinberg::int32 capacity = 128)
	{
		events_.reserve (static_cast<size_t> (capacity));
		unreadable_.reserve (static_cast<size_t> (capacity));
	}

	void clear ()
	{
		events_.clear ();
		unreadable_.clear ();
	}
	void addNoteOn (float velocity, Steinberg::int16 pitch = 60, Steinberg::int32 offset = 0);
	void addNoteOff (Steinberg::int16 pitch = 60, Steinberg::int32 offset = 0);
	// Host side: any event; an unreadable one counts in getEventCount but getEvent refuses it, as
	// a broken host's list might. False when the list is full.
	bool add (const Steinberg::Vst::Event& e, bool unreadable = false);

	Steinberg::int32 PLUGIN_API getEventCount () SMTG_OVERRIDE
	{
		return static_cast<Steinberg::int32> (events_.size ());
	}
	Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	std::vector<Steinberg::Vst::Event> events_;
	std::vector<char> unreadable_;
};

}  // namespace k39::host

// The host's component handler: records every edit and restart request the controller reports.
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <vector>

namespace k39::host {

struct EditRecord
{
	enum Kind
	{
		Begin,
		Perform,
		End,
		Restart
	} kind;
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue value;  // Perform only; the flags for Restart
};

class ComponentHandler : public Steinberg::Vst::IComponentHandler
{
public:
	std::vector<EditRecord> records;

	void clear () { records.clear (); }
	// Perform records for one parameter, in order.
	std::vector<Steinberg::Vst::ParamValue> performed (Steinberg::Vst::ParamID id) const;

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return ++refs_; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return --refs_; }  // owned by the host object

private:
	std::atomic<Steinberg::uint32> refs_{1};
};

}  // namespace k39::host

// The host application object handed to both plug-in objects, and the connection proxies through
// which their messages travel (hosts put a proxy between the two connection points).
#pragma once

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <string>
#include <vector>

namespace k39::host {

class HostContext : public Steinberg::Vst::HostApplication
{
public:
	// When set, message and attribute-list allocation fail, as a host out of memory would.
	bool failAllocations = false;

	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
};

// A copy of one delivered message: its id and the attributes a test may ask for.
struct DeliveredMessage
{
	std::string id;
	Steinberg::IPtr<Steinberg::Vst::IMessage> message;  // the message itself, kept alive
	// A binary attribute as bytes; empty when the attribute is missing.
	std::vector<unsigned char> binary (const char* attr) const;
	// A string attribute as UTF-8; empty when missing.
	std::string text (const char* attr) const;
};

class ConnectionProxy final : public Steinberg::Vst::IConnectionPoint
{
public:
	explicit ConnectionProxy (Steinberg::Vst::IConnectionPoint* source)
	    : source_ (source)
	{}

	// Messages that passed through this proxy, in order.
	std::vector<DeliveredMessage> delivered;

	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* other) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* other) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }  // owned by the host

private:
	Steinberg::Vst::IConnectionPoint* source_;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> destination_;
};

}  // namespace k39::host

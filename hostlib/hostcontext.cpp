#include "hostlib/hostcontext.h"

#include "shared/messagetext.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::host {

tresult PLUGIN_API HostContext::createInstance (TUID cid, TUID iid, void** obj)
{
	if (failAllocations)
	{
		if (obj)
			*obj = nullptr;
		return kOutOfMemory;
	}
	return HostApplication::createInstance (cid, iid, obj);
}

std::vector<unsigned char> DeliveredMessage::binary (const char* attr) const
{
	std::vector<unsigned char> bytes;
	IAttributeList* list = message ? message->getAttributes () : nullptr;
	const void* data = nullptr;
	uint32 size = 0;
	if (list && list->getBinary (attr, data, size) == kResultOk && data)
		bytes.assign (static_cast<const unsigned char*> (data), static_cast<const unsigned char*> (data) + size);
	return bytes;
}

std::string DeliveredMessage::text (const char* attr) const
{
	IAttributeList* list = message ? message->getAttributes () : nullptr;
	String128 buffer{};
	if (!list || list->getString (attr, buffer, sizeof (buffer)) != kResultOk)
		return {};
	buffer[127] = 0;  // a peer may fill the whole buffer without a terminator
	return k39::utf16ToUtf8 (reinterpret_cast<const char16_t*> (buffer));
}

tresult PLUGIN_API ConnectionProxy::connect (IConnectionPoint* other)
{
	if (!other)
		return kInvalidArgument;
	if (destination_)
		return kResultFalse;
	destination_ = other;
	const tresult result = source_->connect (this);
	if (result != kResultOk)
		destination_ = nullptr;
	return result;
}

tresult PLUGIN_API ConnectionProxy::disconnect (IConnectionPoint* other)
{
	if (!other || other != destination_)
		return kInvalidArgument;
	source_->disconnect (this);
	destination_ = nullptr;
	return kResultOk;
}

tresult PLUGIN_API ConnectionProxy::notify (IMessage* message)
{
	if (!destination_)
		return kResultFalse;
	if (message)
		delivered.push_back ({message->getMessageID () ? message->getMessageID () : "", message});
	return destination_->notify (message);
}

tresult PLUGIN_API ConnectionProxy::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IConnectionPoint::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

}  // namespace k39::host

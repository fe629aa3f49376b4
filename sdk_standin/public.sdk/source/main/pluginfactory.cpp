#include "public.sdk/source/main/pluginfactory.h"

#include "pluginterfaces/base/ustring.h"

#include <cstring>

namespace Steinberg {

IPluginFactory* gPluginFactory = nullptr;

namespace {

// Fixed-size text fields are copied with every byte after the text zeroed.
void copyField (char8* dest, const char8* src, size_t size)
{
	std::memset (dest, 0, size);
	if (src)
		std::memcpy (dest, src, strnlen (src, size - 1));
}

void copyFieldW (char16* dest, const char8* src, size_t size)
{
	std::memset (dest, 0, size * sizeof (char16));
	if (src)
		UString (dest, static_cast<int32> (size - 1)).fromAscii (src);
}

void copyFieldA (char8* dest, const char16* src, size_t size)
{
	std::memset (dest, 0, size);
	if (src)
		UString (const_cast<char16*> (src), static_cast<int32> (tstrlen (src)))
		    .toAscii (dest, static_cast<int32> (size - 1));
}

}  // namespace

CPluginFactory::CPluginFactory (const PFactoryInfo& info)
    : factoryInfo (info)
{}

CPluginFactory::~CPluginFactory ()
{
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const auto& entry : classes)
		if (FUID::fromTUID (entry.info2.cid) == cid)
			return true;
	return false;
}

bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunction createFunc, void* context)
{
	if (!info || !createFunc || isClassRegistered (FUID::fromTUID (info->cid)))
		return false;
	ClassEntry entry;
	entry.info2 = *info;
	entry.infoW = PClassInfoW ();
	std::memcpy (entry.infoW.cid, info->cid, sizeof (TUID));
	entry.infoW.cardinality = info->cardinality;
	copyField (entry.infoW.category, info->category, PClassInfo::kCategorySize);
	copyFieldW (entry.infoW.name, info->name, PClassInfo::kNameSize);
	entry.infoW.classFlags = info->classFlags;
	copyField (entry.infoW.subCategories, info->subCategories, PClassInfoW::kSubCategoriesSize);
	copyFieldW (entry.infoW.vendor, info->vendor, PClassInfoW::kVendorSize);
	copyFieldW (entry.infoW.version, info->version, PClassInfoW::kVersionSize);
	copyFieldW (entry.infoW.sdkVersion, info->sdkVersion, PClassInfoW::kVersionSize);
	entry.createFunc = createFunc;
	entry.context = context;
	classes.push_back (entry);
	return true;
}

bool CPluginFactory::registerClass (const PClassInfo* info, CreateFunction createFunc, void* context)
{
	if (!info)
		return false;
	PClassInfo2 info2 (info->cid, info->cardinality, info->category, info->name, 0, nullptr, nullptr, nullptr, nullptr);
	return registerClass (&info2, createFunc, context);
}

bool CPluginFactory::registerClass (const PClassInfoW* info, CreateFunction createFunc, void* context)
{
	if (!info)
		return false;
	PClassInfo2 info2;
	std::memcpy (info2.cid, info->cid, sizeof (TUID));
	info2.cardinality = info->cardinality;
	copyField (info2.category, info->category, PClassInfo::kCategorySize);
	copyFieldA (info2.name, info->name, PClassInfo::kNameSize);
	info2.classFlags = info->classFlags;
	copyField (info2.subCategories, info->subCategories, PClassInfo2::kSubCategoriesSize);
	copyFieldA (info2.vendor, info->vendor, PClassInfo2::kVendorSize);
	copyFieldA (info2.version, info->version, PClassInfo2::kVersionSize);
	copyFieldA (info2.sdkVersion, info->sdkVersion, PClassInfo2::kVersionSize);
	if (!registerClass (&info2, createFunc, context))
		return false;
	classes.back ().infoW = *info;
	return true;
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID _iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (_iid, IPluginFactory::iid) ||
	    FUnknownPrivate::iidEqual (_iid, IPluginFactory2::iid) ||
	    FUnknownPrivate::iidEqual (_iid, IPluginFactory3::iid) || FUnknownPrivate::iidEqual (_iid, FUnknown::iid))
	{
		addRef ();
		*obj = static_cast<IPluginFactory3*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef () { return ++refCount; }

uint32 PLUGIN_API CPluginFactory::release ()
{
	const uint32 remaining = --refCount;
	if (remaining == 0)
		delete this;
	return remaining;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses () { return static_cast<int32> (classes.size ()); }

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	if (!info)
		return kInvalidArgument;
	if (index < 0 || index >= countClasses ())
		return kInvalidArgument;
	const PClassInfo2& src = classes[static_cast<size_t> (index)].info2;
	*info = PClassInfo ();
	std::memcpy (info->cid, src.cid, sizeof (TUID));
	info->cardinality = src.cardinality;
	copyField (info->category, src.category, PClassInfo::kCategorySize);
	copyField (info->name, src.name, PClassInfo::kNameSize);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	if (!info)
		return kInvalidArgument;
	if (index < 0 || index >= countClasses ())
		return kInvalidArgument;
	*info = classes[static_cast<size_t> (index)].info2;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	if (!info)
		return kInvalidArgument;
	if (index < 0 || index >= countClasses ())
		return kInvalidArgument;
	*info = classes[static_cast<size_t> (index)].infoW;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString _iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !_iid)
		return kInvalidArgument;
	for (const auto& entry : classes)
	{
		if (!FUnknownPrivate::iidEqual (entry.info2.cid, cid))
			continue;
		FUnknown* instance = entry.createFunc (entry.context);
		if (!instance)
			return kOutOfMemory;
		// The creation function hands over one reference; the interface query adds the caller's.
		const tresult result = instance->queryInterface (_iid, obj);
		instance->release ();
		if (result != kResultOk)
			*obj = nullptr;
		return result;
	}
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/) { return kNotImplemented; }

}  // namespace Steinberg

#include "hostlib/hostclassinfo.h"

#include "shared/messagetext.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Steinberg;

namespace k39::host {

namespace {

// A fixed-size character field up to its first zero (or its end, if it holds none).
std::string field (const char8* text, size_t size) { return std::string (text, strnlen (text, size)); }

std::string field (const char16* text, size_t size)
{
	std::u16string units (reinterpret_cast<const char16_t*> (text),
	                      static_cast<size_t> (std::find (text, text + size, 0) - text));
	return utf16ToUtf8 (units.c_str ());
}

std::vector<std::string> splitSubCategories (const std::string& text)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (start < text.size ())
	{
		size_t bar = text.find ('|', start);
		if (bar == std::string::npos)
			bar = text.size ();
		if (bar > start)
			parts.push_back (text.substr (start, bar - start));
		start = bar + 1;
	}
	return parts;
}

template <typename Record>
HostClassInfo fromRecord (const Record& r)
{
	HostClassInfo info;
	std::memcpy (info.cid, r.cid, sizeof (TUID));
	char8 cidText[33] = {};
	FUID::fromTUID (r.cid).toString (cidText);
	info.cidText = cidText;
	info.cardinality = r.cardinality;
	info.category = field (r.category, sizeof (r.category));
	info.name = field (r.name, std::size (r.name));
	info.vendor = field (r.vendor, std::size (r.vendor));
	info.version = field (r.version, std::size (r.version));
	info.sdkVersion = field (r.sdkVersion, std::size (r.sdkVersion));
	info.subCategories = splitSubCategories (field (r.subCategories, sizeof (r.subCategories)));
	info.classFlags = r.classFlags;
	return info;
}

}  // namespace

std::vector<HostClassInfo> readHostClassInfos (IPluginFactory* factory)
{
	std::vector<HostClassInfo> result;
	if (!factory)
		return result;
	PFactoryInfo factoryInfo;
	if (factory->getFactoryInfo (&factoryInfo) != kResultOk)
		return result;
	FUnknownPtr<IPluginFactory2> factory2 (factory);
	FUnknownPtr<IPluginFactory3> factory3 (factory);
	const bool unicode = (factoryInfo.flags & PFactoryInfo::kUnicode) != 0;
	const int32 count = factory->countClasses ();
	for (int32 i = 0; i < count; ++i)
	{
		PClassInfoW wide;
		PClassInfo2 narrow;
		if (unicode && factory3 && factory3->getClassInfoUnicode (i, &wide) == kResultOk)
			result.push_back (fromRecord (wide));
		else if (factory2 && factory2->getClassInfo2 (i, &narrow) == kResultOk)
			result.push_back (fromRecord (narrow));
		else
			continue;
		if (result.back ().vendor.empty ())
			result.back ().vendor = field (factoryInfo.vendor, sizeof (factoryInfo.vendor));
	}
	return result;
}

}  // namespace k39::host

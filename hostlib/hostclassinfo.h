// The class records of a module as a host presents them: read through IPluginFactory3 as UTF-16
// when the factory declares Unicode classes (through IPluginFactory2 otherwise), converted to
// UTF-8, with the factory's vendor standing in for a class whose own vendor is empty. This is
// what a host shows, and what moduleinfo.json must say for a host that reads the file instead.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <string>
#include <vector>

namespace k39::host {

struct HostClassInfo
{
	Steinberg::TUID cid = {};
	std::string cidText;  // 32 upper-case hexadecimal digits, as moduleinfo.json writes it
	Steinberg::int32 cardinality = 0;
	std::string category;
	std::string name;
	std::string vendor;
	std::string version;
	std::string sdkVersion;
	std::vector<std::string> subCategories;  // the record's text split at '|'
	Steinberg::uint32 classFlags = 0;
};

std::vector<HostClassInfo> readHostClassInfos (Steinberg::IPluginFactory* factory);

}  // namespace k39::host

// Writes a bundle's moduleinfo.json from what its factory reports, loading the module as a host
// does. Hosts of VST 3.7.5 and later read the file instead of loading the module to list classes,
// so each class is written as a host that loads the module would show it (hostclassinfo.h).
#include "hostlib/hostclassinfo.h"
#include "hostlib/pluginmodule.h"

#include "pluginterfaces/base/funknown.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>

using namespace Steinberg;

int main (int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf (stderr, "usage: %s BUNDLE OUT.json\n", argv[0]);
		return 2;
	}
	std::string error;
	auto module = k39::host::PluginModule::load (argv[1], error);
	if (!module)
	{
		std::fprintf (stderr, "k39-moduleinfo: %s\n", error.c_str ());
		return 1;
	}
	PFactoryInfo factory;
	module->factory ()->getFactoryInfo (&factory);

	nlohmann::ordered_json info;
	info["Name"] = k39::host::PluginModule::bundleName (argv[1]);
	const auto classes = k39::host::readHostClassInfos (module->factory ());
	info["Version"] = classes.empty () ? "" : classes.front ().version;
	info["Factory Info"] = {
	    {"Vendor", factory.vendor},
	    {"URL", factory.url},
	    {"E-Mail", factory.email},
	    {"Flags",
	     {{"Unicode", (factory.flags & PFactoryInfo::kUnicode) != 0},
	      {"Classes Discardable", (factory.flags & PFactoryInfo::kClassesDiscardable) != 0},
	      {"Component Non Discardable", (factory.flags & PFactoryInfo::kComponentNonDiscardable) != 0}}}};
	info["Compatibility"] = nlohmann::ordered_json::array ();
	auto& list = info["Classes"] = nlohmann::ordered_json::array ();
	for (const auto& c : classes)
	{
		list.push_back ({{"CID", c.cidText},
		                 {"Category", c.category},
		                 {"Name", c.name},
		                 {"Vendor", c.vendor},
		                 {"Version", c.version},
		                 {"SDKVersion", c.sdkVersion},
		                 {"Sub Categories", c.subCategories},
		                 {"Class Flags", c.classFlags},
		                 {"Cardinality", c.cardinality},
		                 {"Snapshots", nlohmann::ordered_json::array ()}});
	}
	std::ofstream out (argv[2], std::ios::binary | std::ios::trunc);
	out << info.dump (2) << "\n";
	if (!out)
	{
		std::fprintf (stderr, "k39-moduleinfo: cannot write %s\n", argv[2]);
		return 1;
	}
	return 0;
}

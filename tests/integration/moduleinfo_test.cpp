// The bundle's moduleinfo.json says what the factory says.
#include "integration/bundle.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>

using namespace Steinberg;

namespace k39::test {
namespace {

class ModuleInfoTest : public BundleTest
{};

TEST_F (ModuleInfoTest, MatchesTheFactory)
{
	std::ifstream in (std::string (bundlePath ()) + "/Contents/Resources/moduleinfo.json");
	ASSERT_TRUE (in) << "moduleinfo.json missing";
	const auto info = nlohmann::json::parse (in);
	PFactoryInfo factory;
	module ().factory ()->getFactoryInfo (&factory);
	EXPECT_EQ (info["Name"], "K39");
	EXPECT_EQ (info["Version"], "3.0.1.0");
	EXPECT_EQ (info["Factory Info"]["Vendor"], factory.vendor);
	EXPECT_EQ (info["Factory Info"]["URL"], factory.url);
	EXPECT_EQ (info["Factory Info"]["E-Mail"], factory.email);
	EXPECT_EQ (info["Factory Info"]["Flags"]["Unicode"], true);

	const auto classes = module ().classes ();
	ASSERT_EQ (info["Classes"].size (), classes.size ());
	for (size_t i = 0; i < classes.size (); ++i)
	{
		const auto& c = info["Classes"][i];
		char8 cid[40] = {};
		FUID::fromTUID (classes[i].cid).toString (cid);
		EXPECT_EQ (c["CID"], cid);
		EXPECT_EQ (c["Category"], classes[i].category);
		EXPECT_EQ (c["Name"], classes[i].name);
		EXPECT_EQ (c["Version"], classes[i].version);
		EXPECT_EQ (c["SDKVersion"], classes[i].sdkVersion);
		EXPECT_EQ (c["Class Flags"], classes[i].classFlags);
		EXPECT_EQ (c["Cardinality"], classes[i].cardinality);
		const std::string subs = classes[i].subCategories;
		if (subs.empty ())
			EXPECT_TRUE (c["Sub Categories"].empty ());
		else
			EXPECT_EQ (c["Sub Categories"][0], subs);
	}
}

}  // namespace
}  // namespace k39::test

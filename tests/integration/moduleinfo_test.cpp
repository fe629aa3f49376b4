// The bundle's moduleinfo.json says what a host that loads the module reads from its factory.
#include "integration/bundle.h"

#include "hostlib/hostclassinfo.h"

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

	// Each class as a host that loads the module shows it, field by field.
	const auto classes = host::readHostClassInfos (module ().factory ());
	ASSERT_EQ (info["Classes"].size (), classes.size ());
	for (size_t i = 0; i < classes.size (); ++i)
	{
		SCOPED_TRACE (classes[i].name);
		const auto& c = info["Classes"][i];
		EXPECT_EQ (c["CID"], classes[i].cidText);
		EXPECT_EQ (c["Category"], classes[i].category);
		EXPECT_EQ (c["Name"], classes[i].name);
		EXPECT_EQ (c["Vendor"], classes[i].vendor);
		EXPECT_EQ (c["Version"], classes[i].version);
		EXPECT_EQ (c["SDKVersion"], classes[i].sdkVersion);
		EXPECT_EQ (c["Sub Categories"], classes[i].subCategories);
		EXPECT_EQ (c["Class Flags"], classes[i].classFlags);
		EXPECT_EQ (c["Cardinality"], classes[i].cardinality);
	}
}

}  // namespace
}  // namespace k39::test

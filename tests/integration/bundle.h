// Access to the built bundle for tests that load it as a host does.
#pragma once

#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace k39::test {

// The bundle built by this build tree.
inline const char* bundlePath () { return K39_TEST_BUNDLE_PATH; }

// One loaded module per test suite, as a host keeps it: the tests create many instances from it,
// and loading it again for each would only add the time of mapping and registering the module.
class BundleTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		std::string error;
		module_ = host::PluginModule::load (bundlePath (), error);
		ASSERT_TRUE (module_) << error;
	}
	static void TearDownTestSuite () { module_.reset (); }

	static host::PluginModule& module () { return *module_; }

	std::unique_ptr<host::PluginInstance>
	makeInstance (const host::PluginInstance::Options& options = host::PluginInstance::Options ())
	{
		std::string error;
		auto instance = host::PluginInstance::create (*module_, error, options);
		EXPECT_TRUE (instance) << error;
		return instance;
	}

	static inline std::unique_ptr<host::PluginModule> module_;
};

}  // namespace k39::test

// What hosts read from the bundle: the two plug-ins, their class, features and ports, whose
// names, ranges, defaults and display match the VST 3 build's parameters, and the latency.
#include "lv2_test_support.h"

#include "integration/audio.h"
#include "lv2/ports.h"

#include "lv2/units/units.h"

#include <cstdio>

namespace k39::test {
namespace {

class Lv2BundleContentTest : public Lv2BundleTest
{
protected:
	std::string uriOf (const LilvNode* node) { return node ? lilv_node_as_uri (node) : ""; }
	LilvNode* uri (const char* u) { return lilv_new_uri (world ().world (), u); }
};

TEST_F (Lv2BundleContentTest, OffersAStereoAndAMonoCompressorThatRequireNoFeature)
{
	for (int channels : {2, 1})
	{
		const LilvPlugin* plugin = world ().plugin (pluginUri (channels));
		ASSERT_TRUE (plugin) << pluginUri (channels);
		EXPECT_TRUE (lilv_plugin_verify (plugin));
		EXPECT_EQ (uriOf (lilv_plugin_class_get_uri (lilv_plugin_get_class (plugin))), LV2_CORE__CompressorPlugin);
		LilvNodes* required = lilv_plugin_get_required_features (plugin);
		EXPECT_EQ (lilv_nodes_size (required), 0u);
		lilv_nodes_free (required);
		for (const char* feature : {LV2_CORE__hardRTCapable, LV2_URID__map})
		{
			LilvNode* node = uri (feature);
			EXPECT_TRUE (lilv_plugin_has_feature (plugin, node)) << feature;
			lilv_node_free (node);
		}
		LilvNode* isLive = uri (LV2_CORE__isLive);
		EXPECT_FALSE (lilv_plugin_has_feature (plugin, isLive));
		lilv_node_free (isLive);
		EXPECT_EQ (lilv_plugin_get_num_ports (plugin), lv2::portCount (channels));
		EXPECT_TRUE (lilv_plugin_has_latency (plugin));
		EXPECT_EQ (lilv_plugin_get_latency_port_index (plugin), lv2::kLatencyPort);
	}
}

TEST_F (Lv2BundleContentTest, ReportsThreeSamplesOfLatencyAtEveryRate)
{
	for (double rate : {44100.0, 48000.0, 96000.0})
	{
		auto p = makeLv2 (2, rate);
		ASSERT_TRUE (p);
		p->activate ();
		Buffers<float> in (2, 16), out (2, 16);
		ASSERT_TRUE (p->run (in.pointers.data (), out.pointers.data (), 16));
		EXPECT_EQ (p->control (lv2::kLatencyPort), 3.f) << rate;
	}
}

// Each parameter port shows what the VST 3 build shows: its title, its plain range and, through
// its unit's format, the display text and units of the VST 3 controller. Defaults are a fresh
// VST 3 instance's values; Bypass is the host's enable port.
TEST_F (Lv2BundleContentTest, ParameterPortsShowTheVst3ParametersNamesRangesDefaultsAndDisplay)
{
	std::string error;
	auto vst3 = host::PluginInstance::create (vst3Module (), error);
	ASSERT_TRUE (vst3) << error;
	const LilvPlugin* plugin = world ().plugin (lv2::kPluginUri);
	ASSERT_TRUE (plugin);
	LilvNode* unitPredicate = uri (LV2_UNITS__unit);
	LilvNode* renderPredicate = uri (LV2_UNITS__render);
	LilvNode* enabled = uri (LV2_CORE__enabled);
	LilvNode* output = uri (LV2_CORE__OutputPort);
	for (std::uint32_t index = 0; index < lv2::kParameterPorts; ++index)
	{
		const ParamEntry& p = kParameters[index];
		const LilvPort* port = lilv_plugin_get_port_by_index (plugin, index);
		ASSERT_TRUE (port);
		LilvNode* nameNode = lilv_port_get_name (plugin, port);
		const std::string name = lilv_node_as_string (nameNode);
		lilv_node_free (nameNode);
		if (p.kind == ParamKind::OutputMeter)
		{
			EXPECT_TRUE (lilv_port_is_a (plugin, port, output)) << p.title;
			EXPECT_EQ (name, p.title);
			continue;
		}
		LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
		lilv_port_get_range (plugin, port, &def, &min, &max);
		const double fresh = vst3->paramNormalized (p.tag);
		if (p.kind == ParamKind::Switch)
		{
			LilvNode* designationPredicate = uri (LV2_CORE__designation);
			LilvNode* designation = lilv_port_get (plugin, port, designationPredicate);
			EXPECT_TRUE (lilv_node_equals (designation, enabled));
			EXPECT_EQ (lilv_node_as_float (def), 1.f - static_cast<float> (fresh));
			lilv_node_free (designation);
			lilv_node_free (designationPredicate);
		}
		else
		{
			EXPECT_EQ (name, p.title);
			EXPECT_EQ (lilv_node_as_float (min), static_cast<float> (p.plainMin));
			EXPECT_EQ (lilv_node_as_float (max), static_cast<float> (p.plainMax));
			EXPECT_EQ (lilv_node_as_float (def), static_cast<float> (fresh * 100.0)) << p.title;
			LilvNodes* units = lilv_port_get_value (plugin, port, unitPredicate);
			ASSERT_EQ (lilv_nodes_size (units), 1u) << p.title;
			LilvNodes* renders =
			    lilv_world_find_nodes (world ().world (), lilv_nodes_get_first (units), renderPredicate, nullptr);
			ASSERT_EQ (lilv_nodes_size (renders), 1u) << p.title;
			const char* format = lilv_node_as_string (lilv_nodes_get_first (renders));
			for (double value : {0.0, 0.3333, 0.62, 1.0})
			{
				char shown[64];
				std::snprintf (shown, sizeof (shown), format, static_cast<double> (value * 100.0));
				std::string expected = vst3->paramText (p.tag, value);
				if (p.units && *p.units)
					expected += std::string (" ") + p.units;
				EXPECT_EQ (shown, expected) << p.title << " at " << value;
			}
			lilv_nodes_free (renders);
			lilv_nodes_free (units);
		}
		lilv_node_free (def);
		lilv_node_free (min);
		lilv_node_free (max);
	}
	lilv_node_free (unitPredicate);
	lilv_node_free (renderPredicate);
	lilv_node_free (enabled);
	lilv_node_free (output);
}

}  // namespace
}  // namespace k39::test

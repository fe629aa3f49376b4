// The LV2 UI in a real window of a private X server, hosted as LV2 hosts host an X11 UI: found
// through lilv, given the host's parent window, the resize and touch features and the URID map,
// driven by idle calls and real input through XTEST. It opens at a fresh instance's size, follows
// the Size port through the resize feature, writes its edits to the ports with touch gestures,
// asks the plug-in for the message text and takes its answer, and leaves nothing behind.
#include "editorhost.h"
#include "hostlib/lv2/lv2host.h"
#include "lv2/patchmessages.h"
#include "lv2/ports.h"
#include "lv2/uris.h"
#include "lv2/urids.h"
#include "x11_test_support.h"

#include "editor/readoutvalue.h"
#include "shared/parameters.h"

#include "lv2/atom/forge.h"
#include "lv2/options/options.h"
#include "lv2/parameters/parameters.h"
#include "lv2/ui/ui.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using k39test::kWaitMs;
using namespace k39;

struct PortWrite
{
	std::uint32_t port;
	std::uint32_t format;
	std::vector<std::uint8_t> bytes;
	float value () const
	{
		float v = 0;
		if (bytes.size () == sizeof (float))
			std::memcpy (&v, bytes.data (), sizeof (v));
		return v;
	}
};

// An LV2 host's side of one UI: the UI module loaded as lilv names it, its instance in a window
// of the host, and records of what the UI asked of the host.
class UiHost
{
public:
	bool open (bool withParent = true)
	{
		std::string error;
		world = host::lv2::Lv2World::load (K39_TEST_LV2_BUNDLE_PATH, error);
		if (!world)
			return false;
		const LilvPlugin* plugin = world->plugin (lv2::kPluginUri);
		LilvUIs* uis = lilv_plugin_get_uis (plugin);
		const LilvUI* ui = nullptr;
		LILV_FOREACH (uis, i, uis)
		ui = lilv_uis_get (uis, i);
		if (!ui)
			return false;
		char* binary = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_binary_uri (ui)), nullptr);
		char* bundle = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_bundle_uri (ui)), nullptr);
		bundlePath = bundle;
		library = dlopen (binary, RTLD_NOW | RTLD_LOCAL);
		lilv_free (binary);
		lilv_free (bundle);
		lilv_uis_free (uis);
		if (!library)
			return false;
		const auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
		descriptor = entry ? entry (0) : nullptr;
		if (!descriptor || std::strcmp (descriptor->URI, lv2::kUiUri) != 0)
			return false;
		idleInterface = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));
		if (!idleInterface)
			return false;

		window = std::make_unique<editorhost::HostWindow> (400, 300);
		resizeFeature = {this, [] (LV2UI_Feature_Handle h, int w, int hgt) {
			                 auto* self = static_cast<UiHost*> (h);
			                 self->resizes.push_back ({w, hgt});
			                 return self->window->resize (static_cast<uint32_t> (w), static_cast<uint32_t> (hgt)) ? 0
			                                                                                                      : 1;
		                 }};
		touchFeature = {this, [] (LV2UI_Feature_Handle h, uint32_t port, bool grabbed) {
			                static_cast<UiHost*> (h)->touches.push_back ({port, grabbed});
		                }};
		features = {{LV2_UI__parent, reinterpret_cast<void*> (static_cast<std::uintptr_t> (window->id ()))},
		            {LV2_UI__resize, &resizeFeature},
		            {LV2_UI__touch, &touchFeature},
		            {LV2_URID__map, world->urids ().mapFeature ()}};
		if (sampleRate > 0)
		{
			options = {{LV2_OPTIONS_INSTANCE, 0, world->urids ().map (LV2_PARAMETERS__sampleRate), sizeof (float),
			            world->urids ().map (LV2_ATOM__Float), &sampleRate},
			           {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
			features.push_back ({LV2_OPTIONS__options, options.data ()});
		}
		std::vector<const LV2_Feature*> list;
		for (std::size_t i = withParent ? 0 : 1; i < features.size (); ++i)
			list.push_back (&features[i]);
		list.push_back (nullptr);
		handle = descriptor->instantiate (descriptor, lv2::kPluginUri, bundlePath.c_str (), write, this, &widget,
		                                  list.data ());
		return handle != nullptr;
	}

	~UiHost () { close (); }
	void close ()
	{
		if (handle)
			descriptor->cleanup (handle);
		handle = nullptr;
	}

	void portEvent (std::uint32_t port, float value)
	{
		descriptor->port_event (handle, port, sizeof (value), 0, &value);
	}
	void atomEvent (std::uint32_t port, const LV2_Atom* atom)
	{
		descriptor->port_event (handle, port, static_cast<std::uint32_t> (sizeof (LV2_Atom) + atom->size),
		                        world->urids ().map (LV2_ATOM__eventTransfer), atom);
	}

	// Calls idle, as a host does between its frames, until `done` holds or the wait runs out.
	bool idleUntil (const std::function<bool ()>& done)
	{
		const auto end = std::chrono::steady_clock::now () + std::chrono::milliseconds (kWaitMs);
		while (!done ())
		{
			if (std::chrono::steady_clock::now () > end)
				return false;
			EXPECT_EQ (idleInterface->idle (handle), 0);
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
		return true;
	}

	std::vector<PortWrite> writesTo (std::uint32_t port) const
	{
		std::vector<PortWrite> found;
		for (const PortWrite& w : writes)
			if (w.port == port)
				found.push_back (w);
		return found;
	}

	// The message-text requests the UI sent on the control port.
	std::vector<std::pair<lv2::PatchRequest, std::string>> patches ()
	{
		lv2::Urids u;
		u.mapAll (world->urids ().mapFeature ());
		std::vector<std::pair<lv2::PatchRequest, std::string>> found;
		for (const PortWrite& w : writesTo (lv2::kControlPort))
		{
			EXPECT_EQ (w.format, u.atomEventTransfer);
			const char* text = nullptr;
			std::size_t length = 0;
			const auto request =
			    lv2::readMessageTextRequest (reinterpret_cast<const LV2_Atom*> (w.bytes.data ()), u, text, length);
			found.push_back ({request, request == lv2::PatchRequest::set ? std::string (text, length) : ""});
		}
		return found;
	}

	std::unique_ptr<host::lv2::Lv2World> world;
	std::string bundlePath;
	void* library = nullptr;
	const LV2UI_Descriptor* descriptor = nullptr;
	const LV2UI_Idle_Interface* idleInterface = nullptr;
	std::unique_ptr<editorhost::HostWindow> window;
	LV2UI_Resize resizeFeature{};
	LV2UI_Touch touchFeature{};
	std::vector<LV2_Feature> features;
	// The host's sample rate among its options; none when 0.
	float sampleRate = 0;
	std::vector<LV2_Options_Option> options;
	LV2UI_Handle handle = nullptr;
	LV2UI_Widget widget = nullptr;
	std::vector<PortWrite> writes;
	std::vector<std::pair<int, int>> resizes;
	std::vector<std::pair<std::uint32_t, bool>> touches;

private:
	static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
	{
		const auto* bytes = static_cast<const std::uint8_t*> (buffer);
		static_cast<UiHost*> (controller)->writes.push_back ({port, format, {bytes, bytes + size}});
	}
};

xcb_window_t widgetWindow (const UiHost& host)
{
	return static_cast<xcb_window_t> (reinterpret_cast<std::uintptr_t> (host.widget));
}

// The UI's window, drawn at `width` x `height` (its bottom right corner shows the corner panel).
bool drawnAt (k39test::XClient& user, UiHost& host, int width, int height)
{
	const auto children = user.children (host.window->id ());
	if (children.size () != 1 || children[0] != widgetWindow (host) || !user.viewable (children[0]))
		return false;
	int w = 0, h = 0;
	return user.geometry (children[0], w, h) && w == width && h == height &&
	       user.pixel (children[0], width - 2, height - 2) != 0u;
}

// Half size, drawn, then a click on zone 2 of the ratio buttons (frame 1340, 278).
void clickRatioZone2AtHalfSize (k39test::XClient& user, UiHost& host)
{
	host.portEvent (lv2::portOf (kTagSize), 100.f);
	ASSERT_TRUE (host.idleUntil ([&] { return drawnAt (user, host, 915, 361); }));
	user.moveTo (host.window->id (), 670, 139);
	user.click (1);
}

TEST (Lv2Ui, OpensInTheHostsWindowAtAFreshInstancesSizeAndFollowsTheSizePort)
{
	k39test::XClient user;
	ASSERT_TRUE (user.ok ());
	UiHost host;
	ASSERT_TRUE (host.open ());
	// A fresh instance has Size 50: three quarters of 1830 x 722.
	ASSERT_FALSE (host.resizes.empty ());
	EXPECT_EQ (host.resizes.back (), (std::pair<int, int>{1373, 542}));
	EXPECT_TRUE (host.idleUntil ([&] { return drawnAt (user, host, 1373, 542); }));

	host.portEvent (lv2::portOf (kTagSize), 100.f);
	EXPECT_EQ (host.resizes.back (), (std::pair<int, int>{915, 361}));
	EXPECT_TRUE (host.idleUntil ([&] { return drawnAt (user, host, 915, 361); }));
	host.portEvent (lv2::portOf (kTagSize), 0.f);
	EXPECT_EQ (host.resizes.back (), (std::pair<int, int>{1830, 722}));
	EXPECT_TRUE (host.idleUntil ([&] { return drawnAt (user, host, 1830, 722); }));

	// Closed, its window goes (the server takes the other connection's request in its own time).
	host.close ();
	const auto end = std::chrono::steady_clock::now () + std::chrono::milliseconds (kWaitMs);
	while (!user.children (host.window->id ()).empty () && std::chrono::steady_clock::now () < end)
		std::this_thread::sleep_for (std::chrono::milliseconds (5));
	EXPECT_TRUE (user.children (host.window->id ()).empty ());
}

TEST (Lv2Ui, AClickOnARatioButtonIsWrittenToTheRatioPortWithinATouch)
{
	k39test::XClient user;
	ASSERT_TRUE (user.ok ());
	UiHost host;
	ASSERT_TRUE (host.open ());
	clickRatioZone2AtHalfSize (user, host);
	const std::uint32_t ratio = lv2::portOf (kTagRatio);
	ASSERT_TRUE (host.idleUntil ([&] { return !host.touches.empty () && !host.touches.back ().second; }));
	const auto writes = host.writesTo (ratio);
	ASSERT_EQ (writes.size (), 1u);
	EXPECT_EQ (writes[0].format, 0u);
	EXPECT_FLOAT_EQ (writes[0].value (), 2.f);
	EXPECT_EQ (host.touches.front (), (std::pair<std::uint32_t, bool>{ratio, true}));
	EXPECT_EQ (host.touches.back (), (std::pair<std::uint32_t, bool>{ratio, false}));
}

// Autogain runs on the editor's idle timer, driven by the host's idle calls, from the meters the
// host tells the UI: with the output 20 dB below the input, a change of Ratio makes it glide
// Volume up towards 44/48, written to the Volume port.
TEST (Lv2Ui, AutogainGlidesTheVolumePortFromTheMeterPorts)
{
	k39test::XClient user;
	ASSERT_TRUE (user.ok ());
	UiHost host;
	ASSERT_TRUE (host.open ());
	host.portEvent (lv2::portOf (kTagAutogain), 100.f);
	host.portEvent (lv2::portOf (kTagVolume), 50.f);
	clickRatioZone2AtHalfSize (user, host);
	const std::uint32_t volume = lv2::portOf (kTagVolume);
	ASSERT_TRUE (host.idleUntil ([&] {
		host.portEvent (lv2::portOf (kTagVuPPMIn), 0.5f);
		host.portEvent (lv2::portOf (kTagVuPPMOut), 0.05f);
		return !host.writesTo (volume).empty ();
	}));
	// The first step of the glide: a third of the way from 50 to 44/48 (plain 91.67).
	const float first = host.writesTo (volume).front ().value ();
	EXPECT_NEAR (first, 50.f + (4400.f / 48.f - 50.f) * 0.33f, 0.01f);
}

TEST (Lv2Ui, AsksThePluginForTheMessageTextAndTakesItsAnswerWithoutEchoingIt)
{
	UiHost host;
	ASSERT_TRUE (host.open ());
	auto patches = host.patches ();
	ASSERT_EQ (patches.size (), 1u);
	EXPECT_EQ (patches[0].first, lv2::PatchRequest::get);

	lv2::Urids u;
	u.mapAll (host.world->urids ().mapFeature ());
	std::vector<std::uint8_t> buffer (512);
	LV2_Atom_Forge forge;
	lv2_atom_forge_init (&forge, host.world->urids ().mapFeature ());
	lv2_atom_forge_set_buffer (&forge, buffer.data (), buffer.size ());
	const char text[] = "From the plug-in";
	ASSERT_TRUE (lv2::writeMessageTextSet (forge, u, text, sizeof (text) - 1));
	host.atomEvent (lv2::kNotifyPort, reinterpret_cast<const LV2_Atom*> (buffer.data ()));
	for (int i = 0; i < 5; ++i)
		host.idleInterface->idle (host.handle);
	EXPECT_EQ (host.patches ().size (), 1u);
}

// The envelope readouts show times at the host's rate, which an LV2 UI learns from the host's
// options: "2 ms" typed into the Attack knob's entry (Alt+click) is written as the Attack value
// whose time constant is 2 ms at that rate.
TEST (Lv2Ui, TypedTimesAreAtTheSampleRateTheHostGives)
{
	k39test::XClient user;
	ASSERT_TRUE (user.ok ());
	const ParamEntry& attack = parameter (kTagAttack);
	const double atHostRate = *normalizedForFigure (attack, "2 ms", attack.processorInitial, 96000.);
	ASSERT_GT (std::abs (atHostRate - *normalizedForFigure (attack, "2 ms", attack.processorInitial, 44100.)), 0.01)
	    << "the rate must matter for the test to tell";
	UiHost host;
	host.sampleRate = 96000.f;
	ASSERT_TRUE (host.open ());
	host.portEvent (lv2::portOf (kTagSize), 100.f);
	ASSERT_TRUE (host.idleUntil ([&] { return drawnAt (user, host, 915, 361); }));
	// A click on an empty part of a panel gives the editor the keyboard; then Alt+click on the
	// Attack knob's centre (575, 207), at half size.
	user.moveTo (host.window->id (), 350, 190);
	user.click (1);
	ASSERT_TRUE (host.idleUntil ([&] { return user.inputFocus () == widgetWindow (host); }));
	user.moveTo (host.window->id (), 287, 103);
	user.key (XKB_KEY_Alt_L, true);
	user.click (1);
	user.key (XKB_KEY_Alt_L, false);
	for (uint32_t key : {XKB_KEY_2, XKB_KEY_space, XKB_KEY_m, XKB_KEY_s, XKB_KEY_Return})
		user.tap (key);
	const std::uint32_t port = lv2::portOf (kTagAttack);
	ASSERT_TRUE (host.idleUntil ([&] { return !host.writesTo (port).empty (); }));
	EXPECT_NEAR (host.writesTo (port).back ().value (), 100. * atHostRate, 1e-3);
}

TEST (Lv2Ui, NeedsTheHostsParentWindow)
{
	UiHost host;
	EXPECT_FALSE (host.open (false));
}

}  // namespace

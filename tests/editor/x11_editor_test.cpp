// The built bundle's editor in a real window of a private X server, driven by real input through
// XTEST: it opens in the host's parent window, a click on a ratio button reaches the host as an
// edit, closing it leaves nothing registered in the host's run loop, and a preset copied in one
// editor window pastes into another through the CLIPBOARD selection.
#include "editorhost.h"
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"
#include "shared/parameters.h"
#include "x11_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

using namespace Steinberg;

namespace {

// At Size 1 the window is half size: frame coordinates halve.
constexpr double kHalf = 0.5;
constexpr int kCopyX = static_cast<int> (364 * kHalf), kCopyY = static_cast<int> (569 * kHalf);
constexpr int kPasteX = static_cast<int> (496 * kHalf), kPasteY = static_cast<int> (569 * kHalf);

struct Editor
{
	std::unique_ptr<k39::host::PluginInstance> instance;
	IPlugView* view = nullptr;
	std::unique_ptr<k39::editorhost::EditorHost> host;

	bool open (const k39::host::PluginModule& module)
	{
		std::string error;
		instance = k39::host::PluginInstance::create (module, error);
		if (!instance)
			return false;
		instance->controller ()->setParamNormalized (k39::kTagSize, 1.);
		view = instance->controller ()->createView ("editor");
		if (!view)
			return false;
		host = std::make_unique<k39::editorhost::EditorHost> ();
		if (!host->isValid () || host->attach (view) != kResultTrue)
			return false;
		host->runLoop ().runFor (300);  // mapped and drawn
		return true;
	}
	void close ()
	{
		if (host)
			host->detach ();
		if (view)
			view->release ();
		view = nullptr;
	}
	~Editor () { close (); }
	void clickAt (k39test::XClient& user, int x, int y)
	{
		user.moveTo (host->window ().id (), x, y);
		user.click (1);
	}
};

TEST (BundleEditor, OpensInTheParentAndAClickOnARatioButtonReachesTheHost)
{
	std::string error;
	auto module = k39::host::PluginModule::load (K39_TEST_BUNDLE_PATH, error);
	ASSERT_TRUE (module) << error;
	k39test::XClient user;
	ASSERT_TRUE (user.ok ());
	Editor editor;
	ASSERT_TRUE (editor.open (*module));
	const auto children = user.children (editor.host->window ().id ());
	ASSERT_EQ (children.size (), 1u);
	int width = 0, height = 0;
	ASSERT_TRUE (user.geometry (children[0], width, height));
	EXPECT_EQ (width, 915);
	EXPECT_EQ (height, 361);
	EXPECT_TRUE (user.viewable (children[0]));
	EXPECT_GE (editor.host->runLoop ().eventHandlerCount (), 1u);
	EXPECT_GE (editor.host->runLoop ().timerCount (), 1u);

	// Zone 2 of the ratio buttons (frame 1340, 278).
	auto& handler = editor.instance->handler ();
	handler.clear ();
	editor.clickAt (user, 670, 139);
	EXPECT_TRUE (editor.host->runLoop ().runUntil ([&] { return !handler.performed (k39::kTagRatio).empty (); }, 3000));
	editor.host->runLoop ().runFor (100);
	ASSERT_EQ (handler.performed (k39::kTagRatio).size (), 1u);
	EXPECT_NEAR (handler.performed (k39::kTagRatio)[0], 0.02, 1e-6);
	EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagRatio), 0.02, 1e-6);
	ASSERT_FALSE (handler.records.empty ());
	EXPECT_EQ (handler.records.front ().kind, k39::host::EditRecord::Begin);
	EXPECT_EQ (handler.records.back ().kind, k39::host::EditRecord::End);

	editor.host->detach ();
	EXPECT_EQ (editor.host->runLoop ().eventHandlerCount (), 0u);
	EXPECT_EQ (editor.host->runLoop ().timerCount (), 0u);
	EXPECT_TRUE (user.children (editor.host->window ().id ()).empty ());
}

TEST (BundleEditor, PresetCopiedInOneWindowPastesIntoAnotherThroughTheClipboard)
{
	// The copying editor runs in a child process, which serves the selection while the parent pastes.
	int ready[2], done[2];
	ASSERT_EQ (pipe (ready), 0);
	ASSERT_EQ (pipe (done), 0);
	const pid_t child = fork ();
	ASSERT_GE (child, 0);
	if (child == 0)
	{
		close (ready[0]);
		close (done[1]);
		fcntl (done[0], F_SETFL, O_NONBLOCK);
		int status = 1;
		{
			std::string error;
			auto module = k39::host::PluginModule::load (K39_TEST_BUNDLE_PATH, error);
			k39test::XClient user;
			Editor editor;
			if (module && user.ok () && editor.open (*module))
			{
				editor.instance->controller ()->setParamNormalized (k39::kTagGain, 0.125);
				editor.instance->controller ()->setParamNormalized (k39::kTagMix, 0.375);
				editor.clickAt (user, kCopyX, kCopyY);
				editor.host->runLoop ().runFor (300);
				const char go = 'c';
				if (write (ready[1], &go, 1) == 1)
					status = 0;
				// Answers the paste until the parent is through.
				editor.host->runLoop ().runUntil (
				    [&] {
					    char c;
					    return read (done[0], &c, 1) == 1;
				    },
				    10000);
			}
		}
		_exit (status);
	}
	close (ready[1]);
	close (done[0]);
	char go = 0;
	ASSERT_EQ (read (ready[0], &go, 1), 1) << "the copying editor did not come up";
	close (ready[0]);

	std::string error;
	auto module = k39::host::PluginModule::load (K39_TEST_BUNDLE_PATH, error);
	ASSERT_TRUE (module) << error;
	k39test::XClient user;
	Editor editor;
	ASSERT_TRUE (editor.open (*module));
	editor.instance->controller ()->setParamNormalized (k39::kTagBypass, 1.);
	auto& handler = editor.instance->handler ();
	handler.clear ();
	editor.clickAt (user, kPasteX, kPasteY);
	EXPECT_TRUE (editor.host->runLoop ().runUntil ([&] { return handler.records.size () >= 7; }, 3000));
	ASSERT_EQ (handler.records.size (), 7u);
	for (size_t i = 0; i < 7; ++i)
		EXPECT_EQ (handler.records[i].id, k39::kPresetOrder[i]);
	EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagGain), 0.125, 1e-7);
	EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagMix), 0.375, 1e-7);
	EXPECT_EQ (editor.instance->paramNormalized (k39::kTagBypass), 1.);
	editor.close ();
	const char through = 'd';
	EXPECT_EQ (write (done[1], &through, 1), 1);
	close (done[1]);
	int status = -1;
	waitpid (child, &status, 0);
	EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
}

}  // namespace

// The editor host against a real X server: the plug frame resizes the parent and tells the view,
// as strict hosts do (nothing for a size the view already reports), or refuses, or never tells.
#include "x11_test_support.h"

#include "editorhost.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using k39::editorhost::EditorHost;
using k39test::XClient;

namespace {

class SizeRecordingView : public IPlugView
{
public:
	tresult PLUGIN_API isPlatformTypeSupported (FIDString) override { return kResultTrue; }
	tresult PLUGIN_API attached (void* parent, FIDString) override
	{
		parentId = static_cast<uint32_t> (reinterpret_cast<uintptr_t> (parent));
		return kResultTrue;
	}
	tresult PLUGIN_API removed () override
	{
		++removals;
		return kResultTrue;
	}
	tresult PLUGIN_API onWheel (float) override { return kResultFalse; }
	tresult PLUGIN_API onKeyDown (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API onKeyUp (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API getSize (ViewRect* size) override
	{
		*size = current;
		return kResultTrue;
	}
	tresult PLUGIN_API onSize (ViewRect* newSize) override
	{
		lastOnSize = *newSize;
		current = *newSize;
		++sizes;
		return kResultTrue;
	}
	tresult PLUGIN_API onFocus (TBool) override { return kResultTrue; }
	tresult PLUGIN_API setFrame (IPlugFrame* f) override
	{
		frame = f;
		return kResultTrue;
	}
	tresult PLUGIN_API canResize () override { return kResultTrue; }
	tresult PLUGIN_API checkSizeConstraint (ViewRect*) override { return kResultTrue; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

	ViewRect current{0, 0, 250, 150};
	IPlugFrame* frame = nullptr;
	uint32_t parentId = 0;
	int removals = 0, sizes = 0;
	ViewRect lastOnSize;
};

TEST (X11EditorHost, AttachesAViewAndResizesTheParentForIt)
{
	XClient client;
	ASSERT_TRUE (client.ok ()) << "no X display";
	EditorHost host;
	ASSERT_TRUE (host.isValid ());
	SizeRecordingView view;
	ASSERT_EQ (host.attach (&view), kResultTrue);
	EXPECT_EQ (view.parentId, host.window ().id ());
	ASSERT_EQ (view.frame, &host.plugFrame ());
	int width = 0, height = 0;
	ASSERT_TRUE (client.geometry (host.window ().id (), width, height));
	EXPECT_EQ (width, 250) << "sized to the view";
	EXPECT_EQ (height, 150);

	Linux::IRunLoop* runLoop = nullptr;
	ASSERT_EQ (view.frame->queryInterface (Linux::IRunLoop::iid, reinterpret_cast<void**> (&runLoop)), kResultOk);
	EXPECT_EQ (runLoop, &host.runLoop ());
	runLoop->release ();

	ViewRect bigger (0, 0, 600, 450);
	EXPECT_EQ (view.frame->resizeView (&view, &bigger), kResultTrue);
	ASSERT_TRUE (client.geometry (host.window ().id (), width, height));
	EXPECT_EQ (width, 600);
	EXPECT_EQ (height, 450);
	EXPECT_EQ (view.sizes, 1);
	EXPECT_EQ (view.lastOnSize.getWidth (), 600);
	ViewRect empty (0, 0, 0, 0);
	EXPECT_EQ (view.frame->resizeView (&view, &empty), kInvalidArgument);
	EXPECT_EQ (view.sizes, 1);
	// A request for the size the view already reports changes nothing.
	ViewRect same (0, 0, 600, 450);
	EXPECT_EQ (view.frame->resizeView (&view, &same), kResultTrue);
	EXPECT_EQ (host.plugFrame ().resizeCount (), 1);
	EXPECT_EQ (view.sizes, 1);

	host.detach ();
	EXPECT_EQ (view.removals, 1);
	EXPECT_EQ (view.frame, nullptr);
}

TEST (X11EditorHost, RefusesOrResizesWithoutTellingWhenToldTo)
{
	using Policy = k39::editorhost::PlugFrame::Policy;
	XClient client;
	ASSERT_TRUE (client.ok ()) << "no X display";
	struct Case
	{
		Policy policy;
		tresult result;
		int windowWidth;  // after asking for 500 x 200
		int onSizeCalls;
	};
	const Case cases[] = {
	    {Policy::resizeAndCallOnSize, kResultTrue, 500, 1},
	    {Policy::resizeOnly, kResultTrue, 500, 0},
	    {Policy::refuse, kResultFalse, 250, 0},
	};
	for (const auto& c : cases)
	{
		EditorHost host;
		ASSERT_TRUE (host.isValid ());
		SizeRecordingView view;
		ASSERT_EQ (host.attach (&view), kResultTrue);
		host.plugFrame ().setPolicy (c.policy);
		ViewRect wanted (0, 0, 500, 200);
		EXPECT_EQ (view.frame->resizeView (&view, &wanted), c.result);
		int width = 0, height = 0;
		ASSERT_TRUE (client.geometry (host.window ().id (), width, height));
		EXPECT_EQ (width, c.windowWidth);
		EXPECT_EQ (view.sizes, c.onSizeCalls);
		EXPECT_EQ (host.plugFrame ().requestCount (), 1);
		host.detach ();
	}
}

}  // namespace

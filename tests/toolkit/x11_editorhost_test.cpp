// The editor host against a real X server: the plug frame resizes the parent and tells the view.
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
		*size = ViewRect (0, 0, 250, 150);
		return kResultTrue;
	}
	tresult PLUGIN_API onSize (ViewRect* newSize) override
	{
		lastOnSize = *newSize;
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

	host.detach ();
	EXPECT_EQ (view.removals, 1);
	EXPECT_EQ (view.frame, nullptr);
}

}  // namespace

// The built bundle's editor in a parent window (under wine with a private X display in CI): the
// controller's view attaches to the host's HWND as a child window at the editor's full size (also
// from a folder whose name is not ASCII), the Size knob's wheel resizes it through the host, mouse
// messages sent to that child window reach the host's component handler as edits (a click on a
// ratio button, a drag on a knob), and characters typed into the message field are what SEND
// hands to the processor.
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"
#include "shared/messages.h"
#include "shared/messagetext.h"
#include "shared/parameters.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using k39::host::EditRecord;

namespace {

// Dispatches the thread's messages (painting, timers) for a while.
void pumpFor (int milliseconds)
{
	const auto end = std::chrono::steady_clock::now () + std::chrono::milliseconds (milliseconds);
	while (std::chrono::steady_clock::now () < end)
	{
		MSG msg;
		while (PeekMessageW (&msg, nullptr, 0, 0, PM_REMOVE))
		{
			TranslateMessage (&msg);
			DispatchMessageW (&msg);
		}
		Sleep (5);
	}
}

HWND makeParentWindow ()
{
	WNDCLASSW wc{};
	wc.lpfnWndProc = &DefWindowProcW;
	wc.hInstance = GetModuleHandleW (nullptr);
	wc.lpszClassName = L"K39TestEditorParent";
	RegisterClassW (&wc);
	return CreateWindowExW (0, L"K39TestEditorParent", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1900, 800,
	                        nullptr, nullptr, wc.hInstance, nullptr);
}

// The host's side of resizing: resizes the parent window's client area to what the view asks for
// and answers through onSize, as hosts do.
class ResizingPlugFrame : public IPlugFrame
{
public:
	HWND parent = nullptr;
	int resizes = 0;

	tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
	{
		if (!view || !newSize)
			return kInvalidArgument;
		++resizes;
		RECT r{0, 0, newSize->getWidth (), newSize->getHeight ()};
		AdjustWindowRect (&r, WS_OVERLAPPEDWINDOW, FALSE);
		SetWindowPos (parent, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
		return view->onSize (newSize);
	}
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
		{
			*obj = this;
			return kResultOk;
		}
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

// The editor of one plug-in instance, attached to a parent window at Size 0 (full size, zoom 1).
struct AttachedEditor
{
	std::unique_ptr<k39::host::PluginModule> module;
	std::unique_ptr<k39::host::PluginInstance> instance;
	IPlugView* view = nullptr;
	HWND parent = nullptr;
	HWND child = nullptr;
	ResizingPlugFrame plugFrame;

	void open (const std::string& bundle = K39_TEST_BUNDLE_PATH)
	{
		std::string error;
		module = k39::host::PluginModule::load (bundle, error);
		ASSERT_TRUE (module) << error;
		instance = k39::host::PluginInstance::create (*module, error);
		ASSERT_TRUE (instance) << error;
		instance->controller ()->setParamNormalized (k39::kTagSize, 0.);
		view = instance->controller ()->createView (Vst::ViewType::kEditor);
		ASSERT_NE (view, nullptr);
		EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		EXPECT_NE (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
		parent = makeParentWindow ();
		ASSERT_NE (parent, nullptr);
		plugFrame.parent = parent;
		ASSERT_EQ (view->setFrame (&plugFrame), kResultTrue);
		ASSERT_EQ (view->attached (parent, kPlatformTypeHWND), kResultTrue);
		child = GetWindow (parent, GW_CHILD);
		ASSERT_NE (child, nullptr);
		pumpFor (300);  // shown and drawn
		instance->handler ().clear ();
	}
	~AttachedEditor ()
	{
		if (view)
		{
			view->removed ();
			view->setFrame (nullptr);
			view->release ();
		}
		if (parent)
			DestroyWindow (parent);
	}
	void send (UINT message, WPARAM buttons, int x, int y)
	{
		SendMessageW (child, message, buttons, MAKELPARAM (x, y));
	}
	// One notch of the mouse wheel at a point of the child window (wheel messages carry screen
	// coordinates); up is away from the user.
	void wheel (int x, int y, bool up)
	{
		POINT p{x, y};
		ClientToScreen (child, &p);
		SendMessageW (child, WM_MOUSEWHEEL, MAKEWPARAM (0, up ? WHEEL_DELTA : -WHEEL_DELTA), MAKELPARAM (p.x, p.y));
	}
	void click (int x, int y)
	{
		send (WM_MOUSEMOVE, 0, x, y);
		send (WM_LBUTTONDOWN, MK_LBUTTON, x, y);
		send (WM_LBUTTONUP, 0, x, y);
	}
};

// The kinds of the handler's records for one parameter, in order.
std::vector<EditRecord::Kind> editsOf (const k39::host::ComponentHandler& handler, Vst::ParamID id)
{
	std::vector<EditRecord::Kind> kinds;
	for (const EditRecord& record : handler.records)
		if (record.id == id && record.kind != EditRecord::Restart)
			kinds.push_back (record.kind);
	return kinds;
}

TEST (WindowsBundleEditor, OpensAsAChildOfTheParentAtFullSize)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	ViewRect size;
	ASSERT_EQ (editor.view->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), 1830);
	EXPECT_EQ (size.getHeight (), 722);
	RECT client;
	ASSERT_TRUE (GetClientRect (editor.child, &client));
	EXPECT_EQ (client.right - client.left, 1830);
	EXPECT_EQ (client.bottom - client.top, 722);
	EXPECT_TRUE (IsWindowVisible (editor.child));

	editor.view->removed ();
	EXPECT_EQ (GetWindow (editor.parent, GW_CHILD), nullptr) << "the editor's window goes with it";
	editor.view->release ();
	editor.view = nullptr;
}

// The Size knob's wheel steps through the three scales; the host resizes, the view and its window
// follow.
TEST (WindowsBundleEditor, SizeStepsThroughTheScalesAndTheWindowFollows)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	struct Scale
	{
		double size;
		int width, height;
	};
	constexpr Scale kFull{0., 1830, 722}, kThreeQuarters{0.5, 1373, 542}, kHalf{1., 915, 361};
	const Scale steps[] = {kThreeQuarters, kHalf, kThreeQuarters, kFull};
	Scale from = kFull;
	for (const Scale& to : steps)
	{
		const double zoom = static_cast<double> (from.width) / kFull.width;
		// The Size knob's centre (1788, 29) at the current scale; up shrinks.
		editor.wheel (static_cast<int> (1788 * zoom), static_cast<int> (29 * zoom), to.width < from.width);
		pumpFor (100);
		EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagSize), to.size, 1e-6);
		ViewRect size;
		ASSERT_EQ (editor.view->getSize (&size), kResultTrue);
		EXPECT_EQ (size.getWidth (), to.width) << to.size;
		EXPECT_EQ (size.getHeight (), to.height) << to.size;
		RECT client;
		ASSERT_TRUE (GetClientRect (editor.child, &client));
		EXPECT_EQ (client.right, to.width) << to.size;
		EXPECT_EQ (client.bottom, to.height) << to.size;
		from = to;
	}
	EXPECT_EQ (editor.plugFrame.resizes, 4);
}

// The editor's UI description and images are read from the bundle's folder whatever its name.
TEST (WindowsBundleEditor, OpensFromABundleInAFolderBeyondAscii)
{
	namespace fs = std::filesystem;
	wchar_t temp[MAX_PATH] = {};
	ASSERT_GT (GetTempPathW (MAX_PATH, temp), 0u);
	const fs::path scratch = fs::path (temp) / (L"k39-bundle-editor-" + std::to_wstring (GetCurrentProcessId ()));
	const fs::path folder = scratch / L"B\u00fcndel \u4e2d";
	fs::create_directories (folder);
	fs::copy (fs::u8path (K39_TEST_BUNDLE_PATH), folder / L"K39.vst3", fs::copy_options::recursive);
	{
		AttachedEditor editor;
		ASSERT_NO_FATAL_FAILURE (editor.open ((folder / L"K39.vst3").u8string ()));
		ViewRect size;
		ASSERT_EQ (editor.view->getSize (&size), kResultTrue);
		EXPECT_EQ (size.getWidth (), 1830);
		EXPECT_EQ (size.getHeight (), 722);
	}
	std::error_code ignored;
	fs::remove_all (scratch, ignored);
}

TEST (WindowsBundleEditor, AClickOnARatioButtonIsOneEditOfTheRatio)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	// Zone 2 of the ratio buttons.
	editor.click (1340, 278);
	pumpFor (100);
	const auto& handler = editor.instance->handler ();
	EXPECT_EQ (editsOf (handler, k39::kTagRatio),
	           (std::vector<EditRecord::Kind>{EditRecord::Begin, EditRecord::Perform, EditRecord::End}));
	ASSERT_EQ (handler.performed (k39::kTagRatio).size (), 1u);
	EXPECT_NEAR (handler.performed (k39::kTagRatio)[0], 0.02, 1e-6);
	EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagRatio), 0.02, 1e-6);
}

TEST (WindowsBundleEditor, ADragUpOnTheGainKnobRaisesItInOneGesture)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	const double before = editor.instance->paramNormalized (k39::kTagGain);
	// The Gain knob's centre, then 40 pixels up in four steps with the button held.
	editor.send (WM_MOUSEMOVE, 0, 220, 207);
	editor.send (WM_LBUTTONDOWN, MK_LBUTTON, 220, 207);
	for (int y = 197; y >= 167; y -= 10)
		editor.send (WM_MOUSEMOVE, MK_LBUTTON, 220, y);
	editor.send (WM_LBUTTONUP, 0, 220, 167);
	pumpFor (100);
	const auto& handler = editor.instance->handler ();
	const auto kinds = editsOf (handler, k39::kTagGain);
	ASSERT_GE (kinds.size (), 3u);
	EXPECT_EQ (kinds.front (), EditRecord::Begin);
	EXPECT_EQ (kinds.back (), EditRecord::End);
	for (std::size_t i = 1; i + 1 < kinds.size (); ++i)
		EXPECT_EQ (kinds[i], EditRecord::Perform) << i;
	const auto performed = handler.performed (k39::kTagGain);
	ASSERT_FALSE (performed.empty ());
	for (std::size_t i = 1; i < performed.size (); ++i)
		EXPECT_GE (performed[i], performed[i - 1]) << "a drag up only raises the value";
	EXPECT_GT (performed.back (), before);
	EXPECT_NEAR (editor.instance->paramNormalized (k39::kTagGain), performed.back (), 1e-9);
}

TEST (WindowsBundleEditor, TextTypedIntoTheMessageFieldIsWhatSendHandsToTheProcessor)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	editor.instance->clearMessages ();
	// A click puts the cursor after the field's text; Return ends the edit.
	editor.click (840, 568);
	for (wchar_t c : std::wstring (L" K39 \u00e9"))
		SendMessageW (editor.child, WM_CHAR, c, 0);
	SendMessageW (editor.child, WM_KEYDOWN, VK_RETURN, 0);
	SendMessageW (editor.child, WM_KEYUP, VK_RETURN, 0);
	editor.click (1160, 568);  // SEND
	pumpFor (100);
	// The attribute read as UTF-16 and converted here: the text is not only ASCII.
	std::vector<std::string> texts;
	for (const auto& message : editor.instance->messagesToProcessor ())
	{
		Vst::String128 units{};
		if (message.id == k39::kTextMessageId &&
		    message.message->getAttributes ()->getString (k39::kTextAttr, units, sizeof (units)) == kResultOk)
			texts.push_back (k39::utf16ToUtf8 (reinterpret_cast<const char16_t*> (units)));
	}
	EXPECT_EQ (texts, (std::vector<std::string>{"Hello Fifth! K39 \xc3\xa9"}));
}

// COPY in one editor, PASTE in another: the preset goes through the Windows clipboard and arrives
// as one edit of each of its seven parameters.
TEST (WindowsBundleEditor, APresetCopiedInOneEditorIsPastedInAnother)
{
	AttachedEditor copying, pasting;
	ASSERT_NO_FATAL_FAILURE (copying.open ());
	ASSERT_NO_FATAL_FAILURE (pasting.open ());
	const double values[] = {0.12, 0.34, 0.56, 0.78, 0.09, 0.21, 0.43};  // preset order
	for (std::size_t i = 0; i < 7; ++i)
		copying.instance->controller ()->setParamNormalized (k39::kPresetOrder[i], values[i]);
	ASSERT_TRUE (OpenClipboard (nullptr));
	EmptyClipboard ();
	CloseClipboard ();
	copying.click (364, 569);  // COPY
	pumpFor (50);
	EXPECT_TRUE (IsClipboardFormatAvailable (CF_TEXT)) << "the preset is on the system's clipboard";
	pasting.click (496, 569);  // PASTE
	pumpFor (100);
	std::vector<Vst::ParamID> ids;
	for (const EditRecord& record : pasting.instance->handler ().records)
		if (record.kind == EditRecord::Perform)
			ids.push_back (record.id);
	EXPECT_EQ (ids, std::vector<Vst::ParamID> (k39::kPresetOrder.begin (), k39::kPresetOrder.end ()));
	for (std::size_t i = 0; i < 7; ++i)
		EXPECT_NEAR (pasting.instance->paramNormalized (k39::kPresetOrder[i]), values[i], 1e-7) << i;
}

// Windows of this thread, top-level ones (message-only windows included) and their children.
int threadWindowCount ()
{
	int count = 0;
	EnumThreadWindows (
	    GetCurrentThreadId (),
	    [] (HWND window, LPARAM counter) {
		    ++*reinterpret_cast<int*> (counter);
		    EnumChildWindows (
		        window,
		        [] (HWND, LPARAM inner) {
			        ++*reinterpret_cast<int*> (inner);
			        return TRUE;
		        },
		        counter);
		    return TRUE;
	    },
	    reinterpret_cast<LPARAM> (&count));
	HWND messageWindow = nullptr;
	while ((messageWindow = FindWindowExW (HWND_MESSAGE, messageWindow, nullptr, nullptr)) != nullptr)
	{
		if (GetWindowThreadProcessId (messageWindow, nullptr) == GetCurrentThreadId ())
			++count;
	}
	return count;
}

// Opening and closing the editor again and again leaves no window of it behind.
TEST (WindowsBundleEditor, HundredOpenCloseCyclesLeaveNoWindowBehind)
{
	AttachedEditor editor;
	ASSERT_NO_FATAL_FAILURE (editor.open ());
	editor.view->removed ();
	editor.view->release ();
	editor.view = nullptr;
	pumpFor (50);
	const int before = threadWindowCount ();
	for (int cycle = 0; cycle < 100; ++cycle)
	{
		IPlugView* view = editor.instance->controller ()->createView (Vst::ViewType::kEditor);
		ASSERT_NE (view, nullptr);
		ASSERT_EQ (view->attached (editor.parent, kPlatformTypeHWND), kResultTrue) << cycle;
		ASSERT_NE (GetWindow (editor.parent, GW_CHILD), nullptr) << cycle;
		pumpFor (10);
		view->removed ();
		view->release ();
		ASSERT_EQ (GetWindow (editor.parent, GW_CHILD), nullptr) << cycle;
	}
	pumpFor (50);
	EXPECT_EQ (threadWindowCount (), before);
}

}  // namespace

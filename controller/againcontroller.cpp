#include "controller/againcontroller.h"

#include "controller/againuimessagecontroller.h"
#include "editor/customviews.h"
#include "editor/drawinglibraries.h"
#include "editor/myvst3editor2.h"

#include "dsp/quarter_band_coefficients.h"
#include "presets/factorypresets.h"
#include "presets/presetfolder.h"
#include "shared/coefficientpayload.h"
#include "shared/messages.h"
#include "shared/messagetext.h"
#include "shared/parameters.h"
#include "shared/processorstate.h"
#include "shared/controllerstate.h"
#include "shared/textmessagebuffer.h"

#include "base/source/fstreamer.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>

#if defined(_WIN32)
// The folder of the module file with its trailing backslash, recorded by the DLL entry point.
extern wchar_t gPath[];
#elif defined(K39_COCOA)
// The bundle's file-system path, recorded by bundleEntry.
extern char gBundlePath[];
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39 {

double AGainController::globalkFourthBandEll8Revmeno[kCoefficientBlockValues] = {};
double AGainController::globalkFourthBandEll8Fw[kCoefficientBlockValues] = {};

namespace {
static_assert (std::size (dsp::kQuarterBandBlockA) == kCoefficientBlockValues &&
                   std::size (dsp::kQuarterBandBlockB) == kCoefficientBlockValues,
               "the designed blocks are the message's blocks");
// The oversampling filter's designed set (generated from its data file) fills both arrays when
// the module is loaded, before any controller exists.
[[maybe_unused]] const bool designedCoefficientsCopied = [] {
	for (int i = 0; i < kCoefficientBlockValues; ++i)
	{
		AGainController::globalkFourthBandEll8Revmeno[i] = dsp::kQuarterBandBlockA[i];
		AGainController::globalkFourthBandEll8Fw[i] = dsp::kQuarterBandBlockB[i];
	}
	return true;
}();

#if defined(_WIN32)
// The bundle's resource folder: Contents\Resources beside the module's Contents\x86_64-win folder,
// from the folder the DLL entry point recorded; empty when the module's folder is unknown.
std::string recordedResourceFolder ()
{
	std::string folder = utf16ToUtf8 (reinterpret_cast<const char16_t*> (gPath));
	while (!folder.empty () && folder.back () == '\\')
		folder.pop_back ();
	const auto separator = folder.find_last_of ('\\');
	return separator == std::string::npos ? std::string () : folder.substr (0, separator + 1) + "Resources";
}
#elif defined(K39_COCOA)
// The bundle's resource folder: Contents/Resources of the bundle that bundleEntry was handed;
// empty when it recorded none.
std::string recordedResourceFolder ()
{
	const std::string bundle = gBundlePath;
	return bundle.empty () ? std::string () : bundle + "/Contents/Resources";
}
#endif

// The editor's UI description and bitmaps live in the bundle's Contents/Resources, found from
// where this module was loaded from.
void findResourceFolder ()
{
#if defined(_WIN32) || defined(K39_COCOA)
	VSTGUI::setResourceFolder (recordedResourceFolder ());
#else
	VSTGUI::setResourceFolderFromModuleAddress (reinterpret_cast<const void*> (&findResourceFolder));
#endif
}
Steinberg::ModuleInitializer resourceFolderInitializer ([] {
	findResourceFolder ();
	keepDrawingLibrariesLoaded ();
});
Steinberg::ModuleTerminator drawingResourcesTerminator ([] { releaseDrawingResources (); });
// The bundle's resource folder, as the editor toolkit found it.
std::string bundleResourceFolder () { return VSTGUI::getResourceFolder (); }
}  // namespace

void AGainController::createParameters ()
{
	for (const ParamEntry& entry : kParameters)
	{
		UString128 title (entry.title);
		if (entry.kind == ParamKind::Ranged)
		{
			UString128 units (entry.units);
			auto* param = new RangeParameter (title, entry.tag, units, entry.plainMin, entry.plainMax,
			                                  entry.defaultPlain, entry.stepCount, entry.flags, kRootUnitId);
			param->setPrecision (entry.precision);
			parameters.addParameter (param);
		}
		else
		{
			parameters.addParameter (title, nullptr, entry.stepCount, entry.defaultNormalized, entry.flags, entry.tag,
			                         kRootUnitId);
		}
	}
}

tresult PLUGIN_API AGainController::initialize (FUnknown* context)
{
	const tresult result = EditControllerEx1::initialize (context);
	if (result != kResultOk)
		return result;
	createParameters ();
	// TChar is not char16_t on every platform: the initial text is copied unit by unit, into the
	// buffer the controller state carries.
	static_assert (kMessageTextUnits == kDefaultMessageTextUnits, "the controller state's text buffer");
	TChar initialText[kMessageTextUnits] = {};
	std::copy (std::begin (kInitialMessageText), std::end (kInitialMessageText), initialText);
	setDefaultMessageText (initialText);
	// The user's preset folder, made once per loaded module, with the factory presets the user
	// has no file of that name for; failing to make it is not an error.
	presets::PresetFolders folders;
	const bool foldersFound = presets::presetFolders (folders);
	static std::once_flag presetFolderOnce;
	std::call_once (presetFolderOnce, [&] {
		if (foldersFound && presets::ensurePresetFolder (folders))
			presets::offerFactoryPresets (presets::factoryPresetFolder (bundleResourceFolder ()), folders.preset);
	});
#if defined(_WIN32)
	// Windows hosts learn that the user's profile folder could not be found; the parameters
	// exist all the same.
	return foldersFound ? kResultOk : kResultFalse;
#else
	return kResultOk;
#endif
}

tresult PLUGIN_API AGainController::terminate () { return EditControllerEx1::terminate (); }

tresult PLUGIN_API AGainController::setComponentState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	// Read from the start rather than seeking past the two leading words (note velocity, spare
	// value), which belong to the processor alone: a stream that cannot seek delivers them too.
	ProcessorStateBytes bytes{};
	const TSize read = IBStreamer (state, kLittleEndian).readRaw (bytes.data (), static_cast<TSize> (bytes.size ()));
	ProcessorState words;
	const std::size_t complete = decodeProcessorState (
	    bytes.data (), static_cast<std::size_t> (std::clamp<TSize> (read, 0, bytes.size ())), words);
	// Each value is set as soon as its word is there: a short stream leaves the parameters read
	// before the cut updated, the rest as they were, and sends nothing.
	for (std::size_t i = 0; i < kStateOrder.size (); ++i)
	{
		if (processorStateWordOf (i) >= complete)
			return kResultFalse;
		const ParamTag tag = kStateOrder[i];
		float value = tag == kTagBypass ? (words.bypass != 0 ? 1.f : 0.f) : words.values[i];
		// The parameter objects limit values to [0, 1] but would keep a NaN; the sound path plays
		// a NaN as the parameter's initial value, so that is what the controller shows.
		if (std::isnan (value))
			value = parameter (tag).processorInitial;
		setParamNormalized (tag, value);
	}
	sendCoefficients ();
	return kResultOk;
}

tresult PLUGIN_API AGainController::setState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	IBStreamer streamer (state, kLittleEndian);
	int8 byteOrder = 0;
	if (!streamer.readInt8 (byteOrder))
		return kResultFalse;
	const TSize read = streamer.readRaw (defaultMessageText, sizeof (defaultMessageText));
	if (read <= 0)
		return kResultFalse;
	if (byteOrder != 0)
		for (auto& unit : defaultMessageText)
			unit = static_cast<TChar> (((unit & 0xFF) << 8) | ((unit >> 8) & 0xFF));
	// A stream whose 128 units hold no zero must not leave the text unterminated.
	defaultMessageText[kMessageTextUnits - 1] = 0;
	for (UIMessageController* sub : uiMessageControllers)
		sub->setFieldText (defaultMessageText);
	return kResultOk;
}

tresult PLUGIN_API AGainController::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	IBStreamer streamer (state, kLittleEndian);
	if (!streamer.writeInt8 (0))
		return kResultFalse;
	if (streamer.writeRaw (defaultMessageText, sizeof (defaultMessageText)) != sizeof (defaultMessageText))
		return kResultFalse;
	return kResultOk;
}

IPlugView* PLUGIN_API AGainController::createView (FIDString name)
{
	if (!name || std::strcmp (name, Steinberg::Vst::ViewType::kEditor) != 0)
		return nullptr;
	if (VSTGUI::getResourceFolder ().empty ())
		findResourceFolder ();
	auto* editor = new myVST3Editor2 (this, "view", "again.uidesc");
	editor->setZoomFactor (editorScaleForSize (getParamNormalized (kTagSize)));
	return editor;
}

VSTGUI::CView* AGainController::createCustomView (VSTGUI::UTF8StringPtr name,
                                                  const VSTGUI::UIAttributes& /*attributes*/,
                                                  const VSTGUI::IUIDescription* /*description*/,
                                                  VSTGUI::VST3Editor* editor)
{
	return createCustomViewByName (name, this, editor);
}

VSTGUI::IController* AGainController::createSubController (VSTGUI::UTF8StringPtr name,
                                                           const VSTGUI::IUIDescription* /*description*/,
                                                           VSTGUI::VST3Editor* /*editor*/)
{
	if (!name || std::strcmp (name, "MessageController") != 0)
		return nullptr;
	auto* sub = new UIMessageController (this);
	addUIMessageController (sub);
	return sub;
}

void AGainController::addUIMessageController (UIMessageController* controller)
{
	uiMessageControllers.push_back (controller);
}

void AGainController::removeUIMessageController (UIMessageController* controller)
{
	auto it = std::find (uiMessageControllers.begin (), uiMessageControllers.end (), controller);
	if (it != uiMessageControllers.end ())
		uiMessageControllers.erase (it);
}

tresult PLUGIN_API AGainController::getMidiControllerAssignment (int32 busIndex, int16 /*channel*/,
                                                                 CtrlNumber midiControllerNumber, ParamID& id)
{
	// Channel volume drives the output Volume.
	if (busIndex == 0 && midiControllerNumber == kCtrlVolume)
	{
		id = kTagVolume;
		return kResultOk;
	}
	return kResultFalse;
}

tresult PLUGIN_API AGainController::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	IAttributeList* attributes = message->getAttributes ();
	const char* id = message->getMessageID ();
	if (!attributes || !id)
		return kResultFalse;
	if (std::strcmp (id, kSampleRateMessageId) == 0)
	{
		double rate = 0;
		if (attributes->getFloat (kSampleRateAttr, rate) != kResultOk)
			return kResultFalse;
		return takeSampleRate (rate) ? kResultOk : kResultFalse;
	}
	if (std::strcmp (id, kTextMessageId) != 0)
		return kResultFalse;
	TextMessageBuffer text;
	if (attributes->getString (kTextAttr, reinterpret_cast<TChar*> (text.units ()), text.sizeInBytes ()) != kResultOk)
		return kResultFalse;
	return receiveText (text.utf8 ().c_str ());
}

bool AGainController::takeSampleRate (double rate)
{
	if (!isUsableSampleRate (rate))
		return false;
	sampleRate = rate;
	return true;
}

tresult AGainController::receiveText (const char* text)
{
	if (text)
		std::fprintf (stderr, "[AGainController] received: %s\n", text);
	return kResultOk;
}

void AGainController::setDefaultMessageText (const TChar* text)
{
	std::memset (defaultMessageText, 0, sizeof (defaultMessageText));
	if (!text)
		return;
	for (int32 i = 0; i < kMessageTextUnits - 1 && text[i] != 0; ++i)
		defaultMessageText[i] = text[i];
}

void AGainController::sendCoefficients ()
{
	IMessage* message = allocateMessage ();
	if (!message)
		return;
	const CoefficientPayload payload = coefficientPayload (globalkFourthBandEll8Revmeno, globalkFourthBandEll8Fw);
	message->setMessageID (kCoefficientMessageId);
	if (IAttributeList* attributes = message->getAttributes ())
		attributes->setBinary (kCoefficientAttr, payload.data (), sizeof (payload));
	sendMessage (message);
	message->release ();
}

}  // namespace k39

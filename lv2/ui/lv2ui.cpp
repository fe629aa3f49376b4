#include "lv2/ui/lv2ui.h"

#include "lv2/patchmessages.h"
#include "lv2/ports.h"
#include "lv2/portvalue.h"
#include "lv2/ui/portwriter.h"
#include "lv2/ui/uiframe.h"

#include "controller/againcontroller.h"
#include "editorhost.h"
#include "shared/controllerstate.h"
#include "shared/messagetext.h"
#include "shared/parameters.h"

#include "public.sdk/source/common/memorystream.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/linux/x11frame.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include "lv2/atom/forge.h"
#include "lv2/options/options.h"
#include "lv2/parameters/parameters.h"
#include "lv2/urid/urid.h"

#include <cstring>
#include <vector>

using namespace Steinberg;

namespace k39::lv2 {

namespace {

template <typename Data>
Data* findFeature (const LV2_Feature* const* features, const char* uri)
{
	for (; features && *features; ++features)
		if (std::strcmp ((*features)->URI, uri) == 0)
			return static_cast<Data*> ((*features)->data);
	return nullptr;
}

// The host's sample rate among its options (param:sampleRate, as a float, double or integer atom);
// 0 when it gives none.
double hostSampleRate (const LV2_Options_Option* options, LV2_URID_Map* map)
{
	if (!options || !map)
		return 0;
	const LV2_URID key = map->map (map->handle, LV2_PARAMETERS__sampleRate);
	const LV2_URID floatType = map->map (map->handle, LV2_ATOM__Float);
	const LV2_URID doubleType = map->map (map->handle, LV2_ATOM__Double);
	const LV2_URID intType = map->map (map->handle, LV2_ATOM__Int);
	for (; options->key != 0; ++options)
	{
		if (options->key != key || !options->value)
			continue;
		if (options->type == floatType && options->size == sizeof (float))
			return *static_cast<const float*> (options->value);
		if (options->type == doubleType && options->size == sizeof (double))
			return *static_cast<const double*> (options->value);
		if (options->type == intType && options->size == sizeof (std::int32_t))
			return *static_cast<const std::int32_t*> (options->value);
	}
	return 0;
}

VSTGUI::VST3Editor* editorOf (IPlugView* view) { return dynamic_cast<VSTGUI::VST3Editor*> (view); }

}  // namespace

std::unique_ptr<Lv2Ui> Lv2Ui::create (const char*, LV2UI_Write_Function write, LV2UI_Controller hostController,
                                      LV2UI_Widget* widget, const LV2_Feature* const* features)
{
	void* parent = findFeature<void> (features, LV2_UI__parent);
	if (!parent || !widget)
		return nullptr;
	std::unique_ptr<Lv2Ui> ui (new Lv2Ui ());
	ui->map = findFeature<LV2_URID_Map> (features, LV2_URID__map);
	ui->mapped = ui->urids.mapAll (ui->map);

	ui->writer =
	    Steinberg::owned (new PortWriter (write, hostController, findFeature<LV2UI_Touch> (features, LV2_UI__touch)));
	ui->controller = Steinberg::owned (new AGainController ());
	if (ui->controller->initialize (nullptr) != kResultOk)
		return nullptr;
	ui->controller->setComponentHandler (ui->writer.get ());
	// The host's sample rate, for the envelope readouts (the plug-in's own messages do not reach
	// an LV2 UI); without it they read at the sound path's starting rate.
	if (const double rate =
	        hostSampleRate (findFeature<const LV2_Options_Option> (features, LV2_OPTIONS__options), ui->map);
	    rate > 0)
		ui->controller->takeSampleRate (rate);
	// Until the host tells the ports, the controller shows a fresh plug-in's values, as a VST 3
	// controller does once it has the processor's state.
	for (const ParamEntry& p : kParameters)
		if (p.kind != ParamKind::OutputMeter)
			ui->controller->setParamNormalized (p.tag, p.processorInitial);
	ui->messageText = utf16ToUtf8 (reinterpret_cast<const char16_t*> (ui->controller->getDefaultMessageText ()));

	ui->runLoop = Steinberg::owned (new editorhost::RunLoop ());
	ui->frame =
	    Steinberg::owned (new UiFrame (ui->runLoop.get (), findFeature<LV2UI_Resize> (features, LV2_UI__resize)));
	ui->view = owned (ui->controller->createView ("editor"));
	if (!ui->view)
		return nullptr;
	ui->view->setFrame (ui->frame.get ());
	if (ui->view->attached (parent, kPlatformTypeX11EmbedWindowID) != kResultTrue)
	{
		ui->view->setFrame (nullptr);
		ui->view = nullptr;
		return nullptr;
	}
	VSTGUI::VST3Editor* editor = editorOf (ui->view.get ());
	auto* x11 = editor && editor->getFrame ()
	                ? dynamic_cast<VSTGUI::Platform::X11::X11Frame*> (editor->getFrame ()->getPlatformFrame ())
	                : nullptr;
	if (!x11)
		return nullptr;
	*widget = reinterpret_cast<LV2UI_Widget> (static_cast<std::uintptr_t> (x11->window ()));
	ViewRect size;
	if (const auto* resize = findFeature<LV2UI_Resize> (features, LV2_UI__resize);
	    resize && resize->ui_resize && ui->view->getSize (&size) == kResultTrue)
		resize->ui_resize (resize->handle, size.getWidth (), size.getHeight ());

	// The plug-in holds the message text; ask it.
	if (ui->mapped)
	{
		std::uint8_t buffer[256];
		LV2_Atom_Forge forge;
		lv2_atom_forge_init (&forge, ui->map);
		lv2_atom_forge_set_buffer (&forge, buffer, sizeof (buffer));
		if (writeMessageTextGet (forge, ui->urids))
		{
			const auto* atom = reinterpret_cast<const LV2_Atom*> (buffer);
			ui->writer->writeEvent (ui->urids.atomEventTransfer, atom,
			                        static_cast<std::uint32_t> (sizeof (LV2_Atom) + atom->size));
		}
	}
	return ui;
}

Lv2Ui::~Lv2Ui ()
{
	if (view)
	{
		view->removed ();
		view->setFrame (nullptr);
		view = nullptr;
	}
	if (controller)
	{
		controller->setComponentHandler (nullptr);
		controller->terminate ();
	}
}

void Lv2Ui::portEvent (std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer)
{
	if (!buffer)
		return;
	if (format == 0 && size == sizeof (float))
	{
		const ParamEntry* p = parameterOfPort (port);
		if (!p)
			return;
		float value = 0;
		std::memcpy (&value, buffer, sizeof (value));
		double normalized = value;
		if (isEnablePort (port))
			normalized = bypassFromEnabled (value);
		else if (p->kind == ParamKind::Ranged)
			normalized = static_cast<double> (value) / 100.0;
		controller->setParamNormalized (p->tag, normalized);
		// The host moved Size: the window follows, as it does when the editor's Size control moves.
		if (p->tag == kTagSize)
			if (VSTGUI::VST3Editor* editor = editorOf (view.get ()))
			{
				const double scale = editorScaleForSize (controller->getParamNormalized (kTagSize));
				if (scale != editor->getZoomFactor ())
					editor->setZoomFactor (scale);
			}
		return;
	}
	if (mapped && format == urids.atomEventTransfer && port == kNotifyPort && size >= sizeof (LV2_Atom))
	{
		const auto* atom = static_cast<const LV2_Atom*> (buffer);
		if (sizeof (LV2_Atom) + atom->size > size)
			return;
		const char* text = nullptr;
		std::size_t length = 0;
		if (readMessageTextRequest (atom, urids, text, length) == PatchRequest::set)
			takeMessageText (text, length);
	}
}

void Lv2Ui::takeMessageText (const char* text, std::size_t length)
{
	messageText.assign (text, length);
	// The controller's own state holding the text: loading it is how the controller and every
	// message text field of the editor take a new text.
	char16_t units[kDefaultMessageTextUnits] = {};
	utf8ToUtf16 (messageText.c_str (), units, kDefaultMessageTextUnits);
	const ControllerStateBytes state = encodeControllerState (units);
	IPtr<MemoryStream> stream = Steinberg::owned (new MemoryStream ());
	int32 written = 0;
	stream->write (const_cast<unsigned char*> (state.data ()), static_cast<int32> (state.size ()), &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	controller->setState (stream.get ());
	// The controller keeps at most 127 units: that is the text from now on.
	messageText = utf16ToUtf8 (reinterpret_cast<const char16_t*> (controller->getDefaultMessageText ()));
}

void Lv2Ui::sendMessageTextIfEdited ()
{
	const std::string text = utf16ToUtf8 (reinterpret_cast<const char16_t*> (controller->getDefaultMessageText ()));
	if (!mapped || text == messageText)
		return;
	std::vector<std::uint8_t> buffer (text.size () + 256);
	LV2_Atom_Forge forge;
	lv2_atom_forge_init (&forge, map);
	lv2_atom_forge_set_buffer (&forge, buffer.data (), buffer.size ());
	if (!writeMessageTextSet (forge, urids, text.data (), text.size ()))
		return;
	const auto* atom = reinterpret_cast<const LV2_Atom*> (buffer.data ());
	writer->writeEvent (urids.atomEventTransfer, atom, static_cast<std::uint32_t> (sizeof (LV2_Atom) + atom->size));
	messageText = text;
}

int Lv2Ui::idle ()
{
	runLoop->runOnce (0);
	// An edit of the message text field reaches the controller when the field loses the focus.
	sendMessageTextIfEdited ();
	return 0;
}

}  // namespace k39::lv2

#include "editor/myvst3editor2.h"

#include "editor/sampleratesource.h"
#include "editor/textextent.h"
#include "presets/presetfile.h"
#include "presets/presetfolder.h"
#include "presets/suggestedname.h"
#include "shared/parameters.h"

#include "vstgui/lib/cdropsource.h"
#include "vstgui/lib/cfileselector.h"
#include "vstgui/lib/cframe.h"
#include "editor/demogain_multibutton.h"

#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/controls/cvumeter.h"

#include "dsp/control_laws.h"
#include "vstgui/lib/controls/ctextlabel.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>

using namespace VSTGUI;
using Steinberg::int32;
using Steinberg::Vst::ParamID;

namespace k39 {

myVST3Editor2::myVST3Editor2 (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
                              UTF8StringPtr xmlFile)
    : VST3Editor (controller, templateName, xmlFile)
{}

myVST3Editor2::~myVST3Editor2 () { endFileDialog (); }

//------------------------------------------------------------------------
// Window

bool myVST3Editor2::open (void* parent, const PlatformType& type, IPlatformFrameConfig* config)
{
	if (controller)
		setZoomFactor (editorScaleForSize (controller->getParamNormalized (kTagSize)));
	if (!VST3Editor::open (parent, type, config))
		return false;

	std::snprintf (messageText, sizeof (messageText), "%s", "---");
	messageLabel = new CTextLabel (kMessageLabelRect, messageText, nullptr, 0);
	messageLabel->setFont (kNormalFontVeryBig);
	messageLabel->setFontColor (CColor (230, 230, 230, 200));
	messageLabel->setBackColor (CColor (255, 255, 255, 0));
	messageLabel->setFrameColor (CColor (255, 255, 255, 0));
	messageLabel->setHoriAlign (kLeftText);
	addMeterScales ();
	// The readout goes on top of the description's views, the message label on top of all.
	readout.attach (frame);
	entry.attach (frame);
	entry.onClosed = [this] (CControl* control) {
		if (control == hoveredControl && !editedControl)
			readout.show (control, sampleRate ());
	};
	frame->registerMouseObserver (this);
	frame->registerKeyboardHook (this);
	frame->addView (messageLabel);

	setIdleRate (100);
	return true;
}

void myVST3Editor2::close ()
{
	endFileDialog ();
	// The frame owns the labels and deletes them with the window.
	messageLabel = nullptr;
	readout.forget ();
	entry.forget ();
	meterScales.clear ();
	reductionLabel = nullptr;
	hoveredControl = editedControl = nullptr;
	VST3Editor::close ();
}

namespace {
// The meters' scale text: dim, small, and the size the meters' captions leave room for.
constexpr CCoord kScaleWidth = 38;
const CColor kScaleColour (125, 128, 134, 255);

// A text of the window's own: no background, no frame, no mouse.
CTextLabel* plainLabel (const CRect& rect, const char* text, CFontRef font, const CColor& colour, CHoriTxtAlign align)
{
	auto* label = new CTextLabel (rect, text, nullptr, 0);
	label->setFont (font);
	label->setFontColor (colour);
	label->setBackColor (CColor (0, 0, 0, 0));
	label->setFrameColor (CColor (0, 0, 0, 0));
	label->setHoriAlign (align);
	label->setMouseEnabled (false);
	return label;
}
}  // namespace

void myVST3Editor2::addMeterScales ()
{
	meterScales.clear ();
	reductionLabel = nullptr;
	for (ParamTag tag : {kTagVuPPMIn, kTagVuPPMOut, kTagGROut})
	{
		CControl* meter = nullptr;
		std::function<void (CView*)> find = [&] (CView* view) {
			if (auto* control = dynamic_cast<CVuMeter*> (view);
			    control && control->getTag () == static_cast<int32> (tag))
				meter = control;
			if (auto* container = view->asViewContainer ())
				container->forEachChild (find);
		};
		frame->forEachChild (find);
		if (!meter)
			continue;
		const CRect at = frameRectOf (meter);
		const CRect area (at.left - kScaleWidth - 2, at.top - MeterScale::kLabelHeight, at.left - 2,
		                  at.bottom + MeterScale::kLabelHeight);
		auto* scale =
		    new MeterScale (area, at, tag == kTagGROut ? MeterScale::gainReductionMarks () : MeterScale::levelMarks ());
		frame->addView (scale);
		meterScales.push_back (scale);
		frame->addView (
		    plainLabel (CRect (area.left, area.top - 12, area.right - MeterScale::kTickLength - 2, area.top + 2), "dB",
		                kNormalFontSmaller, kScaleColour, kRightText));
		if (tag == kTagGROut)
		{
			// Under the meter's caption.
			const CCoord centre = (at.left + at.right) / 2;
			reductionLabel = plainLabel (CRect (centre - 50, at.bottom + 36, centre + 50, at.bottom + 56), "",
			                             kNormalFont, CColor (240, 160, 53, 255), kCenterText);
			frame->addView (reductionLabel);
			showReduction ();
		}
	}
}

std::string myVST3Editor2::reductionText (double meterValue)
{
	const double decibels = dsp::gainReductionDecibels (std::clamp (meterValue, 0.0, 1.0));
	if (decibels < 0.05)
		return "0.0 dB";
	char text[32];
	std::snprintf (text, sizeof (text), "-%.1f dB", decibels);
	return text;
}

void myVST3Editor2::showReduction ()
{
	if (!reductionLabel || !controller)
		return;
	// Until the processor reports, the meter holds its published default, 0, which would read as
	// 20 dB of reduction: no number until a report has come.
	const double meter = controller->getParamNormalized (kTagGROut);
	reductionReported = reductionReported || meter > 0;
	const std::string text = reductionReported ? reductionText (meter) : std::string ();
	if (reductionLabel->getText ().getString () == text)
		return;
	reductionLabel->setText (text.c_str ());
	reductionLabel->invalid ();
}

void myVST3Editor2::showMessage (const char* text)
{
	std::snprintf (messageText, sizeof (messageText), "%s", text);
	if (messageLabel)
	{
		messageLabel->setText (messageText);
		messageLabel->invalid ();
	}
}

bool myVST3Editor2::autogainOn () const { return controller && controller->getParamNormalized (kTagAutogain) > 0.5; }

void myVST3Editor2::setVolume (double value) { editParameter (kTagVolume, value); }

double myVST3Editor2::sampleRate () const
{
	auto* source = dynamic_cast<const SampleRateSource*> (controller);
	return source ? source->getSampleRate () : 44100.0;
}

//------------------------------------------------------------------------
// Control routing

void myVST3Editor2::valueChanged (CControl* control)
{
	if (!control)
		return;
	const bool pressed = control->getValue () > 0.5f;
	const auto tag = static_cast<ParamTag> (control->getTag ());
	if (tag == kTagGain && autogainOn ())
	{
		// A raise of Gain lowers Volume at once; read before the standard handling below moves Gain.
		const auto old = static_cast<float> (controller->getParamNormalized (kTagGain));
		const auto volume = static_cast<float> (controller->getParamNormalized (kTagVolume));
		if (auto edit = autogain.gainChanged (old, control->getValueNormalized (), volume))
			setVolume (*edit);
	}
	else if (const ParamEntry* parameter = findParameter (tag);
	         parameter && parameter->editRequestsMeasurement && autogainOn ())
	{
		autogain.request ();
	}
	switch (control->getTag ())
	{
		case kLoadPresetTag:
			if (pressed)
				runFileDialog (false);
			return;
		case kSavePresetTag:
			if (pressed)
				runFileDialog (true);
			return;
		case kCopyPresetTag:
			if (pressed)
			{
				composePresetToClipboard ();
				showMessage (kCopiedMessage);
			}
			return;
		case kPastePresetTag:
			if (pressed)
			{
				const bool ok = scanPresetFromClipboard ();
				showMessage (ok ? kPastedMessage : kPasteFailedMessage);
				if (autogainOn ())
					autogain.request ();
			}
			return;
		case kTagSize:
			if (controller)
			{
				const double size = control->getValueNormalized ();
				setZoomFactor (editorScaleForSize (size));
				editParameter (kTagSize, size);
			}
			break;
		default:
			break;
	}
	VST3Editor::valueChanged (control);
	if (readout.shownFor () == control)
		readout.show (control, sampleRate ());
}

namespace {
CControl* readoutControl (CView* view)
{
	auto* control = dynamic_cast<CControl*> (view);
	return control && ValueReadout::hasReadout (static_cast<ParamTag> (control->getTag ())) ? control : nullptr;
}
}  // namespace

void myVST3Editor2::controlBeginEdit (CControl* control)
{
	VST3Editor::controlBeginEdit (control);
	if (CControl* c = readoutControl (control))
	{
		editedControl = c;
		readout.show (c, sampleRate ());
	}
}

void myVST3Editor2::controlEndEdit (CControl* control)
{
	VST3Editor::controlEndEdit (control);
	if (control != editedControl)
		return;
	editedControl = nullptr;
	// The readout stays while the mouse is still over the control.
	if (control != hoveredControl)
		readout.hide (control);
}

void myVST3Editor2::onMouseEntered (CView* view, CFrame*)
{
	CControl* control = readoutControl (view);
	if (!control)
		return;
	hoveredControl = control;
	if (!editedControl)
		readout.show (control, sampleRate ());
}

namespace {
// The knobs that take typed values and arrow keys: those with a readout, but not the ratio buttons.
CControl* steppableKnob (CView* view)
{
	CControl* control = readoutControl (view);
	return control && dynamic_cast<CKnob*> (control) && !dynamic_cast<DemoGain_MultiButton*> (control) ? control
	                                                                                                   : nullptr;
}
}  // namespace

bool myVST3Editor2::openValueEntry (CControl* control)
{
	if (!frame || !steppableKnob (control))
		return false;
	readout.hide (readout.shownFor ());
	entry.open (control,
	            ValueReadout::placeFor (frame, control, ValueReadout::widthFor (frame, control, sampleRate ()),
	                                    readout.getLabel ()),
	            sampleRate ());
	return true;
}

CMouseEventResult myVST3Editor2::onMouseDown (CFrame* f, const CPoint& where, const CButtonState& buttons)
{
	if (!f || !buttons.isLeftButton () || !(buttons & kAlt))
		return kMouseEventNotHandled;
	CPoint at = where;
	return openValueEntry (steppableKnob (f->getViewAt (at, true, true)))
	           ? kMouseDownEventHandledButDontNeedMovedOrUpEvents
	           : kMouseEventNotHandled;
}

int32 myVST3Editor2::onKeyDown (const VstKeyCode& code, CFrame* f)
{
	if (auto* field = f ? dynamic_cast<CTextEdit*> (f->getFocusView ()) : nullptr; field && field->isEditingText ())
		return -1;
	CControl* knob = steppableKnob (hoveredControl);
	if (!knob || editedControl)
		return -1;
	float step = 0.f;
	switch (code.virt)
	{
		case VKEY_RETURN:
		case VKEY_ENTER:
			return openValueEntry (knob) ? 1 : -1;
		case VKEY_UP:
		case VKEY_RIGHT:
			step = 1.f;
			break;
		case VKEY_DOWN:
		case VKEY_LEFT:
			step = -1.f;
			break;
		default:
			return -1;
	}
	step *= (code.modifier & MODIFIER_SHIFT) ? kFineArrowStep : kArrowStep;
	const float before = knob->getValueNormalized ();
	knob->setValueNormalized (before + step);
	if (knob->getValueNormalized () != before)
	{
		knob->beginEdit ();
		knob->valueChanged ();
		knob->endEdit ();
		knob->invalid ();
	}
	return 1;
}

void myVST3Editor2::onMouseExited (CView* view, CFrame*)
{
	if (view != hoveredControl)
		return;
	hoveredControl = nullptr;
	if (view != editedControl)
		readout.hide (static_cast<CControl*> (view));
}

void myVST3Editor2::runFileDialog (bool forSaving)
{
	// One dialog at a time: a press while one is open is ignored.
	if (fileSelector)
		return;
	CNewFileSelector* selector =
	    CNewFileSelector::create (frame, forSaving ? CNewFileSelector::kSelectSaveFile : CNewFileSelector::kSelectFile);
	if (!selector)
		return;
	// LOAD also reads the VST 3 presets that hosts save (presets::readPresetFile), offered after
	// the default type.
	if (!forSaving)
		selector->addFileExtension (CFileExtension ("VST 3 Preset", presets::kVstPresetExtension + 1, "", 0, ""));
	const CFileExtension extension ("K39", "k39", "", 0, "");
	selector->addFileExtension (extension);
	selector->setDefaultExtension (extension);
	selector->setTitle (forSaving ? "Choose A Preset File To Save" : "Choose A Preset File To Load");
	// Both start in the user's preset folder, where the factory presets are offered too; SAVE
	// proposes a name no preset there has.
	presets::PresetFolders folders;
	if (presets::presetFolders (folders))
	{
		selector->setInitialDirectory (folders.preset.c_str ());
		if (forSaving)
			selector->setDefaultSaveName (presets::suggestedPresetFileName (folders.preset).c_str ());
	}
	// The dialog runs while the host's run loop goes on; the command finishes when it closes.
	fileSelector = selector;
	if (!selector->run ([this, forSaving] (CNewFileSelector* s) { fileDialogClosed (s, forSaving); }))
		endFileDialog ();
}

void myVST3Editor2::fileDialogClosed (CNewFileSelector* selector, bool forSaving)
{
	if (selector->getNumSelectedFiles () > 0 && setPresetFilePath (selector->getSelectedFile (0)))
	{
		if (forSaving)
			savePresetToDisc ();
		else
			loadPresetFromDisc ();
	}
	// Confirmed or cancelled, a load asks Autogain for a new run.
	if (!forSaving && autogainOn ())
		autogain.request ();
	endFileDialog ();
}

void myVST3Editor2::endFileDialog ()
{
	if (!fileSelector)
		return;
	// An open dialog ends with its program; its callback never comes.
	CNewFileSelector* selector = fileSelector;
	fileSelector = nullptr;
	selector->cancel ();
	selector->forget ();
}

//------------------------------------------------------------------------
// Autogain

CMessageResult myVST3Editor2::notify (CBaseObject* sender, IdStringPtr message)
{
	if (message == CVSTGUITimer::kMsgTimer && controller)
	{
		const Autogain::Readings readings{static_cast<float> (controller->getParamNormalized (kTagVuPPMIn)),
		                                  static_cast<float> (controller->getParamNormalized (kTagVuPPMOut)),
		                                  static_cast<float> (controller->getParamNormalized (kTagVolume))};
		if (auto edit = autogain.tick (readings))
			setVolume (*edit);
		showReduction ();
	}
	return VST3Editor::notify (sender, message);
}

//------------------------------------------------------------------------
// Presets

void myVST3Editor2::composePresetToClipboard ()
{
	if (!controller)
		return;
	const presets::PresetValues values =
	    presets::gatherPresetValues ([this] (ParamTag tag) { return controller->getParamNormalized (tag); });
	const std::size_t length = presets::composePresetText (values, composedPresetText, sizeof (composedPresetText));
	if (frame)
		frame->setClipboard (owned<IDataPackage> (
		    new CDropSource (composedPresetText, static_cast<uint32> (length), IDataPackage::kText)));
}

bool myVST3Editor2::scanPresetFromClipboard ()
{
	if (!frame)
		return false;
	SharedPointer<IDataPackage> data = frame->getClipboard ();
	if (!data)
		return false;
	const void* buffer = nullptr;
	IDataPackage::Type type = IDataPackage::kError;
	uint32 size = 0;
	for (uint32 i = 0; i < data->getCount (); ++i)
	{
		size = data->getData (i, buffer, type);
		if (type == IDataPackage::kText)
			break;
	}
	if (type != IDataPackage::kText || (!buffer && size > 0))
		return false;
	// A text that does not fit the buffer with its terminator is no preset of ours.
	if (size >= sizeof (scannedPresetText))
		return false;
	std::memcpy (scannedPresetText, buffer, size);
	scannedPresetText[size] = 0;
	const std::size_t length = std::strlen (scannedPresetText);
	if (!presets::hasProductCode (scannedPresetText, length))
		return false;
	if (!scanPresetFromArray ())
		return false;
	applyPresetToParameters ();
	return true;
}

bool myVST3Editor2::scanPresetFromArray ()
{
	return presets::scanPresetText (scannedPresetText, std::strlen (scannedPresetText), presetCodeWord, presetVersion,
	                                presetValues);
}

void myVST3Editor2::applyPresetToParameters ()
{
	if (!controller)
		return;
	// Each value as an edit of its own, begun and ended, as hosts record automation and undo.
	presets::forEachPresetValue (presetValues, [this] (ParamTag tag, double value) { editParameter (tag, value); });
}

bool myVST3Editor2::setPresetFilePath (const char* path)
{
	if (!path)
		return false;
	const std::size_t length = std::strlen (path);
	if (length == 0 || length >= sizeof (presetFilePath))
		return false;
	std::memcpy (presetFilePath, path, length + 1);
	return true;
}

void myVST3Editor2::savePresetToDisc ()
{
	composePresetToClipboard ();
	// A path too long for the extension and its terminator is not written at all.
	const bool saved = presets::addFileExtension (presetFilePath, sizeof (presetFilePath)) &&
	                   presets::writePresetFile (presetFilePath, composedPresetText, std::strlen (composedPresetText));
	showMessage (saved ? kSavedMessage : kSaveFailedMessage);
}

void myVST3Editor2::loadPresetFromDisc ()
{
	std::size_t length = 0;
	const bool loaded = presets::readPresetFile (presetFilePath, scannedPresetText, sizeof (scannedPresetText),
	                                             length) == presets::FileStatus::ok &&
	                    scanPresetFromArray ();
	if (loaded)
		applyPresetToParameters ();
	showMessage (loaded ? kLoadedMessage : kLoadFailedMessage);
}

}  // namespace k39

#include "editor/myvst3editor2.h"

#include "presets/presetfolder.h"
#include "shared/parameters.h"

#include "vstgui/lib/cdropsource.h"
#include "vstgui/lib/cfileselector.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/ctextlabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace VSTGUI;
using Steinberg::int32;
using Steinberg::Vst::ParamID;

namespace k39 {

namespace {
constexpr int32 kMeasureUnitsPerTick = 50;
constexpr int32 kMeasureLength = 300;
constexpr int32 kMeasurementsPerRun = 5;
constexpr float kSignalThreshold = 0.01f;
constexpr double kGlideFraction = 0.33;

double limitToUnit (double v) { return std::clamp (v, 0., 1.); }
}  // namespace

myVST3Editor2::myVST3Editor2 (Steinberg::Vst::EditController* controller, UTF8StringPtr templateName,
                              UTF8StringPtr xmlFile)
    : VST3Editor (controller, templateName, xmlFile)
{}

myVST3Editor2::~myVST3Editor2 () = default;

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
	frame->addView (messageLabel);

	setIdleRate (100);
	return true;
}

void myVST3Editor2::close ()
{
	// The frame owns the label and deletes it with the window.
	messageLabel = nullptr;
	VST3Editor::close ();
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

void myVST3Editor2::setVolume (double value)
{
	controller->setParamNormalized (kTagVolume, value);
	controller->performEdit (kTagVolume, value);
}

//------------------------------------------------------------------------
// Control routing

void myVST3Editor2::valueChanged (CControl* control)
{
	if (!control)
		return;
	const bool pressed = control->getValue () > 0.5f;
	switch (control->getTag ())
	{
		case kTagMix:
		case kTagHeadroom:
		case kTagAttack:
		case kTagRelease:
		case kTagRatio:
			if (autogainOn ())
				autogainRequest = true;
			break;
		case kTagGain:
			if (autogainOn () && controller)
			{
				const float next = control->getValueNormalized ();
				const auto old = static_cast<float> (controller->getParamNormalized (kTagGain));
				const auto volume = static_cast<float> (controller->getParamNormalized (kTagVolume));
				autogainRequest = true;
				const float raise = next - old;
				// A raise of Gain lowers Volume by as much at once; a cut waits for the measurement.
				if (raise > 0.f)
					setVolume (limitToUnit (static_cast<double> (volume - raise)));
			}
			break;
		case kLoadPresetTag:
			if (pressed)
			{
				runFileDialog (false);
				if (autogainOn ())
					autogainRequest = true;
			}
			return;
		case kSavePresetTag:
			if (pressed)
				runFileDialog (true);
			return;
		case kCopyPresetTag:
			if (pressed)
			{
				composePresetToClipboard ();
				showMessage ("Preset to Clipboard");
			}
			return;
		case kPastePresetTag:
			if (pressed)
			{
				const bool ok = scanPresetFromClipboard ();
				showMessage (ok ? "Preset From Clipboard" : "Failed From Clipboard");
				if (autogainOn ())
					autogainRequest = true;
			}
			return;
		case kTagSize:
			if (controller)
			{
				const double size = control->getValueNormalized ();
				setZoomFactor (editorScaleForSize (size));
				controller->setParamNormalized (kTagSize, size);
				controller->performEdit (kTagSize, size);
			}
			break;
		default:
			break;
	}
	VST3Editor::valueChanged (control);
}

void myVST3Editor2::runFileDialog (bool forSaving)
{
	CNewFileSelector* selector =
	    CNewFileSelector::create (frame, forSaving ? CNewFileSelector::kSelectSaveFile : CNewFileSelector::kSelectFile);
	if (!selector)
		return;
	const CFileExtension extension ("K39", "k39", "", 0, "");
	selector->addFileExtension (extension);
	selector->setDefaultExtension (extension);
	selector->setTitle (forSaving ? "Choose A Preset File To Save" : "Choose A Preset File To Load");
	// LOAD starts in the user's preset folder, where the factory presets are offered too.
	presets::PresetFolders folders;
	if (!forSaving && presets::presetFolders (folders))
		selector->setInitialDirectory (folders.preset.c_str ());
	if (selector->runModal () && selector->getNumSelectedFiles () > 0 &&
	    setPresetFilePath (selector->getSelectedFile (0)))
	{
		if (forSaving)
			savePresetToDisc ();
		else
			loadPresetFromDisc ();
	}
	selector->forget ();
}

//------------------------------------------------------------------------
// Autogain

double myVST3Editor2::autogainTargetFor (float peakIn, float peakOut, float scale)
{
	float ratio = peakIn / std::max (peakOut, 0.001f);
	ratio = std::min (ratio, 1000.f);
	if (!(ratio >= 0.001f))
		ratio = 0.001f;
	const float decibels = 20.f * std::log10 (ratio);
	const double target = (static_cast<double> (decibels) + 24.) * static_cast<double> (scale);
	// More than 24 dB apart would aim outside the parameter's range.
	return limitToUnit (target);
}

void myVST3Editor2::autogainTick ()
{
	if (!controller)
		return;
	if (autogainRequest)
	{
		autogainMeasuring = true;
		autogainIndex = 0;
		autogainFirstTaken = false;
		autogainRamping = false;
		autogainElapsed = 0;
		autogainPeakIn = 0.f;
		autogainPeakOut = 0.f;
		autogainRequest = false;
	}
	if (autogainMeasuring)
	{
		if (autogainPeakIn > kSignalThreshold)
			autogainElapsed += kMeasureUnitsPerTick;
		const auto in = static_cast<float> (controller->getParamNormalized (kTagVuPPMIn));
		const auto out = static_cast<float> (controller->getParamNormalized (kTagVuPPMOut));
		autogainPeakIn = std::max (autogainPeakIn, in);
		autogainPeakOut = std::max (autogainPeakOut, out);
		if (autogainElapsed >= kMeasureLength)
		{
			if (!autogainFirstTaken)
			{
				autogainIndex = 0;
				autogainFirstTaken = true;
			}
			else
			{
				++autogainIndex;
			}
			const double target = autogainTargetFor (autogainPeakIn, autogainPeakOut, autogainScale);
			autogainCurrent = static_cast<float> (controller->getParamNormalized (kTagVolume));
			autogainTargets[autogainIndex] = target;
			double sum = 0.;
			for (int32 i = 0; i <= autogainIndex; ++i)
				sum += autogainTargets[i];
			autogainTarget = sum / (autogainIndex + 1);
			autogainStep = (autogainTarget - autogainCurrent) * kGlideFraction;
			autogainDirection = autogainStep > 0 ? 1 : 0;
			autogainRamping = true;
			autogainElapsed = 0;
			autogainPeakIn = 0.f;
			autogainPeakOut = 0.f;
			if (autogainIndex >= kMeasurementsPerRun - 1)
			{
				autogainMeasuring = false;
				autogainFirstTaken = false;
			}
		}
	}
	if (autogainRamping)
	{
		double v;
		if (autogainDirection == 1)
			v = std::min (autogainCurrent + autogainStep, autogainTarget);
		else
			v = std::max (autogainCurrent + autogainStep, autogainTarget);
		autogainCurrent = v;
		setVolume (v);
		if (autogainDirection == 1 ? v >= autogainTarget : !(v > autogainTarget))
			autogainRamping = false;
	}
}

CMessageResult myVST3Editor2::notify (CBaseObject* sender, IdStringPtr message)
{
	if (message == CVSTGUITimer::kMsgTimer)
		autogainTick ();
	return VST3Editor::notify (sender, message);
}

myVST3Editor2::AutogainState myVST3Editor2::getAutogainState () const
{
	return {autogainMeasuring, autogainRamping, autogainRequest, autogainIndex,   autogainDirection, autogainStep,
	        autogainTarget,    autogainCurrent, autogainPeakIn,  autogainPeakOut, autogainElapsed};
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
	presets::forEachPresetValue (presetValues, [this] (ParamTag tag, double value) {
		controller->setParamNormalized (tag, value);
		controller->performEdit (tag, value);
	});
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
	if (!std::strstr (presetFilePath, kPresetExtension))
	{
		const std::size_t length = std::strlen (presetFilePath);
		const std::size_t extension = std::strlen (kPresetExtension);
		// The extended path must still fit with its terminator; a longer one is not written.
		if (length + extension + 1 > sizeof (presetFilePath))
		{
			showMessage ("Failed To Save");
			return;
		}
		std::memcpy (presetFilePath + length, kPresetExtension, extension + 1);
	}
	if (!writePresetFile (presetFilePath))
		showMessage ("Failed To Save");
}

bool myVST3Editor2::writePresetFile (const char* path)
{
	const std::size_t length = std::strlen (composedPresetText);
#ifdef _WIN32
	FILE* file = std::fopen (path, "w");
	if (!file)
		return false;
	const bool written = std::fwrite (composedPresetText, 1, length, file) == length;
	return std::fclose (file) == 0 && written;
#else
	// Written beside the target and renamed over it, so that a failed write leaves no partial
	// file and an existing preset is replaced whole.
	std::string temporary = std::string (path) + ".XXXXXX";
	const int fd = mkstemp (temporary.data ());
	if (fd < 0)
		return false;
	const mode_t mask = umask (0);
	umask (mask);
	bool ok = fchmod (fd, 0666 & ~mask) == 0;
	std::size_t done = 0;
	while (ok && done < length)
	{
		const ssize_t n = ::write (fd, composedPresetText + done, length - done);
		if (n < 0)
			ok = false;
		else
			done += static_cast<std::size_t> (n);
	}
	ok = (::close (fd) == 0) && ok;
	ok = ok && std::rename (temporary.c_str (), path) == 0;
	if (!ok)
		::unlink (temporary.c_str ());
	return ok;
#endif
}

void myVST3Editor2::loadPresetFromDisc ()
{
	FILE* file = std::fopen (presetFilePath, "rb");
	if (!file)
		return;
	long size = -1;
	if (std::fseek (file, 0, SEEK_END) == 0)
		size = std::ftell (file);
	// Files that do not fit the buffer with a terminator are not presets: nothing is read.
	if (size < 0 || static_cast<unsigned long> (size) >= sizeof (scannedPresetText) ||
	    std::fseek (file, 0, SEEK_SET) != 0)
	{
		std::fclose (file);
		return;
	}
	const std::size_t read = std::fread (scannedPresetText, 1, static_cast<std::size_t> (size), file);
	scannedPresetText[read] = 0;
	std::fclose (file);
	if (scanPresetFromArray ())
		applyPresetToParameters ();
}

}  // namespace k39

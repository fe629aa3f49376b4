// myVST3Editor2: the plug-in's editor window. On top of the VST 3 editor it scales the window by
// the Size parameter, shows a one-line message label, routes the four preset command buttons to
// the preset commands, and, while Autogain is on, compensates raises of Gain at once and glides
// Volume after measuring the level meters on the idle timer.
#pragma once

#include "presets/presettext.h"

#include "vstgui/plugin-bindings/vst3editor.h"

#include <cstddef>

namespace VSTGUI {
class CTextLabel;
}

namespace k39 {

class myVST3Editor2 : public VSTGUI::VST3Editor
{
public:
	// Tags of the preset command buttons.
	enum CommandTag : VSTGUI::int32
	{
		kLoadPresetTag = 26,
		kSavePresetTag = 27,
		kCopyPresetTag = 28,
		kPastePresetTag = 29,
	};
	static constexpr std::size_t kMessageTextSize = 256;
	static constexpr std::size_t kPresetPathSize = 1000;
	static constexpr const char* kPresetExtension = ".k39";
	// Where the message label sits, in unscaled frame coordinates.
	static constexpr VSTGUI::CRect kMessageLabelRect{10, 681, 270, 706};

	myVST3Editor2 (Steinberg::Vst::EditController* controller, VSTGUI::UTF8StringPtr templateName,
	               VSTGUI::UTF8StringPtr xmlFile);
	~myVST3Editor2 () override;

	bool open (void* parent, const VSTGUI::PlatformType& type = VSTGUI::PlatformType::kDefaultNative,
	           VSTGUI::IPlatformFrameConfig* config = nullptr) override;
	void close () override;
	VSTGUI::CMessageResult notify (VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void valueChanged (VSTGUI::CControl* control) override;

	// Preset commands.
	void composePresetToClipboard ();
	bool scanPresetFromClipboard ();
	void savePresetToDisc ();
	void loadPresetFromDisc ();
	bool scanPresetFromArray ();
	void applyPresetToParameters ();

	// The chosen preset file path, as the file dialog sets it; false (and nothing set) for a path
	// that does not fit the buffer.
	bool setPresetFilePath (const char* path);
	const char* getPresetFilePath () const { return presetFilePath; }
	const char* getComposedPresetText () const { return composedPresetText; }
	const char* getScannedPresetText () const { return scannedPresetText; }
	const char* getPresetCodeWord () const { return presetCodeWord; }
	float getPresetVersion () const { return presetVersion; }
	const float* getPresetValues () const { return presetValues; }

	const char* getMessageText () const { return messageText; }
	VSTGUI::CTextLabel* getMessageLabel () const { return messageLabel; }

	// Autogain state, for inspection.
	struct AutogainState
	{
		bool measuring;
		bool ramping;
		bool request;
		Steinberg::int32 index;
		Steinberg::int32 direction;
		double step;
		double target;
		double current;
		float peakIn;
		float peakOut;
		Steinberg::int32 elapsed;
	};
	AutogainState getAutogainState () const;
	// Normalised Volume change per decibel: Volume spans -24 dB to +24 dB over [0, 1].
	static constexpr float kAutogainScale = 1.f / 48.f;
	// The Volume a measurement aims at for the two peaks: the setting that makes the output as
	// loud as the input, limited to [0, 1].
	static double autogainTargetFor (float peakIn, float peakOut, float scale = kAutogainScale);

private:
	bool autogainOn () const;
	void autogainTick ();
	void setVolume (double value);
	void showMessage (const char* text);
	void runFileDialog (bool forSaving);
	bool writePresetFile (const char* path);

	char messageText[kMessageTextSize] = {};
	VSTGUI::CTextLabel* messageLabel = nullptr;

	// Autogain
	Steinberg::int32 autogainElapsed = 0;
	bool autogainMeasuring = false;
	float autogainPeakIn = 0.f;
	float autogainPeakOut = 0.f;
	bool autogainRamping = false;
	double autogainStep = 0.;
	double autogainTarget = 0.;
	double autogainCurrent = 0.;
	Steinberg::int32 autogainDirection = 0;
	bool autogainFirstTaken = false;
	Steinberg::int32 autogainIndex = 0;
	double autogainTargets[10] = {};
	bool autogainRequest = false;
	float autogainScale = kAutogainScale;

	// Presets
	char composedPresetText[presets::kTextCapacity] = {};
	char presetFilePath[kPresetPathSize] = {};
	char presetCodeWord[presets::kCodeWordSize] = {};
	float presetValues[presets::kValueSlots] = {};
	float presetVersion = 0.f;
	char scannedPresetText[presets::kTextCapacity] = {};
};

}  // namespace k39

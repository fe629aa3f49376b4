// The factory presets as a host's preset browser meets them, and K39's preset files against the
// SDK's own preset file code: each generated VST 3 preset, loaded into a fresh instance of the
// built bundle through the SDK's reader, renders the same bits as its .k39 twin applied by the
// editor's LOAD; a preset the SDK saves from an instance reads back in K39's reader; and the class
// identifier K39 writes is the one the factory reports.
#include "integration/audio.h"
#include "integration/bundle.h"

#include "controller/againcontroller.h"
#include "editor/myvst3editor2.h"
#include "hostlib/componenthandler.h"
#include "hostlib/hostcontext.h"
#include "hostlib/vstpresetloader.h"
#include "presets/k39vstpreset.h"
#include "presets/presettext.h"
#include "shared/parameters.h"
#include "shared/processorstate.h"

#include "pluginterfaces/base/funknown.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace k39::test {
namespace {

namespace fs = std::filesystem;

using Edits = std::vector<std::pair<ParamID, double>>;

std::set<std::string> stems (const fs::path& folder, const std::string& extension)
{
	std::set<std::string> names;
	for (const auto& entry : fs::directory_iterator (folder))
		if (entry.path ().extension () == extension)
			names.insert (entry.path ().stem ().u8string ());
	return names;
}

// The edits the editor's LOAD sends for the preset file at `path`, from an editor on a controller
// of its own, and the message it shows.
Edits editsOfLoad (const std::string& path, std::string& message)
{
	VSTGUI::setResourceFolder (K39_TEST_RESOURCE_DIR);
	host::HostContext hostContext;
	host::ComponentHandler handler;
	auto controller =
	    std::unique_ptr<AGainController, void (*) (AGainController*)> (new AGainController (), [] (AGainController* c) {
		    c->setComponentHandler (nullptr);
		    c->terminate ();
		    c->release ();
	    });
	EXPECT_EQ (controller->initialize (&hostContext), kResultOk);
	controller->setComponentHandler (&handler);
	auto view =
	    std::unique_ptr<IPlugView, void (*) (IPlugView*)> (controller->createView ("editor"), [] (IPlugView* v) {
		    if (v)
			    v->release ();
	    });
	Edits edits;
	auto* editor = dynamic_cast<myVST3Editor2*> (view.get ());
	EXPECT_NE (editor, nullptr);
	if (!editor || !editor->setPresetFilePath (path.c_str ()))
		return edits;
	editor->loadPresetFromDisc ();
	message = editor->getMessageText ();
	for (const host::EditRecord& r : handler.records)
		if (r.kind == host::EditRecord::Perform)
			edits.emplace_back (r.id, r.value);
	return edits;
}

constexpr int kBlock = 512;
constexpr int kBlocks = 160;  // past the start-up mute and fade-in

// Renders deterministic noise; `first` goes with the first block, as a host delivers the edits
// made before it.
std::vector<float> render (host::PluginInstance& p, host::ParameterChanges* first = nullptr)
{
	EXPECT_TRUE (p.setup (48000, kBlock));
	EXPECT_TRUE (p.activate (true));
	Buffers<float> in (2, kBlock), out (2, kBlock);
	std::vector<float> all;
	for (int b = 0; b < kBlocks; ++b)
	{
		fillNoise (in, 0.5f, static_cast<unsigned> (b + 1));
		EXPECT_EQ (runBlock (p, in, out, b == 0 ? first : nullptr), kResultOk);
		for (const auto& channel : out.data)
			all.insert (all.end (), channel.begin (), channel.end ());
	}
	return all;
}

class FactoryPresetTest : public BundleTest
{};

// Each factory preset is written whole in the preset text's present form: the header, then every
// value of the preset order on the line of its name. (The reader also takes shorter texts, so a
// value missing from a factory preset would pass unnoticed elsewhere.)
TEST (FactoryPresetTexts, HoldEveryPresetValueOnItsNamedLine)
{
	int files = 0;
	for (const auto& entry : fs::directory_iterator (fs::path (K39_TEST_FACTORY_PRESET_TEXTS)))
	{
		if (entry.path ().extension () != ".k39")
			continue;
		++files;
		SCOPED_TRACE (entry.path ().filename ().u8string ());
		std::ifstream file (entry.path (), std::ios::binary);
		std::string line;
		ASSERT_TRUE (std::getline (file, line));
		EXPECT_EQ (line + "\n", presets::kHeaderLine);
		for (const char* name : presets::kLineNames)
		{
			ASSERT_TRUE (std::getline (file, line)) << name << " is missing";
			EXPECT_EQ (line.substr (0, line.find (' ')), name);
		}
		EXPECT_FALSE (std::getline (file, line)) << "a line after the last value: " << line;
	}
	EXPECT_EQ (files, 6);
}

TEST_F (FactoryPresetTest, EachGeneratedPresetLoadedAsAHostDoesSoundsAsItsTextTwinLoadedByTheEditor)
{
	const fs::path texts = K39_TEST_FACTORY_PRESET_TEXTS, files = K39_TEST_FACTORY_PRESET_FILES;
	const std::set<std::string> names = stems (texts, ".k39");
	ASSERT_EQ (names.size (), 6u);
	EXPECT_EQ (stems (files, ".vstpreset"), names) << "one VST 3 preset of each preset text";

	auto untouched = makeInstance ();
	ASSERT_TRUE (untouched);
	const std::vector<unsigned char> freshController = untouched->controllerState ();
	const std::vector<float> plain = render (*untouched);
	for (const std::string& name : names)
	{
		SCOPED_TRACE (name);
		// The text through the editor's LOAD; its edits reach the processor with the first block
		// and the controller at once, as a host passes them on.
		std::string message;
		const Edits edits = editsOfLoad ((texts / (name + ".k39")).u8string (), message);
		EXPECT_EQ (message, "Preset From File");
		ASSERT_EQ (edits.size (), kPresetOrder.size ());
		auto byEditor = makeInstance ();
		ASSERT_TRUE (byEditor);
		host::ParameterChanges changes;
		for (const auto& [tag, value] : edits)
		{
			byEditor->controller ()->setParamNormalized (tag, value);
			changes.add (tag, value);
		}

		// The file as a host's browser loads it.
		auto byHost = makeInstance ();
		ASSERT_TRUE (byHost);
		std::string error;
		ASSERT_TRUE (host::loadVstPresetFile (*byHost, (files / (name + ".vstpreset")).u8string (), error)) << error;
		EXPECT_EQ (byHost->controllerState (), freshController);
		for (const ParamEntry& p : kParameters)
			if (p.kind != ParamKind::OutputMeter)
			{
				EXPECT_EQ (byHost->paramNormalized (p.tag), byEditor->paramNormalized (p.tag)) << p.title;
			}

		const std::vector<float> viaEditor = render (*byEditor, &changes);
		const std::vector<float> viaHost = render (*byHost);
		EXPECT_TRUE (viaHost == viaEditor) << "the two renders differ";
		EXPECT_FALSE (viaHost == plain) << "the preset changes nothing";
		EXPECT_EQ (byHost->processorState (), byEditor->processorState ());
	}
}

TEST_F (FactoryPresetTest, PresetsTheSdkSavesReadBackInK39sReader)
{
	auto p = makeInstance ();
	ASSERT_TRUE (p);
	ProcessorState state;
	const std::vector<float> values{0.125f, 0.25f, 0.375f, 0.625f, 0.07f, 0.875f, 0.3f};  // in state order
	for (std::size_t i = 0, v = 0; i < kStateOrder.size (); ++i)
		if (kStateOrder[i] != kTagBypass && v < values.size ())
			state.values[i] = values[v++];
	const ProcessorStateBytes bytes = encodeProcessorState (state);
	ASSERT_EQ (p->setProcessorState (std::vector<unsigned char> (bytes.begin (), bytes.end ())), kResultOk);

	const std::string info = presets::metaInfoXml ({{"Name", "Saved"}});
	const std::vector<unsigned char> file = host::saveVstPreset (*p, info);
	presets::VstPreset read;
	ASSERT_EQ (presets::readVstPreset (file.data (), file.size (), read), presets::VstPresetError::none);
	EXPECT_EQ (read.componentState, p->processorState ());
	EXPECT_EQ (read.controllerState, p->controllerState ());
	EXPECT_EQ (read.metaInfo, info);
	presets::ScannedValues scanned{};
	ASSERT_EQ (presets::readK39VstPreset (file.data (), file.size (), scanned), presets::VstPresetError::none);
	for (std::size_t i = 0; i < kPresetOrder.size (); ++i)
		EXPECT_EQ (scanned[i], state.values[stateIndexOf (kPresetOrder[i])]) << i;
}

TEST_F (FactoryPresetTest, TheClassIdentifierIsTheOneTheFactoryReports)
{
	auto p = makeInstance ();
	ASSERT_TRUE (p);
	char text[33] = {};
	FUID::fromTUID (p->processorClassId ()).toString (text);
	EXPECT_EQ (presets::k39ClassIdText (), std::string (text));
}

}  // namespace
}  // namespace k39::test

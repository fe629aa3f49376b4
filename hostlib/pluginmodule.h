// Loads a VST 3 bundle the way a host does: the module binary (dlopen on Linux, LoadLibraryW on
// Windows), its entry function (ModuleEntry, InitDll), GetPluginFactory; and undoes it in reverse
// order.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>
#include <vector>

namespace k39::host {

class PluginModule
{
public:
	// Loads the module binary of the bundle: Contents/<platform>/<name>.so on Linux (platform: the
	// build's bundle folder, e.g. x86_64-linux), Contents\\x86_64-win\\<name>.vst3 on Windows,
	// where name is the bundle's name without ".vst3". Returns null and sets error when any step fails.
	static std::unique_ptr<PluginModule> load (const std::string& bundlePath, std::string& error);
	// A bundle's name: its last path element without ".vst3" ("K39" for ".../K39.vst3/").
	static std::string bundleName (const std::string& bundlePath);
	~PluginModule ();

	PluginModule (const PluginModule&) = delete;
	PluginModule& operator= (const PluginModule&) = delete;

	// The factory obtained on load (one reference held by this object).
	Steinberg::IPluginFactory* factory () const { return factory_; }
	const std::string& libraryPath () const { return libraryPath_; }

	// The class records as the factory reports them through IPluginFactory2.
	std::vector<Steinberg::PClassInfo2> classes () const;
	// The first class of the given category, e.g. kVstAudioEffectClass; false if none.
	bool findClass (const char* category, Steinberg::PClassInfo2& info) const;

	// Drops the held factory reference (returns the count left); acquireFactory asks the module
	// again, as a host that releases and later re-reads the factory does.
	Steinberg::uint32 releaseFactory ();
	bool acquireFactory ();

	// The module's raw exports, for tests of their behaviour.
	bool callModuleEntry ();
	bool callModuleExit ();
	Steinberg::IPluginFactory* callGetPluginFactory ();

	// Creates an instance of a class and queries the given interface; null on failure.
	template <typename Interface>
	Interface* create (const Steinberg::TUID cid) const
	{
		void* obj = nullptr;
		if (!factory_ || factory_->createInstance (cid, Interface::iid, &obj) != Steinberg::kResultOk)
			return nullptr;
		return static_cast<Interface*> (obj);
	}

private:
	PluginModule () = default;

	void* handle_ = nullptr;
	bool entered_ = false;
	Steinberg::IPluginFactory* factory_ = nullptr;
	std::string libraryPath_;
	using ExitProc = bool (*) ();
	using FactoryProc = Steinberg::IPluginFactory*(PLUGIN_API*)();
	void* entry_ = nullptr;  // called through loader::callEntry: its form differs by platform
	ExitProc exit_ = nullptr;
	FactoryProc getFactory_ = nullptr;
};

}  // namespace k39::host

#include "hostlib/pluginmodule.h"

#include "hostlib/moduleloader.h"

#include <cstring>

namespace k39::host {

std::string PluginModule::bundleName (const std::string& bundlePath)
{
	std::string name = bundlePath;
	while (name.size () > 1 && std::strchr (loader::kSeparators, name.back ()))
		name.pop_back ();
	name = name.substr (name.find_last_of (loader::kSeparators) + 1);
	const std::string suffix = ".vst3";
	if (name.size () > suffix.size () && name.compare (name.size () - suffix.size (), suffix.size (), suffix) == 0)
		name.resize (name.size () - suffix.size ());
	return name;
}

namespace {

std::string moduleBinaryPath (std::string bundle)
{
	while (bundle.size () > 1 && std::strchr (loader::kSeparators, bundle.back ()))
		bundle.pop_back ();
	return loader::binaryPath (bundle, PluginModule::bundleName (bundle));
}

}  // namespace

std::unique_ptr<PluginModule> PluginModule::load (const std::string& bundlePath, std::string& error)
{
	std::unique_ptr<PluginModule> module (new PluginModule ());
	module->libraryPath_ = moduleBinaryPath (bundlePath);
	module->handle_ = loader::open (module->libraryPath_, error);
	if (!module->handle_)
		return nullptr;
	module->entry_ = loader::symbol (module->handle_, loader::kEntryName);
	module->exit_ = reinterpret_cast<ExitProc> (loader::symbol (module->handle_, loader::kExitName));
	module->getFactory_ = reinterpret_cast<FactoryProc> (loader::symbol (module->handle_, "GetPluginFactory"));
	if (!module->entry_ || !module->exit_ || !module->getFactory_)
	{
		error =
		    module->libraryPath_ + " lacks " + loader::kEntryName + ", " + loader::kExitName + " or GetPluginFactory";
		return nullptr;
	}
	if (!loader::callEntry (module->entry_, module->handle_))
	{
		error = std::string (loader::kEntryName) + " failed";
		return nullptr;
	}
	module->entered_ = true;
	module->factory_ = module->getFactory_ ();
	if (!module->factory_)
	{
		error = "GetPluginFactory returned no factory";
		return nullptr;
	}
	return module;
}

PluginModule::~PluginModule ()
{
	if (factory_)
		factory_->release ();
	if (entered_ && exit_)
		exit_ ();
	if (handle_)
		loader::close (handle_);
}

std::vector<Steinberg::PClassInfo2> PluginModule::classes () const
{
	std::vector<Steinberg::PClassInfo2> result;
	if (!factory_)
		return result;
	Steinberg::IPluginFactory2* factory2 = nullptr;
	if (factory_->queryInterface (Steinberg::IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)) !=
	        Steinberg::kResultOk ||
	    !factory2)
		return result;
	const Steinberg::int32 count = factory2->countClasses ();
	for (Steinberg::int32 i = 0; i < count; ++i)
	{
		Steinberg::PClassInfo2 info;
		if (factory2->getClassInfo2 (i, &info) == Steinberg::kResultOk)
			result.push_back (info);
	}
	factory2->release ();
	return result;
}

bool PluginModule::findClass (const char* category, Steinberg::PClassInfo2& info) const
{
	for (const auto& c : classes ())
	{
		if (std::string (c.category) == category)
		{
			info = c;
			return true;
		}
	}
	return false;
}

Steinberg::uint32 PluginModule::releaseFactory ()
{
	if (!factory_)
		return 0;
	const Steinberg::uint32 left = factory_->release ();
	factory_ = nullptr;
	return left;
}

bool PluginModule::acquireFactory ()
{
	if (!factory_)
		factory_ = getFactory_ ();
	return factory_ != nullptr;
}

bool PluginModule::callModuleEntry () { return entry_ && loader::callEntry (entry_, handle_); }
bool PluginModule::callModuleExit () { return exit_ && exit_ (); }
Steinberg::IPluginFactory* PluginModule::callGetPluginFactory () { return getFactory_ ? getFactory_ () : nullptr; }

}  // namespace k39::host

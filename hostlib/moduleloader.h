// The platform's part of loading a VST 3 module: where the binary sits in a bundle, opening it,
// looking up its exports, its entry and exit functions, and unloading it. pluginmodule.cpp does
// the rest the same way everywhere.
#pragma once

#include <string>

namespace k39::host::loader {

// Path separators of a bundle path on this platform.
extern const char* const kSeparators;
// Names of the module's entry and exit exports (ModuleEntry/ModuleExit, InitDll/ExitDll).
extern const char* const kEntryName;
extern const char* const kExitName;

// The module binary inside a bundle whose path has no trailing separator and whose name is given.
std::string binaryPath (const std::string& bundle, const std::string& name);
// Loads the binary; null with error set when that fails.
void* open (const std::string& path, std::string& error);
void* symbol (void* handle, const char* name);
void close (void* handle);
// Calls the entry export found under kEntryName (which on Linux takes the module's handle).
bool callEntry (void* entry, void* handle);

}  // namespace k39::host::loader

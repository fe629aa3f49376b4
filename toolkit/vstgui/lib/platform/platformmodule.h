#pragma once
// What the platform knows about the loaded module (the plug-in's shared library).
#include <string>

namespace VSTGUI {
namespace Platform {

// The file of the module whose code or data holds the address; empty when it cannot be told.
std::string moduleFileContaining (const void* address);

// The characters that separate folders in that file's path.
const char* pathSeparators ();

// True for a path that names its file without a starting folder.
bool isAbsolutePath (const std::string& path);

}  // namespace Platform
}  // namespace VSTGUI

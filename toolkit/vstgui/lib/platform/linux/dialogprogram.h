#pragma once
// File dialogs on the Linux desktop: the desktop's dialog program (zenity, else kdialog) run as a
// child process, its answer read from its standard output.
#include "../platformfiledialog.h"

#include <cstddef>
#include <string>
#include <vector>

namespace VSTGUI {
namespace Platform {
namespace X11 {

// Output of the dialog program kept at most; the rest is read and dropped.
constexpr size_t kMaxDialogOutputBytes = 64 * 1024;

// The program found on PATH and the argument vector for it; empty when neither is there.
std::vector<std::string> dialogCommand (const FileDialogRequest& request);

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI

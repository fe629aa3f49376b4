#pragma once
// File dialogs on the Linux desktop: the desktop's dialog program (zenity, else kdialog) run as a
// child process, its answer read from its standard output.
#include "../platformfiledialog.h"

#include <sys/types.h>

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

// Starts the program of `command` with its standard output on a pipe; answerFd is the pipe's
// reading end (close-on-exec). False if nothing could be started.
bool spawnDialogProgram (const std::vector<std::string>& command, pid_t& pid, int& answerFd);
// Adds what the program wrote to `output`, keeping at most kMaxDialogOutputBytes.
void appendAnswer (std::string& output, const char* data, size_t count);
// Whether the program's end confirms a choice: waitpid's result, its status and errno.
bool confirmedBy (pid_t waited, int status, int waitError);
// The chosen paths in the program's answer: one a line, only the first unless allowMultiple.
void parseAnswer (std::string output, bool allowMultiple, std::vector<std::string>& selected);

}  // namespace X11
}  // namespace Platform
}  // namespace VSTGUI

#pragma once
// Boundary between CNewFileSelector and the platform's file dialog: what to ask, and the answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {
namespace Platform {

class IPlatformFrame;

struct FileDialogFilter
{
	std::string description;  // "K39"
	std::string extension;    // "k39", without the dot
};

struct FileDialogRequest
{
	enum class Kind
	{
		kOpenFile,
		kSaveFile,
		kFolder
	};
	Kind kind = Kind::kOpenFile;
	std::string title;
	std::string initialDirectory;           // empty: the dialog's own choice
	std::string defaultSaveName;            // the file name a save dialog proposes
	std::vector<FileDialogFilter> filters;  // the one the dialog starts with comes first
	bool allowMultiple = false;             // open dialogs only
	IPlatformFrame* owner = nullptr;        // the editor's window, when it has one
};

// Runs the dialog modally. True when the user confirmed at least one path; a cancelled dialog,
// or one that cannot be shown at all, selects nothing.
bool runFileDialog (const FileDialogRequest& request, std::vector<std::string>& selected);

// A dialog shown without blocking. Destroying the session before the dialog has closed ends the
// dialog (and its program) without calling back.
class IFileDialogSession
{
public:
	virtual ~IFileDialogSession () = default;
};

// Called once, on the host's UI thread, when the dialog closes: confirmed and the chosen paths.
// The session may be destroyed from inside the call.
using FileDialogDone = std::function<void (bool confirmed, std::vector<std::string> selected)>;

// Shows the dialog and returns at once; the platform watches it from the host's run loop of the
// owner window and calls `done` when it closes. nullptr, with `done` never called, when the dialog
// cannot be watched that way (no owner window on a run loop) or cannot be shown at all.
std::unique_ptr<IFileDialogSession> startFileDialog (const FileDialogRequest& request, FileDialogDone done);

}  // namespace Platform
}  // namespace VSTGUI

#pragma once
// Boundary between CNewFileSelector and the platform's file dialog: what to ask, and the answer.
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

}  // namespace Platform
}  // namespace VSTGUI

#pragma once
// File dialogs: open, save and folder selection, run modally or watched from the host's run loop.
#include "platform/platformfiledialog.h"
#include "vstguibase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

class CFileExtension
{
public:
	CFileExtension (const std::string& description, const std::string& extension, const std::string& mimeType = "",
	                int32_t macType = 0, const std::string& uti = "");

	const std::string& getDescription () const { return description_; }
	const std::string& getExtension () const { return extension_; }
	const std::string& getMimeType () const { return mimeType_; }
	int32_t getMacType () const { return macType_; }
	const std::string& getUTI () const { return uti_; }

	bool operator== (const CFileExtension& other) const;

private:
	std::string description_, extension_, mimeType_, uti_;
	int32_t macType_;
};

// The platform's file dialog. A dialog that cannot be shown or is cancelled selects
// nothing. Created with one reference, released with forget().
class CNewFileSelector : public CBaseObject
{
public:
	enum Style
	{
		kSelectFile,
		kSelectSaveFile,
		kSelectDirectory
	};

	static CNewFileSelector* create (CFrame* parent = nullptr, Style style = kSelectFile);

	void setTitle (UTF8StringPtr title);
	void setInitialDirectory (UTF8StringPtr path);
	void setDefaultSaveName (UTF8StringPtr name);
	void setDefaultExtension (const CFileExtension& extension);
	void addFileExtension (const CFileExtension& extension);
	void setAllowMultiFileSelection (bool state);

	// Blocks until the dialog closes; true if the user chose at least one file.
	bool runModal ();

	// Shows the dialog without blocking where the platform can watch it from the host's run loop
	// (the frame is open in a host's window), and calls `callback` with the selection set when it
	// closes, confirmed or cancelled; elsewhere runs it modally and calls back before returning.
	// The selector keeps itself alive until the callback has returned. False, with no callback,
	// while a dialog of this selector is still open.
	using CallbackFunc = std::function<void (CNewFileSelector*)>;
	bool run (CallbackFunc&& callback);
	// Ends an open dialog: its program is ended and the callback is not called.
	void cancel ();
	bool isRunning () const { return session_ != nullptr; }
	uint32_t getNumSelectedFiles () const;
	UTF8StringPtr getSelectedFile (uint32_t index) const;  // nullptr past the end

protected:
	CNewFileSelector (CFrame* parent, Style style);
	~CNewFileSelector () override;
	Platform::FileDialogRequest makeRequest () const;
	void takeSelection (std::vector<std::string>& selected);

private:
	CFrame* frame_;  // the dialog's owner window, when the frame has one
	Style style_;
	std::string title_, initialDirectory_, defaultSaveName_;
	std::vector<CFileExtension> extensions_;
	std::vector<CFileExtension> defaultExtension_;  // at most one
	bool allowMultiple_ = false;
	std::vector<std::string> selected_;
	std::unique_ptr<Platform::IFileDialogSession> session_;
};

}  // namespace VSTGUI

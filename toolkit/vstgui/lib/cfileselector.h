#pragma once
// File dialogs: open, save and folder selection, run modally.
#include "vstguibase.h"

#include <cstdint>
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

// Runs the desktop's file dialog program (zenity, else kdialog) as a child process and waits for
// it. A missing program or a cancelled dialog selects nothing. Created with one reference,
// released with forget().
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
	uint32_t getNumSelectedFiles () const;
	UTF8StringPtr getSelectedFile (uint32_t index) const;  // nullptr past the end

	// The program found on PATH and the argument vector for it; empty when neither is there.
	std::vector<std::string> dialogCommand () const;

	static constexpr size_t kMaxOutputBytes = 64 * 1024;

protected:
	CNewFileSelector (CFrame* parent, Style style);
	~CNewFileSelector () override = default;

private:
	[[maybe_unused]] CFrame* frame_;  // dialogs run as separate programs, not over the frame
	Style style_;
	std::string title_, initialDirectory_, defaultSaveName_;
	std::vector<CFileExtension> extensions_;
	std::vector<CFileExtension> defaultExtension_;  // at most one
	bool allowMultiple_ = false;
	std::vector<std::string> selected_;
};

}  // namespace VSTGUI

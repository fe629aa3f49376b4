#include "cfileselector.h"
#include "cframe.h"
#include "platform/platformfiledialog.h"

#include <memory>

namespace VSTGUI {

CNewFileSelector* CNewFileSelector::create (CFrame* parent, Style style)
{
	return new CNewFileSelector (parent, style);
}

CNewFileSelector::CNewFileSelector (CFrame* parent, Style style)
    : frame_ (parent)
    , style_ (style)
{}

void CNewFileSelector::setTitle (UTF8StringPtr title) { title_ = title ? title : ""; }
void CNewFileSelector::setInitialDirectory (UTF8StringPtr path) { initialDirectory_ = path ? path : ""; }
void CNewFileSelector::setDefaultSaveName (UTF8StringPtr name) { defaultSaveName_ = name ? name : ""; }
void CNewFileSelector::setDefaultExtension (const CFileExtension& extension)
{
	defaultExtension_.assign (1, extension);
}
void CNewFileSelector::addFileExtension (const CFileExtension& extension) { extensions_.push_back (extension); }
void CNewFileSelector::setAllowMultiFileSelection (bool state) { allowMultiple_ = state; }

uint32_t CNewFileSelector::getNumSelectedFiles () const { return static_cast<uint32_t> (selected_.size ()); }

UTF8StringPtr CNewFileSelector::getSelectedFile (uint32_t index) const
{
	return index < selected_.size () ? selected_[index].c_str () : nullptr;
}

CNewFileSelector::~CNewFileSelector () = default;  // an open dialog ends with its session

Platform::FileDialogRequest CNewFileSelector::makeRequest () const
{
	Platform::FileDialogRequest request;
	request.kind = style_ == kSelectSaveFile    ? Platform::FileDialogRequest::Kind::kSaveFile
	               : style_ == kSelectDirectory ? Platform::FileDialogRequest::Kind::kFolder
	                                            : Platform::FileDialogRequest::Kind::kOpenFile;
	request.title = title_;
	request.initialDirectory = initialDirectory_;
	request.defaultSaveName = defaultSaveName_;
	request.allowMultiple = allowMultiple_;
	request.owner = frame_ ? frame_->getPlatformFrame () : nullptr;
	// The default filter comes first, which is the one the dialog starts with.
	std::vector<CFileExtension> filters = defaultExtension_;
	for (const auto& extension : extensions_)
	{
		if (filters.empty () || !(extension == filters.front ()))
			filters.push_back (extension);
	}
	for (const auto& filter : filters)
		request.filters.push_back ({filter.getDescription (), filter.getExtension ()});
	return request;
}

void CNewFileSelector::takeSelection (std::vector<std::string>& selected)
{
	selected_.clear ();
	for (auto& path : selected)
	{
		if (!path.empty ())
			selected_.push_back (std::move (path));
		if (!allowMultiple_ && !selected_.empty ())
			break;
	}
}

bool CNewFileSelector::runModal ()
{
	selected_.clear ();
	std::vector<std::string> selected;
	if (!Platform::runFileDialog (makeRequest (), selected))
		return false;
	takeSelection (selected);
	return !selected_.empty ();
}

bool CNewFileSelector::run (CallbackFunc&& callback)
{
	if (session_ || !callback)
		return false;
	selected_.clear ();
	auto call = std::make_shared<CallbackFunc> (std::move (callback));
	session_ =
	    Platform::startFileDialog (makeRequest (), [this, call] (bool confirmed, std::vector<std::string> selected) {
		    // The callback may release this selector: it stays alive until the callback has returned.
		    remember ();
		    const auto finished = std::move (session_);
		    if (confirmed)
			    takeSelection (selected);
		    (*call) (this);
		    forget ();
	    });
	if (session_)
		return true;
	// Not watchable here: shown modally.
	runModal ();
	remember ();
	(*call) (this);
	forget ();
	return true;
}

void CNewFileSelector::cancel () { session_.reset (); }

}  // namespace VSTGUI

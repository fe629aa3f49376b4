#include "cfileselector.h"

namespace VSTGUI {

CFileExtension::CFileExtension (const std::string& description, const std::string& extension,
                                const std::string& mimeType, int32_t macType, const std::string& uti)
    : description_ (description)
    , extension_ (extension)
    , mimeType_ (mimeType)
    , uti_ (uti)
    , macType_ (macType)
{}

bool CFileExtension::operator== (const CFileExtension& other) const
{
	return extension_ == other.extension_ && description_ == other.description_ && mimeType_ == other.mimeType_ &&
	       macType_ == other.macType_ && uti_ == other.uti_;
}

}  // namespace VSTGUI

#pragma once
#include "vstguibase.h"
#include <string>

namespace VSTGUI {

// Names a resource of the module: by file name, or by number (number n is the file
// "bmpNNNNN.png" with n written in five digits).
class CResourceDescription
{
public:
	enum Type : uint32
	{
		kIntegerType = 0,
		kStringType = 1,
		kUnknownType = 2
	};
	CResourceDescription () = default;
	CResourceDescription (int32 id)
	    : type (kIntegerType)
	    , id (id)
	{}
	CResourceDescription (UTF8StringPtr n)
	    : type (kStringType)
	    , name (n ? n : "")
	{}
	// The file name the resource is stored under.
	std::string fileName () const;
	// The full path in the resource folder, or the name itself when it is an absolute path.
	std::string path () const;

	Type type{kUnknownType};
	int32 id{0};
	std::string name;
};

}  // namespace VSTGUI

#pragma once
#include "vstguibase.h"

namespace VSTGUI {

// Data exchanged with the clipboard: a list of typed buffers.
class IDataPackage : public NonAtomicReferenceCounted
{
public:
	enum Type
	{
		kFilePath = 0,
		kText,
		kBinary,
		kError = -1
	};
	virtual uint32 getCount () const = 0;
	virtual uint32 getDataSize (uint32 index) const = 0;
	virtual Type getDataType (uint32 index) const = 0;
	// Returns the size; buffer stays valid while the package lives.
	virtual uint32 getData (uint32 index, const void*& buffer, Type& type) const = 0;
};

}  // namespace VSTGUI

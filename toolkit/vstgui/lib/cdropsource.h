#pragma once
#include "idatapackage.h"
#include <vector>

namespace VSTGUI {

class CDropSource : public IDataPackage
{
public:
	CDropSource () = default;
	CDropSource (const void* buffer, uint32 bufferSize, Type type) { add (buffer, bufferSize, type); }
	bool add (const void* buffer, uint32 bufferSize, Type type)
	{
		if (type == kError || (!buffer && bufferSize))
			return false;
		const uint8* b = static_cast<const uint8*> (buffer);
		entries.push_back ({type, std::vector<uint8> (b, b + bufferSize)});
		return true;
	}
	uint32 getCount () const override { return static_cast<uint32> (entries.size ()); }
	uint32 getDataSize (uint32 index) const override
	{
		return index < entries.size () ? static_cast<uint32> (entries[index].data.size ()) : 0;
	}
	Type getDataType (uint32 index) const override { return index < entries.size () ? entries[index].type : kError; }
	uint32 getData (uint32 index, const void*& buffer, Type& type) const override
	{
		if (index >= entries.size ())
		{
			buffer = nullptr;
			type = kError;
			return 0;
		}
		buffer = entries[index].data.data ();
		type = entries[index].type;
		return static_cast<uint32> (entries[index].data.size ());
	}

private:
	struct Entry
	{
		Type type;
		std::vector<uint8> data;
	};
	std::vector<Entry> entries;
};

}  // namespace VSTGUI

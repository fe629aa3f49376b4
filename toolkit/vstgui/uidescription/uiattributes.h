#pragma once
#include "../lib/crect.h"
#include <map>
#include <string>

namespace VSTGUI {

// The attributes of one view entry of a UI description, as strings by name.
class UIAttributes
{
public:
	UIAttributes () = default;
	bool hasAttribute (const std::string& name) const { return values.count (name) != 0; }
	const std::string* getAttributeValue (const std::string& name) const
	{
		auto it = values.find (name);
		return it == values.end () ? nullptr : &it->second;
	}
	void setAttribute (const std::string& name, const std::string& value) { values[name] = value; }
	void removeAttribute (const std::string& name) { values.erase (name); }
	bool getBooleanAttribute (const std::string& name, bool& value) const;
	bool getIntegerAttribute (const std::string& name, int32& value) const;
	bool getDoubleAttribute (const std::string& name, double& value) const;
	bool getPointAttribute (const std::string& name, CPoint& point) const;  // "x, y"
	bool getRectAttribute (const std::string& name, CRect& rect) const;     // "l, t, r, b"
	size_t size () const { return values.size (); }
	std::map<std::string, std::string>::const_iterator begin () const { return values.begin (); }
	std::map<std::string, std::string>::const_iterator end () const { return values.end (); }

private:
	std::map<std::string, std::string> values;
};

}  // namespace VSTGUI

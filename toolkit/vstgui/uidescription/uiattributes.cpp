#include "uiattributes.h"
#include "uivalueparsing.h"

#include <sstream>

namespace VSTGUI {

using namespace UIValueParsing;

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	const std::string* v = getAttributeValue (name);
	if (!v)
		return false;
	std::string s = trim (*v);
	if (s == "true")
	{
		value = true;
		return true;
	}
	if (s == "false")
	{
		value = false;
		return true;
	}
	return false;
}

bool UIAttributes::getIntegerAttribute (const std::string& name, int32& value) const
{
	const std::string* v = getAttributeValue (name);
	return v && parseInt (*v, value);
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	const std::string* v = getAttributeValue (name);
	return v && parseDouble (*v, value);
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& point) const
{
	const std::string* v = getAttributeValue (name);
	double x, y;
	if (!v || !parsePair (*v, x, y))
		return false;
	point = CPoint (x, y);
	return true;
}

bool UIAttributes::getRectAttribute (const std::string& name, CRect& rect) const
{
	const std::string* v = getAttributeValue (name);
	if (!v)
		return false;
	double n[4];
	std::stringstream ss (*v);
	std::string part;
	int count = 0;
	while (std::getline (ss, part, ','))
	{
		if (count >= 4 || !parseDouble (part, n[count]))
			return false;
		++count;
	}
	if (count != 4)
		return false;
	rect = CRect (n[0], n[1], n[2], n[3]);
	return true;
}

}  // namespace VSTGUI

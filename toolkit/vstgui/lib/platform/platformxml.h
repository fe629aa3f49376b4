#pragma once
// The platform's XML reader, as the UI description uses it: elements with their attributes, in
// document order.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI {
namespace Platform {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class IXmlElementHandler
{
public:
	virtual ~IXmlElementHandler () = default;
	// Names and values are UTF-8. False stops the reading (the handler knows why).
	virtual bool startElement (const std::string& name, const XmlAttributes& attributes) = 0;
	virtual void endElement () = 0;
};

// Reads a whole UTF-8 document. False when it is not well-formed (error then says what and on
// which line) or the handler stopped it (error then stays empty).
bool parseXml (const char* data, size_t size, IXmlElementHandler& handler, std::string& error);

}  // namespace Platform
}  // namespace VSTGUI

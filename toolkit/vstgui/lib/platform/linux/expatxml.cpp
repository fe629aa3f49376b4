// The XML reader on expat.
#include "../platformxml.h"

#include <expat.h>

#include <climits>
#include <cstdio>

namespace VSTGUI {
namespace Platform {

namespace {
struct Reader
{
	XML_Parser parser;
	IXmlElementHandler* handler;
	bool stopped = false;
};

void XMLCALL onStart (void* data, const XML_Char* name, const XML_Char** atts)
{
	auto* reader = static_cast<Reader*> (data);
	XmlAttributes attributes;
	for (int i = 0; atts[i] && atts[i + 1]; i += 2)
		attributes.emplace_back (atts[i], atts[i + 1]);
	if (!reader->handler->startElement (name, attributes))
	{
		reader->stopped = true;
		XML_StopParser (reader->parser, XML_FALSE);
	}
}

void XMLCALL onEnd (void* data, const XML_Char*) { static_cast<Reader*> (data)->handler->endElement (); }
}  // namespace

bool parseXml (const char* data, size_t size, IXmlElementHandler& handler, std::string& error)
{
	error.clear ();
	if (size > static_cast<size_t> (INT_MAX))
	{
		error = "document too large";
		return false;
	}
	XML_Parser parser = XML_ParserCreate ("UTF-8");
	if (!parser)
	{
		error = "no XML parser";
		return false;
	}
	Reader reader{parser, &handler};
	XML_SetUserData (parser, &reader);
	XML_SetElementHandler (parser, onStart, onEnd);
	const bool ok = XML_Parse (parser, data, static_cast<int> (size), XML_TRUE) == XML_STATUS_OK;
	if (!ok && !reader.stopped)
	{
		char where[64];
		std::snprintf (where, sizeof (where), " at line %lu",
		               static_cast<unsigned long> (XML_GetCurrentLineNumber (parser)));
		error = std::string (XML_ErrorString (XML_GetErrorCode (parser))) + where;
	}
	XML_ParserFree (parser);
	return ok;
}

}  // namespace Platform
}  // namespace VSTGUI

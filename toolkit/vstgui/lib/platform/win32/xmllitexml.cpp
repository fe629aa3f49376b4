// The XML reader on XmlLite, loaded from xmllite.dll (the toolchain has its header but no import
// library). The document's type definition is refused, as XmlLite does by default.
#include "../platformxml.h"
#include "win32strings.h"

#include <objbase.h>
#include <shlwapi.h>
#include <windows.h>
#include <wrl/client.h>
#include <xmllite.h>

#include <cstdio>

namespace VSTGUI {
namespace Platform {

using Microsoft::WRL::ComPtr;

namespace {
using CreateXmlReaderFunction = HRESULT (WINAPI*) (REFIID, void**, IMalloc*);

CreateXmlReaderFunction createXmlReader ()
{
	static const auto function = [] {
		HMODULE library = LoadLibraryW (L"xmllite.dll");
		return library ? reinterpret_cast<CreateXmlReaderFunction> (
		                     reinterpret_cast<void*> (GetProcAddress (library, "CreateXmlReader")))
		               : nullptr;
	}();
	return function;
}

std::string text (const wchar_t* value, UINT length) { return Win32::narrow (std::wstring (value, length)); }
}  // namespace

bool parseXml (const char* data, size_t size, IXmlElementHandler& handler, std::string& error)
{
	error.clear ();
	CreateXmlReaderFunction create = createXmlReader ();
	if (!create)
	{
		error = "no XML reader (xmllite.dll)";
		return false;
	}
	if (size > 0x7fffffffu)
	{
		error = "document too large";
		return false;
	}
	ComPtr<IXmlReader> reader;
	ComPtr<IStream> stream;
	stream.Attach (SHCreateMemStream (reinterpret_cast<const BYTE*> (data), static_cast<UINT> (size)));
	if (!stream || FAILED (create (__uuidof(IXmlReader), reinterpret_cast<void**> (reader.GetAddressOf ()), nullptr)) ||
	    FAILED (reader->SetProperty (XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
	    FAILED (reader->SetInput (stream.Get ())))
	{
		error = "no XML reader";
		return false;
	}
	bool sawElement = false;
	for (;;)
	{
		XmlNodeType type = XmlNodeType_None;
		const HRESULT hr = reader->Read (&type);
		if (hr == S_FALSE)
			break;
		if (FAILED (hr))
		{
			UINT line = 0;
			reader->GetLineNumber (&line);
			char where[64];
			std::snprintf (where, sizeof (where), " at line %u", line);
			error = std::string ("not well-formed XML (error 0x") +
			        [] (HRESULT code) {
				        char hex[16];
				        std::snprintf (hex, sizeof (hex), "%08lx", static_cast<unsigned long> (code));
				        return std::string (hex);
			        }(hr) +
			        ")" + where;
			return false;
		}
		if (type == XmlNodeType_Element)
		{
			sawElement = true;
			const wchar_t* value = nullptr;
			UINT length = 0;
			reader->GetQualifiedName (&value, &length);
			const std::string name = text (value, length);
			const bool empty = reader->IsEmptyElement ();
			XmlAttributes attributes;
			for (HRESULT a = reader->MoveToFirstAttribute (); a == S_OK; a = reader->MoveToNextAttribute ())
			{
				reader->GetQualifiedName (&value, &length);
				std::string attributeName = text (value, length);
				reader->GetValue (&value, &length);
				attributes.emplace_back (std::move (attributeName), text (value, length));
			}
			reader->MoveToElement ();
			if (!handler.startElement (name, attributes))
				return false;
			if (empty)
				handler.endElement ();
		}
		else if (type == XmlNodeType_EndElement)
		{
			handler.endElement ();
		}
	}
	if (!sawElement)
	{
		error = "no element found";
		return false;
	}
	return true;
}

}  // namespace Platform
}  // namespace VSTGUI

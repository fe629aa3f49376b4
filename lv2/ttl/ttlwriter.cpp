#include "lv2/ttl/ttlwriter.h"

#include "lv2/portvalue.h"
#include "lv2/ports.h"
#include "lv2/uris.h"

#include "shared/parameters.h"
#include "shared/ratiocombination.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace k39::lv2 {

namespace {

const char* const kPrefixes = "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
                              "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
                              "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
                              "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                              "@prefix midi: <http://lv2plug.in/ns/ext/midi#> .\n"
                              "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
                              "@prefix param: <http://lv2plug.in/ns/ext/parameters#> .\n"
                              "@prefix patch: <http://lv2plug.in/ns/ext/patch#> .\n"
                              "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                              "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                              "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                              "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
                              "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                              "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
                              "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
                              "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

// Room for the patch messages about the message text in the atom ports, in bytes.
constexpr int kAtomPortMinimumSize = 4096;

std::string uri (const std::string& u) { return "<" + u + ">"; }

// A Turtle string literal: quotes and backslashes escaped.
std::string literal (const std::string& text)
{
	std::string out = "\"";
	for (char c : text)
	{
		if (c == '"' || c == '\\')
			out += '\\';
		out += c;
	}
	return out + "\"";
}

std::string presetUri (const FactoryPreset& preset) { return uri (kPresetUriPrefix + preset.name); }

std::string number (double value)
{
	char text[64];
	std::snprintf (text, sizeof (text), "%.4f", value);
	return text;
}

// The unit of a ranged parameter: its units string and its display precision.
std::string unitOf (const ParamEntry& p)
{
	const std::string render = "%." + std::to_string (p.precision) + "f";
	std::ostringstream out;
	out << "units:unit [ a units:Unit ; ";
	if (p.units && *p.units)
	{
		const std::string symbol = p.units;
		const std::string escaped = symbol == "%" ? "%%" : symbol;
		out << "rdfs:label " << literal (symbol == "%" ? "percent" : symbol) << " ; units:symbol " << literal (symbol)
		    << " ; units:render " << literal (render + " " + escaped);
	}
	else
		out << "rdfs:label \"value\" ; units:render " << literal (render);
	out << " ]";
	return out.str ();
}

void writeParameterPort (std::ostringstream& out, std::uint32_t port)
{
	const ParamEntry& p = kParameters[port];
	const std::string head = "\t\tlv2:index " + std::to_string (port) + " ;\n\t\tlv2:symbol " +
	                         literal (portSymbol (port, 2)) + " ;\n\t\tlv2:name ";
	if (p.kind == ParamKind::OutputMeter)
	{
		out << "\t\ta lv2:OutputPort, lv2:ControlPort ;\n" << head << literal (p.title) << " ;\n";
		out << "\t\tlv2:minimum 0.0 ;\n\t\tlv2:maximum 1.0";
		return;
	}
	if (p.kind == ParamKind::Switch)
	{
		// The host's enable port, 1 - Bypass.
		out << "\t\ta lv2:InputPort, lv2:ControlPort ;\n" << head << "\"Enabled\" ;\n";
		out << "\t\tlv2:designation lv2:enabled ;\n\t\tlv2:portProperty lv2:toggled, lv2:integer ;\n";
		out << "\t\tlv2:default " << static_cast<int> (enabledFromBypass (p.processorInitial))
		    << " ;\n\t\tlv2:minimum 0 ;\n\t\tlv2:maximum 1";
		return;
	}
	std::string defaultText;
	plainValueText (p.processorInitial, defaultText);
	out << "\t\ta lv2:InputPort, lv2:ControlPort ;\n" << head << literal (p.title) << " ;\n";
	out << "\t\tlv2:default " << defaultText << " ;\n\t\tlv2:minimum " << number (p.plainMin) << " ;\n\t\tlv2:maximum "
	    << number (p.plainMax) << " ;\n\t\t" << unitOf (p);
	if (p.tag == kTagRatio)
	{
		// The combinations of the four ratio buttons, by their lit buttons.
		for (int n = 0; n < kRatioCombinations; ++n)
			out << (n == 0 ? " ;\n\t\tlv2:scalePoint " : " ,\n\t\t\t") << "[ rdfs:label "
			    << literal (ratioCombinationName (n)) << " ; rdf:value "
			    << number (plainFromNormalized (ratioValueForCombination (n))) << " ]";
	}
}

void writePorts (std::ostringstream& out, int channels)
{
	const std::uint32_t count = portCount (channels);
	for (std::uint32_t port = 0; port < count; ++port)
	{
		out << (port == 0 ? "\tlv2:port [\n" : " , [\n");
		if (port < kParameterPorts)
			writeParameterPort (out, port);
		else if (port == kLatencyPort)
			out << "\t\ta lv2:OutputPort, lv2:ControlPort ;\n\t\tlv2:index " << port
			    << " ;\n\t\tlv2:symbol \"latency\" ;\n\t\tlv2:name \"Latency\" ;\n"
			       "\t\tlv2:designation lv2:latency ;\n\t\tlv2:portProperty lv2:reportsLatency, lv2:integer ;\n"
			       "\t\tlv2:minimum 0 ;\n\t\tlv2:maximum 3 ;\n\t\tunits:unit units:frame";
		else if (port == kControlPort || port == kNotifyPort)
		{
			const bool in = port == kControlPort;
			out << "\t\ta " << (in ? "lv2:InputPort" : "lv2:OutputPort") << ", atom:AtomPort ;\n\t\tlv2:index " << port
			    << " ;\n\t\tlv2:symbol " << literal (portSymbol (port, channels)) << " ;\n\t\tlv2:name "
			    << (in ? "\"Control\"" : "\"Notify\"")
			    << " ;\n\t\tatom:bufferType atom:Sequence ;\n\t\tatom:supports patch:Message"
			    << (in ? ", midi:MidiEvent" : "")
			    << " ;\n\t\tlv2:designation lv2:control ;\n\t\tlv2:portProperty lv2:connectionOptional ;\n"
			       "\t\trsz:minimumSize "
			    << kAtomPortMinimumSize;
		}
		else
		{
			const int audio = static_cast<int> (port - kFirstAudioPort);
			const bool in = audio < channels;
			const int channel = in ? audio : audio - channels;
			std::string name = in ? "In" : "Out";
			if (channels == 2)
				name += channel == 0 ? " L" : " R";
			out << "\t\ta " << (in ? "lv2:InputPort" : "lv2:OutputPort") << ", lv2:AudioPort ;\n\t\tlv2:index " << port
			    << " ;\n\t\tlv2:symbol " << literal (portSymbol (port, channels)) << " ;\n\t\tlv2:name "
			    << literal (name);
		}
		out << "\n\t]";
	}
	out << " .\n";
}

}  // namespace

bool plainValueText (double normalized, std::string& text)
{
	text = number (plainFromNormalized (normalized));
	// Hosts read the number as a double and hand the port its single-precision value.
	const auto port = static_cast<float> (std::strtod (text.c_str (), nullptr));
	return normalizedFromPlain (port) == static_cast<float> (normalized);
}

std::string manifestTtl (const std::vector<FactoryPreset>& presets, bool withUi)
{
	std::ostringstream out;
	out << kPrefixes;
	for (const char* plugin : {kPluginUri, kMonoPluginUri})
		out << uri (plugin) << "\n\ta lv2:Plugin ;\n\tlv2:binary <" << kDspBinary << "> ;\n\trdfs:seeAlso <"
		    << kPluginTtl << "> .\n\n";
	if (withUi)
		out << uri (kUiUri) << "\n\ta ui:X11UI ;\n\tui:binary <" << kUiBinary << "> ;\n\trdfs:seeAlso <" << kUiTtl
		    << "> .\n\n";
	for (const FactoryPreset& preset : presets)
		out << presetUri (preset) << "\n\ta pset:Preset ;\n\tlv2:appliesTo " << uri (kPluginUri) << ", "
		    << uri (kMonoPluginUri) << " ;\n\trdfs:label " << literal (preset.name) << " ;\n\trdfs:seeAlso <"
		    << kPresetFolder << "/" << preset.name << ".ttl> .\n\n";
	return out.str ();
}

std::string pluginTtl (const BundleVersion& version, bool withUi)
{
	std::ostringstream out;
	out << kPrefixes;
	out << uri (std::string (kPluginUri) + "#project")
	    << "\n\ta doap:Project ;\n\tdoap:name \"K39\" ;\n\tdoap:maintainer [\n\t\ta foaf:Person ;\n\t\tfoaf:name "
	       "\"Tavlen\"\n\t] .\n\n";
	out << uri (kMessageTextUri)
	    << "\n\ta lv2:Parameter ;\n\trdfs:label \"Message text\" ;\n\trdfs:range atom:String .\n\n";
	for (int channels : {2, 1})
	{
		out << uri (channels == 2 ? kPluginUri : kMonoPluginUri) << "\n\ta lv2:Plugin, lv2:CompressorPlugin ;\n";
		out << "\tdoap:name " << (channels == 2 ? "\"K39\"" : "\"K39 Mono\"") << " ;\n";
		out << "\trdfs:comment \"A saturating compressor: 4x-oversampled feedback compression through two "
		       "table-driven saturation stages, a sine output stage and wet/dry mix.\" ;\n";
		out << "\tlv2:project " << uri (std::string (kPluginUri) + "#project") << " ;\n";
		out << "\tlv2:minorVersion " << version.minor << " ;\n\tlv2:microVersion " << version.micro << " ;\n";
		out << "\tlv2:optionalFeature urid:map, lv2:hardRTCapable ;\n";
		out << "\tlv2:extensionData state:interface ;\n";
		out << "\tpatch:writable " << uri (kMessageTextUri) << " ;\n";
		if (withUi)
			out << "\tui:ui " << uri (kUiUri) << " ;\n";
		writePorts (out, channels);
		out << "\n";
	}
	return out.str ();
}

std::string uiTtl ()
{
	std::ostringstream out;
	out << kPrefixes;
	out << uri (kUiUri) << "\n\ta ui:X11UI ;\n";
	out << "\tlv2:requiredFeature ui:parent, ui:idleInterface ;\n";
	out << "\tlv2:optionalFeature ui:resize, ui:touch, ui:noUserResize, urid:map, opts:options ;\n";
	out << "\topts:supportedOption param:sampleRate ;\n";
	out << "\tlv2:extensionData ui:idleInterface";
	// The meters, and the notify port with the message text, for both variants.
	bool first = true;
	for (const char* plugin : {kPluginUri, kMonoPluginUri})
	{
		for (std::uint32_t port = 0; port <= kNotifyPort; ++port)
		{
			const bool meter = isMeterPort (port);
			if (!meter && port != kNotifyPort)
				continue;
			out << (first ? " ;\n\tui:portNotification [\n" : " , [\n") << "\t\tui:plugin " << uri (plugin)
			    << " ;\n\t\tlv2:symbol " << literal (portSymbol (port, 2)) << " ;\n\t\tui:protocol "
			    << (meter ? "ui:floatProtocol" : "atom:eventTransfer") << "\n\t]";
			first = false;
		}
	}
	out << " .\n";
	return out.str ();
}

bool presetTtl (const FactoryPreset& preset, std::string& ttl)
{
	std::ostringstream out;
	out << kPrefixes;
	out << presetUri (preset) << "\n\ta pset:Preset ;\n\tlv2:appliesTo " << uri (kPluginUri) << ", "
	    << uri (kMonoPluginUri) << " ;\n\trdfs:label " << literal (preset.name);
	for (std::size_t i = 0; i < kPresetOrder.size (); ++i)
	{
		std::string value;
		if (!plainValueText (preset.values[i], value))
			return false;
		out << (i == 0 ? " ;\n\tlv2:port [\n" : " , [\n") << "\t\tlv2:symbol "
		    << literal (portSymbol (portOf (kPresetOrder[i]), 2)) << " ;\n\t\tpset:value " << value << "\n\t]";
	}
	out << " .\n";
	ttl = out.str ();
	return true;
}

}  // namespace k39::lv2

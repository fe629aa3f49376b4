#include "uidescription.h"
#include "uivalueparsing.h"

#include "../lib/controls/cbuttons.h"
#include "../lib/controls/cknob.h"
#include "../lib/controls/ctextedit.h"
#include "../lib/controls/ctextlabel.h"
#include "../lib/controls/cvumeter.h"
#include "../lib/cview.h"
#include "../lib/cviewcontainer.h"
#include "../lib/platform/platformxml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace VSTGUI {

using namespace UIValueParsing;

namespace {
constexpr int kMaxDepth = 64;
constexpr size_t kMaxFileSize = 16 * 1024 * 1024;
constexpr double kPi = 3.14159265358979323846;

struct BuiltinColor
{
	const char* name;
	CColor color;
};
const BuiltinColor kBuiltinColors[] = {
    {"~ BlackCColor", kBlackCColor},   {"~ WhiteCColor", kWhiteCColor},
    {"~ GreyCColor", kGreyCColor},     {"~ RedCColor", kRedCColor},
    {"~ GreenCColor", kGreenCColor},   {"~ BlueCColor", kBlueCColor},
    {"~ YellowCColor", kYellowCColor}, {"~ MagentaCColor", kMagentaCColor},
    {"~ CyanCColor", kCyanCColor},     {"~ TransparentCColor", kTransparentCColor},
};

struct BuiltinFont
{
	const char* name;
	CFontRef font;
};
const BuiltinFont kBuiltinFonts[] = {
    {"~ SystemFont", kSystemFont},
    {"~ NormalFontVeryBig", kNormalFontVeryBig},
    {"~ NormalFontBig", kNormalFontBig},
    {"~ NormalFont", kNormalFont},
    {"~ NormalFontSmall", kNormalFontSmall},
    {"~ NormalFontSmaller", kNormalFontSmaller},
    {"~ NormalFontVerySmall", kNormalFontVerySmall},
    {"~ SymbolFont", kSymbolFont},
};

// Builds the node tree from the reader's elements.
struct ParseState : Platform::IXmlElementHandler
{
	UIDescription::Node* root{nullptr};
	std::vector<UIDescription::Node*> stack;
	std::string error;

	bool startElement (const std::string& name, const Platform::XmlAttributes& attributes) override
	{
		if (stack.size () >= static_cast<size_t> (kMaxDepth))
		{
			error = "elements nested too deeply";
			return false;
		}
		auto node = std::make_unique<UIDescription::Node> ();
		node->name = name;
		for (const auto& attribute : attributes)
			node->attributes.setAttribute (attribute.first, attribute.second);
		UIDescription::Node* raw = node.get ();
		if (stack.empty ())
		{
			if (!root->name.empty ())
				return true;  // XML allows only one root element anyway
			*root = std::move (*node);
			raw = root;
		}
		else
		{
			stack.back ()->children.push_back (std::move (node));
		}
		stack.push_back (raw);
		return true;
	}
	void endElement () override
	{
		if (!stack.empty ())
			stack.pop_back ();
	}
};
}  // namespace

//------------------------------------------------------------------------
// UIDescription
UIDescription::UIDescription (const CResourceDescription& file)
    : xmlFile (file)
{}

UIDescription::~UIDescription () = default;

bool UIDescription::parse ()
{
	if (parsed)
		return true;
	std::string path = xmlFile.path ();
	// The path is UTF-8; a narrow file name would be read in the system's code page on Windows.
	std::ifstream in (std::filesystem::u8path (path), std::ios::binary);
	if (path.empty () || !in)
	{
		errorMessage = "cannot open the UI description " + path;
		return false;
	}
	std::string data;
	char buffer[65536];
	while (in.read (buffer, sizeof (buffer)) || in.gcount () > 0)
	{
		data.append (buffer, static_cast<size_t> (in.gcount ()));
		if (data.size () > kMaxFileSize)
		{
			errorMessage = "the UI description is too large";
			return false;
		}
	}
	return parseBuffer (data.data (), data.size ());
}

bool UIDescription::parseText (const std::string& xml)
{
	if (parsed)
		return true;
	return parseBuffer (xml.data (), xml.size ());
}

bool UIDescription::parseBuffer (const char* data, size_t size)
{
	root = std::make_unique<Node> ();
	ParseState st;
	st.root = root.get ();
	std::string readerError;
	const bool ok = Platform::parseXml (data, size, st, readerError);
	if (!ok && st.error.empty ())
		st.error = readerError;
	if (!ok)
	{
		errorMessage = "malformed UI description: " + st.error;
		root.reset ();
		return false;
	}
	if (!collect ())
	{
		root.reset ();
		return false;
	}
	parsed = true;
	return true;
}

bool UIDescription::collect ()
{
	if (root->name != "vstgui-ui-description")
	{
		errorMessage = "not a UI description (root element <" + root->name + ">)";
		return false;
	}
	for (const auto& section : root->children)
	{
		for (const auto& item : section->children)
		{
			const std::string* name = item->attributes.getAttributeValue ("name");
			if (!name)
				continue;
			if (section->name == "bitmaps" && item->name == "bitmap")
			{
				const std::string* path = item->attributes.getAttributeValue ("path");
				bitmapPaths[*name] = path ? *path : *name;
			}
			else if (section->name == "fonts" && item->name == "font")
			{
				const std::string* family = item->attributes.getAttributeValue ("font-name");
				double size = 12;
				item->attributes.getDoubleAttribute ("size", size);
				bool bold = false, italic = false;
				item->attributes.getBooleanAttribute ("bold", bold);
				item->attributes.getBooleanAttribute ("italic", italic);
				fonts[*name] = makeOwned<CFontDesc> (family ? family->c_str () : "", size,
				                                     (bold ? kBoldFace : 0) | (italic ? kItalicFace : 0));
			}
			else if (section->name == "colors" && item->name == "color")
			{
				const std::string* rgba = item->attributes.getAttributeValue ("rgba");
				CColor c;
				if (rgba && parseHexColor (*rgba, c))
					colors[*name] = c;
			}
			else if (section->name == "control-tags" && item->name == "control-tag")
			{
				int32 tag;
				if (item->attributes.getIntegerAttribute ("tag", tag))
					tags[*name] = tag;
			}
		}
		if (section->name == "template")
		{
			if (const std::string* name = section->attributes.getAttributeValue ("name"))
				templates[*name] = section.get ();
		}
	}
	return true;
}

std::vector<std::string> UIDescription::getTemplateNames () const
{
	std::vector<std::string> names;
	for (const auto& t : templates)
		names.push_back (t.first);
	return names;
}

CBitmap* UIDescription::getBitmap (UTF8StringPtr name) const
{
	if (!name || !*name)
		return nullptr;
	auto cached = bitmaps.find (name);
	if (cached != bitmaps.end ())
		return cached->second.get ();
	auto it = bitmapPaths.find (name);
	std::string file = it != bitmapPaths.end () ? it->second : std::string (name);
	auto bitmap = makeOwned<CBitmap> (CResourceDescription (file.c_str ()));
	if (!bitmap->isLoaded ())
		bitmap = nullptr;
	bitmaps[name] = bitmap;
	return bitmap.get ();
}

CFontRef UIDescription::getFont (UTF8StringPtr name) const
{
	if (!name)
		return nullptr;
	auto it = fonts.find (name);
	if (it != fonts.end ())
		return it->second.get ();
	for (const auto& f : kBuiltinFonts)
		if (std::string (f.name) == name)
			return f.font;
	return nullptr;
}

bool UIDescription::getColor (UTF8StringPtr name, CColor& color) const
{
	if (!name)
		return false;
	if (parseHexColor (name, color))
		return true;
	auto it = colors.find (name);
	if (it != colors.end ())
	{
		color = it->second;
		return true;
	}
	for (const auto& c : kBuiltinColors)
	{
		if (std::string (c.name) == name)
		{
			color = c.color;
			return true;
		}
	}
	return false;
}

int32 UIDescription::getTagForName (UTF8StringPtr name) const
{
	if (!name)
		return -1;
	auto it = tags.find (name);
	if (it != tags.end ())
		return it->second;
	int32 tag;
	if (parseInt (name, tag))
		return tag;
	return -1;
}

const UIAttributes* UIDescription::getViewAttributes (UTF8StringPtr templateName) const
{
	if (!templateName)
		return nullptr;
	auto it = templates.find (templateName);
	return it == templates.end () ? nullptr : &it->second->attributes;
}

CView* UIDescription::createView (UTF8StringPtr templateName, IController* ctrl)
{
	if (!parsed || !templateName)
		return nullptr;
	auto it = templates.find (templateName);
	if (it == templates.end ())
	{
		errorMessage = std::string ("no template named ") + templateName;
		return nullptr;
	}
	IController* saved = controller;
	controller = ctrl;
	CView* view = createViewFromNode (*it->second, 0);
	controller = saved;
	return view;
}

CView* UIDescription::createFromClass (const std::string& className, const UIAttributes& attributes) const
{
	CRect r (0, 0, 0, 0);
	const std::string* tagName = attributes.getAttributeValue ("control-tag");
	IControlListener* listener = nullptr;
	int32 tag = -1;
	if (tagName)
	{
		tag = getTagForName (tagName->c_str ());
		if (controller)
			tag = controller->getTagForName (tagName->c_str (), tag);
	}
	if (controller)
		listener = controller->getControlListener (tagName ? tagName->c_str () : nullptr);
	if (className == "CView")
		return new CView (r);
	if (className == "CViewContainer")
		return new CViewContainer (r);
	if (className == "CKnob")
		return new CKnob (r, listener, tag, nullptr, nullptr);
	if (className == "CAnimKnob")
		return new CAnimKnob (r, listener, tag, nullptr);
	if (className == "CKickButton")
		return new CKickButton (r, listener, tag, nullptr);
	if (className == "CTextButton")
		return new CTextButton (r, listener, tag);
	if (className == "COnOffButton")
		return new COnOffButton (r, listener, tag);
	if (className == "CTextLabel")
		return new CTextLabel (r);
	if (className == "CTextEdit")
		return new CTextEdit (r, listener, tag);
	if (className == "CVuMeter")
		return new CVuMeter (r, nullptr, nullptr, 0);
	if (className == "CParamDisplay")
	{
		auto* display = new CParamDisplay (r);
		display->setListener (listener);
		display->setTag (tag);
		return display;
	}
	return nullptr;
}

CView* UIDescription::createViewFromNode (const Node& source, int depth)
{
	if (depth > kMaxDepth)
		return nullptr;
	// A "template" attribute builds that template here, with this entry's attributes on top.
	Node merged;
	const Node* nodePtr = &source;
	const Node* childSourcePtr = &source;
	if (const std::string* t = source.attributes.getAttributeValue ("template"); t && source.name == "view")
	{
		auto it = templates.find (*t);
		if (it != templates.end ())
		{
			if (std::find (building.begin (), building.end (), it->second) != building.end ())
			{
				std::fprintf (stderr, "[UIDescription] template %s includes itself\n", t->c_str ());
				return nullptr;
			}
			merged.name = "view";
			merged.attributes = it->second->attributes;
			for (const auto& a : source.attributes)
				if (a.first != "template")
					merged.attributes.setAttribute (a.first, a.second);
			nodePtr = &merged;
			childSourcePtr = it->second;
		}
	}
	const Node& node = *nodePtr;
	const Node& childSource = *childSourcePtr;
	const UIAttributes& attributes = node.attributes;

	IController* saved = controller;
	IController* subController = nullptr;
	if (const std::string* name = attributes.getAttributeValue ("sub-controller"); name && controller)
	{
		subController = controller->createSubController (name->c_str (), this);
		if (subController)
			controller = subController;
	}

	CView* view = controller ? controller->createView (attributes, this) : nullptr;
	if (!view)
	{
		const std::string* cls = attributes.getAttributeValue ("class");
		std::string className = cls ? *cls : (node.name == "template" ? "CViewContainer" : "CView");
		view = createFromClass (className, attributes);
		if (!view)
			std::fprintf (stderr, "[UIDescription] unknown view class %s\n", className.c_str ());
	}
	if (view)
	{
		applyAttributes (view, attributes);
		if (CViewContainer* container = view->asViewContainer ())
		{
			building.push_back (&childSource);
			for (const auto& child : childSource.children)
			{
				if (child->name != "view")
					continue;
				if (CView* childView = createViewFromNode (*child, depth + 1))
					container->addView (childView);
			}
			building.pop_back ();
		}
		if (controller)
			view = controller->verifyView (view, attributes, this);
	}
	if (subController)
	{
		if (view)
			view->setOwnedController (subController);
		else
			delete subController;
	}
	controller = saved;
	return view;
}

void UIDescription::applyAttributes (CView* view, const UIAttributes& a) const
{
	if (!view)
		return;
	auto color = [&] (const char* name, auto&& set) {
		if (const std::string* v = a.getAttributeValue (name))
		{
			CColor c;
			if (getColor (v->c_str (), c))
				set (c);
		}
	};
	auto boolean = [&] (const char* name, auto&& set) {
		bool b;
		if (a.getBooleanAttribute (name, b))
			set (b);
	};
	auto number = [&] (const char* name, auto&& set) {
		double d;
		if (a.getDoubleAttribute (name, d))
			set (d);
	};
	auto bitmap = [&] (const char* name) -> CBitmap* {
		const std::string* v = a.getAttributeValue (name);
		return v ? getBitmap (v->c_str ()) : nullptr;
	};

	// CView
	CPoint origin = view->getViewSize ().getTopLeft (), size = view->getViewSize ().getSize ();
	bool hasOrigin = a.getPointAttribute ("origin", origin), hasSize = a.getPointAttribute ("size", size);
	if (hasOrigin || hasSize)
	{
		CRect r (origin, size);
		view->setViewSize (r);
		view->setMouseableArea (r);
	}
	boolean ("transparent", [&] (bool b) { view->setTransparency (b); });
	boolean ("mouse-enabled", [&] (bool b) { view->setMouseEnabled (b); });
	boolean ("wants-focus", [&] (bool b) { view->setWantsFocus (b); });
	number ("opacity", [&] (double d) { view->setAlphaValue (static_cast<float> (d)); });
	if (const std::string* tip = a.getAttributeValue ("tooltip"))
		view->setTooltipText (tip->c_str ());
	auto* meter = dynamic_cast<CVuMeter*> (view);
	if (a.hasAttribute ("bitmap"))
	{
		if (meter)
			meter->setOnBitmap (bitmap ("bitmap"));
		else
			view->setBackground (bitmap ("bitmap"));
	}
	if (a.hasAttribute ("disabled-bitmap"))
		view->setDisabledBackground (bitmap ("disabled-bitmap"));

	if (auto* container = view->asViewContainer ())
	{
		color ("background-color", [&] (const CColor& c) { container->setBackgroundColor (c); });
		CPoint p;
		if (a.getPointAttribute ("background-offset", p))
			container->setBackgroundOffset (p);
	}

	auto* control = dynamic_cast<CControl*> (view);
	if (!control)
		return;
	if (const std::string* tagName = a.getAttributeValue ("control-tag"))
	{
		int32 tag = getTagForName (tagName->c_str ());
		if (controller)
			tag = controller->getTagForName (tagName->c_str (), tag);
		control->setTag (tag);
	}
	number ("min-value", [&] (double d) { control->setMin (static_cast<float> (d)); });
	number ("max-value", [&] (double d) { control->setMax (static_cast<float> (d)); });
	number ("default-value", [&] (double d) { control->setDefaultValue (static_cast<float> (d)); });
	number ("wheel-inc-value", [&] (double d) { control->setWheelInc (static_cast<float> (d)); });

	if (auto* display = dynamic_cast<CParamDisplay*> (view))
	{
		if (const std::string* f = a.getAttributeValue ("font"))
			if (CFontRef font = getFont (f->c_str ()))
				display->setFont (font);
		color ("font-color", [&] (const CColor& c) { display->setFontColor (c); });
		color ("back-color", [&] (const CColor& c) { display->setBackColor (c); });
		color ("frame-color", [&] (const CColor& c) { display->setFrameColor (c); });
		color ("shadow-color", [&] (const CColor& c) { display->setShadowColor (c); });
		if (const std::string* align = a.getAttributeValue ("text-alignment"))
		{
			if (*align == "left")
				display->setHoriAlign (kLeftText);
			else if (*align == "right")
				display->setHoriAlign (kRightText);
			else if (*align == "center")
				display->setHoriAlign (kCenterText);
		}
		struct
		{
			const char* name;
			int32 bit;
		} styles[] = {
		    {"style-3D-in", k3DIn},
		    {"style-3D-out", k3DOut},
		    {"style-no-frame", kNoFrame},
		    {"style-no-text", kNoTextStyle},
		    {"style-no-draw", kNoDrawStyle},
		    {"style-shadow-text", kShadowText},
		    {"style-round-rect", kRoundRectStyle},
		};
		for (const auto& s : styles)
		{
			boolean (s.name, [&] (bool b) {
				display->setStyle (b ? (display->getStyle () | s.bit) : (display->getStyle () & ~s.bit));
			});
		}
		number ("round-rect-radius", [&] (double d) { display->setRoundRectRadius (d); });
		number ("frame-width", [&] (double d) { display->setFrameWidth (d); });
		boolean ("font-antialias", [&] (bool b) { display->setAntialias (b); });
		CPoint inset;
		if (a.getPointAttribute ("text-inset", inset))
			display->setTextInset (inset);
		number ("value-precision",
		        [&] (double d) { display->setPrecision (static_cast<uint8> (std::max (0., std::min (d, 12.)))); });
	}
	if (auto* label = dynamic_cast<CTextLabel*> (view))
	{
		if (const std::string* title = a.getAttributeValue ("title"))
			label->setText (title->c_str ());
	}
	if (auto* edit = dynamic_cast<CTextEdit*> (view))
	{
		if (const std::string* p = a.getAttributeValue ("placeholder-title"))
			edit->setPlaceholderString (p->c_str ());
		boolean ("immediate-text-change", [&] (bool b) { edit->setImmediateTextChange (b); });
	}
	if (auto* knob = dynamic_cast<CKnob*> (view))
	{
		number ("angle-start", [&] (double d) { knob->setStartAngle (static_cast<float> (d * kPi / 180.)); });
		number ("angle-range", [&] (double d) { knob->setRangeAngle (static_cast<float> (d * kPi / 180.)); });
		number ("value-inset", [&] (double d) { knob->setInsetValue (d); });
		number ("corona-inset", [&] (double d) { knob->setCoronaInset (d); });
		number ("handle-line-width", [&] (double d) { knob->setHandleLineWidth (d); });
		number ("corona-outline-width-add", [&] (double d) { knob->setCoronaOutlineWidthAdd (d); });
		number ("zoom-factor", [&] (double d) { knob->setZoomFactor (static_cast<float> (d)); });
		color ("corona-color", [&] (const CColor& c) { knob->setCoronaColor (c); });
		color ("handle-shadow-color", [&] (const CColor& c) { knob->setColorShadowHandle (c); });
		color ("handle-color", [&] (const CColor& c) { knob->setColorHandle (c); });
		if (a.hasAttribute ("handle-bitmap"))
			knob->setHandleBitmap (bitmap ("handle-bitmap"));
		CPoint offset;
		if (a.getPointAttribute ("background-offset", offset))
			knob->setBackgroundOffset (offset);
		struct
		{
			const char* name;
			int32 bit;
		} flags[] = {
		    {"circle-drawing", CKnob::kHandleCircleDrawing},     {"corona-drawing", CKnob::kCoronaDrawing},
		    {"corona-from-center", CKnob::kCoronaFromCenter},    {"corona-inverted", CKnob::kCoronaInverted},
		    {"corona-dash-dot", CKnob::kCoronaLineDashDot},      {"corona-outline", CKnob::kCoronaOutline},
		    {"corona-line-cap-butt", CKnob::kCoronaLineCapButt}, {"skip-handle-drawing", CKnob::kSkipHandleDrawing},
		};
		for (const auto& f : flags)
		{
			boolean (f.name, [&] (bool b) {
				knob->setDrawStyle (b ? (knob->getDrawStyle () | f.bit) : (knob->getDrawStyle () & ~f.bit));
			});
		}
	}
	if (auto* multi = dynamic_cast<IMultiBitmapControl*> (view))
	{
		int32 count;
		if (a.getIntegerAttribute ("sub-pixmaps", count) && count > 0)
			multi->setNumSubPixmaps (count);
		number ("height-of-one-image", [&] (double d) { multi->setHeightOfOneImage (d); });
		if (a.hasAttribute ("sub-pixmaps") && !a.hasAttribute ("height-of-one-image"))
			multi->autoComputeHeightOfOneImage ();
	}
	if (auto* anim = dynamic_cast<CAnimKnob*> (view))
	{
		boolean ("inverse-bitmap", [&] (bool b) { anim->setInverseBitmap (b); });
	}
	if (auto* button = dynamic_cast<CTextButton*> (view))
	{
		if (const std::string* title = a.getAttributeValue ("title"))
			button->setTitle (title->c_str ());
		if (const std::string* f = a.getAttributeValue ("font"))
			if (CFontRef font = getFont (f->c_str ()))
				button->setFont (font);
		color ("text-color", [&] (const CColor& c) { button->setTextColor (c); });
		color ("text-color-highlighted", [&] (const CColor& c) { button->setTextColorHighlighted (c); });
		color ("frame-color", [&] (const CColor& c) { button->setFrameColor (c); });
		color ("frame-color-highlighted", [&] (const CColor& c) { button->setFrameColorHighlighted (c); });
		color ("back-color", [&] (const CColor& c) { button->setBackColor (c); });
		color ("back-color-highlighted", [&] (const CColor& c) { button->setBackColorHighlighted (c); });
		number ("round-radius", [&] (double d) { button->setRoundRadius (d); });
		number ("frame-width", [&] (double d) { button->setFrameWidth (d); });
		boolean ("kick-style",
		         [&] (bool b) { button->setStyle (b ? CTextButton::kKickStyle : CTextButton::kOnOffStyle); });
	}
	if (meter)
	{
		if (a.hasAttribute ("off-bitmap"))
			meter->setOffBitmap (bitmap ("off-bitmap"));
		int32 leds;
		if (a.getIntegerAttribute ("num-led", leds) && leds >= 0)
			meter->setNbLed (leds);
		if (const std::string* o = a.getAttributeValue ("orientation"))
			meter->setStyle (*o == "horizontal" ? CVuMeter::kHorizontal : CVuMeter::kVertical);
		number ("decrease-step-value", [&] (double d) { meter->setDecreaseStepValue (static_cast<float> (d)); });
		color ("on-color", [&] (const CColor& c) { meter->setOnColor (c); });
		color ("off-color", [&] (const CColor& c) { meter->setOffColor (c); });
	}
}

}  // namespace VSTGUI

// Renders one template of a UI description to a PNG file, without a display.
//   render_uidesc FILE.uidesc TEMPLATE OUT.png [--resources DIR] [--zoom Z]
// Bitmaps are looked up in DIR (default: the description's folder). Custom views are drawn as
// the view class their entry names.
#include "vstgui/lib/crendertopng.h"
#include "vstgui/lib/cview.h"
#include "vstgui/uidescription/uidescription.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
int usage ()
{
	std::fprintf (stderr, "usage: render_uidesc FILE.uidesc TEMPLATE OUT.png [--resources DIR] [--zoom Z]\n");
	return 2;
}
}  // namespace

int main (int argc, char** argv)
{
	if (argc < 4)
		return usage ();
	std::string file = argv[1], templ = argv[2], out = argv[3];
	std::string resources;
	double zoom = 1.;
	for (int i = 4; i < argc; ++i)
	{
		std::string arg = argv[i];
		if (arg == "--resources" && i + 1 < argc)
		{
			resources = argv[++i];
		}
		else if (arg == "--zoom" && i + 1 < argc)
		{
			char* end = nullptr;
			zoom = std::strtod (argv[++i], &end);
			if (!end || *end || !(zoom > 0) || zoom > 16)
			{
				std::fprintf (stderr, "render_uidesc: the zoom must be a number above 0 and at most 16\n");
				return 2;
			}
		}
		else
		{
			return usage ();
		}
	}
	std::error_code ec;
	std::filesystem::path path = std::filesystem::absolute (file, ec);
	if (ec)
	{
		std::fprintf (stderr, "render_uidesc: bad path %s\n", file.c_str ());
		return 1;
	}
	VSTGUI::setResourceFolder (resources.empty () ? path.parent_path ().string () : resources);

	auto description =
	    VSTGUI::owned (new VSTGUI::UIDescription (VSTGUI::CResourceDescription (path.string ().c_str ())));
	if (!description->parse ())
	{
		std::fprintf (stderr, "render_uidesc: %s\n", description->getErrorMessage ().c_str ());
		return 1;
	}
	VSTGUI::CView* view = description->createView (templ.c_str (), nullptr);
	if (!view)
	{
		std::fprintf (stderr, "render_uidesc: no template \"%s\" in %s\n", templ.c_str (), file.c_str ());
		return 1;
	}
	// The template is drawn from its own top left corner.
	VSTGUI::CRect size = view->getViewSize ();
	view->setViewSize (size.originize (), false);
	bool ok = VSTGUI::renderViewToPNG (view, out, zoom);
	view->forget ();
	if (!ok)
	{
		std::fprintf (stderr, "render_uidesc: cannot write %s\n", out.c_str ());
		return 1;
	}
	return 0;
}

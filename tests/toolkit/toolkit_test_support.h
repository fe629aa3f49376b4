#pragma once
// Helpers of the toolkit tests: images, pixels, temporary files.
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/platform/linux/cairorender.h"
#include "vstgui/lib/cview.h"
#include "vstgui/lib/platform/platformframe.h"
#include "shared_test_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace k39test {

inline Pixel pixelAt (cairo_surface_t* s, int x, int y)
{
	cairo_surface_flush (s);
	const unsigned char* data = cairo_image_surface_get_data (s);
	int stride = cairo_image_surface_get_stride (s);
	uint32_t p = *reinterpret_cast<const uint32_t*> (data + y * stride + x * 4);
	int a = (p >> 24) & 255;
	auto un = [a] (int c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
	return {un ((p >> 16) & 255), un ((p >> 8) & 255), un (p & 255), a};
}

// A view that draws with the given function.
class LambdaView : public VSTGUI::CView
{
public:
	LambdaView (const VSTGUI::CRect& r, std::function<void (VSTGUI::CDrawContext*, const VSTGUI::CRect&)> f)
	    : CView (r)
	    , fn (std::move (f))
	{}
	void draw (VSTGUI::CDrawContext* c) override
	{
		fn (c, getViewSize ());
		setDirty (false);
	}

private:
	std::function<void (VSTGUI::CDrawContext*, const VSTGUI::CRect&)> fn;
};

// Renders a drawing function into a width x height image at the zoom.
inline cairo_surface_t* render (double width, double height,
                                std::function<void (VSTGUI::CDrawContext*, const VSTGUI::CRect&)> f, double zoom = 1.)
{
	auto* view = new LambdaView (VSTGUI::CRect (0, 0, width, height), std::move (f));
	cairo_surface_t* s = VSTGUI::renderViewToSurface (view, zoom);
	view->forget ();
	return s;
}

// A folder removed with its files at the end of the test.
class TempDir
{
public:
	TempDir ()
	{
		char templ[] = "/tmp/k39_toolkit_XXXXXX";
		const char* p = mkdtemp (templ);
		path = p ? p : "/tmp";
	}
	~TempDir ()
	{
		std::string cmd = "rm -rf '" + path + "'";
		[[maybe_unused]] int rc = std::system (cmd.c_str ());
	}
	std::string file (const std::string& name) const { return path + "/" + name; }
	std::string write (const std::string& name, const std::string& content) const
	{
		std::ofstream (file (name), std::ios::binary) << content;
		return file (name);
	}
	std::string path;
};

// Writes a PNG of stacked solid colours, each width x imageHeight.
inline void writeStripPNG (const std::string& path, int width, int imageHeight,
                           const std::vector<VSTGUI::CColor>& colours)
{
	cairo_surface_t* s =
	    cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, imageHeight * static_cast<int> (colours.size ()));
	cairo_t* cr = cairo_create (s);
	for (size_t i = 0; i < colours.size (); ++i)
	{
		const auto& c = colours[i];
		cairo_set_source_rgba (cr, c.red / 255., c.green / 255., c.blue / 255., c.alpha / 255.);
		cairo_rectangle (cr, 0, static_cast<double> (i) * imageHeight, width, imageHeight);
		cairo_fill (cr);
	}
	cairo_destroy (cr);
	cairo_surface_write_to_png (s, path.c_str ());
	cairo_surface_destroy (s);
}

}  // namespace k39test

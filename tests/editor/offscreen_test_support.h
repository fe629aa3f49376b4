#pragma once
// Helpers of the editor tests that work alike on every platform: views drawn off screen into
// pixels, image strips written as PNG files through the toolkit, a scratch folder, and timers that
// fire when the test ticks them.
#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/crendertopng.h"
#include "vstgui/lib/cview.h"
#include "vstgui/lib/platform/platformframe.h"
#include "shared_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace k39test {

// A view drawn off screen by the platform's drawing backend.
class Image
{
public:
	explicit Image (VSTGUI::CView* view, double zoom = 1.)
	    : drawn (VSTGUI::renderViewToPixels (view, width, height, pixels, zoom))
	{}
	bool ok () const { return drawn; }
	// The colour at a pixel, divided by its alpha.
	Pixel at (int x, int y) const
	{
		const Pixel p = raw (x, y);
		auto un = [a = p.a] (int c) { return a == 0 ? 0 : (c * 255 + a / 2) / a; };
		return {un (p.r), un (p.g), un (p.b), p.a};
	}
	// The pixel as drawn, its colour multiplied by its alpha.
	Pixel raw (int x, int y) const
	{
		if (!drawn || x < 0 || y < 0 || x >= width || y >= height)
		{
			ADD_FAILURE () << "pixel " << x << ", " << y << " is outside the " << width << " x " << height << " image";
			return {0, 0, 0, 0};
		}
		const uint32_t p = pixels[static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x)];
		return {static_cast<int> ((p >> 16) & 255), static_cast<int> ((p >> 8) & 255), static_cast<int> (p & 255),
		        static_cast<int> ((p >> 24) & 255)};
	}

	int width = 0, height = 0;
	std::vector<uint32_t> pixels;

private:
	bool drawn;
};

// A view that draws with the given function.
class DrawingView : public VSTGUI::CView
{
public:
	DrawingView (const VSTGUI::CRect& r, std::function<void (VSTGUI::CDrawContext*, const VSTGUI::CRect&)> f)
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

// Runs a drawing function on a width x height context at the zoom; the image it leaves.
inline Image render (double width, double height, std::function<void (VSTGUI::CDrawContext*, const VSTGUI::CRect&)> f,
                     double zoom = 1.)
{
	auto* view = new DrawingView (VSTGUI::CRect (0, 0, width, height), std::move (f));
	Image image (view, zoom);
	view->forget ();
	return image;
}

// Writes a PNG of stacked solid colours, each width x imageHeight.
inline bool writeStripPNG (const std::string& path, int width, int imageHeight,
                           const std::vector<VSTGUI::CColor>& colours)
{
	auto* view = new DrawingView (
	    VSTGUI::CRect (0, 0, width, static_cast<double> (imageHeight) * static_cast<double> (colours.size ())),
	    [&] (VSTGUI::CDrawContext* context, const VSTGUI::CRect&) {
		    context->setDrawMode (VSTGUI::kAliasing);
		    for (size_t i = 0; i < colours.size (); ++i)
		    {
			    const double top = static_cast<double> (i) * imageHeight;
			    context->setFillColor (colours[i]);
			    context->drawRect (VSTGUI::CRect (0, top, width, top + imageHeight), VSTGUI::kDrawFilled);
		    }
	    });
	const bool written = VSTGUI::renderViewToPNG (view, path);
	view->forget ();
	return written;
}

// A folder of its own under the system's temporary folder, removed with its files at the end.
class TempDir
{
public:
	TempDir ()
	{
		namespace fs = std::filesystem;
		std::random_device random;
		for (int attempt = 0; attempt < 100 && path.empty (); ++attempt)
		{
			const fs::path candidate = fs::temp_directory_path () / ("k39_editor_" + std::to_string (random ()));
			std::error_code error;
			if (fs::create_directory (candidate, error))
				path = candidate.generic_u8string ();
		}
		EXPECT_FALSE (path.empty ()) << "no scratch folder";
	}
	~TempDir ()
	{
		std::error_code ignored;
		if (!path.empty ())
			std::filesystem::remove_all (std::filesystem::u8path (path), ignored);
	}
	std::string file (const std::string& name) const { return path + "/" + name; }
	std::string write (const std::string& name, const std::string& content) const
	{
		std::ofstream (std::filesystem::u8path (file (name)), std::ios::binary) << content;
		return file (name);
	}
	// The names of the folder's entries.
	std::vector<std::string> names () const
	{
		std::vector<std::string> out;
		std::error_code error;
		for (const auto& entry : std::filesystem::directory_iterator (std::filesystem::u8path (path), error))
			out.push_back (entry.path ().filename ().u8string ());
		return out;
	}
	std::string path;
};

}  // namespace k39test

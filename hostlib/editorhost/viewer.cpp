// k39-editor-view: opens a bundle's editor in a window on $DISPLAY, as a Linux host does, and runs
// the host's loop for a number of seconds (default: until interrupted); with a PNG path it then
// saves what the window shows.
//   k39-editor-view <path/K39.vst3> [seconds [window.png]]
#include "editorhost.h"
#include "hostlib/plugininstance.h"
#include "hostlib/pluginmodule.h"
#include "shared/parameters.h"

#include <cairo.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
volatile std::sig_atomic_t gInterrupted = 0;
void onSignal (int) { gInterrupted = 1; }

// The window's pixels (24-bit TrueColor screens) as a PNG file.
bool saveWindow (uint32_t window, uint32_t width, uint32_t height, const char* path)
{
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	bool ok = false;
	if (!xcb_connection_has_error (connection))
	{
		xcb_get_image_reply_t* image =
		    xcb_get_image_reply (connection,
		                         xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
		                                        static_cast<uint16_t> (width), static_cast<uint16_t> (height), ~0u),
		                         nullptr);
		if (image && image->depth == 24 &&
		    static_cast<uint32_t> (xcb_get_image_data_length (image)) == width * height * 4)
		{
			cairo_surface_t* surface =
			    cairo_image_surface_create (CAIRO_FORMAT_RGB24, static_cast<int> (width), static_cast<int> (height));
			cairo_surface_flush (surface);
			unsigned char* pixels = cairo_image_surface_get_data (surface);
			const int stride = cairo_image_surface_get_stride (surface);
			for (uint32_t y = 0; y < height; ++y)
				std::memcpy (pixels + y * stride, xcb_get_image_data (image) + y * width * 4, width * 4);
			cairo_surface_mark_dirty (surface);
			ok = cairo_surface_write_to_png (surface, path) == CAIRO_STATUS_SUCCESS;
			cairo_surface_destroy (surface);
		}
		free (image);
	}
	xcb_disconnect (connection);
	return ok;
}
}  // namespace

int main (int argc, char** argv)
{
	// An optional --size VALUE after the bundle opens the editor at that Size.
	double size = -1;
	if (argc >= 4 && std::strcmp (argv[2], "--size") == 0)
	{
		size = std::atof (argv[3]);
		for (int i = 2; i + 2 < argc; ++i)
			argv[i] = argv[i + 2];
		argc -= 2;
	}
	if (argc < 2 || argc > 4 || size > 1)
	{
		std::fprintf (stderr, "usage: %s <bundle.vst3> [--size 0..1] [seconds [window.png]]\n", argv[0]);
		return 2;
	}
	const double seconds = argc >= 3 ? std::atof (argv[2]) : 0;
	const char* pngPath = argc == 4 ? argv[3] : nullptr;

	std::string error;
	auto module = k39::host::PluginModule::load (argv[1], error);
	if (!module)
	{
		std::fprintf (stderr, "cannot load %s: %s\n", argv[1], error.c_str ());
		return 1;
	}
	auto instance = k39::host::PluginInstance::create (*module, error);
	if (!instance)
	{
		std::fprintf (stderr, "cannot create the plug-in: %s\n", error.c_str ());
		return 1;
	}
	if (size >= 0)
		instance->controller ()->setParamNormalized (k39::kTagSize, size);
	Steinberg::IPlugView* view = instance->controller ()->createView ("editor");
	if (!view)
	{
		std::fprintf (stderr, "the controller made no editor\n");
		return 1;
	}
	int status = 0;
	{
		k39::editorhost::EditorHost host;
		if (!host.isValid ())
		{
			std::fprintf (stderr, "no X display\n");
			status = 1;
		}
		else if (host.attach (view) != Steinberg::kResultTrue)
		{
			std::fprintf (stderr, "the editor did not attach to the window\n");
			status = 1;
		}
		else
		{
			std::signal (SIGINT, onSignal);
			std::signal (SIGTERM, onSignal);
			const auto deadline =
			    std::chrono::steady_clock::now () + std::chrono::milliseconds (static_cast<long long> (seconds * 1000));
			while (!gInterrupted && (seconds <= 0 || std::chrono::steady_clock::now () < deadline))
				host.runLoop ().runOnce (50);
			if (pngPath &&
			    !saveWindow (host.window ().id (), host.window ().width (), host.window ().height (), pngPath))
			{
				std::fprintf (stderr, "cannot save the window to %s\n", pngPath);
				status = 1;
			}
			host.detach ();
		}
	}
	view->release ();
	return status;
}

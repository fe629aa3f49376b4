// The command-line renderer of UI description templates.
#include "toolkit_test_support.h"

#include <cairo.h>
#include <sys/wait.h>

#include <string>

namespace {

int run (const std::string& args)
{
	std::string cmd = std::string ("'") + RENDER_UIDESC_PATH + "' " + args + " 2>/dev/null";
	int status = std::system (cmd.c_str ());
	return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

TEST (RenderTool, WritesTheTemplateAsPNGAtTheZoom)
{
	k39test::TempDir dir;
	k39test::writeStripPNG (dir.file ("dot.png"), 4, 4, {VSTGUI::kRedCColor});
	dir.write ("ui.uidesc", R"(<vstgui-ui-description version="1">
    <bitmaps><bitmap name="dot" path="dot.png"/></bitmaps>
    <template name="view" class="CViewContainer" origin="30, 40" size="40, 20" background-color="#0000ffff">
      <view class="CView" origin="0, 0" size="4, 4" bitmap="dot"/>
      <view custom-view-name="needs-a-delegate" class="CView" origin="10, 10" size="4, 4"/>
    </template></vstgui-ui-description>)");
	const std::string quoted = "'" + dir.file ("ui.uidesc") + "' view '" + dir.file ("out.png") + "'";
	ASSERT_EQ (run (quoted + " --zoom 2"), 0);
	cairo_surface_t* s = cairo_image_surface_create_from_png (dir.file ("out.png").c_str ());
	ASSERT_EQ (cairo_surface_status (s), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (s), 80);
	EXPECT_EQ (cairo_image_surface_get_height (s), 40);
	EXPECT_EQ (k39test::pixelAt (s, 2, 2).r, 255);    // the bitmap, from the description's folder
	EXPECT_EQ (k39test::pixelAt (s, 60, 30).b, 255);  // the background
	cairo_surface_destroy (s);
}

TEST (RenderTool, RefusesBadArgumentsAndDescriptions)
{
	k39test::TempDir dir;
	dir.write ("ui.uidesc", R"(<vstgui-ui-description><template name="view" size="4, 4"/></vstgui-ui-description>)");
	dir.write ("bad.uidesc", "<vstgui-ui-description>");
	const std::string out = " '" + dir.file ("out.png") + "'";
	struct Case
	{
		std::string args;
		int code;
	};
	const Case cases[] = {
	    {"", 2},
	    {"'" + dir.file ("ui.uidesc") + "' view" + out + " --zoom 0", 2},
	    {"'" + dir.file ("ui.uidesc") + "' view" + out + " --zoom abc", 2},
	    {"'" + dir.file ("ui.uidesc") + "' other" + out, 1},
	    {"'" + dir.file ("bad.uidesc") + "' view" + out, 1},
	    {"'" + dir.file ("none.uidesc") + "' view" + out, 1},
	};
	for (const auto& c : cases)
		EXPECT_EQ (run (c.args), c.code) << c.args;
	EXPECT_NE (access (dir.file ("out.png").c_str (), F_OK), 0);
}

}  // namespace

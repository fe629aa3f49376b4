#include "editor/customviews.h"

#include "editor/demogain_multibutton.h"
#include "editor/demogain_staticvectorimage.h"
#include "editor/demogain_vectorknob.h"
#include "shared/parameters.h"

#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cresourcedescription.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <cstring>

using namespace VSTGUI;

namespace k39 {

namespace {

struct PanelPlacement
{
	const char* name;
	CRect rect;
	int32 tag;
	int32 shape;
	float fraction;
};

constexpr PanelPlacement kPanels[] = {
    {"staticlabel1", CRect (0, 0, 345, 57), 22, 0, 0.4f},
    {"staticlabel2", CRect (1470, 665, 1830, 722), 23, 4, 0.4f},
    {"staticlabel3", CRect (0, 665, 435, 722), 24, 3, 0.4f},
    {"staticlabel4", CRect (1455, 0, 1830, 57), 25, 1, 0.3f},
};

struct KnobPlacement
{
	const char* name;
	int32 tag;
};

constexpr KnobPlacement kKnobs[] = {
    {"vectorknob1", static_cast<int32> (kTagMix)},
    {"vectorknob2", static_cast<int32> (kTagHeadroom)},
};

float valueOf (Steinberg::Vst::EditController* controller, int32 tag, float fallback)
{
	return controller ? static_cast<float> (controller->getParamNormalized (static_cast<Steinberg::Vst::ParamID> (tag)))
	                  : fallback;
}

CView* createRatioButtons (Steinberg::Vst::EditController* controller, IControlListener* listener)
{
	auto* bitmap = new CBitmap (CResourceDescription (kRatioStripResource));
	CBitmap* background = bitmap->isLoaded () ? bitmap : nullptr;
	const CCoord width = background ? bitmap->getWidth () : 0;
	const CCoord height = background ? bitmap->getHeight () : 0;
	const CRect rect (kRatioButtonsLeft, kRatioButtonsTop, kRatioButtonsLeft + width,
	                  kRatioButtonsTop + height / DemoGain_MultiButton::kCombinations);
	auto* buttons =
	    new DemoGain_MultiButton (rect, listener, static_cast<int32> (kTagRatio), DemoGain_MultiButton::kCombinations,
	                              height / DemoGain_MultiButton::kCombinations, background);
	buttons->setValue (valueOf (controller, kTagRatio, buttons->getValue ()));
	buttons->setAttribute (kCViewTooltipAttribute, static_cast<uint32> (std::strlen (kRatioTooltip) + 1),
	                       kRatioTooltip);
	bitmap->forget ();  // the control keeps its own reference
	return buttons;
}

}  // namespace

CView* createCustomViewByName (const char* name, Steinberg::Vst::EditController* controller, IControlListener* listener)
{
	if (!name)
		return nullptr;
	if (std::strcmp (name, "ratiobuttons") == 0)
		return createRatioButtons (controller, listener);
	for (const auto& panel : kPanels)
	{
		if (std::strcmp (name, panel.name) != 0)
			continue;
		auto* view = new DemoGain_StaticVectorImage (panel.rect, listener, panel.tag, nullptr, CPoint (0, 0));
		view->setShape (panel.shape);
		view->setFraction (panel.fraction);
		view->setMouseEnabled (false);
		return view;
	}
	for (const auto& knob : kKnobs)
	{
		if (std::strcmp (name, knob.name) != 0)
			continue;
		auto* view = new DemoGain_VectorKnob (kVectorKnobArea, listener, knob.tag, nullptr, nullptr, CPoint (0, 0),
		                                      CKnob::kLegacyHandleLineDrawing);
		view->setValue (valueOf (controller, knob.tag, view->getValue ()));
		return view;
	}
	return nullptr;
}

}  // namespace k39

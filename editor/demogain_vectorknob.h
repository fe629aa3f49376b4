// DemoGain_VectorKnob: a rotary knob drawn without a knob bitmap: a grey disc with a vertical
// gradient and a black outline, then the standard knob drawing (corona, handle) on top.
#pragma once

#include "vstgui/lib/controls/cknob.h"

namespace k39 {

class DemoGain_VectorKnob : public VSTGUI::CKnob
{
public:
	DemoGain_VectorKnob (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, VSTGUI::int32 tag,
	                     VSTGUI::CBitmap* background, VSTGUI::CBitmap* handle,
	                     const VSTGUI::CPoint& offset = VSTGUI::CPoint (0, 0),
	                     VSTGUI::int32 drawStyle = kLegacyHandleLineDrawing);
	~DemoGain_VectorKnob () override;

	void draw (VSTGUI::CDrawContext* context) override;

	// The rectangle the knob was created with; the disc is always drawn from it.
	const VSTGUI::CRect& getDiscArea () const { return discArea; }
	// The ellipse the disc fills: the disc area shrunk by one on every side.
	VSTGUI::CRect discEllipse () const;

protected:
	VSTGUI::CRect discArea;
};

}  // namespace k39

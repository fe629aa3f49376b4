#pragma once
#include "ccontrol.h"
#include "../ccolor.h"

namespace VSTGUI {

// Level meter: the value lights a part of the meter, from the bottom (vertical) or the left.
// Drawn from an "on" and an "off" bitmap, or with two colours and LED segments when none is set.
class CVuMeter : public CControl
{
public:
	enum Style
	{
		kHorizontal = 1 << 0,
		kVertical = 1 << 1
	};
	CVuMeter (const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed, int32 style = kVertical);
	~CVuMeter () override;

	void draw (CDrawContext* context) override;
	void setDirty (bool state = true) override;
	void setOnBitmap (CBitmap* b)
	{
		onBitmap = b;
		setDirty ();
	}
	CBitmap* getOnBitmap () const { return onBitmap.get (); }
	void setOffBitmap (CBitmap* b)
	{
		offBitmap = b;
		setDirty ();
	}
	CBitmap* getOffBitmap () const { return offBitmap.get (); }
	void setNbLed (int32 n)
	{
		nbLed = n;
		setDirty ();
	}
	int32 getNbLed () const { return nbLed; }
	void setStyle (int32 s)
	{
		style = s;
		setDirty ();
	}
	int32 getStyle () const { return style; }
	// A falling value drops by at most this much per redraw (1 = at once).
	void setDecreaseStepValue (float v) { decreaseValue = v; }
	float getDecreaseStepValue () const { return decreaseValue; }
	void setOnColor (const CColor& c)
	{
		onColor = c;
		setDirty ();
	}
	void setOffColor (const CColor& c)
	{
		offColor = c;
		setDirty ();
	}
	// The part of the value that is drawn (after the falling limit).
	float getDisplayedValue () const { return displayed; }

protected:
	SharedPointer<CBitmap> onBitmap;
	SharedPointer<CBitmap> offBitmap;
	int32 nbLed;
	int32 style;
	float decreaseValue{0.1f};
	float displayed{0.f};
	CColor onColor{60, 200, 90, 255};
	CColor offColor{30, 40, 35, 255};
};

}  // namespace VSTGUI

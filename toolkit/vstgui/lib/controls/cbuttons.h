#pragma once
#include "ccontrol.h"
#include "../ccolor.h"
#include "../cfont.h"

namespace VSTGUI {

// Momentary button: max while pressed (and the pointer is over it), min after release.
// Drawn from the upper or lower sub-image of its bitmap.
class CKickButton : public CControl, public IMultiBitmapControl
{
public:
	CKickButton (const CRect& size, IControlListener* listener, int32 tag, CBitmap* background,
	             const CPoint& offset = CPoint (0, 0));
	CKickButton (const CRect& size, IControlListener* listener, int32 tag, CCoord heightOfOneImage, CBitmap* background,
	             const CPoint& offset = CPoint (0, 0));
	~CKickButton () override;

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	void setBackground (CBitmap* background) override;
	void setNumSubPixmaps (int32) override { subPixmaps = 2; }

protected:
	CPoint offset;
	float fEntryState{0.f};
};

// Toggle: a click switches between min and max; the listeners hear begin, the new value and
// end (with the new value still set). Drawn from the upper (off) or lower (on) sub-image.
class COnOffButton : public CControl, public IMultiBitmapControl
{
public:
	COnOffButton (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	              CBitmap* background = nullptr, int32 style = 0);
	~COnOffButton () override;
	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	void setNumSubPixmaps (int32) override { subPixmaps = 2; }

protected:
	void toggle ();
	int32 style;
};

// Button with a title, drawn with vectors: kick style (momentary) or on/off style (toggles on
// release). Listeners get controlEndEdit with the new value still set.
class CTextButton : public CControl
{
public:
	enum Style
	{
		kKickStyle = 0,
		kOnOffStyle
	};
	CTextButton (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1, UTF8StringPtr title = nullptr,
	             Style style = kKickStyle);
	~CTextButton () override;

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	void setTitle (UTF8StringPtr t)
	{
		title = UTF8String (t);
		setDirty ();
	}
	const UTF8String& getTitle () const { return title; }
	void setStyle (Style s)
	{
		style = s;
		setDirty ();
	}
	Style getStyle () const { return style; }
	void setFont (CFontDesc* f);
	CFontDesc* getFont () const { return font.get (); }
	void setTextColor (const CColor& c)
	{
		textColor = c;
		setDirty ();
	}
	void setTextColorHighlighted (const CColor& c)
	{
		textColorHighlighted = c;
		setDirty ();
	}
	void setFrameColor (const CColor& c)
	{
		frameColor = c;
		setDirty ();
	}
	void setFrameColorHighlighted (const CColor& c)
	{
		frameColorHighlighted = c;
		setDirty ();
	}
	void setBackColor (const CColor& c)
	{
		backColor = c;
		setDirty ();
	}
	void setBackColorHighlighted (const CColor& c)
	{
		backColorHighlighted = c;
		setDirty ();
	}
	void setRoundRadius (CCoord r)
	{
		roundRadius = r;
		setDirty ();
	}
	void setFrameWidth (CCoord w)
	{
		frameWidth = w;
		setDirty ();
	}

protected:
	UTF8String title;
	Style style;
	SharedPointer<CFontDesc> font;
	CColor textColor{kBlackCColor}, textColorHighlighted{kWhiteCColor};
	CColor frameColor{kBlackCColor}, frameColorHighlighted{kBlackCColor};
	CColor backColor{220, 220, 220, 255}, backColorHighlighted{100, 100, 100, 255};
	CCoord roundRadius{6.}, frameWidth{1.};
	float fEntryState{0.f};
};

}  // namespace VSTGUI

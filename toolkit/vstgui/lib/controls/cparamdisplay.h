#pragma once
#include "ccontrol.h"
#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"

#include <functional>
#include <string>

namespace VSTGUI {

enum CParamDisplayStyle
{
	kShadowText = 1 << 0,
	k3DIn = 1 << 1,
	k3DOut = 1 << 2,
	kNoTextStyle = 1 << 3,
	kNoDrawStyle = 1 << 4,
	kRoundRectStyle = 1 << 5,
	kNoFrame = 1 << 6,
};

// Shows its value (or a text, in the subclasses) with a font, colours and a frame.
class CParamDisplay : public CControl
{
public:
	using ValueToStringFunction = std::function<bool (float value, std::string& result, CParamDisplay* display)>;
	CParamDisplay (const CRect& size, CBitmap* background = nullptr, const int32 style = 0);
	~CParamDisplay () override;

	void draw (CDrawContext* context) override;

	virtual void setFont (CFontRef font);
	CFontRef getFont () const { return fontID.get (); }
	virtual void setFontColor (const CColor& c)
	{
		fontColor = c;
		setDirty ();
	}
	const CColor& getFontColor () const { return fontColor; }
	virtual void setBackColor (const CColor& c)
	{
		backColor = c;
		setDirty ();
	}
	const CColor& getBackColor () const { return backColor; }
	virtual void setFrameColor (const CColor& c)
	{
		frameColor = c;
		setDirty ();
	}
	const CColor& getFrameColor () const { return frameColor; }
	virtual void setShadowColor (const CColor& c)
	{
		shadowColor = c;
		setDirty ();
	}
	const CColor& getShadowColor () const { return shadowColor; }
	virtual void setHoriAlign (CHoriTxtAlign a)
	{
		horiTxtAlign = a;
		setDirty ();
	}
	CHoriTxtAlign getHoriAlign () const { return horiTxtAlign; }
	virtual void setStyle (int32 s)
	{
		style = s;
		setDirty ();
	}
	int32 getStyle () const { return style; }
	void setTextInset (const CPoint& p)
	{
		textInset = p;
		setDirty ();
	}
	const CPoint& getTextInset () const { return textInset; }
	void setRoundRectRadius (CCoord r)
	{
		roundRectRadius = r;
		setDirty ();
	}
	void setFrameWidth (CCoord w)
	{
		frameWidth = w;
		setDirty ();
	}
	void setAntialias (bool state)
	{
		antialias = state;
		setDirty ();
	}
	bool getAntialias () const { return antialias; }
	void setPrecision (uint8 p)
	{
		precision = p;
		setDirty ();
	}
	uint8 getPrecision () const { return precision; }
	void setValueToStringFunction (const ValueToStringFunction& f)
	{
		valueToString = f;
		setDirty ();
	}

protected:
	virtual void drawBack (CDrawContext* context);
	virtual void drawPlatformText (CDrawContext* context, UTF8StringPtr string);
	virtual void drawStyleChanged () {}

	SharedPointer<CFontDesc> fontID;
	CColor fontColor{kWhiteCColor};
	CColor backColor{kBlackCColor};
	CColor frameColor{kBlackCColor};
	CColor shadowColor{kGreyCColor};
	CHoriTxtAlign horiTxtAlign{kCenterText};
	int32 style;
	CPoint textInset;
	CCoord roundRectRadius{6.};
	CCoord frameWidth{1.};
	bool antialias{true};
	uint8 precision{2};
	ValueToStringFunction valueToString;
};

}  // namespace VSTGUI

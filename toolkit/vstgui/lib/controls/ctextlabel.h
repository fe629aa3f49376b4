#pragma once
#include "cparamdisplay.h"

namespace VSTGUI {

// Shows a text.
class CTextLabel : public CParamDisplay
{
public:
	CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr, const int32 style = 0);
	~CTextLabel () override;

	virtual void setText (const UTF8String& txt);
	virtual const UTF8String& getText () const { return text; }
	void draw (CDrawContext* context) override;

protected:
	UTF8String text;
};

}  // namespace VSTGUI

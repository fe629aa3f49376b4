#include "ctextlabel.h"

#include "../cdrawcontext.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& s, UTF8StringPtr txt, CBitmap* bg, const int32 st)
    : CParamDisplay (s, bg, st)
    , text (txt)
{}

CTextLabel::~CTextLabel () = default;

void CTextLabel::setText (const UTF8String& txt)
{
	if (txt == text)
		return;
	text = txt;
	setDirty ();
}

void CTextLabel::draw (CDrawContext* context)
{
	if (style & kNoDrawStyle)
	{
		setDirty (false);
		return;
	}
	drawBack (context);
	if (!(style & kNoTextStyle))
		drawPlatformText (context, text);
	setDirty (false);
}

}  // namespace VSTGUI

#include "ctextedit.h"

#include "../cdrawcontext.h"
#include "../cframe.h"

namespace VSTGUI {

namespace {
void appendUtf8 (std::string& out, int32 cp)
{
	uint32 c = static_cast<uint32> (cp);
	if (c < 0x80)
	{
		out += static_cast<char> (c);
	}
	else if (c < 0x800)
	{
		out += static_cast<char> (0xC0 | (c >> 6));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
	else if (c < 0x10000)
	{
		out += static_cast<char> (0xE0 | (c >> 12));
		out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (c >> 18));
		out += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (c & 0x3F));
	}
}
bool isContinuation (char c) { return (static_cast<unsigned char> (c) & 0xC0) == 0x80; }
size_t codePoints (const std::string& s)
{
	size_t n = 0;
	for (char c : s)
		if (!isContinuation (c))
			++n;
	return n;
}
size_t prevPosition (const std::string& s, size_t pos)
{
	if (pos == 0)
		return 0;
	--pos;
	while (pos > 0 && isContinuation (s[pos]))
		--pos;
	return pos;
}
size_t nextPosition (const std::string& s, size_t pos)
{
	if (pos >= s.size ())
		return s.size ();
	++pos;
	while (pos < s.size () && isContinuation (s[pos]))
		++pos;
	return pos;
}
}  // namespace

CTextEdit::CTextEdit (const CRect& s, IControlListener* l, int32 t, UTF8StringPtr txt, CBitmap* bg, const int32 st)
    : CTextLabel (s, txt, bg, st)
{
	listener = l;
	tag = t;
	setWantsFocus (true);
}

CTextEdit::~CTextEdit () = default;

void CTextEdit::setText (const UTF8String& txt)
{
	CTextLabel::setText (txt);
	if (textEditing)
	{
		editText = txt.getString ();
		cursor = editText.size ();
	}
}

CMouseEventResult CTextEdit::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (!textEditing)
	{
		if (CFrame* frame = getFrame ())
			frame->setFocusView (this);
		else
			takeFocus ();
	}
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CTextEdit::takeFocus ()
{
	if (textEditing)
		return;
	textEditing = true;
	textBeforeEdit = text.getString ();
	editText = textBeforeEdit;
	cursor = editText.size ();
	beginEdit ();
	invalid ();
	CView::takeFocus ();
}

void CTextEdit::looseFocus ()
{
	if (!textEditing)
	{
		CView::looseFocus ();
		return;
	}
	textEditing = false;
	bool changed = editText != text.getString ();
	CTextLabel::setText (UTF8String (editText));
	if (changed)
		valueChanged ();
	endEdit ();
	invalid ();
	CView::looseFocus ();
}

int32 CTextEdit::onKeyDown (VstKeyCode& keyCode)
{
	if (!textEditing)
		return -1;
	auto finish = [this] {
		CFrame* frame = getFrame ();
		if (frame && frame->getFocusView () == this)
			frame->setFocusView (nullptr);
		else
			looseFocus ();
	};
	bool changed = false;
	switch (keyCode.virt)
	{
		case VKEY_RETURN:
		case VKEY_ENTER:
			finish ();
			return 1;
		case VKEY_ESCAPE:
			editText = textBeforeEdit;
			cursor = editText.size ();
			finish ();
			return 1;
		case VKEY_BACK:
			if (cursor > 0)
			{
				size_t p = prevPosition (editText, cursor);
				editText.erase (p, cursor - p);
				cursor = p;
				changed = true;
			}
			break;
		case VKEY_DELETE:
			if (cursor < editText.size ())
			{
				editText.erase (cursor, nextPosition (editText, cursor) - cursor);
				changed = true;
			}
			break;
		case VKEY_LEFT:
			cursor = prevPosition (editText, cursor);
			break;
		case VKEY_RIGHT:
			cursor = nextPosition (editText, cursor);
			break;
		case VKEY_HOME:
			cursor = 0;
			break;
		case VKEY_END:
			cursor = editText.size ();
			break;
		case VKEY_TAB:
			return -1;
		default:
		{
			int32 c = keyCode.character;
			if (c < 0x20 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
				return -1;
			if (keyCode.modifier & MODIFIER_CONTROL)
				return -1;
			if (static_cast<int32> (codePoints (editText)) >= maxLength)
				return 1;
			std::string bytes;
			appendUtf8 (bytes, c);
			editText.insert (cursor, bytes);
			cursor += bytes.size ();
			changed = true;
			break;
		}
	}
	if (changed && immediateTextChange)
	{
		CTextLabel::setText (UTF8String (editText));
		valueChanged ();
	}
	invalid ();
	return 1;
}

void CTextEdit::draw (CDrawContext* context)
{
	drawBack (context);
	const std::string& shown = textEditing ? editText : text.getString ();
	if (!shown.empty ())
	{
		drawPlatformText (context, shown.c_str ());
	}
	else if (!textEditing && !placeholder.empty ())
	{
		CColor saved = fontColor;
		fontColor = CColor (fontColor.red, fontColor.green, fontColor.blue, fontColor.alpha / 2);
		drawPlatformText (context, placeholder);
		fontColor = saved;
	}
	if (textEditing)
	{
		context->setFont (fontID);
		CRect r = size;
		r.inset (textInset.x, textInset.y);
		CCoord full = context->getStringWidth (shown.c_str ());
		CCoord before = context->getStringWidth (shown.substr (0, cursor).c_str ());
		CCoord x = r.left + before;
		if (horiTxtAlign == kCenterText)
			x = r.left + (r.getWidth () - full) / 2. + before;
		else if (horiTxtAlign == kRightText)
			x = r.right - full + before;
		CCoord h = fontID ? fontID->getSize () : 12.;
		CCoord cy = r.top + r.getHeight () / 2.;
		context->setDrawMode (kAliasing);
		context->setLineWidth (1);
		context->setFrameColor (fontColor);
		context->drawLine (CPoint (x + 0.5, cy - h / 2.), CPoint (x + 0.5, cy + h / 2.));
	}
	setDirty (false);
}

}  // namespace VSTGUI

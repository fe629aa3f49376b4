#pragma once
#include "ctextlabel.h"

namespace VSTGUI {

// One-line editable text. A click gives it the keyboard focus; typed characters go in at the
// cursor; Return commits and gives up the focus, Escape restores the text from before the edit.
// Losing the focus commits the text (valueChanged) and is reported to the view listeners.
class CTextEdit : public CTextLabel
{
public:
	CTextEdit (const CRect& size, IControlListener* listener, int32 tag, UTF8StringPtr txt = nullptr,
	           CBitmap* background = nullptr, const int32 style = 0);
	~CTextEdit () override;

	void setText (const UTF8String& txt) override;
	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	void takeFocus () override;
	void looseFocus () override;

	bool isEditingText () const { return textEditing; }
	// Cursor position in bytes of the UTF-8 text.
	size_t getCursorPosition () const { return cursor; }
	// Longest text in code points (255 unless set).
	void setMaxLength (int32 length) { maxLength = length; }
	int32 getMaxLength () const { return maxLength; }
	void setPlaceholderString (const UTF8String& s)
	{
		placeholder = s;
		setDirty ();
	}
	const UTF8String& getPlaceholderString () const { return placeholder; }
	void setImmediateTextChange (bool state) { immediateTextChange = state; }

protected:
	std::string editText;
	std::string textBeforeEdit;
	size_t cursor{0};
	bool textEditing{false};
	bool immediateTextChange{false};
	int32 maxLength{255};
	UTF8String placeholder;
};

}  // namespace VSTGUI

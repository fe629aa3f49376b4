#pragma once
#include "ctextlabel.h"

#include <algorithm>
#include <string>

namespace VSTGUI {

// One-line editable text. A click gives it the keyboard focus; typed characters go in at the
// cursor, replacing a selection; Return commits and gives up the focus, Escape restores the text
// from before the edit. Home and End, Shift with the arrows, Home and End to select, Ctrl+A, and
// Ctrl+C, Ctrl+X and Ctrl+V through the frame's clipboard work as in any text field; text wider
// than the field scrolls to keep the caret in view.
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
	// Cursor position in bytes of the UTF-8 text; the selection runs from the anchor to the cursor
	// (empty when they are equal).
	size_t getCursorPosition () const { return cursor; }
	size_t getSelectionAnchor () const { return anchor; }
	bool hasSelection () const { return anchor != cursor; }
	std::string getSelectedText () const;
	const std::string& getEditText () const { return editText; }
	void selectAll ();
	// How far the text is scrolled to keep the caret in view, in unscaled pixels.
	CCoord getScrollOffset () const { return scrollOffset; }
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
	size_t selectionStart () const { return std::min (anchor, cursor); }
	size_t selectionEnd () const { return std::max (anchor, cursor); }
	bool deleteSelection ();
	// Inserts at the caret, replacing the selection; true if the text changed.
	bool insertText (const std::string& utf8);
	void copySelection ();
	bool pasteClipboard ();

	std::string editText;
	std::string textBeforeEdit;
	size_t cursor{0};
	size_t anchor{0};
	CCoord scrollOffset{0};
	bool textEditing{false};
	bool immediateTextChange{false};
	int32 maxLength{255};
	UTF8String placeholder;
};

}  // namespace VSTGUI

#pragma once
#include "cbuttonstate.h"
#include "ccolor.h"
#include "crect.h"
#include "vstguibase.h"

#include <algorithm>
#include <map>
#include <vector>

namespace VSTGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;
class IController;
class IViewListener;

using CViewAttributeID = size_t;
// Tooltip text (UTF-8, zero-terminated).
constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474;  // 'cvtt'

// A rectangular element of the window. Its size is in the coordinates of its parent container.
class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	~CView () override;
	CView (const CView&) = delete;
	CView& operator= (const CView&) = delete;

	// drawing
	virtual void draw (CDrawContext* context);
	virtual void drawRect (CDrawContext* context, const CRect& updateRect);
	virtual void setDirty (bool state = true);
	virtual bool isDirty () const { return dirty; }
	// Schedules a redraw of the whole view / of a part (in parent coordinates).
	virtual void invalid () { invalidRect (getViewSize ()); }
	virtual void invalidRect (const CRect& rect);
	virtual bool checkUpdate (const CRect& updateRect) const { return updateRect.rectOverlap (size); }

	// mouse and keyboard
	virtual CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onMouseCancel ();
	virtual bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons);
	// Returns 1 when the key was used, -1 otherwise.
	virtual int32 onKeyDown (VstKeyCode& keyCode);
	virtual int32 onKeyUp (VstKeyCode& keyCode);
	virtual void setMouseEnabled (bool state = true) { mouseEnabled = state; }
	virtual bool getMouseEnabled () const { return mouseEnabled; }
	virtual void setMouseableArea (const CRect& rect) { mouseableArea = rect; }
	virtual CRect& getMouseableArea (CRect& rect) const { return rect = mouseableArea; }
	const CRect& getMouseableArea () const { return mouseableArea; }
	virtual bool hitTest (const CPoint& where, const CButtonState& buttons = -1);

	// focus
	virtual void takeFocus ();
	virtual void looseFocus ();
	virtual void setWantsFocus (bool state) { wantsFocus = state; }
	virtual bool getWantsFocus () const { return wantsFocus; }

	// size and position
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	virtual const CRect& getViewSize () const { return size; }
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }
	CPoint& localToFrame (CPoint& point) const;
	CPoint& frameToLocal (CPoint& point) const;
	CRect getVisibleViewSize () const;

	virtual void setVisible (bool state);
	bool isVisible () const { return visible; }
	virtual void setTransparency (bool state) { transparent = state; }
	bool getTransparency () const { return transparent; }
	void setAlphaValue (float alpha) { alphaValue = alpha; }
	float getAlphaValue () const { return alphaValue; }

	// background bitmap, remembered by the view
	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const { return background.get (); }
	virtual void setDisabledBackground (CBitmap* background);
	CBitmap* getDisabledBackground () const { return disabledBackground.get (); }

	// attributes: byte buffers under a four-character id
	bool setAttribute (const CViewAttributeID id, const uint32 inSize, const void* inData);
	bool getAttributeSize (const CViewAttributeID id, uint32& outSize) const;
	bool getAttribute (const CViewAttributeID id, const uint32 inSize, void* outData, uint32& outSize) const;
	bool removeAttribute (const CViewAttributeID id);
	template <typename T>
	bool setAttribute (const CViewAttributeID id, const T& value)
	{
		return setAttribute (id, sizeof (T), &value);
	}
	template <typename T>
	bool getAttribute (const CViewAttributeID id, T& value) const
	{
		uint32 outSize = 0;
		return getAttribute (id, sizeof (T), &value, outSize) && outSize == sizeof (T);
	}
	std::string getTooltipText () const;
	void setTooltipText (UTF8StringPtr text);

	// listeners (not owned)
	void registerViewListener (IViewListener* listener);
	void unregisterViewListener (IViewListener* listener);

	// hierarchy
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	bool isAttached () const { return parentView != nullptr; }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const;
	virtual CViewContainer* asViewContainer () { return nullptr; }

	// A sub-controller the view owns; deleted with the view after its children.
	void setOwnedController (IController* controller);
	IController* getOwnedController () const { return ownedController; }

	void beforeDelete () override;

protected:
	template <typename F>
	void forEachListener (F&& f)
	{
		auto copy = listeners;
		for (auto* l : copy)
			if (std::find (listeners.begin (), listeners.end (), l) != listeners.end ())
				f (l);
	}

	CRect size;
	CRect mouseableArea;
	bool mouseEnabled{true};
	bool dirty{false};
	bool visible{true};
	bool transparent{false};
	bool wantsFocus{false};
	float alphaValue{1.f};
	SharedPointer<CBitmap> background;
	SharedPointer<CBitmap> disabledBackground;
	CView* parentView{nullptr};
	CFrame* parentFrame{nullptr};

private:
	std::map<CViewAttributeID, std::vector<uint8>> attributes;
	std::vector<IViewListener*> listeners;
	IController* ownedController{nullptr};
	bool deleting{false};
};

}  // namespace VSTGUI

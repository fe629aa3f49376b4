#pragma once
#include "../cview.h"
#include "icontrollistener.h"

namespace VSTGUI {

// A view with a value between min and max (0 and 1 by default), a tag and a listener that is
// told of edits (controlBeginEdit / valueChanged / controlEndEdit).
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1, CBitmap* background = nullptr);
	~CControl () override;

	virtual void setValue (float val);
	virtual float getValue () const { return value; }
	virtual void setValueNormalized (float val);
	virtual float getValueNormalized () const;
	virtual void setMin (float val) { vmin = val; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float val) { vmax = val; }
	virtual float getMax () const { return vmax; }
	float getRange () const { return vmax - vmin; }
	virtual void setOldValue (float val) { oldValue = val; }
	virtual float getOldValue () const { return oldValue; }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	virtual float getDefaultValue () const { return defaultValue; }
	virtual void setWheelInc (float val) { wheelInc = val; }
	virtual float getWheelInc () const { return wheelInc; }
	// Keeps the value within min and max.
	virtual void bounceValue ();

	virtual void setTag (int32 val);
	virtual int32 getTag () const { return tag; }
	virtual void setListener (IControlListener* l) { listener = l; }
	virtual IControlListener* getListener () const { return listener; }
	// Extra listeners, told after the main listener.
	void registerControlListener (IControlListener* l);
	void unregisterControlListener (IControlListener* l);

	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }
	// Tells the listeners that the value changed.
	virtual void valueChanged ();
	virtual bool isDirty () const override;
	virtual void setDirty (bool val = true) override;

	void setMouseEnabled (bool state = true) override;

protected:
	template <typename F>
	void forEachControlListener (F&& f)
	{
		if (listener)
			f (listener);
		auto copy = subListeners;
		for (auto* l : copy)
			f (l);
	}

	IControlListener* listener{nullptr};
	std::vector<IControlListener*> subListeners;
	int32 tag;
	float oldValue{1.f};
	float defaultValue{0.5f};
	float value{0.f};
	float vmin{0.f};
	float vmax{1.f};
	float wheelInc{0.1f};
	int32 editing{0};
};

// A control drawn from a bitmap of stacked sub-images of equal height.
class IMultiBitmapControl
{
public:
	virtual ~IMultiBitmapControl () = default;
	virtual void setHeightOfOneImage (const CCoord& height) { heightOfOneImage = height; }
	virtual CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	virtual void setNumSubPixmaps (int32 count) { subPixmaps = count; }
	virtual int32 getNumSubPixmaps () const { return subPixmaps; }
	// Image height from the bitmap height and the count, or the count from the height.
	void autoComputeHeightOfOneImage ();

protected:
	CCoord heightOfOneImage{0};
	int32 subPixmaps{0};
};

}  // namespace VSTGUI

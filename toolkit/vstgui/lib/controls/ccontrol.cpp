#include "ccontrol.h"

#include "../cbitmap.h"
#include "../cframe.h"

namespace VSTGUI {

CControl::CControl (const CRect& s, IControlListener* l, int32 t, CBitmap* bg)
    : CView (s)
    , listener (l)
    , tag (t)
{
	if (bg)
		background = bg;
}

CControl::~CControl () = default;

void CControl::setValue (float val)
{
	if (val < vmin)
		val = vmin;
	else if (val > vmax)
		val = vmax;
	if (!(val == val))
		val = vmin;  // not a number
	value = val;
}

void CControl::setValueNormalized (float val)
{
	if (!(val >= 0.f))
		val = 0.f;
	else if (val > 1.f)
		val = 1.f;
	setValue (vmin + val * getRange ());
}

float CControl::getValueNormalized () const
{
	float range = getRange ();
	if (range == 0.f)
		return 0.f;
	return (value - vmin) / range;
}

void CControl::bounceValue ()
{
	if (value > vmax)
		value = vmax;
	else if (value < vmin)
		value = vmin;
}

void CControl::setTag (int32 val)
{
	if (val == tag)
		return;
	forEachControlListener ([this] (IControlListener* l) { l->controlTagWillChange (this); });
	tag = val;
	forEachControlListener ([this] (IControlListener* l) { l->controlTagDidChange (this); });
}

void CControl::registerControlListener (IControlListener* l)
{
	if (l && std::find (subListeners.begin (), subListeners.end (), l) == subListeners.end ())
		subListeners.push_back (l);
}

void CControl::unregisterControlListener (IControlListener* l)
{
	subListeners.erase (std::remove (subListeners.begin (), subListeners.end (), l), subListeners.end ());
}

void CControl::beginEdit ()
{
	if (++editing != 1)
		return;
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->controlBeginEdit (this); });
}

void CControl::endEdit ()
{
	if (editing == 0 || --editing != 0)
		return;
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->controlEndEdit (this); });
}

void CControl::valueChanged ()
{
	SharedPointer<CControl> guard (this);
	forEachControlListener ([this] (IControlListener* l) { l->valueChanged (this); });
}

bool CControl::isDirty () const { return CView::isDirty (); }

void CControl::setDirty (bool val) { CView::setDirty (val); }

void CControl::setMouseEnabled (bool state) { CView::setMouseEnabled (state); }

void IMultiBitmapControl::autoComputeHeightOfOneImage ()
{
	CView* view = dynamic_cast<CView*> (this);
	if (!view || !view->getBackground ())
		return;
	CCoord h = view->getBackground ()->getHeight ();
	if (subPixmaps > 0)
		heightOfOneImage = h / subPixmaps;
	else if (heightOfOneImage > 0)
		subPixmaps = static_cast<int32> (h / heightOfOneImage);
}

}  // namespace VSTGUI

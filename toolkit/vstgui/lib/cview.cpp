#include "cview.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cframe.h"
#include "cviewcontainer.h"
#include "iviewlistener.h"
#include "../uidescription/icontroller.h"

#include <cstring>

namespace VSTGUI {

CView::CView (const CRect& s)
    : size (s)
    , mouseableArea (s)
{}

CView::~CView ()
{
	delete ownedController;
	ownedController = nullptr;
}

void CView::beforeDelete ()
{
	deleting = true;
	forEachListener ([this] (IViewListener* l) { l->viewWillDelete (this); });
	listeners.clear ();
	delete ownedController;
	ownedController = nullptr;
}

void CView::setOwnedController (IController* controller)
{
	if (controller == ownedController)
		return;
	delete ownedController;
	ownedController = controller;
}

void CView::draw (CDrawContext* context)
{
	if (background)
		context->drawBitmap (background, size, CPoint (0, 0), alphaValue);
	setDirty (false);
}

void CView::drawRect (CDrawContext* context, const CRect& /*updateRect*/)
{
	draw (context);
	setDirty (false);
}

void CView::setDirty (bool state)
{
	dirty = state;
	if (state)
		invalid ();
}

void CView::invalidRect (const CRect& rect)
{
	if (!visible || deleting)
		return;
	if (parentView)
		parentView->invalidRect (rect);
}

CMouseEventResult CView::onMouseDown (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseUp (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseMoved (CPoint&, const CButtonState&) { return kMouseEventNotImplemented; }
CMouseEventResult CView::onMouseCancel () { return kMouseEventNotImplemented; }
bool CView::onWheel (const CPoint&, const float&, const CButtonState&) { return false; }
int32 CView::onKeyDown (VstKeyCode&) { return -1; }
int32 CView::onKeyUp (VstKeyCode&) { return -1; }

bool CView::hitTest (const CPoint& where, const CButtonState&) { return mouseableArea.pointInside (where); }

void CView::takeFocus ()
{
	forEachListener ([this] (IViewListener* l) { l->viewTookFocus (this); });
}

void CView::looseFocus ()
{
	forEachListener ([this] (IViewListener* l) { l->viewLostFocus (this); });
}

void CView::setViewSize (const CRect& rect, bool inval)
{
	if (rect == size)
		return;
	CRect old = size;
	if (inval)
		invalid ();
	size = rect;
	mouseableArea = rect;
	if (inval)
		invalid ();
	forEachListener ([&] (IViewListener* l) { l->viewSizeChanged (this, old); });
}

CPoint& CView::localToFrame (CPoint& point) const
{
	for (CView* p = parentView; p; p = p->parentView)
		point.offset (p->size.left, p->size.top);
	return point;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	for (CView* p = parentView; p; p = p->parentView)
		point.offset (-p->size.left, -p->size.top);
	return point;
}

CRect CView::getVisibleViewSize () const
{
	CRect r = size;
	if (parentView)
	{
		CRect parent = parentView->getViewSize ();
		parent.originize ();
		r.bound (parent);
	}
	return r;
}

void CView::setVisible (bool state)
{
	if (visible == state)
		return;
	if (!state)
		invalid ();
	visible = state;
	if (state)
		invalid ();
}

void CView::setBackground (CBitmap* b)
{
	background = b;
	setDirty (true);
}

void CView::setDisabledBackground (CBitmap* b)
{
	disabledBackground = b;
	setDirty (true);
}

bool CView::setAttribute (const CViewAttributeID id, const uint32 inSize, const void* inData)
{
	if (inSize && !inData)
		return false;
	const uint8* b = static_cast<const uint8*> (inData);
	attributes[id] = std::vector<uint8> (b, b + inSize);
	return true;
}

bool CView::getAttributeSize (const CViewAttributeID id, uint32& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end ())
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	return true;
}

bool CView::getAttribute (const CViewAttributeID id, const uint32 inSize, void* outData, uint32& outSize) const
{
	auto it = attributes.find (id);
	if (it == attributes.end () || inSize < it->second.size ())
		return false;
	outSize = static_cast<uint32> (it->second.size ());
	if (outSize)
		std::memcpy (outData, it->second.data (), outSize);
	return true;
}

bool CView::removeAttribute (const CViewAttributeID id) { return attributes.erase (id) != 0; }

std::string CView::getTooltipText () const
{
	auto it = attributes.find (kCViewTooltipAttribute);
	if (it == attributes.end () || it->second.empty ())
		return {};
	const char* text = reinterpret_cast<const char*> (it->second.data ());
	return std::string (text, strnlen (text, it->second.size ()));
}

void CView::setTooltipText (UTF8StringPtr text)
{
	if (!text)
	{
		removeAttribute (kCViewTooltipAttribute);
		return;
	}
	setAttribute (kCViewTooltipAttribute, static_cast<uint32> (std::strlen (text) + 1), text);
}

void CView::registerViewListener (IViewListener* listener)
{
	if (listener && std::find (listeners.begin (), listeners.end (), listener) == listeners.end ())
		listeners.push_back (listener);
}

void CView::unregisterViewListener (IViewListener* listener)
{
	listeners.erase (std::remove (listeners.begin (), listeners.end (), listener), listeners.end ());
}

bool CView::attached (CView* parent)
{
	if (parentView)
		return false;
	parentView = parent;
	parentFrame = parent ? parent->getFrame () : nullptr;
	forEachListener ([this] (IViewListener* l) { l->viewAttached (this); });
	return true;
}

bool CView::removed (CView* /*parent*/)
{
	if (!parentView)
		return false;
	if (CFrame* frame = getFrame ())
		frame->onViewRemoved (this);
	forEachListener ([this] (IViewListener* l) { l->viewRemoved (this); });
	parentView = nullptr;
	parentFrame = nullptr;
	return true;
}

CFrame* CView::getFrame () const
{
	const CView* root = this;
	while (root->parentView)
		root = root->parentView;
	return dynamic_cast<CFrame*> (const_cast<CView*> (root));
}

}  // namespace VSTGUI

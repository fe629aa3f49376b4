#include "cview.h"
#include "cbitmap.h"
#include "cdrawcontext.h"
#include "cdropsource.h"
#include "cframe.h"
#include "cviewcontainer.h"
#include "cvstguitimer.h"
#include "iviewlistener.h"
#include "../uidescription/icontroller.h"

#include <cstring>

namespace VSTGUI {

//------------------------------------------------------------------------
// CView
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

//------------------------------------------------------------------------
// CViewContainer
CViewContainer::CViewContainer (const CRect& s)
    : CView (s)
{}

CViewContainer::~CViewContainer () = default;

void CViewContainer::beforeDelete ()
{
	// Children go first, so that a sub-controller owned by this view outlives them.
	removeAll (true);
	CView::beforeDelete ();
}

bool CViewContainer::addView (CView* view) { return addView (view, nullptr); }

bool CViewContainer::addView (CView* view, CView* before)
{
	if (!view || view == this || view->getParentView () || isChild (view))
		return false;
	auto pos = std::find (children.begin (), children.end (), before);
	children.insert (pos, view);
	view->attached (this);
	view->invalid ();
	return true;
}

bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	if (mouseDownView.get () == view)
		mouseDownView = nullptr;
	view->invalid ();
	view->removed (this);
	it = std::find (children.begin (), children.end (), view);
	if (it != children.end ())
		children.erase (it);
	if (withForget)
		view->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	mouseDownView = nullptr;
	while (!children.empty ())
		removeView (children.back (), withForget);
	return true;
}

bool CViewContainer::changeViewZOrder (CView* view, uint32 newIndex)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end () || newIndex >= children.size ())
		return false;
	children.erase (it);
	children.insert (children.begin () + newIndex, view);
	invalid ();
	return true;
}

bool CViewContainer::isChild (CView* view) const
{
	return std::find (children.begin (), children.end (), view) != children.end ();
}

void CViewContainer::forEachChild (const std::function<void (CView*)>& f) const
{
	auto copy = children;
	for (auto* c : copy)
		f (c);
}

CView* CViewContainer::getViewAt (const CPoint& where, bool deep, bool mouseEnabledOnly) const
{
	CPoint local (where.x - size.left, where.y - size.top);
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* child = *it;
		if (!child->isVisible () || (mouseEnabledOnly && !child->getMouseEnabled ()))
			continue;
		if (!child->getViewSize ().pointInside (local))
			continue;
		if (deep)
		{
			if (CViewContainer* c = child->asViewContainer ())
			{
				if (CView* inner = c->getViewAt (local, deep, mouseEnabledOnly))
					return inner;
			}
		}
		return child;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	backgroundColor = color;
	setDirty (true);
}

void CViewContainer::drawBackgroundRect (CDrawContext* context, const CRect& updateRect)
{
	CRect local (0, 0, getWidth (), getHeight ());
	if (background)
	{
		context->drawBitmap (background, local, backgroundOffset, alphaValue);
	}
	else if (backgroundColor.alpha > 0)
	{
		context->setDrawMode (kAliasing);
		context->setFillColor (backgroundColor);
		CRect r = updateRect;
		r.bound (local);
		context->drawRect (r, kDrawFilled);
	}
}

void CViewContainer::draw (CDrawContext* context) { drawRect (context, size); }

void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect oldClip;
	context->getClipRect (oldClip);
	CRect clip = updateRect;
	clip.bound (oldClip);
	clip.bound (size);
	if (clip.isEmpty ())
		return;
	context->setClipRect (clip);
	context->pushTransform (CGraphicsTransform ().translate (size.left, size.top));
	CRect local = clip;
	local.offset (-size.left, -size.top);
	drawBackgroundRect (context, local);
	auto copy = children;
	for (CView* child : copy)
	{
		if (!child->isVisible () || !child->checkUpdate (local))
			continue;
		CRect childClip = child->getViewSize ();
		childClip.bound (local);
		if (childClip.isEmpty ())
			continue;
		context->setClipRect (childClip);
		float alpha = context->getGlobalAlpha ();
		context->setGlobalAlpha (alpha * child->getAlphaValue ());
		child->drawRect (context, childClip);
		context->setGlobalAlpha (alpha);
	}
	context->popTransform ();
	context->setClipRect (oldClip);
	setDirty (false);
}

void CViewContainer::invalidRect (const CRect& rect)
{
	if (!isVisible ())
		return;
	CRect r = rect;
	r.offset (size.left, size.top);
	r.bound (size);
	if (r.isEmpty ())
		return;
	if (parentView)
		parentView->invalidRect (r);
}

void CViewContainer::invalid ()
{
	CRect r = size;
	invalidRect (r.originize ());
}

void CViewContainer::setViewSize (const CRect& rect, bool inval) { CView::setViewSize (rect, inval); }

CMouseEventResult CViewContainer::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	CPoint local (where.x - size.left, where.y - size.top);
	auto copy = children;
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!isChild (child) || !child->isVisible () || !child->getMouseEnabled () || !child->hitTest (local, buttons))
			continue;
		SharedPointer<CView> guard (child);
		CPoint p = local;
		CMouseEventResult result = child->onMouseDown (p, buttons);
		if (result != kMouseEventNotHandled && result != kMouseEventNotImplemented)
		{
			if (result == kMouseEventHandled && isChild (child))
				mouseDownView = child;
			return result;
		}
		if (!child->getTransparency ())
			return result;
	}
	return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	mouseDownView = nullptr;
	CPoint p (where.x - size.left, where.y - size.top);
	view->onMouseUp (p, buttons);
	return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	CPoint p (where.x - size.left, where.y - size.top);
	CMouseEventResult result = view->onMouseMoved (p, buttons);
	if (result == kMouseMoveEventHandledButDontNeedMoreEvents || result == kMouseEventNotHandled)
	{
		if (mouseDownView == view)
			mouseDownView = nullptr;
	}
	return result == kMouseEventNotImplemented ? kMouseEventHandled : result;
}

CMouseEventResult CViewContainer::onMouseCancel ()
{
	if (!mouseDownView)
		return kMouseEventNotHandled;
	SharedPointer<CView> view = mouseDownView;
	mouseDownView = nullptr;
	return view->onMouseCancel ();
}

bool CViewContainer::onWheel (const CPoint& where, const float& distance, const CButtonState& buttons)
{
	CPoint local (where.x - size.left, where.y - size.top);
	auto copy = children;
	for (auto it = copy.rbegin (); it != copy.rend (); ++it)
	{
		CView* child = *it;
		if (!isChild (child) || !child->isVisible () || !child->getMouseEnabled () || !child->hitTest (local, buttons))
			continue;
		SharedPointer<CView> guard (child);
		if (child->onWheel (local, distance, buttons))
			return true;
		if (!child->getTransparency ())
			return false;
	}
	return false;
}

bool CViewContainer::attached (CView* parent) { return CView::attached (parent); }

bool CViewContainer::removed (CView* parent) { return CView::removed (parent); }

//------------------------------------------------------------------------
// CFrame
namespace {
// Clipboard of frames that have no window (off-screen frames), shared within the process.
std::string& offscreenClipboard ()
{
	static std::string text;
	return text;
}
bool& offscreenClipboardSet ()
{
	static bool set = false;
	return set;
}
}  // namespace

CFrame::CFrame (const CRect& s, VSTGUIEditorInterface* e)
    : CViewContainer (s)
    , editor (e)
{
	size.originize ();
	mouseableArea = size;
}

CFrame::~CFrame () = default;

void CFrame::beforeDelete ()
{
	focusView = nullptr;
	CViewContainer::beforeDelete ();
	platformFrame.reset ();
	opened = false;
}

bool CFrame::open (void* parent, const char* platformType, Steinberg::IPlugFrame* plugFrame)
{
	if (opened)
		return false;
	if (parent)
	{
		platformFrame = Platform::createPlatformFrame (this, parent, platformType ? platformType : "X11EmbedWindowID",
		                                               plugFrame, getWidth () * zoom, getHeight () * zoom);
		if (!platformFrame)
			return false;
	}
	opened = true;
	invalid ();
	return true;
}

bool CFrame::open (void* parent, const PlatformType& type)
{
	const char* name = nullptr;
	switch (type)
	{
		case PlatformType::kHWND:
			name = "HWND";
			break;
		case PlatformType::kNSView:
			name = "NSView";
			break;
		case PlatformType::kUIView:
			name = "UIView";
			break;
		case PlatformType::kWindowRef:
			name = "HIView";
			break;
		default:
			name = "X11EmbedWindowID";
			break;
	}
	return open (parent, name, nullptr);
}

void CFrame::close ()
{
	setFocusView (nullptr);
	removeAll (true);
	platformFrame.reset ();
	opened = false;
	forget ();
}

bool CFrame::setZoom (double zoomFactor)
{
	if (!(zoomFactor > 0))
		return false;
	zoom = zoomFactor;
	if (platformFrame)
		platformFrame->resize (getWidth () * zoom, getHeight () * zoom);
	invalid ();
	return true;
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	if (width <= 0 || height <= 0)
		return false;
	setViewSize (CRect (0, 0, width, height));
	return true;
}

void CFrame::setViewSize (const CRect& rect, bool inval)
{
	CRect r = rect;
	r.originize ();
	CViewContainer::setViewSize (r, inval);
	if (platformFrame)
		platformFrame->resize (getWidth () * zoom, getHeight () * zoom);
}

void CFrame::invalidRect (const CRect& rect)
{
	CRect r = rect;
	r.bound (CRect (0, 0, getWidth (), getHeight ()));
	if (r.isEmpty ())
		return;
	invalidRegion.unite (r);
	if (platformFrame)
		platformFrame->invalidate (Platform::Rect{r.left * zoom, r.top * zoom, r.right * zoom, r.bottom * zoom});
}

void CFrame::setFocusView (CView* view)
{
	if (view == focusView)
		return;
	CView* old = focusView;
	focusView = view;
	if (old)
		old->looseFocus ();
	if (view && focusView == view)
		view->takeFocus ();
}

bool CFrame::advanceNextFocusView (CView* oldFocus, bool reverse)
{
	std::vector<CView*> candidates;
	std::function<void (CViewContainer*)> collect = [&] (CViewContainer* c) {
		c->forEachChild ([&] (CView* v) {
			if (v->isVisible () && v->getWantsFocus ())
				candidates.push_back (v);
			if (CViewContainer* inner = v->asViewContainer ())
				collect (inner);
		});
	};
	collect (this);
	if (candidates.empty ())
		return false;
	auto it = std::find (candidates.begin (), candidates.end (), oldFocus);
	size_t index = 0;
	if (it != candidates.end ())
	{
		size_t at = static_cast<size_t> (it - candidates.begin ());
		index = reverse ? (at + candidates.size () - 1) % candidates.size () : (at + 1) % candidates.size ();
	}
	setFocusView (candidates[index]);
	return true;
}

void CFrame::onViewRemoved (CView* view)
{
	if (!focusView)
		return;
	for (CView* v = focusView; v; v = v->getParentView ())
	{
		if (v == view)
		{
			// The focus view still has its parents here, so it can report losing the focus.
			setFocusView (nullptr);
			return;
		}
	}
}

void CFrame::setClipboard (const SharedPointer<IDataPackage>& data)
{
	std::string text;
	bool found = false;
	if (data)
	{
		for (uint32 i = 0; i < data->getCount () && !found; ++i)
		{
			const void* buffer = nullptr;
			IDataPackage::Type type;
			uint32 n = data->getData (i, buffer, type);
			if (type == IDataPackage::kText && buffer)
			{
				const char* c = static_cast<const char*> (buffer);
				text.assign (c, strnlen (c, n));
				found = true;
			}
		}
	}
	if (!found)
		return;
	if (platformFrame)
	{
		platformFrame->setClipboardText (text);
	}
	else
	{
		offscreenClipboard () = text;
		offscreenClipboardSet () = true;
	}
}

SharedPointer<IDataPackage> CFrame::getClipboard ()
{
	std::string text;
	if (platformFrame)
	{
		if (!platformFrame->getClipboardText (text))
			return nullptr;
	}
	else
	{
		if (!offscreenClipboardSet ())
			return nullptr;
		text = offscreenClipboard ();
	}
	return owned<IDataPackage> (
	    new CDropSource (text.data (), static_cast<uint32> (text.size ()), IDataPackage::kText));
}

CMouseEventResult CFrame::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// A click outside the focus view takes the focus away; a view that wants it takes it.
	CView* hit = getViewAt (where, true, true);
	if (focusView && hit != focusView)
		setFocusView (nullptr);
	if (hit && hit->getWantsFocus () && buttons.isLeftButton ())
		setFocusView (hit);
	return CViewContainer::onMouseDown (where, buttons);
}

CMouseEventResult CFrame::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	return CViewContainer::onMouseUp (where, buttons);
}

CMouseEventResult CFrame::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	return CViewContainer::onMouseMoved (where, buttons);
}

bool CFrame::onWheel (const CPoint& where, const float& distance, const CButtonState& buttons)
{
	return CViewContainer::onWheel (where, distance, buttons);
}

int32 CFrame::onKeyDown (VstKeyCode& keyCode)
{
	if (focusView)
	{
		SharedPointer<CView> guard (focusView);
		int32 r = focusView->onKeyDown (keyCode);
		if (r != -1)
			return r;
	}
	if (keyCode.virt == VKEY_TAB)
	{
		return advanceNextFocusView (focusView, (keyCode.modifier & MODIFIER_SHIFT) != 0) ? 1 : -1;
	}
	return -1;
}

void CFrame::platformDraw (cairo_t* context, const Platform::Rect& dirty)
{
	if (!context)
		return;
	SharedPointer<CFrame> guard (this);
	CRect update (dirty.left / zoom, dirty.top / zoom, dirty.right / zoom, dirty.bottom / zoom);
	update.bound (CRect (0, 0, getWidth (), getHeight ()));
	if (update.isEmpty ())
		return;
	invalidRegion = CRect ();
	CDrawContext ctx (context, CRect (0, 0, getWidth (), getHeight ()), zoom);
	drawRect (&ctx, update);
}

void CFrame::platformMouseDown (double x, double y, int32_t buttons)
{
	SharedPointer<CFrame> guard (this);
	CPoint p (x / zoom, y / zoom);
	onMouseDown (p, CButtonState (buttons));
}

void CFrame::platformMouseUp (double x, double y, int32_t buttons)
{
	SharedPointer<CFrame> guard (this);
	CPoint p (x / zoom, y / zoom);
	onMouseUp (p, CButtonState (buttons));
}

void CFrame::platformMouseMoved (double x, double y, int32_t buttons)
{
	SharedPointer<CFrame> guard (this);
	CPoint p (x / zoom, y / zoom);
	onMouseMoved (p, CButtonState (buttons));
}

void CFrame::platformMouseWheel (double x, double y, float distance, int32_t buttons)
{
	SharedPointer<CFrame> guard (this);
	CPoint p (x / zoom, y / zoom);
	onWheel (p, distance, CButtonState (buttons));
}

bool CFrame::platformKeyDown (const Platform::KeyEvent& key)
{
	SharedPointer<CFrame> guard (this);
	VstKeyCode code;
	code.character = key.character;
	code.virt = key.virtualKey;
	code.modifier = key.modifiers & (MODIFIER_SHIFT | MODIFIER_ALTERNATE | MODIFIER_CONTROL);
	return onKeyDown (code) == 1;
}

void CFrame::platformFocusChanged (bool focused)
{
	if (!focused)
		setFocusView (nullptr);
}

//------------------------------------------------------------------------
// CVSTGUITimer
IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer (CBaseObject* object, uint32 time, bool doStart)
    : fireTime (time)
    , timerObject (object)
{
	if (doStart)
		start ();
}

CVSTGUITimer::CVSTGUITimer (const CallbackFunc& f, uint32 time, bool doStart)
    : fireTime (time)
    , callback (f)
{
	if (doStart)
		start ();
}

CVSTGUITimer::~CVSTGUITimer () { stop (); }

bool CVSTGUITimer::start ()
{
	if (running)
		return true;
	running = true;
	if (Platform::ITimerHost* host = Platform::timerHost ())
	{
		timerId = host->addTimer (fireTime, [this] { fire (); });
		timerHost = timerId ? host : nullptr;
	}
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!running)
		return false;
	running = false;
	// A timer host that has been replaced meanwhile is gone with its timers.
	if (timerId && timerHost && Platform::timerHost () == timerHost)
		static_cast<Platform::ITimerHost*> (timerHost)->removeTimer (timerId);
	timerId = 0;
	timerHost = nullptr;
	return true;
}

bool CVSTGUITimer::setFireTime (uint32 newFireTime)
{
	if (newFireTime == 0)
		return false;
	fireTime = newFireTime;
	if (running)
	{
		stop ();
		start ();
	}
	return true;
}

void CVSTGUITimer::fire ()
{
	if (!running)
		return;
	SharedPointer<CVSTGUITimer> guard (this);
	if (timerObject)
	{
		SharedPointer<CBaseObject> target (timerObject);
		target->notify (this, kMsgTimer);
	}
	else if (callback)
	{
		callback (this);
	}
}

}  // namespace VSTGUI

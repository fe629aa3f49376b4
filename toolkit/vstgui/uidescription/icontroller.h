#pragma once
#include "../lib/controls/icontrollistener.h"
#include "uiattributes.h"

namespace VSTGUI {

class CView;
class IUIDescription;

// Takes part in building views from a UI description: names to tags, listeners of controls,
// custom views, a check of every view made, sub-controllers.
class IController : public IControlListener
{
public:
	void valueChanged (CControl*) override {}
	virtual int32 getTagForName (UTF8StringPtr /*name*/, int32 registeredTag) const { return registeredTag; }
	virtual IControlListener* getControlListener (UTF8StringPtr /*controlTagName*/) { return this; }
	virtual CView* createView (const UIAttributes& /*attributes*/, const IUIDescription* /*description*/)
	{
		return nullptr;
	}
	virtual CView* verifyView (CView* view, const UIAttributes& /*attributes*/, const IUIDescription* /*description*/)
	{
		return view;
	}
	virtual IController* createSubController (UTF8StringPtr /*name*/, const IUIDescription* /*description*/)
	{
		return nullptr;
	}
};

}  // namespace VSTGUI

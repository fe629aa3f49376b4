#pragma once
#include "../vstguibase.h"

namespace VSTGUI {

class CControl;

class IControlListener
{
public:
	virtual ~IControlListener () = default;
	virtual void valueChanged (CControl* control) = 0;
	virtual int32 controlModifierClicked (CControl* /*control*/, int32 /*button*/) { return 0; }
	virtual void controlBeginEdit (CControl* /*control*/) {}
	virtual void controlEndEdit (CControl* /*control*/) {}
	virtual void controlTagWillChange (CControl* /*control*/) {}
	virtual void controlTagDidChange (CControl* /*control*/) {}
};

}  // namespace VSTGUI

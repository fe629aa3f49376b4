#include "editor/valueentry.h"

#include "editor/readoutvalue.h"
#include "editor/valuereadout.h"
#include "shared/parameters.h"

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/ctextedit.h"

using namespace VSTGUI;

namespace k39 {

void ValueEntry::attach (CFrame* newFrame)
{
	frame = newFrame;
	control = nullptr;
	field = new CTextEdit (CRect (0, 0, 100, 24), this, -1, "");
	ValueReadout::styleOverlay (field, 245);
	field->setMaxLength (24);
	field->setVisible (false);
	frame->addView (field);
}

void ValueEntry::forget ()
{
	frame = nullptr;
	field = nullptr;
	control = nullptr;
}

void ValueEntry::open (CControl* forControl, const CRect& place, double rate)
{
	if (!frame || !field || !forControl)
		return;
	const ParamEntry* parameter = findParameter (static_cast<ParamTag> (forControl->getTag ()));
	if (!parameter)
		return;
	if (control)
		frame->setFocusView (nullptr);  // closes the one open
	control = forControl;
	sampleRate = rate;
	field->setViewSize (place);
	field->setMouseableArea (place);
	field->setText (readoutFigure (*parameter, forControl->getValueNormalized (), rate).c_str ());
	field->setVisible (true);
	frame->setFocusView (field);
	field->selectAll ();
	field->invalid ();
}

void ValueEntry::valueChanged (CControl* changed)
{
	if (changed != field || !control)
		return;
	const ParamEntry* parameter = findParameter (static_cast<ParamTag> (control->getTag ()));
	if (!parameter)
		return;
	const auto value =
	    normalizedForFigure (*parameter, field->getText ().getString (), control->getValueNormalized (), sampleRate);
	if (!value)
		return;
	// One edit of the knob, as a drag would make it.
	control->beginEdit ();
	control->setValueNormalized (static_cast<float> (*value));
	control->valueChanged ();
	control->endEdit ();
	control->invalid ();
}

void ValueEntry::controlEndEdit (CControl* ended)
{
	if (ended != field || !control)
		return;
	CControl* closed = control;
	control = nullptr;
	field->setVisible (false);
	field->invalid ();
	if (onClosed)
		onClosed (closed);
}

}  // namespace k39

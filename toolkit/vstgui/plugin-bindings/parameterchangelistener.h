#pragma once
#include "vst3editor.h"

#include "../lib/controls/ccontrol.h"

#include "base/source/fobject.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <vector>

namespace VSTGUI {

// Keeps the controls of one parameter in step with it: the parameter's changes (through the
// SDK's dependency mechanism) move the controls; edits of the controls go to the controller.
class VST3Editor::ParameterChangeListener : public Steinberg::FObject
{
public:
	ParameterChangeListener (Steinberg::Vst::EditController* c, Steinberg::Vst::Parameter* p)
	    : controller (c)
	    , parameter (p)
	{
		parameter->addRef ();
		parameter->addDependent (this);
	}
	~ParameterChangeListener () override
	{
		parameter->removeDependent (this);
		parameter->release ();
	}
	void addControl (CControl* control)
	{
		for (auto& c : controls)
			if (c.get () == control)
				return;
		controls.emplace_back (control);
		updateControl (control, parameter->getNormalized ());
	}
	void PLUGIN_API update (Steinberg::FUnknown* /*changedUnknown*/, int32 message) override
	{
		if (message != Steinberg::IDependent::kChanged)
			return;
		Steinberg::Vst::ParamValue v = parameter->getNormalized ();
		auto copy = controls;
		for (auto& c : copy)
			updateControl (c, v);
	}
	void beginEdit ()
	{
		if (editCount++ == 0)
			controller->beginEdit (id ());
	}
	void endEdit ()
	{
		if (editCount == 0)
			return;
		if (--editCount == 0)
			controller->endEdit (id ());
	}
	void performEdit (Steinberg::Vst::ParamValue value)
	{
		bool wrap = editCount == 0;
		if (wrap)
			beginEdit ();
		controller->setParamNormalized (id (), value);
		controller->performEdit (id (), controller->getParamNormalized (id ()));
		if (wrap)
			endEdit ();
	}
	Steinberg::Vst::Parameter* getParameter () const { return parameter; }
	Steinberg::Vst::ParamID id () const { return parameter->getInfo ().id; }

private:
	static void updateControl (CControl* control, Steinberg::Vst::ParamValue v)
	{
		control->setValueNormalized (static_cast<float> (v));
		control->invalid ();
	}

	Steinberg::Vst::EditController* controller;
	Steinberg::Vst::Parameter* parameter;
	std::vector<SharedPointer<CControl>> controls;
	int32 editCount{0};
};

}  // namespace VSTGUI

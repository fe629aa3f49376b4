// AGainUIMessageController: the sub-controller of the editor's message text field. It shows the
// controller's default message text in the field, stores the field's text back when the field
// loses the keyboard focus, and on a press of the send button (tag 1000) sends the text to the
// processor as a text message followed by a 100-byte binary test message.
#pragma once

#include "shared/messagetext.h"
#include "shared/messages.h"

#include "vstgui/lib/controls/ctextedit.h"
#include "vstgui/lib/iviewlistener.h"
#include "vstgui/uidescription/icontroller.h"

#include "pluginterfaces/vst/ivstmessage.h"

namespace k39 {

template <typename ControllerType>
class AGainUIMessageController : public VSTGUI::IController, public VSTGUI::ViewListenerAdapter
{
public:
	static constexpr VSTGUI::int32 kSendButtonTag = 1000;
	static constexpr Steinberg::uint32 kBinaryMessageSize = kBinaryPayloadBytes;

	explicit AGainUIMessageController (ControllerType* controller)
	    : controller (controller)
	{}

	~AGainUIMessageController () override
	{
		if (textEdit)
			textEdit->unregisterViewListener (this);
		controller->removeUIMessageController (this);
	}

	void controlEndEdit (VSTGUI::CControl* control) override
	{
		if (!control || control->getTag () != kSendButtonTag || !(control->getValue () > 0.5f))
			return;
		// Without a text field there is nothing to send; the button still springs back.
		if (textEdit)
			controller->sendTextMessage (textEdit->getText ().data ());
		control->setValue (0.f);
		control->invalid ();
		if (!textEdit)
			return;
		Steinberg::Vst::IMessage* message = controller->allocateMessage ();
		if (!message)
			return;
		Steinberg::uint8 data[kBinaryMessageSize];
		for (Steinberg::uint32 i = 0; i < kBinaryMessageSize; ++i)
			data[i] = static_cast<Steinberg::uint8> (i);
		message->setMessageID (kBinaryMessageId);
		if (Steinberg::Vst::IAttributeList* attributes = message->getAttributes ())
			attributes->setBinary (kBinaryAttr, data, kBinaryMessageSize);
		controller->sendMessage (message);
		message->release ();
	}

	VSTGUI::CView* verifyView (VSTGUI::CView* view, const VSTGUI::UIAttributes& /*attributes*/,
	                           const VSTGUI::IUIDescription* /*description*/) override
	{
		if (auto* edit = dynamic_cast<VSTGUI::CTextEdit*> (view))
		{
			if (textEdit && textEdit != edit)
				textEdit->unregisterViewListener (this);
			textEdit = edit;
			textEdit->registerViewListener (this);
			setFieldText (controller->getDefaultMessageText ());
		}
		return view;
	}

	void viewWillDelete (VSTGUI::CView* view) override
	{
		if (view == textEdit)
		{
			textEdit->unregisterViewListener (this);
			textEdit = nullptr;
		}
	}

	void viewLostFocus (VSTGUI::CView* view) override
	{
		if (view != textEdit)
			return;
		Steinberg::Vst::TChar text[ControllerType::kMessageTextUnits];
		utf8ToUtf16 (textEdit->getText ().data (), reinterpret_cast<char16_t*> (text),
		             ControllerType::kMessageTextUnits);
		controller->setDefaultMessageText (text);
	}

	// Shows a UTF-16 text in the field, if there is one.
	void setFieldText (const Steinberg::Vst::TChar* text)
	{
		if (textEdit)
			textEdit->setText (utf16ToUtf8 (reinterpret_cast<const char16_t*> (text)).c_str ());
	}

	VSTGUI::CTextEdit* getTextEdit () const { return textEdit; }

private:
	ControllerType* controller;
	VSTGUI::CTextEdit* textEdit = nullptr;
};

}  // namespace k39

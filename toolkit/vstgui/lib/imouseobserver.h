#pragma once
// Told by the frame which view the mouse hovers: the deepest view under it that takes the mouse.
namespace VSTGUI {

class CFrame;
class CView;

class IMouseObserver
{
public:
	virtual ~IMouseObserver () = default;
	virtual void onMouseEntered (CView* view, CFrame* frame) = 0;
	virtual void onMouseExited (CView* view, CFrame* frame) = 0;
};

}  // namespace VSTGUI

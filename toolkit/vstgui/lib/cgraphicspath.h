#pragma once
#include "cgraphicstransform.h"
#include <vector>

namespace VSTGUI {

class CGradient;

// A vector path made of subpaths; drawn or filled through CDrawContext.
class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type
		{
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kEllipse,
			kRect,
			kArc,
			kCloseSubpath
		} type;
		CPoint p1, p2, p3;  // line/begin: p1; bezier: control p1, control p2, end p3
		CRect rect;         // ellipse, rect, arc
		double startAngle{0}, endAngle{0};
		bool clockwise{true};
	};
	CGraphicsPath () = default;

	void addEllipse (const CRect& rect);
	void addRect (const CRect& rect);
	void addRoundRect (const CRect& rect, CCoord radius);
	// Angles in degrees, 0 at three o'clock, growing clockwise (screen coordinates).
	void addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	void beginSubpath (const CPoint& start);
	void closeSubpath ();
	CPoint getCurrentPosition () const { return current; }
	CRect getBoundingBox () const;
	const std::vector<Element>& getElements () const { return elements; }
	bool isEmpty () const { return elements.empty (); }

private:
	std::vector<Element> elements;
	CPoint current;
};

}  // namespace VSTGUI

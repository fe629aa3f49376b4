#include "cgraphicspath.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr double kPi = 3.14159265358979323846;
CGraphicsPath::Element element (CGraphicsPath::Element::Type type, const CPoint& p1 = {}, const CPoint& p2 = {},
                                const CPoint& p3 = {}, const CRect& rect = {})
{
	CGraphicsPath::Element e{};
	e.type = type;
	e.p1 = p1;
	e.p2 = p2;
	e.p3 = p3;
	e.rect = rect;
	return e;
}
}  // namespace

void CGraphicsPath::addEllipse (const CRect& rect)
{
	Element e = element (Element::kEllipse, {}, {}, {}, rect);
	elements.push_back (e);
	current = CPoint (rect.right, rect.top + rect.getHeight () / 2.);
}

void CGraphicsPath::addRect (const CRect& rect)
{
	Element e = element (Element::kRect, {}, {}, {}, rect);
	elements.push_back (e);
	current = rect.getTopLeft ();
}

void CGraphicsPath::addRoundRect (const CRect& r, CCoord radius)
{
	radius = std::min ({radius, r.getWidth () / 2., r.getHeight () / 2.});
	if (radius <= 0)
	{
		addRect (r);
		return;
	}
	CCoord d = radius * 2;
	beginSubpath (CPoint (r.left + radius, r.top));
	addArc (CRect (r.right - d, r.top, r.right, r.top + d), 270, 360, true);
	addArc (CRect (r.right - d, r.bottom - d, r.right, r.bottom), 0, 90, true);
	addArc (CRect (r.left, r.bottom - d, r.left + d, r.bottom), 90, 180, true);
	addArc (CRect (r.left, r.top, r.left + d, r.top + d), 180, 270, true);
	closeSubpath ();
}

void CGraphicsPath::addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
	Element e = element (Element::kArc, {}, {}, {}, rect);
	e.startAngle = startAngle;
	e.endAngle = endAngle;
	e.clockwise = clockwise;
	elements.push_back (e);
	double a = endAngle * kPi / 180.;
	current = CPoint (rect.left + rect.getWidth () / 2. * (1 + std::cos (a)),
	                  rect.top + rect.getHeight () / 2. * (1 + std::sin (a)));
}

void CGraphicsPath::addLine (const CPoint& to)
{
	elements.push_back (element (Element::kLine, to));
	current = to;
}

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end)
{
	elements.push_back (element (Element::kBezierCurve, control1, control2, end));
	current = end;
}

void CGraphicsPath::beginSubpath (const CPoint& start)
{
	elements.push_back (element (Element::kBeginSubpath, start));
	current = start;
}

void CGraphicsPath::closeSubpath () { elements.push_back (element (Element::kCloseSubpath)); }

CRect CGraphicsPath::getBoundingBox () const
{
	CRect box;
	bool first = true;
	auto add = [&] (const CPoint& p) {
		if (first)
		{
			box = CRect (p.x, p.y, p.x, p.y);
			first = false;
		}
		else
		{
			box.left = std::min (box.left, p.x);
			box.top = std::min (box.top, p.y);
			box.right = std::max (box.right, p.x);
			box.bottom = std::max (box.bottom, p.y);
		}
	};
	for (const auto& e : elements)
	{
		switch (e.type)
		{
			case Element::kBeginSubpath:
			case Element::kLine:
				add (e.p1);
				break;
			case Element::kBezierCurve:
				add (e.p1);
				add (e.p2);
				add (e.p3);
				break;  // control hull
			case Element::kEllipse:
			case Element::kRect:
			case Element::kArc:
				add (e.rect.getTopLeft ());
				add (e.rect.getBottomRight ());
				break;
			case Element::kCloseSubpath:
				break;
		}
	}
	return box;
}

}  // namespace VSTGUI

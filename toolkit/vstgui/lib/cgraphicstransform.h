#pragma once
#include "crect.h"

namespace VSTGUI {

// Affine transform: x' = m11·x + m12·y + dx, y' = m21·x + m22·y + dy.
struct CGraphicsTransform
{
	double m11{1}, m12{0}, m21{0}, m22{1}, dx{0}, dy{0};
	CGraphicsTransform () = default;
	CGraphicsTransform (double a11, double a12, double a21, double a22, double x, double y)
	    : m11 (a11)
	    , m12 (a12)
	    , m21 (a21)
	    , m22 (a22)
	    , dx (x)
	    , dy (y)
	{}
	CGraphicsTransform& translate (double x, double y)
	{
		dx += x;
		dy += y;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	CGraphicsTransform& scale (double x, double y)
	{
		m11 *= x;
		m12 *= x;
		dx *= x;
		m21 *= y;
		m22 *= y;
		dy *= y;
		return *this;
	}
	bool isInvariant () const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
	CPoint& transform (CPoint& p) const
	{
		double x = m11 * p.x + m12 * p.y + dx;
		double y = m21 * p.x + m22 * p.y + dy;
		p.x = x;
		p.y = y;
		return p;
	}
	CRect& transform (CRect& r) const
	{
		CPoint a (r.left, r.top), b (r.right, r.bottom);
		transform (a);
		transform (b);
		r = CRect (a.x, a.y, b.x, b.y);
		return r.normalize ();
	}
	// this applied after t
	CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		return {m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,    m21 * t.m11 + m22 * t.m21,
		        m21 * t.m12 + m22 * t.m22, m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy};
	}
};

}  // namespace VSTGUI

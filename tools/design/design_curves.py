#!/usr/bin/python3
"""Designs the 40 characteristic curves of the drive-stage tables.

Four families of ten curves; each curve is a degree-20 polynomial P(x) on
[-1, 1] normalised to a largest magnitude of about 1, and a scale factor
that carries its magnitude.  Two curves of family 0 (0 and 9) are fixed
data.  The other curves listed in SHAPE below are fitted to smooth target
shapes that pass through the listed values; curves without listed values
are blends of their listed neighbours.

The tables are built in single precision: x_i = float(i*h) - 1 with
h = float(2/44099), terms c_k * x^k summed from k = 0 up, with x^k
correctly rounded to single precision.  Every check below evaluates the
rounded single-precision coefficients exactly that way.

Usage: tools/design/design_curves.py [output file]
Prints the deviation from every listed value per curve and the shape checks;
exits with status 1 when a requirement is missed.
"""
import os
import sys

import numpy as np
from numpy.polynomial import chebyshev as cheb
from scipy.optimize import least_squares, minimize

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           '..', '..', 'dsp', 'data', 'curve_coefficients.txt')

FAMILIES = 4
CURVES = 10
DEGREE = 20
POINTS = 44100           # grid points 0..44099 (the table's extra copy is not evaluated)
TOLERANCE = 0.002        # allowed deviation from a listed shape value
PIN = 3e-4               # the fit keeps within this of every listed value

# Scale factor per family (columns) and curve (rows).
SCALE = np.array([
    [7.5036769e-07, 1.72131962e-07, 4.26001314e-08, 4.09965924e-06],
    [8.12981682e-07, 2.35442272e-07, 1.97987401e-06, 6.73970817e-06],
    [8.75626824e-07, 5.46809872e-07, 4.63941296e-06, 2.05723918e-05],
    [9.38298967e-07, 8.68067843e-07, 7.38649578e-06, 3.50927621e-05],
    [1.00099476e-06, 1.19307299e-06, 1.01672986e-05, 4.98299087e-05],
    [1.06371158e-06, 1.52004884e-06, 1.29664486e-05, 6.46732879e-05],
    [1.12644705e-06, 1.84823909e-06, 1.5777463e-05, 7.95796805e-05],
    [1.18919934e-06, 2.17725233e-06, 1.85970221e-05, 9.45277643e-05],
    [1.25196686e-06, 2.50686003e-06, 2.14232168e-05, 0.000109505454],
    [1.31474826e-06, 2.83691702e-06, 2.42548613e-05, 0.000124505255],
], dtype=np.float32).T   # SCALE[family][curve]

# Fixed curves, coefficients c_0 .. c_20.
FIXED = {
    (0, 0): [0.00114660943, -0.000305305963, -0.00251330854, 0.0237468854, 0.11236272,
             -0.469092309, -1.76579988, 4.15433359, 13.8827171, -18.5496731, -59.8319931,
             45.4583549, 150.131912, -61.8740463, -221.843536, 47.9325752, 192.59082,
             -19.2803192, -90.7127991, 3.10385585, 17.9382687],
    (0, 9): [0.401152045, 7.15040369e-05, 0.000408293534, 0.0014306152, 0.00426975917,
             0.0130897611, 0.0233546812, 0.00428184401, 0.017339414, 0.220045313,
             0.217932835, -0.454880863, -0.380744308, 1.13028049, 0.914587617,
             -1.26490545, -0.992321789, 0.910983026, 0.70067215, -0.260969281,
             -0.20607771],
}

# Listed shape values of the normalised polynomials at SHAPE_X.
SHAPE_X = [-1.0, 0.0, 0.5, 0.8, 0.9, 0.95, 1.0]
SHAPE = {
    (0, 0): [0.0012, 0.0011, 0.0018, 0.0813, 0.3032, 0.5572, 1.0000],
    (0, 1): [0.0538, 0.0538, 0.0567, 0.1473, 0.3551, 0.5904, 1.0000],
    (0, 5): [0.2657, 0.2657, 0.2680, 0.3409, 0.5028, 0.6846, 1.0000],
    (0, 9): [0.4011, 0.4012, 0.4031, 0.4628, 0.5950, 0.7432, 1.0000],
    (1, 0): [-0.0271, -0.0266, 0.0368, 0.6170, 0.8166, 0.9095, 0.9994],
    (1, 1): [-1.0000, -1.0000, -0.9944, -0.8895, -0.7919, -0.7350, -0.6755],
    (1, 5): [-1.0000, -1.0000, -0.9998, -0.9957, -0.9890, -0.9836, -0.9770],
    (1, 9): [-1.0000, -1.0000, -1.0000, -0.9987, -0.9963, -0.9942, -0.9914],
    (2, 0): [0.0237, 0.0238, 0.0250, 0.0574, 0.1494, 0.3091, 1.0000],
    (2, 1): [0.6329, 0.6329, 0.6340, 0.6685, 0.7467, 0.8370, 1.0000],
    (2, 5): [0.9273, 0.9273, 0.9275, 0.9345, 0.9502, 0.9682, 1.0000],
    (2, 9): [0.9543, 0.9543, 0.9544, 0.9589, 0.9688, 0.9800, 1.0000],
    (3, 0): [-0.0013, -0.0013, 0.0019, 0.1031, 0.3276, 0.5792, 1.0000],
    (3, 1): [-1.0000, -1.0000, -0.9997, -0.9905, -0.9714, -0.9516, -0.9207],
    (3, 5): [-1.0000, -1.0000, -1.0000, -0.9999, -0.9996, -0.9992, -0.9986],
    (3, 9): [-1.0000, -1.0000, -1.0000, -1.0000, -0.9999, -0.9998, -0.9996],
}
LISTED_CURVES = (0, 1, 5, 9)

# The table's abscissae, exactly as the tables are built.
H32 = np.float32(2.0 / 44099.0)
X32 = (np.arange(POINTS, dtype=np.float32) * H32).astype(np.float32) - np.float32(1.0)
X64 = X32.astype(np.float64)


def _nearest_float32(num, shift):
    """num * 2**shift (num a positive integer) rounded to the nearest float32,
    ties to even, subnormals and zero included."""
    bits = num.bit_length()
    exponent = bits - 1 + shift                   # value in [2**exponent, 2**(exponent + 1))
    keep = 24 if exponent >= -126 else 24 - (-126 - exponent)
    drop = bits - keep
    if drop <= 0:
        q, rest, half = num << -drop, 0, 1
    else:
        q, rest, half = num >> drop, num & ((1 << drop) - 1), 1 << (drop - 1)
    if rest > half or (rest == half and q & 1):
        q += 1
    return float(np.float32(np.ldexp(float(q), drop + shift)))


def _powers():
    """x^k for every grid point, correctly rounded to single precision as the
    sound path's own power function gives it (dsp/crmath.h): the exact power of
    the float's integer mantissa, rounded once."""
    out = [np.ones(POINTS, dtype=np.float32)]
    mantissas = []
    for x in X32.tolist():
        m, e = np.frexp(x)                        # x = m 2**e, 0.5 <= |m| < 1
        mantissas.append((int(abs(m) * (1 << 24)), int(e) - 24, x < 0))
    for k in range(1, DEGREE + 1):
        row = []
        for m, e, negative in mantissas:
            if m == 0:
                row.append(0.0)
                continue
            v = _nearest_float32(m ** k, e * k)
            row.append(-v if negative and k & 1 else v)
        out.append(np.array(row, dtype=np.float32))
    return out


POW32 = _powers()
# Grid index nearest to each listed abscissa.
SHAPE_NODES = [int(round((x + 1.0) / float(H32))) for x in SHAPE_X]


def eval32(coeffs):
    """Table values of a normalised curve: coeffs c_0..c_20, single precision throughout."""
    c = np.asarray(coeffs, dtype=np.float32)
    acc = np.zeros(POINTS, dtype=np.float32)
    for k in range(DEGREE + 1):
        acc = (acc + (c[k] * POW32[k]).astype(np.float32)).astype(np.float32)
    return acc


# ---------------------------------------------------------------- target shapes
# A target rises from a baseline a to the value at x = 1 along
#   T(x) = a + (top - a) * G(x) / G(1),   G(x) = integral from -1 to x of exp(q(t)) dt,
# so it is monotone by construction; q is the log-slope, one of a few small
# parametric forms (exponential with a Gaussian bend, a pole beyond x = 1, or
# a logistic ramp).

T_FINE = np.linspace(-1.0, 1.0, 40001)
T_COARSE = np.linspace(-1.0, 1.0, 4001)   # for the parameter search


def log_slope(form, p, t):
    if form == 'gauss-pole':
        beta, gamma, m, xp = p
        return beta * (t - 1) + gamma * (t - 1) ** 2 - m * np.log((xp - t) / (xp - 1))
    if form == 'ramp':
        c, w, k, beta = p
        return -k * np.logaddexp(0.0, -(t - c) / w) + beta * (t - 1)
    raise ValueError(form)


# Parameter searches: (form, start points, lower bounds, upper bounds).  The
# pole form is tried twice, once kept well away from x = 1 (smoother, easier
# for a degree-20 polynomial) and once allowed close to it (steeper).
SEARCHES = [
    ('gauss-pole', [[b, g, m, 1.3] for b in (-5, 5, 12, 25) for g in (-20, -2) for m in (0.01, 1.0)],
     [-60, -300, 0, 1.1], [80, 0, 6, 4]),
    ('gauss-pole', [[b, g, m, 1.05] for b in (5, 12, 25) for g in (-20, -2) for m in (0.5, 2.0)],
     [-60, -300, 0, 1.03], [80, 0, 6, 4]),
    ('ramp', [[c, w, k, b] for c in (0.5, 0.8, 1.1) for w in (0.06, 0.12) for k in (1, 3) for b in (-1, 3)],
     [0.0, 0.05, 0.5, -10], [1.5, 0.3, 12, 20]),
]


def rise(form, p, t):
    q = log_slope(form, p, t)
    s = np.exp(q - np.max(q))
    g = np.concatenate(([0.0], np.cumsum(0.5 * (s[1:] + s[:-1]))))
    return g / g[-1]


def target_values(form, p, a, top, x, t=T_FINE):
    return a + (top - a) * np.interp(x, t, rise(form, p, t))


def poly_approx_error(t_grid):
    """How far the best degree-20 least-squares polynomial stays from a target."""
    sub = slice(None, None, 11)
    basis = cheb.chebvander(X64[sub], DEGREE)
    coef = np.linalg.lstsq(basis, t_grid[sub], rcond=None)[0]
    return float(np.max(np.abs(basis @ coef - t_grid[sub])))


def fit_target(values):
    """Target through the listed values: returns (form, params, baseline, residual at
    the listed values).  Among the candidates of every search the one chosen keeps
    both its residual and its distance from a degree-20 polynomial small."""
    v = np.asarray(values)
    xq = X64[SHAPE_NODES]
    best = None
    for form, starts, lo, hi in SEARCHES:
        lo_b = lo + [v[0] - TOLERANCE]
        hi_b = hi + [v[0] + TOLERANCE]
        found = None
        for start in starts:
            p0 = np.clip(start + [v[0]], np.array(lo_b) + 1e-9, np.array(hi_b) - 1e-9)

            def resid(p):
                return (target_values(form, p[:4], p[4], v[-1], xq, T_COARSE) - v)[:-1] * 1e3
            try:
                r = least_squares(resid, p0, bounds=(lo_b, hi_b))
            except (ValueError, FloatingPointError):
                continue
            if found is None or r.cost < found.cost:
                found = r
        if found is None:
            continue
        p = found.x
        worst = float(np.max(np.abs(target_values(form, p[:4], p[4], v[-1], xq) - v)))
        approx = poly_approx_error(target_values(form, p[:4], p[4], v[-1], X64))
        score = max(worst, approx)
        if best is None or score < best[4]:
            best = (form, p[:4], p[4], worst, score)
    return best[:4]


# ---------------------------------------------------------------- polynomial fit

def _derivative_matrix(x):
    d = np.zeros((len(x), DEGREE + 1))
    for k in range(DEGREE + 1):
        unit = np.zeros(DEGREE + 1)
        unit[k] = 1.0
        d[:, k] = cheb.chebval(x, cheb.chebder(unit))
    return d / np.max(np.abs(d), axis=1, keepdims=True)


def fit_polynomial(target_on_grid, values):
    """Degree-20 polynomial (Chebyshev basis) closest to the target in least
    squares on the grid, subject to: non-decreasing over the whole of [-1, 1]
    and within PIN of every listed value.  Returns monomial coefficients c_0..c_20."""
    sub = slice(None, None, 7)
    basis = cheb.chebvander(X64[sub], DEGREE)
    t = target_on_grid[sub]
    gram = basis.T @ basis / len(t)
    lin = basis.T @ t / len(t)
    slope = _derivative_matrix(np.linspace(-1.0, 1.0, 801))
    pinned = cheb.chebvander(X64[SHAPE_NODES], DEGREE)
    v = np.asarray(values, dtype=np.float64)
    constraints = [
        {'type': 'ineq', 'fun': lambda c: slope @ c, 'jac': lambda c: slope},
        {'type': 'ineq', 'fun': lambda c: PIN - (pinned @ c - v), 'jac': lambda c: -pinned},
        {'type': 'ineq', 'fun': lambda c: PIN + (pinned @ c - v), 'jac': lambda c: pinned},
    ]
    start = np.linalg.lstsq(basis, t, rcond=None)[0]
    res = minimize(lambda c: c @ gram @ c - 2.0 * lin @ c, start,
                   jac=lambda c: 2.0 * gram @ c - 2.0 * lin,
                   constraints=constraints, method='SLSQP',
                   options={'maxiter': 1000, 'ftol': 1e-16})
    return cheb.cheb2poly(res.x)


def design_listed(values):
    form, p, a, resid = fit_target(values)
    t = target_values(form, p, a, values[-1], X64)
    return fit_polynomial(t, values), (form, p, a, resid)


def blend(c_lo, s_lo, c_hi, s_hi, s):
    """Curve between two neighbours, blended in the scaled domain with the weight
    that reproduces its own scale factor; normalised polynomial returned."""
    t = (s - s_lo) / (s_hi - s_lo)
    return ((1.0 - t) * s_lo * np.asarray(c_lo) + t * s_hi * np.asarray(c_hi)) / s


def design_all():
    coeffs = {}
    info = {}
    for f in range(FAMILIES):
        for r in LISTED_CURVES:
            if (f, r) in FIXED:
                coeffs[(f, r)] = np.array(FIXED[(f, r)], dtype=np.float64)
                info[(f, r)] = 'fixed'
            else:
                coeffs[(f, r)], (form, p, a, resid) = design_listed(SHAPE[(f, r)])
                info[(f, r)] = 'fitted to a %s target %s (its residual %.1e)' % (
                    form, np.array2string(np.asarray(p), precision=4), resid)
        for lo, hi in ((1, 5), (5, 9)):
            for r in range(lo + 1, hi):
                s = [float(SCALE[f][k]) for k in (lo, hi, r)]
                coeffs[(f, r)] = blend(coeffs[(f, lo)], s[0], coeffs[(f, hi)], s[1], s[2])
                info[(f, r)] = 'blend of curves %d and %d' % (lo, hi)
    # Round to single precision: these are the values the build uses.
    for key in coeffs:
        coeffs[key] = np.asarray(coeffs[key], dtype=np.float32)
    return coeffs, info


# ---------------------------------------------------------------- checks

def check_curve(f, r, p):
    """Shape rules for one curve's table values p; returns (failures, summary)."""
    fails = []
    negative = f in (1, 3) and r > 0
    peak = float(np.max(np.abs(p)))
    if abs(peak - 1.0) > 0.01:
        fails.append('largest magnitude %.5f not about 1' % peak)
    if f in (0, 2):
        if np.min(p) <= 0 or abs(p[-1] - 1.0) > 0.01:
            fails.append('not positive reaching 1 at x = 1')
    elif negative:
        if np.max(p) >= 0 or abs(p[0] + 1.0) > 0.01:
            fails.append('not negative near -1')
    else:
        if abs(p[0]) > 0.05 or p[-1] < 0.99:
            fails.append('curve 0 does not rise from near 0 to near +1')
    total = float(p[-1] - p[0])
    if total <= 0:
        fails.append('does not rise')
        return fails, 'does not rise'
    low = X64 <= 0.3
    flat = float(np.max(p[low]) - np.min(p[low])) / total
    if flat > 0.03:
        fails.append('not flat below x = 0.3 (%.3f of the rise)' % flat)
    upper = X64 >= 0.5
    steep = float(p[-1] - p[upper][0]) / total
    if steep < 0.9:
        fails.append('less than 90 % of the rise above x = 0.5')
    drop = np.maximum.accumulate(p) - p
    ripple_limit = 0.01 * total
    if float(np.max(drop)) > ripple_limit:
        fails.append('falls by %.2e somewhere' % float(np.max(drop)))
    # Over the curve's range (above x = 0.3) it must not fall at all beyond
    # single-precision noise.
    noise = 2e-6 * peak   # single-precision rounding of terms of order 1
    if float(np.max(drop[~low])) > max(1e-3 * total, noise):
        fails.append('falls by %.2e above x = 0.3' % float(np.max(drop[~low])))
    summary = ('peak %.5f, flat below 0.3 to %.2f %% of the rise, %.1f %% of the rise above 0.5, '
               'largest fall %.1e (above 0.3: %.1e)' % (peak, 100 * flat, 100 * steep,
                                                      float(np.max(drop)), float(np.max(drop[~low]))))
    return fails, summary


def main(argv):
    out_path = argv[1] if len(argv) > 1 else DEFAULT_OUT
    coeffs, info = design_all()
    failures = 0
    worst_all = 0.0
    tables = {}
    for f in range(FAMILIES):
        for r in range(CURVES):
            p = eval32(coeffs[(f, r)])
            tables[(f, r)] = p
            line = 'family %d curve %d: %s' % (f, r, info[(f, r)])
            if (f, r) in SHAPE:
                dev = p[SHAPE_NODES] - np.array(SHAPE[(f, r)])
                worst = float(np.max(np.abs(dev)))
                if (f, r) not in FIXED:
                    worst_all = max(worst_all, worst)
                line += '\n    deviation at x = ' + ' '.join(
                    '%g:%+.1e' % (x, d) for x, d in zip(SHAPE_X, dev))
                line += '  (worst %.1e)' % worst
                if worst > TOLERANCE:
                    line += '  FAIL'
                    failures += 1
            fails, summary = check_curve(f, r, p)
            line += '\n    range %.5f .. %.5f, largest |c| %.1f' % (
                float(np.min(p)), float(np.max(p)), float(np.max(np.abs(coeffs[(f, r)]))))
            line += '\n    ' + summary
            if fails:
                failures += len(fails)
                line += '\n    FAIL: ' + '; '.join(fails)
            else:
                line += '\n    shape rules met'
            print(line)
        # Magnitude grows with the curve number: the peak of |s*P| always; point by
        # point wherever the neighbours are of the same kind (curve 0 of the
        # negative families changes sign and is left out of that comparison).
        mags = [np.abs(SCALE[f][r].astype(np.float64) * tables[(f, r)]) for r in range(CURVES)]
        for r in range(1, CURVES):
            if np.max(mags[r]) <= np.max(mags[r - 1]):
                print('family %d: FAIL peak magnitude of curve %d not above curve %d' % (f, r, r - 1))
                failures += 1
            if (f in (0, 2) or r >= 2) and np.any(mags[r] < mags[r - 1]):
                print('family %d: FAIL curve %d smaller than curve %d somewhere' % (f, r, r - 1))
                failures += 1
        print('family %d: magnitude by curve (peak of |scale*P|): %s' % (
            f, ' '.join('%.4g' % float(np.max(m)) for m in mags)))

    with open(out_path, 'w') as out:
        out.write('# Characteristic curves of the drive-stage tables.\n')
        out.write('# Written by tools/design/design_curves.py; do not edit by hand.\n')
        out.write('# One curve per line: family curve scale c20 c19 ... c0 (single-precision values).\n')
        out.write('# Table value i of a curve = scale * sum of c_k * x^k, x = i * (2/44099) - 1.\n')
        for f in range(FAMILIES):
            for r in range(CURVES):
                c = coeffs[(f, r)]
                out.write('%d %d %s %s\n' % (f, r, '%.9g' % SCALE[f][r],
                                             ' '.join('%.9g' % v for v in c[::-1])))
    # The file must round-trip to the same single-precision values.
    with open(out_path) as inp:
        rows = [l.split() for l in inp if not l.startswith('#')]
    for row in rows:
        f, r = int(row[0]), int(row[1])
        back = np.array([float(v) for v in row[3:]][::-1], dtype=np.float32)
        if np.float32(float(row[2])) != SCALE[f][r] or np.any(back != coeffs[(f, r)]):
            print('FAIL: family %d curve %d does not round-trip' % (f, r))
            failures += 1
    print('wrote %s' % os.path.normpath(out_path))
    print('worst deviation of a designed curve from a listed value: %.2e (limit %.0e)' % (worst_all, TOLERANCE))
    if failures:
        print('FAILED: %d requirement(s) missed' % failures)
        return 1
    print('all requirements met')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Designs the quarter-band low-pass used for four-times oversampling.

One order-8 elliptic low-pass at the four-times rate serves as interpolator
and decimator.  Its band edge sits at the host rate's Nyquist frequency,
which is a quarter of the oversampled band.  The script writes the twenty
values the filter structure reads (block A: A[1..8] = -a_1..-a_8, A[0] and
A[9] unused and 0; block B: the symmetric numerator's b_0..b_4 in B[0..4],
B[5..9] unused and 0), re-reads them as printed and checks the response of
exactly those values against the design targets.

Usage: tools/design/design_filter.py [output file]
Exits with status 1 when a target is missed.
"""
import os
import sys

import numpy as np
from scipy import signal

ORDER = 8
# Frequencies as fractions of the host rate's Nyquist frequency.
PASS_EDGE = 0.907          # 20 kHz at 44.1 kHz
STOP_EDGE = 1.093          # 24.1 kHz at 44.1 kHz: nothing folds back below 20 kHz
MAX_RIPPLE_DB = 0.1
MIN_STOP_DB = 60.0
MAX_POLE_RADIUS = 0.99     # "well inside the unit circle"
# Design values, chosen with margin below the order's limit (about 65.4 dB
# with 0.1 dB ripple and these edges).
DESIGN_RIPPLE_DB = 0.09
DESIGN_STOP_DB = 64.5
# Host Nyquist frequency in scipy's units (1 = Nyquist of the four-times rate).
QUARTER = 0.25

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           '..', '..', 'dsp', 'data', 'quarter_band_filter.txt')


def design():
    """Returns (b, a): symmetric numerator, denominator with a_0 = 1, unity DC gain."""
    z, p, k = signal.ellip(ORDER, DESIGN_RIPPLE_DB, DESIGN_STOP_DB,
                           PASS_EDGE * QUARTER, btype='low', output='zpk')
    b, a = signal.zpk2tf(z, p, k)
    b = np.real(b)
    a = np.real(a)
    b = b / a[0]
    a = a / a[0]
    # The zeros lie on the unit circle in conjugate pairs, so the numerator is
    # symmetric up to rounding; make it exactly symmetric.
    b = 0.5 * (b + b[::-1])
    # Unity gain at DC: an even-order elliptic design sits at the bottom of its
    # ripple at DC; scale so that low frequencies pass at exactly 1.
    b = b * (np.sum(a) / np.sum(b))
    return b, a


def to_blocks(b, a):
    block_a = np.zeros(10)
    block_a[1:9] = -a[1:9]
    block_b = np.zeros(10)
    block_b[0:5] = b[0:5]
    return block_a, block_b


def from_blocks(block_a, block_b):
    a = np.concatenate(([1.0], -np.asarray(block_a[1:9])))
    half = np.asarray(block_b[0:5])
    b = np.concatenate((half, half[3::-1]))
    return b, a


def run_structure(block_a, block_b, x):
    """The filter step exactly as the sound path runs it (guard value 0)."""
    xs = np.zeros(9)   # xs[k] = x_k, xs[0] the current input
    ys = np.zeros(9)
    out = np.empty(len(x))
    for n, x0 in enumerate(x):
        xs[0] = x0
        y0 = 0.0
        for k in range(1, 9):
            y0 += block_a[k] * ys[k]
        y0 += (block_b[0] * (xs[0] + xs[8]) + block_b[1] * (xs[1] + xs[7])
               + block_b[2] * (xs[2] + xs[6]) + block_b[3] * (xs[3] + xs[5])
               + block_b[4] * xs[4])
        xs[1:] = xs[:-1].copy()
        ys[1:] = ys[:-1].copy()
        ys[1] = y0
        out[n] = y0
    return out


def gain_db(b, a, frac):
    """Gain in dB at frequencies given as fractions of the host Nyquist frequency."""
    _, h = signal.freqz(b, a, worN=np.asarray(frac) * QUARTER * np.pi)
    return 20.0 * np.log10(np.abs(h))


def analyse(b, a):
    passband = np.linspace(0.0, PASS_EDGE, 20001)
    stopband = np.linspace(STOP_EDGE, 1.0 / QUARTER, 40001)
    g_pass = gain_db(b, a, passband)
    g_stop = gain_db(b, a, stopband)
    dc_gain = np.sum(b) / np.sum(a)
    # -3 dB point relative to the DC gain, by bisection between the band edges.
    lo, hi = PASS_EDGE, STOP_EDGE
    ref = 20.0 * np.log10(abs(dc_gain)) - 3.0
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if gain_db(b, a, [mid])[0] > ref:
            lo = mid
        else:
            hi = mid
    poles = np.roots(a)
    w_gd, gd = signal.group_delay((b, a), w=[1e-4 * np.pi])
    return {
        'ripple_db': float(np.max(g_pass) - np.min(g_pass)),
        'pass_max_db': float(np.max(g_pass)),
        'pass_min_db': float(np.min(g_pass)),
        'stop_db': float(-np.max(g_stop)),
        'dc_gain': float(dc_gain),
        'minus3_db': 0.5 * (lo + hi),
        'pole_radius': float(np.max(np.abs(poles))),
        'group_delay': float(gd[0]),
    }


def main(argv):
    out_path = argv[1] if len(argv) > 1 else DEFAULT_OUT
    b, a = design()
    block_a, block_b = to_blocks(b, a)
    values = list(block_a) + list(block_b)
    lines = ['%.17g' % v for v in values]

    # Check what will be read back, not what was designed.
    read_back = [float(s) for s in lines]
    ra, rb = np.array(read_back[:10]), np.array(read_back[10:])
    b2, a2 = from_blocks(ra, rb)
    m = analyse(b2, a2)

    # The structure must reproduce the transfer function.
    impulse = np.zeros(256)
    impulse[0] = 1.0
    h_struct = run_structure(ra, rb, impulse)
    h_ref = signal.lfilter(b2, a2, impulse)
    struct_err = float(np.max(np.abs(h_struct - h_ref)))

    header = [
        '# Quarter-band low-pass for four-times oversampling (interpolator and decimator).',
        '# Written by tools/design/design_filter.py; do not edit by hand.',
        '# Order-8 elliptic, 20 values, one per line: block A (A[0]..A[9]) then block B (B[0]..B[9]).',
        '# A[1..8] = -a_1..-a_8 (a_0 = 1), A[0] = A[9] = 0; B[0..4] = b_0..b_4 of the',
        '# symmetric numerator (b_k = b_(8-k)), B[5..9] = 0.',
        '# Passband gain: unity at DC (%.17g); the passband ripples between %.4f dB and %+.4f dB.' % (
            m['dc_gain'], m['pass_min_db'], m['pass_max_db']),
        '# The inserted zeros of the interpolation are not compensated here: the oversampled signal',
        '# leaves the interpolator at a quarter of the input level and the decimator passes at unity.',
        '# Frequencies below as fractions of the host Nyquist frequency (the four-times rate reaches 4):',
        '#   passband ripple %.4f dB up to %.3f, stop band %.2f dB from %.3f, -3 dB at %.4f,' % (
            m['ripple_db'], PASS_EDGE, m['stop_db'], STOP_EDGE, m['minus3_db']),
        '#   largest pole radius %.6f.' % m['pole_radius'],
    ]
    with open(out_path, 'w') as f:
        f.write('\n'.join(header + lines) + '\n')

    print('wrote %s' % os.path.normpath(out_path))
    print('passband ripple      %.4f dB (0 .. %.3f; limit %.2f dB)' % (m['ripple_db'], PASS_EDGE, MAX_RIPPLE_DB))
    print('passband range       %.4f dB .. %+.4f dB' % (m['pass_min_db'], m['pass_max_db']))
    print('stop-band attenuation %.2f dB (from %.3f; limit %.1f dB)' % (m['stop_db'], STOP_EDGE, MIN_STOP_DB))
    print('gain at DC           %.17g' % m['dc_gain'])
    print('-3 dB point          %.4f of the host Nyquist frequency' % m['minus3_db'])
    print('largest pole radius  %.6f (limit %.2f)' % (m['pole_radius'], MAX_POLE_RADIUS))
    print('group delay at DC    %.3f samples at the four-times rate' % m['group_delay'])
    print('structure vs transfer function, impulse response max error %.3g' % struct_err)

    failures = []
    if m['ripple_db'] > MAX_RIPPLE_DB:
        failures.append('passband ripple')
    if m['stop_db'] < MIN_STOP_DB:
        failures.append('stop-band attenuation')
    if abs(m['dc_gain'] - 1.0) > 1e-12:
        failures.append('DC gain')
    # With the stop band held at 1.093 the elliptic response falls through
    # -3 dB early in the transition band; it must lie inside that band.
    if not PASS_EDGE < m['minus3_db'] < STOP_EDGE:
        failures.append('-3 dB point')
    if m['pole_radius'] >= MAX_POLE_RADIUS:
        failures.append('pole radius')
    if struct_err > 1e-12:
        failures.append('structure')
    if any(b2 != b2[::-1]):
        failures.append('numerator symmetry')
    if failures:
        print('FAILED: ' + ', '.join(failures))
        return 1
    print('all targets met')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Turns the two committed data files of the sound path into C++.

    generate_tables.py CURVES FILTER OUT_CURVES_CPP OUT_FILTER_HEADER

CURVES: 40 lines "family curve scale c20 ... c0" (comments start with '#').
FILTER: 20 values, block A (A[0]..A[9]) then block B (B[0]..B[9]).

Every number is copied into the C++ source as the same decimal text, so the
compiler rounds it exactly once, to the type it is stored in. Standard library
only: this runs as a build step.
"""

import math
import sys


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if text and not text.startswith("#"):
                yield number, text.split()


def checked_number(token, path, number):
    try:
        value = float(token)
    except ValueError:
        sys.exit(f"{path}:{number}: not a number: {token!r}")
    if not math.isfinite(value):
        sys.exit(f"{path}:{number}: not finite: {token!r}")
    return token


def float_literal(token):
    # A C++ float literal needs a fraction or an exponent before the suffix.
    if not any(c in token for c in ".eE"):
        token += ".0"
    return token + "f"


def read_curves(path):
    curves = {}
    for number, fields in data_lines(path):
        if len(fields) != 24:
            sys.exit(f"{path}:{number}: expected 24 fields, found {len(fields)}")
        family, curve = int(fields[0]), int(fields[1])
        if not (0 <= family < 4 and 0 <= curve < 10):
            sys.exit(f"{path}:{number}: family {family} curve {curve} out of range")
        if (family, curve) in curves:
            sys.exit(f"{path}:{number}: family {family} curve {curve} given twice")
        curves[(family, curve)] = [checked_number(t, path, number) for t in fields[2:]]
    if len(curves) != 40:
        sys.exit(f"{path}: expected 40 curves, found {len(curves)}")
    return curves


def read_filter(path):
    values = []
    for number, fields in data_lines(path):
        if len(fields) != 1:
            sys.exit(f"{path}:{number}: expected one value per line")
        values.append(checked_number(fields[0], path, number))
    if len(values) != 20:
        sys.exit(f"{path}: expected 20 values, found {len(values)}")
    return values[:10], values[10:]


def write_curves(curves, path):
    out = [
        "// Generated from dsp/data/curve_coefficients.txt by dsp/generate_tables.py; do not edit.",
        '#include "dsp/curve_data.h"',
        "",
        "namespace k39::dsp {",
        "",
        "// [family][curve]: scale factor, then the coefficients of x^20 down to x^0.",
        "const CurveData kCurveData[kCurveFamilies][kCurvesPerFamily] = {",
    ]
    for family in range(4):
        out.append("\t{")
        for curve in range(10):
            scale, *coefficients = curves[(family, curve)]
            body = ", ".join(float_literal(c) for c in coefficients)
            out.append(f"\t\t{{{float_literal(scale)}, {{{body}}}}},")
        out.append("\t},")
    out += ["};", "", "} // namespace k39::dsp", ""]
    write_if_changed(path, "\n".join(out))


def write_filter(block_a, block_b, path):
    def array(name, values):
        return f"constexpr double {name}[10] = {{{', '.join(values)}}};"

    out = [
        "// Generated from dsp/data/quarter_band_filter.txt by dsp/generate_tables.py; do not edit.",
        "// The four-times oversampling low-pass coefficient set: block A (A[1..8] are the negated",
        "// denominator coefficients, A[0] = A[9] = 0) and block B (B[0..4] the symmetric numerator's",
        "// distinct coefficients, B[5..9] = 0).",
        "#pragma once",
        "",
        "namespace k39::dsp {",
        "",
        array("kQuarterBandBlockA", block_a),
        array("kQuarterBandBlockB", block_b),
        "",
        "} // namespace k39::dsp",
        "",
    ]
    write_if_changed(path, "\n".join(out))


def write_if_changed(path, text):
    # Leaves an unchanged file alone so that dependants are not rebuilt.
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__)
    write_curves(read_curves(argv[1]), argv[3])
    block_a, block_b = read_filter(argv[2])
    write_filter(block_a, block_b, argv[4])


if __name__ == "__main__":
    main(sys.argv)

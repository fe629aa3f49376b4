#!/usr/bin/python3
"""Draws the pictures of what K39 does, from signals rendered through the built bundle.

  static-curve.png      input level against output level: the four single ratio buttons, their
                        strongest combination, and one drive (Headroom) setting
  gain-reduction.png    gain reduction over time on a drum hit train, three Attack/Release settings
  oversampling-filter.png  magnitude response of the oversampling filter with its design edges
  alias-spectrum.png    spectrum of a 15 kHz sine at 44.1 kHz through the whole sound path

Usage: tools/plots/make_plots.py --render PATH --bundle PATH --out DIR [--work DIR]
The figures each picture shows are printed too. Exits with status 1 when a render fails or a
measured figure is absurd (so that a broken path cannot quietly draw a picture).
"""
import argparse
import os
import sys
import tempfile

import matplotlib

matplotlib.use('Agg')
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from scipy import signal  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from renders import Renderer  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
FILTER_FILE = os.path.join(ROOT, 'dsp', 'data', 'quarter_band_filter.txt')
PASS_EDGE = 0.907  # of the host Nyquist frequency
STOP_EDGE = 1.093
DEFAULT_RATIO = 0.04


def db(x):
    return 20.0 * np.log10(np.maximum(np.abs(x), 1e-12))


def save(figure, out_dir, name):
    path = os.path.join(out_dir, name)
    figure.savefig(path, dpi=100, metadata={'Software': None})
    plt.close(figure)
    print('wrote', path)


def check(condition, message):
    if not condition:
        raise RuntimeError(message)


# --- static curve --------------------------------------------------------------------------------

def static_curve(renderer, out_dir):
    rate = 48000
    levels = np.arange(-60.0, 0.1, 2.0)  # sine peaks, dBFS
    step = int(0.6 * rate)
    window = int(0.25 * rate)  # measured at the end of each step, once the detector has settled
    t = np.arange(step * len(levels)) / rate
    amplitude = np.repeat(10.0 ** (levels / 20.0), step)
    source = renderer.write('steps.wav', rate, amplitude * np.sin(2 * np.pi * 1000.0 * t))

    def curve(name, parameters):
        out, _, _ = renderer.render(source, name, parameters)
        rms = [np.sqrt(np.mean(out[(i + 1) * step - window:(i + 1) * step] ** 2)) for i in range(len(levels))]
        return db(np.sqrt(2.0) * np.array(rms))  # as the peak of a sine of that power

    singles = {n: curve('ratio-%d.wav' % n, {'Ratio': n / 100.0}) for n in (1, 2, 4, 8)}
    combos = {n: curve('ratio-%d.wav' % n, {'Ratio': n / 100.0}) for n in range(3, 16) if n not in (4, 8)}
    strongest = min(combos, key=lambda n: combos[n][-1])
    drive = curve('drive.wav', {'Ratio': DEFAULT_RATIO, 'Headroom': 0.5})

    figure, panels = plt.subplots(1, 2, figsize=(12, 5.5), gridspec_kw={'width_ratios': [3, 2]})
    names = {1: 'button 1 (lowest)', 2: 'button 2', 4: 'button 3', 8: 'button 4 (highest)'}
    buttons = '+'.join(str(i + 1) for i in range(4) if strongest & (1 << i))
    for axes in panels:
        axes.plot(levels, levels, color='0.8', linestyle=':', label='unity')
        for n, values in singles.items():
            axes.plot(levels, values, marker='.', label='%s: Ratio %.2f' % (names[n], n / 100.0))
        axes.plot(levels, combos[strongest], marker='.', linewidth=2,
                  label='strongest combination, buttons %s: Ratio %.2f' % (buttons, strongest / 100.0))
        axes.plot(levels, drive, linestyle='--', color='k',
                  label='Ratio %.2f, Headroom 0.5 (drive 15.6)' % DEFAULT_RATIO)
        axes.set_xlabel('input level (dBFS, sine peak)')
        axes.grid(True, alpha=0.3)
    panels[0].set_ylabel('output level (dBFS, sine peak of the same power)')
    panels[0].set_title('Static curve, 1 kHz sine steps, other parameters at their defaults', fontsize=10)
    panels[0].legend(fontsize=8, loc='upper left')
    panels[1].set_xlim(-24, 0.5)
    panels[1].set_ylim(-26, -8)
    panels[1].set_title('The top 24 dB', fontsize=10)
    figure.tight_layout()
    save(figure, out_dir, 'static-curve.png')
    for n, values in list(singles.items()) + [(strongest, combos[strongest])]:
        print('  Ratio %.2f: output %.1f dBFS at -40 dBFS in, %.1f dBFS at 0 dBFS in' % (n / 100.0, values[10],
                                                                                      values[-1]))
    check(all(np.all(np.isfinite(v)) for v in singles.values()), 'static curve: silent output')
    # Above the threshold the curve is flatter than unity: compression happens.
    check(singles[8][-1] - singles[8][-11] < 20.0, 'static curve: no compression by the highest button')


# --- gain reduction over time --------------------------------------------------------------------

def drum_hits(rate, seconds, interval):
    """A kick-like hit (falling 150 to 50 Hz sine and a short click) every `interval` seconds."""
    rng = np.random.default_rng(39)
    n = int(seconds * rate)
    out = np.zeros(n)
    length = int(0.3 * rate)
    t = np.arange(length) / rate
    phase = 2 * np.pi * (50.0 * t + 100.0 * 0.03 * (1.0 - np.exp(-t / 0.03)))
    hit = np.sin(phase) * np.exp(-t / 0.09) + 0.3 * rng.standard_normal(length) * np.exp(-t / 0.004)
    hit *= 0.7 / np.max(np.abs(hit))
    for start in range(int(0.25 * rate), n - length, int(interval * rate)):
        out[start:start + length] += hit
    return out


def recovery_time(rows):
    """Seconds from the first hit's largest gain reduction until it is back within 1 dB."""
    seconds, reduction = rows[:, 1], rows[:, 5]
    first = seconds < 0.6  # the first hit and its release, before the second hit
    peak = np.argmax(np.where(first, reduction, -np.inf))
    after = np.nonzero(first & (np.arange(len(reduction)) > peak) & (reduction < 1.0))[0]
    return seconds[after[0]] - seconds[peak] if len(after) else None


def gain_reduction(renderer, out_dir):
    rate = 48000
    source_samples = drum_hits(rate, 3.0, 0.375)
    source = renderer.write('drums.wav', rate, source_samples)
    settings = [{'Attack': 0.7, 'Release': 0.4}, {'Attack': 0.2, 'Release': 0.9}, {'Attack': 0.95, 'Release': 0.1}]
    figure, (top, bottom) = plt.subplots(2, 1, figsize=(9, 6), sharex=True,
                                         gridspec_kw={'height_ratios': [1, 2]})
    top.plot(np.arange(len(source_samples)) / rate, source_samples, color='0.5', linewidth=0.5)
    top.set_ylabel('input')
    top.set_title('Gain reduction on a drum hit train (160 BPM), Ratio %.2f, per 32-sample block' % DEFAULT_RATIO)
    for i, parameters in enumerate(settings):
        _, report, rows = renderer.render(source, 'drums-%d.wav' % i, parameters, block=32, meters=True)
        recovery = recovery_time(rows)
        label = 'Attack %.2f, Release %.2f: up to %.1f dB, %s' % (
            parameters['Attack'], parameters['Release'], report['meters']['maxGainReductionDb'],
            'back within 1 dB after %.0f ms' % (recovery * 1000) if recovery else 'not back within 1 dB between hits')
        bottom.plot(rows[:, 1], rows[:, 5], label=label)
        print('  ' + label)
        check(rows.shape[0] > 1000, 'gain reduction: too few meter rows')
        check(report['meters']['maxGainReductionDb'] > 0.5, 'gain reduction: the hits are not compressed')
    bottom.set_ylim(15, -0.5)  # reduction downwards, with room for the legend
    bottom.set_xlabel('time (s)')
    bottom.set_ylabel('gain reduction (dB)')
    bottom.grid(True, alpha=0.3)
    bottom.legend(fontsize=7, loc='lower right')
    save(figure, out_dir, 'gain-reduction.png')


# --- oversampling filter -------------------------------------------------------------------------

def read_filter():
    values = [float(line) for line in open(FILTER_FILE) if line.strip() and not line.startswith('#')]
    check(len(values) == 20, 'filter file: expected 20 values')
    block_a, block_b = np.array(values[:10]), np.array(values[10:])
    a = np.concatenate(([1.0], -block_a[1:9]))
    b = np.concatenate((block_b[:5], block_b[3::-1]))
    return b, a


def oversampling_filter(renderer, out_dir):
    b, a = read_filter()
    # Frequencies as fractions of the host Nyquist frequency; the four-times rate reaches 4.
    x = np.linspace(0.0, 4.0, 16001)
    _, h = signal.freqz(b, a, worN=x * np.pi / 4.0)
    response = db(h)
    passband = response[x <= PASS_EDGE]
    ripple = passband.max() - passband.min()
    stop = -response[x >= STOP_EDGE].max()

    # The whole path measured through the bundle at a low level (where it is nearly linear):
    # white noise in, the transfer function's magnitude out, relative to its value at 1 kHz.
    rate = 48000
    noise = 0.003 * np.random.default_rng(3).standard_normal(8 * rate)
    source = renderer.write('noise.wav', rate, noise)
    out, _, _ = renderer.render(source, 'noise-out.wav', {'Ratio': DEFAULT_RATIO})
    f, pxy = signal.csd(noise, out, fs=rate, nperseg=8192)
    _, pxx = signal.welch(noise, fs=rate, nperseg=8192)
    path = db(np.abs(pxy / pxx))
    path -= np.interp(1000.0, f, path)
    fraction = f / (rate / 2.0)

    figure, (full, zoom) = plt.subplots(1, 2, figsize=(11, 5), gridspec_kw={'width_ratios': [3, 2]})
    full.plot(x, response, label='designed filter (committed coefficients)')
    for axes in (full, zoom):
        axes.axvline(PASS_EDGE, color='g', linestyle='--', linewidth=1, label='pass edge 0.907')
        axes.axvline(STOP_EDGE, color='r', linestyle='--', linewidth=1, label='stop edge 1.093')
        axes.grid(True, alpha=0.3)
        axes.set_xlabel('frequency (fraction of the host Nyquist frequency)')
    full.axhline(-stop, color='r', linewidth=0.5)
    full.set_ylim(-100, 5)
    full.set_ylabel('magnitude (dB)')
    full.set_title('Oversampling filter at the four-times rate: stop band %.2f dB' % stop)
    full.legend(fontsize=8, loc='lower left')
    keep = fraction > 0.02
    zoom.plot(x[x <= 1.0], response[x <= 1.0], label='designed filter')
    zoom.plot(fraction[keep], path[keep], color='k', linewidth=0.8,
              label='whole path through the bundle (low-level noise, 48 kHz)')
    zoom.set_xlim(0.0, 1.0)
    zoom.set_ylim(-3.0, 2.0)
    zoom.set_title('Pass band: ripple %.3f dB up to 0.907' % ripple)
    zoom.legend(fontsize=7, loc='lower center')
    figure.tight_layout()
    save(figure, out_dir, 'oversampling-filter.png')
    print('  pass-band ripple %.4f dB up to %.3f, stop band %.2f dB from %.3f' % (ripple, PASS_EDGE, stop,
                                                                                 STOP_EDGE))
    check(ripple < 0.1 and stop > 60.0, 'filter: the committed coefficients miss the design targets')
    check(np.all(np.isfinite(path)), 'filter: the measured path response is not finite')


# --- alias spectrum ------------------------------------------------------------------------------

def alias_spectrum(renderer, out_dir):
    rate = 44100
    frequency = 15000.0
    n = 3 * rate
    t = np.arange(n) / rate
    source = renderer.write('sine15k.wav', rate, 0.5 * np.sin(2 * np.pi * frequency * t))
    out, report, _ = renderer.render(source, 'sine15k-out.wav', {'Ratio': DEFAULT_RATIO})
    segment = out[-65536:]
    window = signal.windows.blackmanharris(len(segment))
    spectrum = np.abs(np.fft.rfft(segment * window)) / (np.sum(window) / 2.0)
    f = np.fft.rfftfreq(len(segment), 1.0 / rate)
    level = db(spectrum)
    peak = level.max()
    relative = level - peak
    # Everything more than 300 Hz away from the tone (the window's main lobe is far narrower).
    others = np.abs(f - frequency) > 300.0
    worst = np.argmax(np.where(others, relative, -np.inf))

    figure, axes = plt.subplots(figsize=(9, 5))
    axes.plot(f / 1000.0, relative, linewidth=0.6)
    for k in range(2, 6):
        alias = abs(((k * frequency + rate / 2) % rate) - rate / 2)
        axes.axvline(alias / 1000.0, color='r', linestyle=':', linewidth=0.8)
        axes.text(alias / 1000.0, 3, 'H%d' % k, color='r', fontsize=8, ha='center')
    axes.plot(f[worst] / 1000.0, relative[worst], 'rv')
    axes.set_ylim(-160, 10)
    axes.set_xlim(0, rate / 2000.0)
    axes.set_xlabel('frequency (kHz)')
    axes.set_ylabel('level relative to the 15 kHz tone (dB)')
    axes.set_title('15 kHz sine at -6 dBFS, 44.1 kHz, whole path, defaults: largest other component %.1f dB '
                   'at %.2f kHz' % (relative[worst], f[worst] / 1000.0), fontsize=10)
    axes.grid(True, alpha=0.3)
    save(figure, out_dir, 'alias-spectrum.png')
    print('  tone %.1f dBFS out, largest other component %.1f dB below it at %.0f Hz '
          '(folded harmonics H2..H5 marked)' % (peak, -relative[worst], f[worst]))
    check(report['sampleRate'] == rate and np.isfinite(peak), 'alias spectrum: bad render')
    check(abs(f[np.argmax(level)] - frequency) < 10.0, 'alias spectrum: the tone is not the largest component')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--render', required=True, help='the k39-render program')
    parser.add_argument('--bundle', required=True, help='the K39.vst3 bundle to render through')
    parser.add_argument('--out', required=True, help='folder for the pictures')
    parser.add_argument('--work', help='folder for the rendered sound files (default: a temporary one)')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    plt.rcParams['svg.hashsalt'] = 'k39'
    with tempfile.TemporaryDirectory(prefix='k39-plots-') as scratch:
        renderer = Renderer(args.render, args.bundle, args.work or scratch)
        try:
            for draw in (static_curve, gain_reduction, oversampling_filter, alias_spectrum):
                draw(renderer, args.out)
        except RuntimeError as error:
            print('make_plots: error:', error, file=sys.stderr)
            return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())

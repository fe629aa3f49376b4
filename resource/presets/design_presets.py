#!/usr/bin/python3
"""Designs the factory presets by measurement and writes them as resource/presets/*.k39.

Each preset starts from settings chosen for its job; the script renders its material through the
built bundle with k39-render, sets Volume so that the output is as loud as the input (integrated
loudness, two rounds), and then measures what the preset does on its material and on the demo
signal: largest and mean gain reduction, loudness in and out, crest factor (peak to RMS) in and
out. It prints the table that the README shows.

Usage: resource/presets/design_presets.py --render PATH --bundle PATH --make-demo PATH [--work DIR]
"""
import argparse
import os
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'plots'))
from renders import Renderer  # noqa: E402

RATE = 48000
PRESET_ORDER = ['Gain', 'Attack', 'Release', 'Volume', 'Ratio', 'Headroom', 'Mix']
LINE_NAMES = ['Gain', 'Atk', 'Rel', 'Vol', 'Ratio', 'Headroom', 'Mix']
# Volume: 0 to 1 is -24 dB to +24 dB of output level.
VOLUME_DB_PER_UNIT = 48.0

# name, job, material, starting settings (Volume is set by measurement).
PRESETS = [
    ('Bus Glue', 'gentle glue on a mix bus', 'demo',
     {'Gain': 0.5, 'Attack': 0.75, 'Release': 0.55, 'Ratio': 0.01, 'Headroom': 1.0, 'Mix': 1.0}),
    ('Drum Bus', 'drum bus punch with some drive', 'drums',
     {'Gain': 0.55, 'Attack': 0.6, 'Release': 0.75, 'Ratio': 0.02, 'Headroom': 0.8, 'Mix': 1.0}),
    ('Drum Crush Parallel', 'parallel drum crush: hard drive, Mix 0.45 keeps the dry hits', 'drums',
     {'Gain': 1.0, 'Attack': 0.1, 'Release': 0.95, 'Ratio': 0.08, 'Headroom': 0.8, 'Mix': 0.45}),
    ('Vocal Leveller', 'evens out a vocal line', 'vocal',
     {'Gain': 0.6, 'Attack': 0.55, 'Release': 0.3, 'Ratio': 0.04, 'Headroom': 1.0, 'Mix': 1.0}),
    ('Bass Control', 'holds a bass line steady, a little growl', 'bass',
     {'Gain': 0.58, 'Attack': 0.8, 'Release': 0.45, 'Ratio': 0.08, 'Headroom': 0.75, 'Mix': 1.0}),
    ('Master Light Saturation', 'mastering: light saturation, little compression', 'demo',
     {'Gain': 0.45, 'Attack': 0.8, 'Release': 0.5, 'Ratio': 0.01, 'Headroom': 0.85, 'Mix': 1.0}),
]


def drums(rng):
    """Kick, snare and hats in a 120 BPM pattern with varying velocities, stereo, 8 s."""
    n = 8 * RATE
    out = np.zeros((n, 2))
    t = np.arange(int(0.4 * RATE)) / RATE
    kick = np.sin(2 * np.pi * (45.0 * t + 3.0 * (1 - np.exp(-t / 0.03)))) * np.exp(-t / 0.12)
    snare = (0.6 * np.sin(2 * np.pi * 190.0 * t) * np.exp(-t / 0.05)
             + rng.standard_normal(len(t)) * np.exp(-t / 0.07))
    hat = rng.standard_normal(len(t)) * np.exp(-t / 0.01)
    hat = np.diff(hat, prepend=0.0)  # brighter
    eighth = RATE // 4
    for step in range(n // eighth - 2):
        start = step * eighth
        velocity = 0.6 + 0.4 * rng.random()
        parts = [(hat, 0.15, 0.3)]
        if step % 4 == 0:
            parts.append((kick, 0.9, 0.0))
        if step % 4 == 2:
            parts.append((snare, 0.5, -0.1))
        for sound, level, pan in parts:
            end = min(n, start + len(sound))
            piece = velocity * level * sound[:end - start]
            out[start:end, 0] += piece * (1 - pan)
            out[start:end, 1] += piece * (1 + pan)
    return 0.7 * out / np.max(np.abs(out))


def vocal(rng):
    """A voice-like line: gliding harmonic tone in syllables, phrases 12 dB apart in level, 10 s."""
    n = 10 * RATE
    t = np.arange(n) / RATE
    pitch = 200.0 + 40.0 * np.sin(2 * np.pi * 0.3 * t) + 15.0 * np.sin(2 * np.pi * 5.5 * t)
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    tone = sum(np.sin(k * phase) / k ** 1.3 for k in range(1, 12))
    syllables = np.clip(np.sin(2 * np.pi * 3.7 * t), 0, None) ** 0.7
    phrases = np.where((t // 2.5) % 2 == 0, 1.0, 10 ** (-12 / 20))
    breath = 0.02 * rng.standard_normal(n)
    mono = tone * syllables * phrases + breath * syllables
    mono = 0.6 * mono / np.max(np.abs(mono))
    return np.stack([mono, mono], axis=1)


def bass(rng):
    """A plucked bass line on 41 to 82 Hz, eighth notes with uneven velocities, mono, 8 s."""
    n = 8 * RATE
    out = np.zeros(n)
    notes = [41.2, 55.0, 61.7, 73.4, 82.4, 55.0, 49.0, 41.2]
    length = RATE // 4
    t = np.arange(length) / RATE
    for step in range(n // length):
        f = notes[step % len(notes)]
        velocity = 0.35 + 0.65 * rng.random()
        phase = 2 * np.pi * f * t
        note = (np.sin(phase) + 0.4 * np.sin(2 * phase) + 0.2 * np.sin(3 * phase)) * np.exp(-t / 0.25)
        out[step * length:(step + 1) * length] += velocity * note
    return 0.7 * out / np.max(np.abs(out))


def crest_db(samples):
    samples = np.asarray(samples, dtype=np.float64)
    return 20 * np.log10(np.max(np.abs(samples)) / np.sqrt(np.mean(samples ** 2)))


def preset_text(values):
    lines = ['K39 010000'] + ['%s %.10f' % (name, values[key]) for name, key in zip(LINE_NAMES, PRESET_ORDER)]
    return '\n'.join(lines) + '\n'


def file_name(name):
    return name.replace(' ', '-') + '.k39'


def measure(renderer, source, name, values):
    samples, report, rows = renderer.render(source, name, values, meters=True)
    loudness = report['loudness']
    return {
        'loudness_in': loudness['input']['integratedLufs'],
        'loudness_out': loudness['output']['integratedLufs'],
        'range_in': loudness['input']['rangeLu'],
        'range_out': loudness['output']['rangeLu'],
        'max_gr': report['meters']['maxGainReductionDb'],
        'mean_gr': float(np.mean(rows[:, 5])),
        'crest_out': crest_db(samples),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--render', required=True)
    parser.add_argument('--bundle', required=True)
    parser.add_argument('--make-demo', required=True)
    parser.add_argument('--work')
    args = parser.parse_args()
    rng = np.random.default_rng(39)
    with tempfile.TemporaryDirectory(prefix='k39-presets-') as scratch:
        renderer = Renderer(args.render, args.bundle, args.work or scratch)
        demo = renderer.path('demo.wav')
        if os.spawnv(os.P_WAIT, args.make_demo, [args.make_demo, demo]) != 0:
            print('design_presets: error: the demo signal could not be made', file=sys.stderr)
            return 1
        from scipy.io import wavfile
        sources = {'demo': demo}
        crest_in = {'demo': crest_db(wavfile.read(demo)[1])}
        for material, make in (('drums', drums), ('vocal', vocal), ('bass', bass)):
            samples = make(rng)
            sources[material] = renderer.write(material + '.wav', RATE, samples)
            crest_in[material] = crest_db(samples)

        rows = []
        for name, job, material, settings in PRESETS:
            values = dict(settings, Volume=0.5)
            for _ in range(2):  # match the loudness of input and output
                m = measure(renderer, sources[material], 'design.wav', values)
                change = m['loudness_out'] - m['loudness_in']
                values['Volume'] = float(np.clip(values['Volume'] - change / VOLUME_DB_PER_UNIT, 0.0, 1.0))
            values['Volume'] = round(values['Volume'], 3)
            with open(os.path.join(HERE, file_name(name)), 'w') as out:
                out.write(preset_text(values))
            for what in [material] + ([] if material == 'demo' else ['demo']):
                m = measure(renderer, sources[what], 'check.wav', values)
                rows.append((name, job if what == material else '', what, m, crest_in[what], values))

    print('| preset | for | material | gain reduction, largest / mean | loudness in → out | loudness range in → out '
          '| crest factor in → out |')
    print('|---|---|---|---|---|---|---|')
    for name, job, what, m, crest, values in rows:
        print('| %s | %s | %s | %.1f / %.1f dB | %.1f → %.1f LUFS | %.1f → %.1f LU | %.1f → %.1f dB |' % (
            '`%s`' % file_name(name) if job else '', job, what, m['max_gr'], m['mean_gr'], m['loudness_in'],
            m['loudness_out'], m['range_in'], m['range_out'], crest, m['crest_out']))
    print()
    for name, _, _, _ in PRESETS:
        print(file_name(name), open(os.path.join(HERE, file_name(name))).read().replace('\n', ' '))
    return 0


if __name__ == '__main__':
    sys.exit(main())

"""Sound files for the plots, rendered through the built bundle with k39-render."""
import json
import os
import subprocess
import warnings

import numpy as np
from scipy.io import wavfile


class Renderer:
    """Runs k39-render on files in a work folder and reads the results back."""

    def __init__(self, program, bundle, work):
        self.program = program
        self.bundle = bundle
        self.work = work
        os.makedirs(work, exist_ok=True)

    def path(self, name):
        return os.path.join(self.work, name)

    def write(self, name, rate, samples):
        """Writes a mono (n,) or stereo (n, 2) float signal as 32-bit float WAV."""
        wavfile.write(self.path(name), rate, np.asarray(samples, dtype=np.float32))
        return self.path(name)

    def render(self, source, name, parameters=None, block=None, meters=False):
        """Renders `source` into `name`; returns (output samples, report, meter rows or None).

        parameters: {"Gain": 0.6, ...} as normalised values.
        """
        out = self.path(name)
        args = [self.program, source, out, '--bundle', self.bundle, '--json']
        if block:
            args += ['--block', str(block)]
        meters_file = None
        if meters:
            meters_file = out + '.meters.txt'
            args += ['--meters', meters_file]
        for title, value in (parameters or {}).items():
            args += ['--' + title, repr(float(value))]
        run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False)
        if run.returncode != 0:
            raise RuntimeError('k39-render failed (%d): %s' % (run.returncode, run.stderr.strip()))
        report = json.loads(run.stdout)['files'][0]
        with warnings.catch_warnings():
            # The renderer's WAV files carry a PEAK chunk, which the reader skips.
            warnings.simplefilter('ignore', wavfile.WavFileWarning)
            _, samples = wavfile.read(out)
        rows = np.loadtxt(meters_file, comments='#', ndmin=2) if meters_file else None
        return samples.astype(np.float64), report, rows

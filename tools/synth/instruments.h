// The synthesiser's voices: each call renders one note or hit into its own buffer,
// which the effect and music recipes then place and mix.
#pragma once

#include "dsp.h"

namespace synth {

// Wooden mallet (marimba-like): partials 1, 4 and 10 with fast-fading overtones.
Samples Mallet(double hz, double holdSec, float brightness);
// Soft harp-like pluck: a few harmonics, the higher ones dying sooner.
Samples Pluck(double hz, double holdSec, float brightness);
// Warm pad: three slightly detuned band-limited saws, rounded by a fixed low-pass slope.
Samples Pad(double hz, double holdSec);
// Round bass: sine with a little second and third harmonic.
Samples Bass(double hz, double holdSec);
// Small glockenspiel bell with slightly inharmonic partials.
Samples Bell(double hz, double lengthSec);
// Soft brass-like tone whose brightness swells in, for the win chord.
Samples Horn(double hz, double holdSec);
// Pitched blip gliding from `fromHz` to `toHz` (time constant `glideTau`), decaying with
// `tau`; `second` adds that much of the octave above.
Samples Blip(double fromHz, double toHz, double glideTau, double tau, double lengthSec,
             float second);
// Band-passed noise burst, for knocks, ticks and brushes.
Samples NoiseHit(Noise& noise, double centreHz, double q, double tau, double lengthSec);
// Airy whoosh: noise through a band-pass sweeping from `fromHz` to `toHz`, swelling in
// for `riseSec` and fading out by `lengthSec`.
Samples Whoosh(Noise& noise, double fromHz, double toHz, double riseSec, double lengthSec);
// Shaker tick of high-passed noise.
Samples Shaker(Noise& noise, float velocity);
// Soft kick: a low sine dropping in pitch.
Samples SoftKick();

}  // namespace synth

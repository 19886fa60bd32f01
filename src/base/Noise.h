// One-dimensional value noise with cosine interpolation, and its fractal sum over octaves, as
// the image effects and the lightning shape their wobble.
#pragma once

namespace base {

// The lattice value at integer n, in (-1, 1]: a fixed integer hash, wrapping at 32 bits.
float NoiseLattice(int n);
// The lattice values around x blended with a cosine ease; equals the lattice at integers.
float Noise1D(float x);
// Sum over k < octaves of persistence^k * Noise1D(2^k * x / scale).
float FractalNoise(float x, float scale, float persistence, int octaves);

}  // namespace base

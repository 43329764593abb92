#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

using Signal = std::vector<float>;

// A small synthesiser at 44.1 kHz: oscillators, seeded noise, envelopes, filters, and the
// two finishing steps every sound gets (click-free edges and a peak below full scale).
// Loops are built on a circular buffer: whatever rings past the end comes back in at the
// start, so the seam is inaudible.
class Synth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Square, Saw, Triangle };

    static Signal silence(double seconds);
    static size_t samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

    // Oscillator gliding exponentially from f0 to f1 Hz.
    static Signal tone(double f0, double f1, double seconds, Wave wave = Wave::Sine, double phase = 0);
    static Signal noise(double seconds, uint32_t seed);
    // Bell: inharmonic partials that die away at different speeds.
    static Signal bell(double freq, double seconds);
    // Short metal strike: a few inharmonic partials and a noise transient.
    static Signal clank(double freq, double seconds, uint32_t seed);

    // Attack then exponential decay to -60 dB at the end.
    static void decay(Signal& s, double attack, double curve = 1.0);
    static void adsr(Signal& s, double attack, double decay, double sustain, double release);
    static void tremolo(Signal& s, double rate, double depth);
    static void lowpass(Signal& s, double cutoff, bool circular = false);
    static void highpass(Signal& s, double cutoff, bool circular = false);
    static void bandpass(Signal& s, double centre, double q, bool circular = false);
    static void gain(Signal& s, double g);
    // Adds `src` into `dst` starting at `at` seconds; with `wrap` the overflow wraps round.
    static void mix(Signal& dst, const Signal& src, double at, double g = 1.0, bool wrap = false);
    // Random crackle: sparse impulses filtered bright.
    static Signal crackle(double seconds, double density, uint32_t seed);

    // Finishing: short fades against clicks, and the peak set to `peak` of full scale.
    static void finishOneShot(Signal& s, double peak);
    static void finishLoop(Signal& s, double peak);
    // A frequency rounded so it makes a whole number of cycles in `seconds` (loops).
    static double loopFrequency(double freq, double seconds);
};

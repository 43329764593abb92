/*
 * Generates sounds as mono float buffers at 44.1 kHz and shapes them in place. A sound starts as
 * an oscillator, noise or an empty buffer, passes through envelopes and filters, and is layered
 * into a longer buffer by adding samples. The finishing step comes last, because it removes DC and
 * rescales the peak, and a later change would undo both. Nothing is kept between calls, so all
 * state lives in the buffers passed in.
 */
#include "Synth.h"
#include "Noise.h"
#include <algorithm>
#include <cmath>

Signal Synth::silence(double seconds) { return Signal(samples(seconds), 0.0f); }

// Phase is counted in cycles, not radians, and accumulates per sample, so a glide has no jumps. f0
// must not be zero, since the glide is f0 times a power of f1 / f0; equal values hold a steady
// pitch.
Signal Synth::tone(double f0, double f1, double seconds, Wave wave, double phase)
{
    Signal s(samples(seconds));
    double ph = phase;
    const double n = static_cast<double>(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double f = f0 * std::pow(f1 / f0, i / n);
        ph += f / kRate;
        ph -= std::floor(ph);
        double v = 0;
        switch (wave) {
        case Wave::Sine: v = std::sin(2 * M_PI * ph); break;
        case Wave::Square: v = ph < 0.5 ? 0.7 : -0.7; break;
        case Wave::Saw: v = 2 * ph - 1; break;
        case Wave::Triangle: v = 4 * std::fabs(ph - 0.5) - 1; break;
        }
        s[i] = static_cast<float>(v);
    }
    return s;
}

Signal Synth::noise(double seconds, uint32_t seed)
{
    Signal s(samples(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(Noise::hash(static_cast<int64_t>(i), 0, seed) * 2 - 1);
    return s;
}

Signal Synth::bell(double freq, double seconds)
{
    Signal s = silence(seconds);
    // Each row is frequency ratio, level and decay rate. By the end the first partial has fallen
    // to exp(-4), about 0.018, and the 8.93 partial to exp(-14), so the brightness goes first.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.76, 0.5, 1.6}, {5.4, 0.25, 2.5}, {8.93, 0.12, 3.5}, {0.5, 0.3, 0.7}};
    for (auto& p : partials) {
        Signal t = tone(freq * p[0], freq * p[0], seconds);
        for (size_t i = 0; i < t.size(); ++i)
            t[i] *= static_cast<float>(p[1] * std::exp(-p[2] * 4.0 * i / (seconds * kRate)));
        mix(s, t, 0);
    }
    decay(s, 0.002, 0.3);
    return s;
}

Signal Synth::clank(double freq, double seconds, uint32_t seed)
{
    Signal s = silence(seconds);
    for (double ratio : {1.0, 1.47, 2.09, 2.83, 3.7}) {
        // Each partial sags 2% in pitch and takes its starting phase from the seed, so the
        // partials need not start in step.
        Signal t = tone(freq * ratio, freq * ratio * 0.98, seconds, Wave::Sine, Noise::hash(static_cast<int64_t>(ratio * 100), 1, seed));
        decay(t, 0.001, 1.5 + ratio);
        mix(s, t, 0, 0.4 / ratio);
    }
    Signal n = noise(0.03, seed);
    highpass(n, 2000);
    decay(n, 0.0005, 2);
    mix(s, n, 0, 0.6);
    return s;
}

void Synth::decay(Signal& s, double attack, double curve)
{
    const double n = static_cast<double>(s.size());
    const size_t a = samples(attack);
    for (size_t i = 0; i < s.size(); ++i) {
        // exp(-6.9) is about 0.001, which is -60 dB at the end. A curve below 1 drops early and
        // one above 1 holds the level longer: halfway through, curve 1 gives 0.03 and curve 2.5
        // gives 0.3.
        double g = std::exp(-6.9 * std::pow(i / n, curve));
        if (i < a)
            g *= double(i) / a;
        s[i] *= static_cast<float>(g);
    }
}

void Synth::adsr(Signal& s, double attack, double decayTime, double sustain, double release)
{
    const size_t a = samples(attack), d = samples(decayTime), r = samples(release);
    for (size_t i = 0; i < s.size(); ++i) {
        double g;
        if (i < a)
            g = double(i) / std::max<size_t>(a, 1);
        else if (i < a + d)
            g = 1 - (1 - sustain) * double(i - a) / std::max<size_t>(d, 1);
        else
            g = sustain;
        // The release multiplies whatever stage is running, so a short sound still fades out.
        // Adding r to i avoids the unsigned underflow of size - r when the release is longer than
        // the sound.
        if (i + r > s.size())
            g *= double(s.size() - i) / std::max<size_t>(r, 1);
        s[i] *= static_cast<float>(g);
    }
}

// The gain swings between 1 and 1 - depth. In a loop, the rate must complete whole cycles or the
// level jumps at the seam.
void Synth::tremolo(Signal& s, double rate, double depth)
{
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= static_cast<float>(1 - depth * 0.5 * (1 + std::sin(2 * M_PI * rate * i / kRate)));
}

namespace {
// A biquad run once, or twice round the buffer for loops so the filter's state at the end
// matches the start.
void biquad(Signal& s, double b0, double b1, double b2, double a1, double a2, bool circular)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const int passes = circular ? 2 : 1;
    // Output goes to a separate buffer because the second circular pass must read the original
    // samples again, with only the filter memory carried over.
    Signal out(s.size());
    for (int p = 0; p < passes; ++p) {
        for (size_t i = 0; i < s.size(); ++i) {
            const double x = s[i];
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            out[i] = static_cast<float>(y);
        }
    }
    s.swap(out);
}

void rbj(Signal& s, int kind, double f, double q, bool circular)
{
    // Keeps the frequency between 10 and 19845 Hz, so sin(w) stays positive and alpha is above
    // zero for any positive q.
    f = std::clamp(f, 10.0, Synth::kRate * 0.45);
    const double w = 2 * M_PI * f / Synth::kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    if (kind == 0) { // low pass
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
    } else if (kind == 1) { // high pass
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
    } else { // band pass, 0 dB peak
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
    }
    const double a0 = 1 + alpha;
    biquad(s, b0 / a0, b1 / a0, b2 / a0, -2 * cw / a0, (1 - alpha) / a0, circular);
}
}

void Synth::lowpass(Signal& s, double cutoff, bool circular) { rbj(s, 0, cutoff, 0.707, circular); }
void Synth::highpass(Signal& s, double cutoff, bool circular) { rbj(s, 1, cutoff, 0.707, circular); }
void Synth::bandpass(Signal& s, double centre, double q, bool circular) { rbj(s, 2, centre, q, circular); }

void Synth::gain(Signal& s, double g)
{
    for (float& v : s)
        v *= static_cast<float>(g);
}

void Synth::mix(Signal& dst, const Signal& src, double at, double g, bool wrap)
{
    const size_t start = samples(at);
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = start + i;
        // The destination never grows. With wrap, 5 samples placed at index 8 of a 10-sample
        // buffer land on 8, 9, 0, 1 and 2; without it, the last three are dropped.
        if (j >= dst.size()) {
            if (!wrap || dst.empty())
                break;
            j %= dst.size();
        }
        dst[j] += static_cast<float>(src[i] * g);
    }
}

Signal Synth::crackle(double seconds, double density, uint32_t seed)
{
    Signal s = silence(seconds);
    for (size_t i = 0; i < s.size(); ++i)
        if (Noise::hash(static_cast<int64_t>(i), 7, seed) < density / kRate)
            s[i] = static_cast<float>((Noise::hash(static_cast<int64_t>(i), 8, seed) * 2 - 1));
    highpass(s, 1500);
    return s;
}

namespace {
void normalise(Signal& s, double peak)
{
    float top = 0;
    for (float v : s)
        top = std::max(top, std::fabs(v));
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (top > 0)
        Synth::gain(s, peak / top);
}
}

void Synth::finishOneShot(Signal& s, double peak)
{
    // Remove any DC, then fade the first 3 ms and the last 20 ms: no click at either end.
    double mean = 0;
    for (float v : s)
        mean += v;
    mean /= std::max<size_t>(1, s.size());
    for (float& v : s)
        v -= static_cast<float>(mean);
    // The fades are capped at a quarter and a third of the length so they cannot overlap. A
    // 1000-sample sound gets 132 samples in and 333 out, instead of 882.
    const size_t in = std::min(s.size() / 4, samples(0.003)), out = std::min(s.size() / 3, samples(0.02));
    for (size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(double(i) / in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(double(i) / out);
    normalise(s, peak);
}

// There are no fades here, since they would make the level dip at every repeat. Subtracting a
// constant and scaling leave the seam continuous.
void Synth::finishLoop(Signal& s, double peak)
{
    double mean = 0;
    for (float v : s)
        mean += v;
    mean /= std::max<size_t>(1, s.size());
    for (float& v : s)
        v -= static_cast<float>(mean);
    normalise(s, peak);
}

double Synth::loopFrequency(double freq, double seconds)
{
    // For 100.3 Hz over 2 s, 200.6 cycles round to 201, giving 100.5 Hz. At least one cycle is
    // kept, so a very low frequency does not become zero.
    return std::max(1.0, std::round(freq * seconds)) / seconds;
}

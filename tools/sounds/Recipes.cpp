/*
 * Builds sound effects and a stereo music loop by calculation from tones, seeded noise and
 * envelopes. Small builders return a Signal each; the named recipes layer these at offsets given
 * in seconds, often through cat, and the table in effects() ties each recipe to a file name and a
 * loop flag. The recipes keep no state between calls and take fixed noise seeds. One-shots start
 * from a silent or faded buffer with room for their tails, while loops use a buffer exactly one
 * loop long and pass true to filters and mixes so that sound passing the end carries on at the
 * start.
 */
#include "Recipes.h"
#include "Noise.h"
#include <cmath>

namespace {
using W = Synth::Wave;

// Equal temperament: 0 gives 440 Hz, 12 gives 880 and -12 gives 220. Dividing by 12.0 rather than
// 12 keeps the fraction for the notes between octaves.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A single enveloped tone. glideTo is the frequency it ends on; zero or less holds f throughout,
// so blip(900, 0.7, W::Sine, 300) slides down while blip(900, 0.7) stays level.
Signal blip(double f, double seconds, W wave = W::Sine, double glideTo = 0)
{
    Signal s = Synth::tone(f, glideTo > 0 ? glideTo : f, seconds, wave);
    Synth::decay(s, 0.002, 1.0);
    return s;
}

// Noise through a one-pole low pass whose cutoff glides from f0 to f1: wind, slides, swishes.
Signal sweptNoise(double seconds, double f0, double f1, uint32_t seed)
{
    Signal s = Synth::noise(seconds, seed);
    double y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The glide is geometric, so equal times cover equal pitch ratios: from 400 to 4000 Hz the
        // midpoint is about 1265 Hz, not 2200. Both ends must be above zero, since f0 is a divisor
        // and a zero f1 would drop the cutoff to nothing after the first sample.
        const double f = f0 * std::pow(f1 / f0, double(i) / s.size());
        // The exponential keeps the factor between 0 and 1 for every positive cutoff, so the
        // recursion stays stable. A cutoff of one hundredth of the sample rate gives about 0.061:
        // y then closes 6 percent of the gap to the noise per sample, which also makes low cutoffs
        // quieter.
        const double a = 1 - std::exp(-2 * M_PI * f / Synth::kRate);
        y += a * (s[i] - y);
        s[i] = static_cast<float>(y);
    }
    return s;
}

// Plays the notes in turn as blips that start step seconds apart. A length above the step makes
// neighbours overlap, which turns the run into a ringing chord.
Signal arpeggio(std::initializer_list<int> notes, double step, double length, W wave)
{
    // Leaves room for the last note to ring out: four notes at a step of 0.06 and a length of 0.3
    // need 0.48 s. The list must not be empty, because size() is unsigned and minus one would wrap
    // to a huge count.
    Signal s = Synth::silence(step * (notes.size() - 1) + length);
    double t = 0;
    for (int n : notes) {
        Signal b = blip(note(n), length, wave);
        Synth::lowpass(b, 5000);
        Synth::mix(s, b, t, 0.6);
        t += step;
    }
    return s;
}

// A filtered noise burst around f gives the snap, and a falling sine well below it gives the
// weight: for f = 2400 it slides from 600 to 400 Hz. body scales the sine alone, so a small value
// leaves a thin tick.
Signal click(double f, uint32_t seed, double body = 0.5)
{
    Signal s = Synth::silence(0.09);
    Signal n = Synth::noise(0.02, seed);
    Synth::bandpass(n, f, 1.5);
    Synth::decay(n, 0.0005, 1.0);
    Synth::mix(s, n, 0, 1.0);
    Signal t = blip(f / 4, 0.06, W::Sine, f / 6);
    Synth::mix(s, t, 0, body);
    return s;
}

// A sine that drops an octave, with dull noise over its first 40 percent to mark the impact.
Signal thump(double f, double seconds, uint32_t seed)
{
    Signal s = blip(f, seconds, W::Sine, f * 0.5);
    Signal n = Synth::noise(seconds * 0.4, seed);
    Synth::lowpass(n, 900);
    Synth::decay(n, 0.001, 1.5);
    Synth::mix(s, n, 0, 0.7);
    return s;
}

Signal sizzle(double seconds, uint32_t seed, double brightness = 3500)
{
    Signal s = Synth::noise(seconds, seed);
    Synth::highpass(s, brightness);
    // The crackle takes seed + 1 so that it does not share the hiss's seed; one call therefore
    // draws on two seed numbers.
    Synth::mix(s, Synth::crackle(seconds, 900, seed + 1), 0, 1.2);
    // Decay and release scale with the length, so short and long sizzles keep one shape. The
    // stages take 0.01 s plus 80 percent of the length, which fits for anything longer than 0.05
    // s.
    Synth::adsr(s, 0.01, seconds * 0.3, 0.6, seconds * 0.5);
    return s;
}

Signal zap(double f0, double f1, double seconds, uint32_t seed)
{
    Signal s = Synth::tone(f0, f1, seconds, W::Saw);
    // The band is centred on three times the mean of the two ends, which favours the saw's
    // overtones above its fundamental: 300 to 1800 Hz centres on 3150. The sum is symmetric, so
    // rising and falling zaps over one range get the same band.
    Synth::bandpass(s, (f0 + f1) * 1.5, 2.0);
    Signal n = Synth::crackle(seconds, 400, seed);
    Synth::mix(s, n, 0, 0.5);
    Synth::decay(s, 0.003, 0.8);
    return s;
}

Signal chord(std::initializer_list<int> notes, double seconds, W wave, double cutoff)
{
    Signal s = Synth::silence(seconds);
    for (int n : notes) {
        Signal t = Synth::tone(note(n), note(n), seconds, wave);
        // Sharing the level among the notes keeps a four-note chord about as loud as a three-note
        // one and the peak of the sum within that of a single voice.
        Synth::mix(s, t, 0, 1.0 / notes.size());
    }
    Synth::lowpass(s, cutoff);
    Synth::adsr(s, 0.01, seconds * 0.2, 0.7, seconds * 0.5);
    return s;
}

// Layers parts on a silent buffer, each at its own start time, so they may overlap in spite of the
// name. total is not derived from the parts: after lengthening or moving one, check start plus
// length against it.
Signal cat(std::initializer_list<std::pair<Signal, double>> parts, double total)
{
    Signal s = Synth::silence(total);
    for (auto& [sig, at] : parts)
        Synth::mix(s, sig, at);
    return s;
}

// ---- board and word sounds ----
Signal selectTile() { return cat({{click(2600, 1), 0}, {blip(note(15), 0.08, W::Triangle), 0.005}}, 0.12); }
// The click comes at 0.15 s, before the 0.18 s swish has ended, so the two join into one movement.
// It lasts 0.09 s and ends at 0.24, inside the 0.26 s total.
Signal swapTiles() { return cat({{sweptNoise(0.18, 400, 4000, 2), 0}, {click(1800, 3), 0.15}}, 0.26); }
Signal jumpLaunch() { return cat({{zap(300, 1800, 0.3, 4), 0}, {sweptNoise(0.3, 800, 6000, 5), 0}}, 0.34); }
Signal groupLand() { return cat({{thump(160, 0.18, 6), 0}, {Synth::clank(620, 0.2, 7), 0.01}}, 0.24); }
// The counterpart of jumpLaunch, with the zap and the swish both falling instead of rising.
Signal reverseSwap() { return cat({{zap(1600, 300, 0.3, 8), 0}, {sweptNoise(0.3, 5000, 500, 9), 0}}, 0.34); }
Signal apocalypse()
{
    Signal rumble = sweptNoise(1.6, 120, 60, 10);
    Synth::adsr(rumble, 0.05, 0.4, 0.7, 0.8);
    Signal boom = thump(70, 1.2, 11);
    return cat({{rumble, 0}, {boom, 0.05}, {zap(2000, 80, 1.0, 12), 0.1}, {Synth::clank(200, 0.8, 13), 0.4}}, 1.7);
}
Signal tileFalling()
{
    Signal s = sweptNoise(0.7, 3000, 300, 14);
    Synth::adsr(s, 0.05, 0.2, 0.8, 0.3);
    return cat({{s, 0}, {blip(900, 0.7, W::Sine, 300), 0}}, 0.72);
}
Signal tileLand() { return cat({{thump(140, 0.2, 15), 0}, {Synth::clank(480, 0.22, 16), 0.005}}, 0.26); }
Signal anchorLand() { return cat({{thump(90, 0.35, 17), 0}, {Synth::clank(210, 0.45, 18), 0.01}, {Synth::clank(330, 0.3, 19), 0.07}}, 0.55); }
Signal clearUnder() { return cat({{sweptNoise(0.12, 2000, 800, 20), 0}, {click(1400, 21, 0.2), 0.08}}, 0.2); }
Signal formWord() { return cat({{sizzle(0.55, 22), 0}, {blip(note(12), 0.4, W::Triangle), 0.02}, {blip(note(19), 0.35, W::Triangle), 0.08}}, 0.6); }
Signal formBonus()
{
    // The bell lands on the arpeggio's last note: 0.02 + 3 * 0.06 = 0.2 s, and both are note 24.
    // Changing the step or the number of notes means moving the bell too.
    return cat({{sizzle(0.6, 23), 0}, {arpeggio({12, 16, 19, 24}, 0.06, 0.3, W::Square), 0.02}, {Synth::bell(note(24), 0.6), 0.2}}, 0.85);
}
// The second blip starts on note -2, where the first one ends, and 0.02 s before the first is
// over, so the pair reads as one fall.
Signal noPoints() { return cat({{blip(note(3), 0.18, W::Square, note(-2)), 0}, {blip(note(-2), 0.25, W::Square, note(-6)), 0.16}}, 0.45); }
Signal twoHundred() { return cat({{arpeggio({12, 16, 19, 24, 28}, 0.05, 0.35, W::Square), 0}, {Synth::bell(note(31), 0.8), 0.25}}, 1.1); }
Signal cascade(int level)
{
    // Each cascade climbs higher and rings longer.
    const int base = 7 + level * 2;
    // The step shrinks from 0.05 s at level 1 to 0.035 at level 4, so higher cascades also run
    // faster. It would reach zero at level 11.
    Signal s = arpeggio({base, base + 4, base + 7, base + 12}, 0.055 - level * 0.005, 0.3, W::Square);
    // Bell and total both grow by 0.15 s a level, so the bell always ends 0.05 s before the buffer
    // does: 0.85 of 0.9 s at level 1, 1.3 of 1.35 at level 4.
    return cat({{s, 0}, {Synth::bell(note(base + 12 + level), 0.5 + level * 0.15), 0.2}, {zap(600, 2400, 0.25, 30 + level), 0}}, 0.75 + level * 0.15);
}
// The table holds functions without arguments, so each level needs a wrapper of its own.
Signal cascade1() { return cascade(1); }
Signal cascade2() { return cascade(2); }
Signal cascade3() { return cascade(3); }
Signal cascade4() { return cascade(4); }
Signal multiBonus() { return cat({{chord({12, 16, 19}, 0.5, W::Saw, 3000), 0}, {chord({14, 17, 21}, 0.5, W::Saw, 3000), 0.18}}, 0.72); }
Signal rewardBonus() { return cat({{arpeggio({7, 12, 16, 19}, 0.07, 0.3, W::Triangle), 0}, {Synth::bell(note(24), 0.6), 0.22}}, 0.85); }
Signal reward() { return cat({{arpeggio({7, 12, 16}, 0.07, 0.28, W::Triangle), 0}}, 0.5); }
Signal toxicAway()
{
    Signal bubbles = Synth::silence(0.7);
    // Bubbles follow each other without a gap, 0.08 s apart and 0.08 s long; the seventh ends at
    // 0.56 s. The second argument of hash differs between start and end pitch so that the two vary
    // separately.
    for (int i = 0; i < 7; ++i)
        Synth::mix(bubbles, blip(300 + Noise::hash(i, 0, 40) * 500, 0.08, W::Sine, 900 + Noise::hash(i, 1, 40) * 600), i * 0.08, 0.6);
    return cat({{bubbles, 0}, {sizzle(0.5, 41, 2500), 0.1}}, 0.75);
}
Signal tapHot() { return cat({{sizzle(0.3, 42, 1800), 0}, {blip(120, 0.25, W::Saw, 90), 0}}, 0.32); }
Signal tapAnchor() { return cat({{Synth::clank(260, 0.35, 43), 0}, {thump(110, 0.2, 44), 0}}, 0.38); }
Signal toxicTouch()
{
    Signal s = blip(180, 0.35, W::Square, 140);
    Synth::lowpass(s, 900);
    return cat({{s, 0}, {blip(420, 0.12, W::Sine, 1100), 0.05}, {blip(380, 0.12, W::Sine, 1000), 0.14}}, 0.4);
}
Signal stampLetter() { return cat({{thump(200, 0.2, 45), 0}, {Synth::clank(900, 0.15, 46), 0}, {sizzle(0.2, 47), 0.06}}, 0.3); }
Signal keyboardAppear() { return cat({{sweptNoise(0.25, 300, 3000, 48), 0}, {click(2000, 49, 0.2), 0.22}}, 0.32); }
Signal keyboardClose() { return cat({{sweptNoise(0.2, 3000, 300, 50), 0}, {click(1600, 51, 0.3), 0.16}}, 0.28); }
Signal gwAppear() { return cat({{zap(200, 2000, 0.35, 52), 0}, {blip(note(19), 0.3, W::Square), 0.1}, {blip(note(26), 0.3, W::Square), 0.18}}, 0.55); }
Signal gwAwayV4() { return cat({{zap(2000, 150, 0.45, 53), 0}}, 0.48); }
Signal gwAway() { return cat({{zap(1800, 200, 0.35, 54), 0}}, 0.38); }
Signal earnGw()
{
    Signal s = cat({{zap(400, 3000, 0.25, 55), 0}, {arpeggio({19, 24, 28, 31}, 0.045, 0.25, W::Square), 0.05}}, 0.45);
    return s;
}
Signal newSwaps() { return cat({{arpeggio({12, 19, 24}, 0.08, 0.25, W::Triangle), 0}, {click(3000, 56, 0.1), 0}}, 0.45); }
Signal almostOut() { return cat({{blip(note(5), 0.2, W::Square), 0}, {blip(note(0), 0.3, W::Square), 0.22}}, 0.55); }
Signal endLevelBell()
{
    // Later bells are shorter, so all three fade out nearly together, at 2.0, 1.95 and 1.9 s.
    return cat({{Synth::bell(note(12), 2.0), 0}, {Synth::bell(note(19), 1.8), 0.15}, {Synth::bell(note(24), 1.6), 0.3}}, 2.1);
}
Signal endOfGame()
{
    Signal s = cat({{blip(note(7), 0.35, W::Saw), 0}, {blip(note(3), 0.35, W::Saw), 0.3}, {blip(note(0), 0.4, W::Saw), 0.6}, {blip(note(-5), 0.9, W::Saw, note(-7)), 0.9}}, 1.9);
    Synth::lowpass(s, 2200);
    return s;
}
Signal gameEnd()
{
    // The seventh arpeggio note starts at 6 * 0.09 = 0.54 s, and the chord and bell answer it at
    // 0.6.
    return cat({{arpeggio({0, 4, 7, 12, 16, 19, 24}, 0.09, 0.4, W::Square), 0}, {chord({12, 16, 19, 24}, 1.4, W::Saw, 3500), 0.6}, {Synth::bell(note(24), 1.5), 0.6}}, 2.2);
}
Signal vorlixSign()
{
    Signal s = Synth::silence(1.4);
    // Each spark has a blip two semitones above the last, from note 12 to note 22. The final blip
    // ends at 1.1 s, which leaves the hum to fade alone until 1.4.
    for (int i = 0; i < 6; ++i) {
        Synth::mix(s, zap(120, 240, 0.12, 60 + i), i * 0.16, 0.6);
        Synth::mix(s, blip(note(12 + i * 2), 0.3, W::Square), i * 0.16, 0.3);
    }
    Signal hum = Synth::tone(120, 120, 1.4, W::Saw);
    Synth::lowpass(hum, 600);
    Synth::adsr(hum, 0.05, 0.2, 0.5, 0.4);
    Synth::mix(s, hum, 0, 0.3);
    return s;
}
Signal activateWrench() { return cat({{Synth::clank(500, 0.3, 70), 0}, {Synth::clank(700, 0.3, 71), 0.12}, {zap(300, 1500, 0.3, 72), 0.2}}, 0.6); }
Signal instantRefill() { return cat({{sweptNoise(0.3, 500, 5000, 73), 0}, {arpeggio({12, 16, 19, 24}, 0.05, 0.25, W::Triangle), 0.1}}, 0.55); }
// A press is lower and has more body than its release; homeDown and homeUp follow the same
// pattern.
Signal restartDown() { return click(1800, 74, 0.6); }
Signal restartUp() { return click(2600, 75, 0.3); }

// ---- dialogs, menus and screens ----
Signal panelDown()
{
    Signal s = sweptNoise(0.6, 2500, 400, 76);
    Synth::adsr(s, 0.05, 0.1, 0.8, 0.2);
    return cat({{s, 0}, {blip(200, 0.6, W::Saw, 120), 0}}, 0.62);
}
Signal panelDownLand() { return cat({{thump(110, 0.3, 77), 0}, {Synth::clank(340, 0.3, 78), 0.005}}, 0.34); }
Signal coverUp()
{
    Signal s = sweptNoise(0.5, 400, 3000, 79);
    Synth::adsr(s, 0.05, 0.1, 0.8, 0.2);
    return s;
}
// Both layers start at 0.25 s, so the sound opens with a quarter second of silence before the
// impact.
Signal coverUpLand() { return cat({{Synth::clank(520, 0.25, 80), 0.25}, {click(1200, 81, 0.3), 0.25}}, 0.55); }
Signal nextButton() { return cat({{click(2400, 82, 0.3), 0}, {blip(note(19), 0.12, W::Triangle), 0.01}}, 0.16); }
Signal backButton() { return cat({{click(1600, 83, 0.3), 0}, {blip(note(12), 0.12, W::Triangle), 0.01}}, 0.16); }
Signal listings() { return cat({{click(3200, 84, 0.1), 0}, {blip(note(24), 0.1, W::Square), 0}}, 0.14); }
Signal stampLeadup()
{
    Signal s = Synth::tone(200, 1200, 0.6, W::Saw);
    Synth::lowpass(s, 2500);
    // The attack takes half of the 0.6 s, which makes the tone swell instead of strike.
    Synth::adsr(s, 0.3, 0.1, 0.8, 0.1);
    return cat({{s, 0}, {sweptNoise(0.6, 300, 6000, 85), 0}}, 0.62);
}
Signal swapStamp() { return cat({{thump(90, 0.4, 86), 0}, {Synth::clank(300, 0.4, 87), 0}, {sizzle(0.3, 88), 0.02}}, 0.5); }
Signal plusSwaps() { return cat({{arpeggio({12, 16, 19, 24, 28}, 0.05, 0.3, W::Square), 0}, {Synth::bell(note(28), 0.5), 0.2}}, 0.75); }
Signal upgradeActivate() { return cat({{zap(150, 1500, 0.5, 89), 0}, {chord({12, 19, 24}, 0.6, W::Saw, 3000), 0.3}, {Synth::bell(note(31), 0.6), 0.45}}, 1.1); }
Signal tapPowerupPanel() { return cat({{click(2000, 90, 0.4), 0}, {zap(500, 900, 0.15, 91), 0.02}}, 0.2); }
Signal activateMine() { return cat({{blip(note(-12), 0.3, W::Square, note(-5)), 0}, {Synth::clank(380, 0.3, 92), 0.15}, {blip(note(0), 0.15, W::Square), 0.3}}, 0.55); }
Signal plantMine() { return cat({{Synth::clank(300, 0.25, 93), 0}, {blip(note(12), 0.08, W::Square), 0.12}, {blip(note(12), 0.08, W::Square), 0.22}}, 0.36); }
Signal triggerMine()
{
    Signal boom = sweptNoise(1.2, 2000, 80, 94);
    Synth::decay(boom, 0.002, 0.6);
    return cat({{boom, 0}, {thump(60, 1.0, 95), 0}, {Synth::crackle(0.8, 300, 96), 0.05}}, 1.25);
}
Signal loseGame()
{
    // Each slide begins 0.05 s before the previous one ends, so the line has no holes. The first
    // two fall one semitone and the last falls three.
    Signal s = cat({{blip(note(0), 0.5, W::Saw, note(-1)), 0}, {blip(note(-4), 0.5, W::Saw, note(-5)), 0.45}, {blip(note(-9), 1.2, W::Saw, note(-12)), 0.9}}, 2.2);
    Synth::lowpass(s, 1800);
    return s;
}
Signal morse()
{
    // ".-- . .-.. -.." spelled as short and long beeps.
    const char* code = ".--/./.-../-..";
    Signal s = Synth::silence(2.2);
    double t = 0;
    for (const char* p = code; *p; ++p) {
        if (*p == '/') {
            // This pause adds to the 0.05 s already left after each beep, so letters stand 0.17 s
            // apart and the beeps within a letter 0.05.
            t += 0.12;
            continue;
        }
        const double len = *p == '.' ? 0.06 : 0.16;
        Signal b = Synth::tone(880, 880, len, W::Sine);
        // The beep ends between cycles (880 Hz for 0.06 s is 52.8 of them), so without the short
        // release the cut would click.
        Synth::adsr(b, 0.004, 0.0, 1.0, 0.006);
        Synth::mix(s, b, t, 0.8);
        t += len + 0.05;
    }
    // Seven short and four long beeps with their pauses bring t to 1.97 s, so the result is 2.02 s
    // long. If code grows, check the 2.2 s buffer above as well, because the beeps are mixed in
    // before this trim.
    s.resize(Synth::samples(t + 0.05));
    return s;
}
Signal menuSlide()
{
    Signal s = sweptNoise(0.35, 600, 4000, 97);
    Synth::adsr(s, 0.05, 0.1, 0.7, 0.15);
    return s;
}
Signal homeDown() { return click(2000, 98, 0.5); }
Signal homeUp() { return click(2800, 99, 0.25); }
Signal playDown() { return cat({{click(1500, 100, 0.8), 0}, {blip(90, 0.2, W::Sine, 60), 0}}, 0.22); }
Signal playUp() { return cat({{zap(200, 2500, 0.4, 101), 0}, {chord({0, 7, 12}, 0.6, W::Saw, 2500), 0.1}}, 0.75); }

// ---- ambience loops: mixed into circular buffers ----
Signal hum(double seconds, double freq, double noiseCut, uint32_t seed)
{
    Signal s = Synth::silence(seconds);
    // The drone must complete whole cycles within the loop or its ends would not meet; 55 Hz over
    // 8 s makes 440. The overtones below are whole multiples of f and so keep that property.
    const double f = Synth::loopFrequency(freq, seconds);
    for (int h = 1; h <= 5; ++h)
        Synth::mix(s, Synth::tone(f * h, f * h, seconds), 0, 0.5 / h);
    Signal n = Synth::noise(seconds, seed);
    Synth::lowpass(n, noiseCut, true);
    Synth::mix(s, n, 0, 0.6);
    // The rate has to suit the length too: 0.25 Hz makes two swells in 8 s but one and a half in
    // the 6 s loops that brokenTiles and toxicAmbience ask for.
    Synth::tremolo(s, Synth::loopFrequency(0.25, seconds), 0.3);
    return s;
}
Signal ambient1() { return hum(8, 55, 300, 110); }
Signal ambient2()
{
    const double L = 12;
    Signal s = Synth::noise(L, 111);
    Synth::bandpass(s, 500, 0.8, true);
    Synth::tremolo(s, Synth::loopFrequency(0.2, L), 0.6);
    for (int i = 0; i < 4; ++i) {
        Signal ping = Synth::clank(300 + 200 * Noise::hash(i, 0, 112), 1.5, 113 + i);
        Synth::lowpass(ping, 2000);
        // Pings start at 0.7, 3.8, 6.9 and 10.0 s. The last ends at 11.5, inside the 12 s loop;
        // wrapping covers a tail that is later made longer.
        Synth::mix(s, ping, i * 3.1 + 0.7, 0.25, true);
    }
    return s;
}
Signal lowSwaps()
{
    const double L = 1.6;
    Signal s = Synth::silence(L);
    // The beeps start at 0 and 0.8 s and last 0.45, so the silence is 0.35 s both between them and
    // across the seam, and the rhythm stays even.
    for (int i = 0; i < 2; ++i) {
        Signal b = Synth::tone(i ? 660 : 880, i ? 660 : 880, 0.45, W::Square);
        Synth::lowpass(b, 3000);
        Synth::adsr(b, 0.01, 0.05, 0.8, 0.05);
        Synth::mix(s, b, i * 0.8, 0.7, true);
    }
    return s;
}
Signal brokenTiles()
{
    const double L = 6;
    Signal s = hum(L, 41, 200, 120);
    // Turns down the bed before the clanks are added, so that their level is set by their own mix
    // gain alone.
    Synth::gain(s, 0.6);
    // Five clanks 1.2 s apart fill the 6 s loop exactly, so the spacing also holds from the last,
    // at 5.1 s, to the first of the next round at 0.3.
    for (int i = 0; i < 5; ++i)
        Synth::mix(s, Synth::clank(150 + 120 * Noise::hash(i, 0, 121), 0.8, 122 + i), i * 1.2 + 0.3, 0.35, true);
    return s;
}
Signal hotTiles()
{
    const double L = 6;
    Signal roar = Synth::noise(L, 130);
    Synth::lowpass(roar, 400, true);
    Signal crack = Synth::crackle(L, 60, 131);
    Synth::mix(roar, crack, 0, 0.8, true);
    Synth::tremolo(roar, Synth::loopFrequency(0.5, L), 0.3);
    return roar;
}
Signal gwAmbience()
{
    const double L = 4;
    const double f = Synth::loopFrequency(120, L);
    Signal s = Synth::tone(f, f, L, W::Saw);
    Synth::lowpass(s, 900, true);
    Signal shimmer = Synth::tone(Synth::loopFrequency(2400, L), Synth::loopFrequency(2400, L), L);
    Synth::tremolo(shimmer, Synth::loopFrequency(6, L), 0.9);
    Synth::mix(s, shimmer, 0, 0.1);
    // Comes after the mix so that saw and shimmer swell together, twice per loop; the faster
    // tremolo above touches the shimmer alone.
    Synth::tremolo(s, Synth::loopFrequency(0.5, L), 0.25);
    return s;
}
// Built and listed as a one-shot, although its file name resembles that of the looping
// toxicAmbience; hence no wrapping here.
Signal toxicSting()
{
    Signal s = cat({{blip(note(-12), 0.8, W::Saw, note(-13)), 0}, {blip(note(-6), 0.8, W::Saw, note(-7)), 0.0}}, 1.2);
    Synth::lowpass(s, 1200);
    // Added after the low pass so that the bubbles and sizzle keep their brightness. They run from
    // 0.3 to 1.05 s, inside the 1.2 s buffer.
    Synth::mix(s, toxicAway(), 0.3, 0.5);
    return s;
}
Signal toxicAmbience()
{
    const double L = 6;
    Signal s = hum(L, 73, 250, 140);
    Synth::gain(s, 0.5);
    for (int i = 0; i < 24; ++i) {
        const double at = Noise::hash(i, 0, 141) * L;
        // Start times are scattered, so a bubble may begin less than its 0.07 s before the end;
        // the wrapping mix carries the rest to the start instead of cutting it.
        Synth::mix(s, blip(250 + Noise::hash(i, 1, 141) * 400, 0.07, W::Sine, 700 + Noise::hash(i, 2, 141) * 700), at, 0.3, true);
    }
    return s;
}
Signal addScoreLoop()
{
    const double L = 0.48; // eight ticks, a whole number of them per loop
    Signal s = Synth::silence(L);
    // Ticks start 0.06 s apart and last 0.04. The count must stay even: the pitches alternate, and
    // tick 7 at 2200 Hz has to be followed by tick 0 at 1800 when the loop restarts.
    for (int i = 0; i < 8; ++i)
        Synth::mix(s, blip(i % 2 ? 2200 : 1800, 0.04, W::Square), i * L / 8, 0.5, true);
    Synth::lowpass(s, 6000, true);
    return s;
}
}

// Gives the table of effects. The sound report looks up its loop flags by exact file name, so a
// renamed entry would make that file count as a one-shot there.
const std::vector<Recipe>& Recipes::effects()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<Recipe> table = {
        {"SelectTile.caf", false, selectTile},
        {"SwapTiles.caf", false, swapTiles},
        {"jump_swap_launch.caf", false, jumpLaunch},
        {"group_jump_swap_land.caf", false, groupLand},
        {"make_reverse_swap.caf", false, reverseSwap},
        {"apocalypseSwap.caf", false, apocalypse},
        {"TileFalling.caf", false, tileFalling},
        {"TileLand.caf", false, tileLand},
        {"anchor_tile_land.caf", false, anchorLand},
        {"clearUnderBlackSpace.caf", false, clearUnder},
        {"Form_Word.caf", false, formWord},
        {"formBonus.caf", false, formBonus},
        {"wordFormed_noPoints.caf", false, noPoints},
        {"200pts.caf", false, twoHundred},
        {"CASCADE1.caf", false, cascade1},
        {"CASCADE2.caf", false, cascade2},
        {"CASCADE3.caf", false, cascade3},
        {"CASCADE4.caf", false, cascade4},
        {"multiBonus.caf", false, multiBonus},
        {"reward_word_form_bonus.caf", false, rewardBonus},
        {"reward_word_form.caf", false, reward},
        {"TOXIC_tile_away.caf", false, toxicAway},
        {"TapHotTile.caf", false, tapHot},
        {"tap_anchor_tile.caf", false, tapAnchor},
        {"TOXIC_TILE_touch.caf", false, toxicTouch},
        {"stamp_letter_into_blank.caf", false, stampLetter},
        {"KeyboardAppear.caf", false, keyboardAppear},
        {"KeyboardClose.caf", false, keyboardClose},
        {"GW_tile_appear.caf", false, gwAppear},
        {"GW_tile_away_v4.caf", false, gwAwayV4},
        {"GW_tile_away.caf", false, gwAway},
        {"EARN_GW.caf", false, earnGw},
        {"newSwaps.caf", false, newSwaps},
        {"almost_out_of_swaps.caf", false, almostOut},
        {"endLevelBell.caf", false, endLevelBell},
        {"endOfGame.caf", false, endOfGame},
        {"gameEnd.caf", false, gameEnd},
        {"vorlixSign.caf", false, vorlixSign},
        {"ACTIVATE-THE-WRENCH.caf", false, activateWrench},
        {"USE-INSTANT-SWAP-REFILL.caf", false, instantRefill},
        {"restartButtonDown.caf", false, restartDown},
        {"restartButtonUp.caf", false, restartUp},
        {"ambient1.caf", true, ambient1},
        {"ambient2.caf", true, ambient2},
        {"lowSwaps.caf", true, lowSwaps},
        {"brokenTiles.caf", true, brokenTiles},
        {"hotTiles.caf", true, hotTiles},
        {"GW-AMB-2.caf", true, gwAmbience},
        {"TOXIC_AMB_1.caf", false, toxicSting},
        {"TOXIC_AMB_2.caf", true, toxicAmbience},
        {"panelDown.caf", false, panelDown},
        {"panelDownLand.caf", false, panelDownLand},
        {"coverUp.caf", false, coverUp},
        {"coverUpLand.caf", false, coverUpLand},
        {"nextButton.caf", false, nextButton},
        {"backButton.caf", false, backButton},
        {"bonusAndSwapListings.caf", false, listings},
        {"swapStampLeadup.caf", false, stampLeadup},
        {"swapStamp.caf", false, swapStamp},
        {"plusSwapsBonus.caf", false, plusSwaps},
        {"addScoreLoop.caf", true, addScoreLoop},
        {"upgrade-button-activate-5.caf", false, upgradeActivate},
        {"tappoweruppanel.caf", false, tapPowerupPanel},
        {"ActivateMinePowerup.caf", false, activateMine},
        {"PlantMine.caf", false, plantMine},
        {"TriggerMine.caf", false, triggerMine},
        {"LoseTheGame.caf", false, loseGame},
        {"morse.caf", false, morse},
        {"menuSlide.caf", false, menuSlide},
        {"homeButtonDown.caf", false, homeDown},
        {"homeButtonUp.caf", false, homeUp},
        {"playButtonDown.caf", false, playDown},
        {"playButtonUp.caf", false, playUp},
    };
    return table;
}

// Fills both channels with new buffers of equal length, discarding what they held.
void Recipes::music(Signal& left, Signal& right)
{
    // 16 bars at 120 beats a minute in A minor (Am F C G): 32 seconds, drums, bass, pad and a
    // plucked arpeggio, all mixed round a circular buffer so the loop has no seam.
    const double beat = 0.5, bar = 4 * beat, L = 16 * bar;
    left = Synth::silence(L);
    right = Synth::silence(L);
    const int roots[4] = {-12, -16, -9, -14}; // A, F, C, G (relative to A4)
    // Semitones from root to third, in the same order as roots: 3 makes the A chord minor, 4 makes
    // the others major.
    const int thirds[4] = {3, 4, 4, 4};
    for (int b = 0; b < 16; ++b) {
        // Each chord holds for two bars, so the four take eight bars and are played twice: bars 0
        // and 1 are A, 6 and 7 are G, and 8 returns to A.
        const int chordIndex = (b / 2) % 4;
        const int root = roots[chordIndex];
        const double t0 = b * bar;
        for (int k = 0; k < 4; ++k) {
            Signal kick = Synth::tone(110, 45, 0.3);
            Synth::decay(kick, 0.001, 0.8);
            Synth::mix(left, kick, t0 + k * beat, 0.8, true);
            Synth::mix(right, kick, t0 + k * beat, 0.8, true);
            // Every hat gets its own seed, 200 to 263, and the snares stay above 300, so no two
            // drum hits share a noise burst.
            Signal hat = Synth::noise(0.05, static_cast<uint32_t>(200 + b * 4 + k));
            Synth::highpass(hat, 7000);
            Synth::decay(hat, 0.001, 1.0);
            Synth::mix(left, hat, t0 + k * beat + beat / 2, 0.25, true);
            Synth::mix(right, hat, t0 + k * beat + beat / 2, 0.35, true);
            // Counting from 0, this puts the snare on the second and fourth beats.
            if (k % 2 == 1) {
                Signal snare = Synth::noise(0.18, static_cast<uint32_t>(300 + b * 4 + k));
                Synth::bandpass(snare, 1800, 0.8);
                Synth::decay(snare, 0.001, 0.9);
                Synth::mix(left, snare, t0 + k * beat, 0.45, true);
                Synth::mix(right, snare, t0 + k * beat, 0.45, true);
            }
        }
        for (int e = 0; e < 8; ++e) {
            // The bass sits an octave below the root and jumps up a fifth on every fourth eighth
            // note: for A it plays -24, -24, -24, -17, twice a bar.
            const int n = root - 12 + (e % 4 == 3 ? 7 : 0);
            // An eighth lasts 0.25 s and the note 0.225, so a small gap separates repeated notes.
            Signal bass = Synth::tone(note(n), note(n), beat / 2 * 0.9, Synth::Wave::Saw);
            Synth::lowpass(bass, 500);
            Synth::adsr(bass, 0.005, 0.1, 0.6, 0.03);
            Synth::mix(left, bass, t0 + e * beat / 2, 0.35, true);
            Synth::mix(right, bass, t0 + e * beat / 2, 0.35, true);
        }
        if (b % 2 == 0) {
            // The extra 0.8 s is the release, which overlaps the next chord. The last pad starts
            // at 28 s and ends at 32.8, so its fade wraps over the first chord of the loop.
            Signal pad = Synth::silence(2 * bar + 0.8);
            for (int n : {root + 12, root + 12 + thirds[chordIndex], root + 19}) {
                // Two saws slightly apart beat against each other and thicken the pad: around 440
                // Hz they differ by 2.64 Hz.
                for (double detune : {0.997, 1.003}) {
                    Signal v = Synth::tone(note(n) * detune, note(n) * detune, 2 * bar + 0.8, Synth::Wave::Saw);
                    Synth::mix(pad, v, 0, 0.12);
                }
            }
            Synth::lowpass(pad, 1400);
            Synth::adsr(pad, 0.4, 0.5, 0.8, 0.8);
            Synth::mix(left, pad, t0, 0.5, true);
            Synth::mix(right, pad, t0, 0.4, true);
        }
        // The pluck stays out for the first 8 s, so each pass of the loop opens more thinly.
        if (b >= 4) {
            // Root, third, fifth and the root an octave up; as eighth notes the figure fits twice
            // into a bar.
            const int arp[4] = {root + 24, root + 24 + thirds[chordIndex], root + 31, root + 36};
            for (int s = 0; s < 8; ++s) {
                Signal pluck = Synth::tone(note(arp[s % 4]), note(arp[s % 4]), 0.25, Synth::Wave::Square);
                Synth::lowpass(pluck, 2500);
                Synth::decay(pluck, 0.002, 1.2);
                // Plucks alternate sides, even steps on the left, and each echo goes to the side
                // opposite its pluck.
                const bool l = s % 2 == 0;
                Synth::mix(l ? left : right, pluck, t0 + s * beat / 2, 0.18, true);
                // The final echo starts at 31.87 s and lasts 0.25, so it needs the wrap to finish
                // at the start of the loop.
                Synth::mix(l ? right : left, pluck, t0 + s * beat / 2 + 0.12, 0.07, true); // echo across
            }
        }
    }
}

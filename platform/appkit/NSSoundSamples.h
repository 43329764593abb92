#pragma once
// Reading any sound file that libsndfile opens as 16-bit signed interleaved samples, at the
// level the file holds them. libsndfile's own 16-bit reader hands floating-point data over
// unscaled (a tone at half level reads as zeros), and its optional scaling stretches the file's
// loudest sample to full level; both the system sound and the effect loader need neither.
#include <sndfile.h>

#include <cstdint>

// Reads up to `frames` frames of the file's `channels` channels into `out` from the current
// position; answers the frames read, fewer at the end of the file. sf_error tells a read error.
sf_count_t NSSoundReadFrames16(SNDFILE* file, int channels, std::int16_t* out, sf_count_t frames);

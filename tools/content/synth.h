// Synth: the small software synthesiser that turns sound recipes (JSON) into
// mono 16-bit WAV files. Effects are layers of oscillators or noise with
// envelopes, pitch sweeps, vibrato, a low-pass and note lists; music is a
// generated loop of whole bars (chords, bass, melody motif, drums) rendered
// into a circular buffer so the seam does not click.
// Needs: nlohmann/json. Limits: deterministic for a given recipe (seeded).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bs::content {

inline constexpr int kSampleRate = 22050;

/// Mono samples, -1..1.
using Samples = std::vector<float>;

/// Renders an effect recipe; throws std::runtime_error naming the problem.
Samples RenderEffect(const nlohmann::json& recipe);
/// Renders a music recipe as one seamless loop of whole bars; throws on a bad recipe.
Samples RenderMusic(const nlohmann::json& recipe);
/// Length in seconds of a music recipe's loop (bars * beats * 60 / bpm).
double MusicLoopSeconds(const nlohmann::json& recipe);

/// RIFF/WAVE bytes, 16-bit PCM mono at kSampleRate; peaks above 1 are clipped.
std::vector<std::uint8_t> EncodeWav(const Samples& s);

}  // namespace bs::content

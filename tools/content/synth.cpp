/*
 * Turns JSON recipes into mono float samples and packs samples as 16-bit PCM WAV bytes. Effects
 * and music both describe each sound as a Voice, which Mix renders and adds into a buffer: an
 * effect's buffer grows to fit its layers, while a music loop has a fixed length and late tails
 * wrap round to its start. One generator is passed by reference through a whole render, so the
 * order of draws and of Mix calls is part of the result: moving or adding a draw changes the noise
 * and melody after it. Each renderer scales the finished mix to a peak before returning it.
 */
#include "tools/content/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace bs::content {
namespace {

using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

// Small deterministic generator so a recipe always renders the same file.
struct Rng {
  // Xorshift state, which would stay at zero for good if it started there; the added 1 turns seed
  // 0 into state 1.
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<std::uint32_t>(s >> 11);
  }
  // Keeps 24 bits, so the result can be 0 but stays below 1.
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Signed() { return Unit() * 2 - 1; }
};

// Only a missing key takes the default; a key that is present with a string or null throws.
double Num(const json& j, const char* k, double d) {
  const auto it = j.find(k);
  if (it == j.end()) return d;
  if (!it->is_number()) throw std::runtime_error(std::string("'") + k + "' must be a number");
  return it->get<double>();
}

enum class Wave { Sine, Square, Saw, Triangle, Noise, Crackle };

Wave ParseWave(const std::string& w) {
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  if (w == "crackle") return Wave::Crackle;
  throw std::runtime_error("unknown wave '" + w + "'");
}

// Only the fraction of the phase counts, so 2.25 reads as 0.25. The triangle runs from -1 at 0
// through 0 at 0.25 to 1 at 0.5 and back. Noise and Crackle need random draws, so Mix makes them
// itself.
double Osc(Wave w, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * p);
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;  // squares sound louder; trimmed
    case Wave::Saw: return 2 * p - 1;
    case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    default: return 0;
  }
}

// One voice: a tone (or noise) with attack, hold and exponential release,
// pitch gliding from `freq` to `freqEnd`, optional vibrato and a one-pole
// low-pass. Mixed into `out` at `start`; indices wrap when `wrap` is set
// (music loops), otherwise the buffer grows.
struct Voice {
  // RenderMusic fills this struct by position, so reordering or inserting fields silently shifts
  // its values.
  Wave wave = Wave::Sine;
  // A freqEnd of zero or less means the pitch holds at freq.
  double freq = 440, freqEnd = -1;
  double start = 0, dur = 0.2;
  double attack = 0.005, release = 0.1;
  double vol = 0.5;
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  double lowpass = 0;                      // Hz, 0 = off
  double density = 400;                    // crackle impulses per second
  double tremoloHz = 0;                    // amplitude pulses (laughs, buzz)
};

// The release follows dur, so a voice lasts dur + release seconds. With wrap set, out must already
// have its final, non-zero size, as the index is taken modulo that size.
void Mix(const Voice& v, Samples& out, bool wrap, Rng& rng) {
  const double total = v.dur + v.release;
  const long n = long(total * kSampleRate);
  const long s0 = long(v.start * kSampleRate);
  if (!wrap && long(out.size()) < s0 + n) out.resize(s0 + n, 0.f);
  double phase = 0, lp = 0, crackleEnv = 0, crackleSign = 1;
  // Smoothing factor of the low-pass; 1 lets the input through unchanged when the filter is off.
  const double a = v.lowpass > 0 ? 1 - std::exp(-2 * kPi * v.lowpass / kSampleRate) : 1;
  const double fEnd = v.freqEnd > 0 ? v.freqEnd : v.freq;
  for (long i = 0; i < n; ++i) {
    const double t = double(i) / kSampleRate;
    double env;
    // Ramp up, hold at 1, then decay to e^-5, about 0.7% of full level, by the end of the release,
    // so the cut there is barely audible. The max calls avoid dividing by zero.
    if (t < v.attack) env = t / std::max(v.attack, 1e-6);
    else if (t < v.dur) env = 1;
    else env = std::exp(-5.0 * (t - v.dur) / std::max(v.release, 1e-3));
    if (v.tremoloHz > 0) env *= 0.5 - 0.5 * std::cos(2 * kPi * v.tremoloHz * t);
    // The glide is complete at dur, so the release rings at the end pitch. Going from 110 to 45
    // Hz, the halfway pitch is about 70 Hz, the geometric mean.
    const double k = std::min(1.0, t / std::max(v.dur, 1e-6));
    double f = v.freq * std::pow(fEnd / v.freq, k);  // exponential glide sounds natural
    if (v.vibratoHz > 0) f *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(2 * kPi * v.vibratoHz * t));
    // Phase is summed step by step, not computed as f * t, so the waveform stays continuous while
    // the pitch moves.
    phase += f / kSampleRate;
    double x;
    if (v.wave == Wave::Noise) {
      x = rng.Signed();
    } else if (v.wave == Wave::Crackle) {
      // Dividing by the sample rate gives a chance per sample, which averages density impulses a
      // second.
      if (rng.Unit() < v.density / kSampleRate) {
        crackleEnv = 0.4 + 0.6 * rng.Unit();
        crackleSign = rng.Unit() < 0.5 ? -1 : 1;
      }
      // Each impulse falls to half its level in about 138 samples.
      crackleEnv *= 0.995;
      x = crackleSign * crackleEnv * (0.6 + 0.4 * rng.Signed());
    } else {
      x = Osc(v.wave, phase);
    }
    lp += a * (x - lp);
    const float y = float(lp * env * v.vol);
    long idx = s0 + i;
    if (wrap) {
      idx %= long(out.size());
      if (idx < 0) idx += long(out.size());
    }
    out[idx] += y;
  }
}

Voice ParseVoice(const json& l) {
  Voice v;
  v.wave = ParseWave(l.value("wave", std::string("sine")));
  v.freq = Num(l, "freq", 440);
  v.freqEnd = Num(l, "freqEnd", -1);
  v.start = Num(l, "start", 0);
  v.dur = Num(l, "dur", 0.2);
  v.attack = Num(l, "attack", 0.005);
  v.release = Num(l, "release", 0.1);
  v.vol = Num(l, "vol", 0.5);
  v.vibratoHz = Num(l, "vibratoHz", 0);
  v.vibratoDepth = Num(l, "vibratoDepth", 0);
  v.lowpass = Num(l, "lowpass", 0);
  v.density = Num(l, "density", 400);
  v.tremoloHz = Num(l, "tremoloHz", 0);
  // Zero is allowed for all of these but freq, which Mix divides by in the glide.
  if (v.freq <= 0 || v.dur < 0 || v.release < 0 || v.vol < 0 || v.start < 0)
    throw std::runtime_error("layer has a negative or zero value");
  return v;
}

void Normalize(Samples& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  // A silent buffer is left alone, which avoids dividing by zero; quiet ones are scaled up as well
  // as loud ones down.
  if (m > 0)
    for (float& x : s) x *= peak / m;
}

// Note 69 gives 440 Hz, and 12 more doubles it.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

std::vector<int> ScaleSteps(const std::string& mode) {
  if (mode == "major") return {0, 2, 4, 5, 7, 9, 11};
  if (mode == "minor") return {0, 2, 3, 5, 7, 8, 10};
  if (mode == "dorian") return {0, 2, 3, 5, 7, 9, 10};
  if (mode == "mixolydian") return {0, 2, 4, 5, 7, 9, 10};
  if (mode == "pentatonic") return {0, 2, 4, 7, 9};
  throw std::runtime_error("unknown mode '" + mode + "'");
}

// Semitone offset of scale degree `d` (0-based, may exceed the octave).
int Degree(const std::vector<int>& steps, int d) {
  const int n = int(steps.size());
  // Division rounded down, so negative degrees drop an octave: in a seven-note scale -1 gives
  // octave -1 and index 6, which in major is 11 - 12 = -1 semitone.
  int oct = d >= 0 ? d / n : -((-d + n - 1) / n);
  return steps[((d % n) + n) % n] + 12 * oct;
}

}  // namespace

Samples RenderEffect(const json& recipe) {
  if (!recipe.is_object() || !recipe.contains("layers") || !recipe["layers"].is_array())
    throw std::runtime_error("effect needs a 'layers' array");
  Samples out;
  Rng rng(std::uint64_t(Num(recipe, "seed", 7)));
  for (const auto& l : recipe["layers"]) {
    Voice base = ParseVoice(l);
    // "notes": [[start, freq, dur], ...] repeats the layer at several pitches.
    if (l.contains("notes")) {
      for (const auto& n : l["notes"]) {
        if (!n.is_array() || n.size() != 3) throw std::runtime_error("a note is [start, freq, dur]");
        Voice v = base;
        v.start = base.start + n[0].get<double>();
        v.freq = n[1].get<double>();
        // Keeps the layer's glide ratio: a layer going from 400 to 200 Hz makes a 600 Hz note end
        // at 300.
        v.freqEnd = base.freqEnd > 0 ? v.freq * base.freqEnd / base.freq : -1;
        v.dur = n[2].get<double>();
        Mix(v, out, false, rng);
      }
    } else {
      Mix(base, out, false, rng);
    }
  }
  if (out.empty()) throw std::runtime_error("effect renders no samples");
  Normalize(out, float(Num(recipe, "peak", 0.8)));
  // A few ms fade at the very end so a cut-off tail never clicks.
  const std::size_t fade = std::min<std::size_t>(out.size(), kSampleRate / 200);
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / fade;
  return out;
}

// Uses the same defaults as RenderMusic, and the two must stay in step: 8 bars of 4 beats at 120
// bpm last 16 seconds.
double MusicLoopSeconds(const json& r) {
  return Num(r, "bars", 8) * Num(r, "beatsPerBar", 4) * 60.0 / Num(r, "bpm", 120);
}

Samples RenderMusic(const json& r) {
  if (!r.is_object()) throw std::runtime_error("music recipe must be an object");
  const double bpm = Num(r, "bpm", 120);
  const int bars = int(Num(r, "bars", 8));
  const int beats = int(Num(r, "beatsPerBar", 4));
  if (bpm < 40 || bpm > 240 || bars < 1 || beats < 2) throw std::runtime_error("bad tempo or bars");
  const double beat = 60.0 / bpm;
  const int root = int(Num(r, "root", 60));
  const auto steps = ScaleSteps(r.value("mode", std::string("major")));
  std::vector<int> prog = r.value("progression", std::vector<int>{0, 4, 5, 3});
  if (prog.empty()) throw std::runtime_error("empty progression");
  Rng rng(std::uint64_t(Num(r, "seed", 1)));
  const Wave lead = ParseWave(r.value("lead", std::string("triangle")));
  const Wave padWave = ParseWave(r.value("pad", std::string("saw")));
  const bool drums = r.value("drums", true);
  const double swing = Num(r, "swing", 0);

  // Full size up front, because Mix wraps on this length.
  Samples out(std::size_t(std::llround(bars * beats * beat * kSampleRate)), 0.f);
  Samples drumBus(out.size(), 0.f);

  // A two-bar motif of eighth notes: offsets onto chord tones, some rests.
  const int slots = beats * 2 * 2;
  std::vector<int> motif(slots);
  const int tones[] = {0, 2, 4, 7, 2, 4};
  // -100 marks a rest. Only odd slots, the off-beat eighths, can rest, and a rest skips the tone
  // draw.
  for (int i = 0; i < slots; ++i) motif[i] = (rng.Unit() < 0.22 && i % 2) ? -100 : tones[rng.Next() % 6];
  std::vector<int> answer = motif;  // second half varies the ending
  for (int i = slots / 2; i < slots; ++i)
    if (rng.Unit() < 0.5) answer[i] = tones[rng.Next() % 6];

  for (int bar = 0; bar < bars; ++bar) {
    const int chord = prog[bar % prog.size()];
    const double t0 = bar * beats * beat;
    // Pad: the triad held for the bar, soft and low-passed.
    for (int tone : {0, 2, 4}) {
      // The release runs past the bar line and overlaps the next chord; in the last bar it wraps
      // into the first.
      Voice v{padWave, MidiHz(root - 12 + Degree(steps, chord + tone)), -1, t0, beats * beat * 0.95,
              0.08, 0.25, 0.07, 5, 0.08, 900};
      Mix(v, out, true, rng);
    }
    // Bass on the beats: root, fifth on the off beats.
    for (int b = 0; b < beats; ++b) {
      // Four scale degrees up is the top note of the pad's triad.
      const int deg = chord + (b % 2 ? 4 : 0);
      Voice v{Wave::Square, MidiHz(root - 24 + Degree(steps, deg)), -1, t0 + b * beat, beat * 0.6,
              0.005, 0.08, 0.16, 0, 0, 500};
      Mix(v, out, true, rng);
    }
    // Melody: motif (or its answer on odd bar pairs) shifted onto the chord.
    const auto& m = (bar / 2) % 2 ? answer : motif;
    for (int s = 0; s < beats * 2; ++s) {
      // Odd bars read the second half of the two-bar pattern.
      const int off = m[(bar % 2) * beats * 2 + s];
      if (off < -50) continue;
      double st = t0 + s * beat / 2;
      // Swing delays off-beat eighths by a fraction of an eighth: at 120 bpm, 0.3 is 0.075
      // seconds. The hats below use the same delay, so they stay with the melody.
      if (s % 2) st += swing * beat / 2;
      Voice v{lead, MidiHz(root + 12 + Degree(steps, chord + off)), -1, st, beat * 0.38, 0.01, 0.12, 0.2,
              5.5, 0.1, 3500};
      Mix(v, out, true, rng);
    }
    if (drums) {
      for (int b = 0; b < beats; ++b) {
        const double tb = t0 + b * beat;
        // Noise ignores pitch, but its freq must still be positive for the glide formula, hence
        // the 1.
        if (b % 2 == 0) Mix(Voice{Wave::Sine, 110, 45, tb, 0.09, 0.001, 0.08, 0.5}, drumBus, true, rng);
        else Mix(Voice{Wave::Noise, 1, -1, tb, 0.05, 0.001, 0.08, 0.22, 0, 0, 3000}, drumBus, true, rng);
        for (int h = 0; h < 2; ++h)
          Mix(Voice{Wave::Noise, 1, -1, tb + h * beat / 2 + (h ? swing * beat / 2 : 0), 0.01, 0.001, 0.03,
                    0.07, 0, 0, 9000},
              drumBus, true, rng);
      }
    }
  }
  // Drums join before the single Normalize, so their balance with the tune is set by the vol
  // values alone.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += drumBus[i];
  Normalize(out, 0.7f);
  return out;
}

std::vector<std::uint8_t> EncodeWav(const Samples& s) {
  std::vector<std::uint8_t> out;
  // Writes the low byte first whatever the host's byte order, as WAV requires.
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
  };
  const std::uint32_t data = std::uint32_t(s.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The 36 covers what follows this field besides the samples: 4 bytes of WAVE, 24 of the format
  // chunk and 8 of the data header.
  put(36 + data, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(data, 4);
  for (float x : s) {
    const float c = std::clamp(x, -1.f, 1.f);
    // The int16 cast keeps the sign and the uint16 cast its bit pattern: -1.0 becomes -32767,
    // stored as bytes 01 80.
    put(std::uint32_t(std::uint16_t(std::int16_t(std::lrint(c * 32767)))), 2);
  }
  return out;
}

}  // namespace bs::content

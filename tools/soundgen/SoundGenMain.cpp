// vivistra-soundgen: makes the program's own sounds from sums of sines, the same bytes on every
// run. Run by hand; its outputs are kept with the sources:
//   vivistra-soundgen chime OUT.wav      the library's chime (sound id 140)
//   vivistra-soundgen ambient OUT.wav    the default wallpaper's background loop
// and the sounds example's, at 11,025 Hz:
//   vivistra-soundgen wind|hum OUT.wav             loops of 4 seconds
//   vivistra-soundgen drops OUT.wav                a one-shot
//   vivistra-soundgen melody-a|melody-b OUT.wav    background tunes of 4 seconds
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

void Put(std::vector<char>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit mono PCM, peaks scaled to `peak` of full scale.
bool WriteWav(const std::string& path, int rate, const Samples& samples, double peak) {
  double largest = 1e-9;
  for (double s : samples) largest = std::fmax(largest, std::fabs(s));
  std::vector<char> data;
  for (double s : samples) {
    const long value = std::lround(s / largest * peak * 32767.0);
    Put(data, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
  }
  std::vector<char> file = {'R', 'I', 'F', 'F'};
  Put(file, static_cast<std::uint32_t>(36 + data.size()), 4);
  for (char c : std::string("WAVEfmt ")) file.push_back(c);
  Put(file, 16, 4);
  Put(file, 1, 2);  // PCM
  Put(file, 1, 2);  // mono
  Put(file, rate, 4);
  Put(file, rate * 2, 4);  // bytes per second
  Put(file, 2, 2);         // block
  Put(file, 16, 2);        // bits
  for (char c : std::string("data")) file.push_back(c);
  Put(file, static_cast<std::uint32_t>(data.size()), 4);
  file.insert(file.end(), data.begin(), data.end());
  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  return static_cast<bool>(out);
}

// A struck bell: inharmonic partials, the higher ones dying sooner, a soft 4 ms attack and a
// last 60 ms that fades to silence.
Samples Bell(int rate, double seconds, double fundamental, double loudness) {
  struct Partial {
    double ratio, level, decay;  // decay: seconds to fall by e
  };
  const Partial partials[] = {{0.5, 0.35, 1.2}, {1.0, 1.0, 0.9},   {1.19, 0.45, 0.6},  {1.5, 0.3, 0.5},
                              {2.0, 0.35, 0.4}, {2.74, 0.2, 0.25}, {3.76, 0.12, 0.18}, {5.4, 0.06, 0.1}};
  const int count = static_cast<int>(seconds * rate);
  Samples samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double value = 0;
    for (const Partial& p : partials)
      value += p.level * std::exp(-t / p.decay) * std::sin(2 * kPi * fundamental * p.ratio * t);
    const double attack = std::fmin(1.0, t / 0.004);
    const double release = std::fmin(1.0, (seconds - t) / 0.06);
    samples[static_cast<std::size_t>(i)] = loudness * value * attack * release;
  }
  return samples;
}

// A sum of sines whose frequencies are whole multiples of 1/seconds, with swells whose periods
// divide the length too: the last sample runs on into the first without a step.
struct Voice {
  double cyclesPerLoop;  // frequency x loop length
  double level;
  double swellCycles;  // slow loudness changes per loop
  double swellPhase;
};

Samples Loop(int rate, double seconds, const std::vector<Voice>& voices) {
  const int count = static_cast<int>(seconds * rate);
  Samples samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double phase = static_cast<double>(i) / count;  // 0 .. 1 over the loop
    double value = 0;
    for (const Voice& v : voices) {
      const double swell = 0.6 + 0.4 * std::sin(2 * kPi * (v.swellCycles * phase + v.swellPhase));
      value += v.level * swell * std::sin(2 * kPi * v.cyclesPerLoop * phase);
    }
    samples[static_cast<std::size_t>(i)] = value;
  }
  return samples;
}

// A soft A minor pad over 8 seconds: each note with a slightly detuned twin.
Samples Ambient(int rate) {
  std::vector<Voice> voices;
  const double notes[][2] = {{110.0, 0.5}, {164.75, 0.3}, {220.0, 0.35}, {261.625, 0.25}, {329.625, 0.18}};
  int index = 0;
  for (const auto& note : notes) {
    const double cycles = note[0] * 8;
    voices.push_back({cycles, note[1], 1, 0.13 * index});
    voices.push_back({cycles + 1, note[1] * 0.6, 2, 0.37 + 0.21 * index});
    ++index;
  }
  return Loop(rate, 8, voices);
}

// Breathy wind over 4 seconds: many close low partials whose swells beat against each other.
Samples Wind(int rate) {
  std::vector<Voice> voices;
  for (int k = 0; k < 24; ++k) {
    voices.push_back({180.0 + 37 * k, 1.0 / (1 + k * 0.3), static_cast<double>(1 + k % 3), 0.17 * k});
  }
  return Loop(rate, 4, voices);
}

// A low hum over 4 seconds: a fifth and its octave, slowly swelling.
Samples Hum(int rate) {
  return Loop(rate, 4,
              {{4 * 98.0, 0.6, 1, 0},
               {4 * 147.0, 0.35, 2, 0.3},
               {4 * 196.0, 0.2, 1, 0.6},
               {4 * 196.0 + 1, 0.15, 3, 0.1}});
}

// Five bell notes in 4 seconds.
Samples Melody(int rate, const std::vector<double>& notes) {
  Samples samples(static_cast<std::size_t>(4 * rate), 0.0);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const Samples note = Bell(rate, 1.2, notes[n], 1.0);
    const std::size_t at = static_cast<std::size_t>(n * 0.55 * rate);
    for (std::size_t i = 0; i < note.size() && at + i < samples.size(); ++i) samples[at + i] += note[i];
  }
  return samples;
}

// Three falling water drops in one second: short, high, quickly gone.
Samples Drops(int rate) {
  Samples samples(static_cast<std::size_t>(rate), 0.0);
  const double starts[] = {0.0, 0.31, 0.52};
  const double pitches[] = {1320, 1180, 1560};
  for (int d = 0; d < 3; ++d) {
    const Samples drop = Bell(rate, 0.35, pitches[d], 1.0 - 0.2 * d);
    const std::size_t at = static_cast<std::size_t>(starts[d] * rate);
    for (std::size_t i = 0; i < drop.size() && at + i < samples.size(); ++i) samples[at + i] += drop[i];
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  using Make = std::function<Samples(int rate)>;
  struct Sound {
    int rate;
    double peak;
    Make make;
  };
  const std::map<std::string, Sound> sounds = {
      {"chime", {22050, 0.7, [](int r) { return Bell(r, 2.0, 660, 1.0); }}},
      {"ambient", {22050, 0.35, Ambient}},
      {"wind", {11025, 0.3, Wind}},
      {"hum", {11025, 0.35, Hum}},
      {"drops", {11025, 0.6, Drops}},
      {"melody-a", {11025, 0.5, [](int r) { return Melody(r, {523.25, 659.25, 783.99, 659.25, 880}); }}},
      {"melody-b", {11025, 0.5, [](int r) { return Melody(r, {440, 392, 329.63, 293.66, 261.63}); }}},
  };
  if (argc != 3 || !sounds.contains(argv[1])) {
    std::fprintf(stderr, "usage: vivistra-soundgen chime|ambient|wind|hum|drops|melody-a|melody-b OUT.wav\n");
    return 2;
  }
  const Sound& sound = sounds.at(argv[1]);
  if (!WriteWav(argv[2], sound.rate, sound.make(sound.rate), sound.peak)) {
    std::fprintf(stderr, "vivistra-soundgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

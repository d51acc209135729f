// The race sounds. The two gallop sounds loop without a seam: every part of
// them repeats exactly over the loop's length (hoof beats wrap around its end,
// the crowd is a sum of partials that fit the loop a whole number of times).

#include <QRandomGenerator>
#include <cmath>
#include <tuple>
#include <vector>

#include "synth.h"

namespace {

using synth::kPi, synth::kRate;

// A thud of a hoof on turf: a falling low tone with a little noise.
double Thud(double s) {
  if (s < 0 || s > 0.12) return 0;
  const double body = std::sin(2 * kPi * (90 - 200 * s) * s) * std::exp(-s * 38);
  const double click = std::sin(2 * kPi * 1700 * s) * std::sin(2 * kPi * 2630 * s) * std::exp(-s * 120);
  return 0.55 * body + 0.12 * click;
}

// Fills a loop of `seconds` with hoof beats (a rolling three-beat stride of
// `strides` per second, `horses` horses slightly out of step) and crowd noise.
std::vector<double> GallopLoop(double seconds, double strides, int horses, double crowd) {
  const size_t n = size_t(seconds * kRate);
  const double length = double(n) / kRate;
  std::vector<double> out(n, 0.0);
  QRandomGenerator random(1729);
  const int count = int(std::lround(strides * length));
  const double period = length / count;
  for (int h = 0; h < horses; ++h) {
    const double offset = random.bounded(1.0) * period;
    for (int k = 0; k < count; ++k)
      for (double beat : {0.0, 0.11, 0.21}) {
        const double at = offset + k * period + beat * period * 2.2;
        for (size_t i = 0; i < n; ++i) {
          const double t = double(i) / kRate;
          double s = std::fmod(t - at + 2 * length, length);
          out[i] += Thud(s) / horses * 1.4;
        }
      }
  }
  // Crowd: partials at whole multiples of the loop's frequency.
  const double base = 1.0 / length;
  std::vector<std::tuple<double, double, double>> partials;
  for (int k = int(150 / base); k < int(1200 / base); k += 1 + int(random.bounded(8)))
    partials.emplace_back(k * base, random.bounded(2 * kPi), 0.5 + random.bounded(1.0));
  const double norm = crowd / std::sqrt(double(partials.size()));
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double v = 0;
    for (auto [f, phase, a] : partials) v += a * std::sin(2 * kPi * f * t + phase);
    out[i] += v * norm;
  }
  return out;
}

// The gate springs open: a metallic clang and a rattle.
std::vector<double> GateOpen() {
  return synth::Render(0.9, [](double t) {
    double v = 0;
    for (double f : {523.0, 1187.0, 1759.0, 2430.0}) v += std::sin(2 * kPi * f * t) * std::exp(-t * (6 + f / 400));
    const double rattle = std::sin(2 * kPi * 60 * t) > 0.7 ? std::sin(2 * kPi * 3100 * t) * std::exp(-t * 9) : 0;
    return 0.18 * v + 0.15 * rattle;
  });
}

}  // namespace

void WriteRaceSounds(const QString& sound) {
  synth::WriteWave(sound + "standopen.wav", GateOpen());
  synth::WriteWave(sound + "horserun1.wav", GallopLoop(2.0, 2.0, 4, 0.10));
  synth::WriteWave(sound + "last400run.wav", GallopLoop(2.0, 2.5, 6, 0.30));
  synth::WriteWave(sound + "ding.wav", synth::Chime({1318.5}, 0.0, 0.8));
}

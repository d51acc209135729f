/*
 * Synthesises the generator's sound effects and writes them as 16-bit mono PCM wave files. Render
 * samples a function of time at kRate. Tone and Decay combine into chimes of staggered notes.
 * WriteWave packs the samples behind a RIFF header.
 */
#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "assets.h"
#include "synth.h"

namespace synth {

void WriteWave(const QString& path, const std::vector<double>& samples) {
  QByteArray data;
  auto put16 = [&](int v) { data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto put32 = [&](quint32 v) { put16(int(v & 0xFFFF)), put16(int(v >> 16)); };
  // Each sample takes two bytes. The RIFF size is the data plus 36 header bytes, so 1000 samples
  // give 2000 data bytes and a size of 2036.
  const quint32 bytes = quint32(samples.size() * 2);
  data.append("RIFF");
  put32(36 + bytes);
  data.append("WAVEfmt ");
  // The fmt chunk is 16 bytes long: PCM, one channel, kRate, kRate*2 bytes a second, 2-byte
  // blocks, 16 bits.
  put32(16), put16(1), put16(1), put32(kRate), put32(kRate * 2), put16(2), put16(16);
  data.append("data");
  put32(bytes);
  // The sample is clamped to [-1, 1] and scaled by 32000, within the int16 range. Masking keeps
  // its two's-complement low 16 bits.
  for (double s : samples) put16(int(std::lround(std::clamp(s, -1.0, 1.0) * 32000)) & 0xFFFF);
  QFile f(path);
  // If the file cannot be opened, nothing is written and no error is reported.
  if (f.open(QIODevice::WriteOnly)) f.write(data);
}

std::vector<double> Render(double seconds, const std::function<double(double)>& signal) {
  // The length is truncated: 0.05 s gives 1102 samples.
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = signal(double(i) / kRate);
  return out;
}

double Tone(double t, double freq) { return std::sin(2 * kPi * freq * t); }
double Decay(double t, double rate) { return std::exp(-t * rate); }

std::vector<double> Chime(std::initializer_list<double> notes, double step, double ring) {
  // Note i starts at step*i. The login chime, with 4 notes, step 0.12 and ring 0.6, lasts 1.08 s.
  const double total = step * double(notes.size()) + ring;
  std::vector<double> f(notes);
  return Render(total, [&](double t) {
    double v = 0;
    for (size_t i = 0; i < f.size(); ++i) {
      const double s = t - step * double(i);
      // Each started note adds a fundamental decaying at rate 4 and a quieter octave decaying at
      // rate 8. Overlapping notes can sum past 1, which WriteWave clamps.
      if (s >= 0) v += 0.3 * Tone(s, f[i]) * Decay(s, 4) + 0.1 * Tone(s, f[i] * 2) * Decay(s, 8);
    }
    return v;
  });
}

}  // namespace synth

using synth::Chime, synth::Decay, synth::Render, synth::Tone, synth::WriteWave;

void WriteSounds(const QString& out) {
  const QString sound = out + "/Sound/";
  WriteWave(sound + "login.wav", Chime({523.25, 659.25, 783.99, 1046.5}, 0.12, 0.6));
  WriteWave(sound + "mbutton.wav", Render(0.05, [](double t) { return 0.5 * Tone(t, 1200) * Decay(t, 90); }));
  WriteWave(sound + "Message.wav", Chime({880, 1174.66}, 0.1, 0.3));
  WriteWave(sound + "SysMessage.wav", Chime({659.25, 523.25}, 0.15, 0.4));
}

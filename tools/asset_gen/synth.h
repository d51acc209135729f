#pragma once
// Sound synthesis helpers of the asset generator.

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace synth {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

// 16-bit mono PCM in a RIFF wave file.
void WriteWave(const QString& path, const std::vector<double>& samples);
// seconds of a signal given as a function of time.
std::vector<double> Render(double seconds, const std::function<double(double)>& signal);
double Tone(double t, double freq);
double Decay(double t, double rate);
// A short rising chime of notes.
std::vector<double> Chime(std::initializer_list<double> notes, double step, double ring);

}  // namespace synth

// The race sounds: the gate, the gallop loops and the countdown bell.
void WriteRaceSounds(const QString& soundFolder);

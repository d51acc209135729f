#pragma once
// The stable's requests. Each is noted with the horse it is about, and what
// it asks, when it is sent: its reply acts on that horse whatever row of the
// stable is selected when the reply arrives.

#include <QString>
#include <array>

namespace marvane {

// Improvement parts 1..8 (index 0 unused): body weight, start speed,
// cornering, basic speed, top speed, stamina, shortest and longest distance.
inline constexpr int kImproveParts = 8;
using ImprovePartValues = std::array<qint16, kImproveParts + 1>;

// What a change (H02) and an improvement (H05) are about; a sale (H04) and a
// transfer (UG11) are about the horse's ID alone.
struct HorseChangeRequest {
  qint32 HorseID = 0;
  QString Name;
  qint16 RunningStyle = 1;
  qint16 HeadGear = 1;
  QString Comment;
};

struct HorseImproveRequest {
  qint32 HorseID = 0;
  QString Codes;
  ImprovePartValues Values{};
};

// What a bid (BI2, BI5) is noted with: the horse's auction number and the amount sent.
struct AuctionBid {
  QString Lot;
  QString Amount;
};

}  // namespace marvane

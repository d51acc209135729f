#pragma once
// The endpoints of every game server the client talks to after login, as the
// login reply hands them over. Racecourse arrays are indexed 1 to 20. Ports
// are unsigned 16-bit like every other port.

#include <QString>
#include <array>

namespace marvane {

inline constexpr int kRacecourseCount = 20;
// The cup's racecourse, and the racecourses open to free members.
inline constexpr qint16 kCupRacecourse = 20;
inline constexpr bool IsRacecourse(int n) { return n >= 1 && n <= kRacecourseCount; }
inline constexpr bool IsFreeRacecourse(int n) { return n >= 17 && n <= 19; }

template <typename T>
using PerRacecourse = std::array<T, kRacecourseCount + 1>;

struct ServerDirectory {
  QString InfoServerHost;
  quint16 InfoServerPort = 0;
  QString LobbyServerHost;
  quint16 LobbyServerPort = 0;
  qint16 LobbyServerAux = 0;
  QString HorseServerHost;
  quint16 HorseServerPort = 0;
  QString GroupServerHost;
  quint16 GroupServerPort = 0;
  QString PreRunServerHost;
  quint16 PreRunServerPort = 0;
  QString AuctionServerHost;
  quint16 AuctionServerPort = 0;
  QString CupServerHost;
  quint16 CupServerPort = 0;
  PerRacecourse<QString> RaceInfoServerHosts;
  PerRacecourse<quint16> RaceInfoServerPorts{};
  PerRacecourse<QString> ViewerServerHosts;
  PerRacecourse<quint16> ViewerServerPorts{};
  PerRacecourse<QString> RacingServerHosts;
  PerRacecourse<quint16> RacingServerPorts{};
  PerRacecourse<QString> BetServerHosts;
  PerRacecourse<quint16> BetServerPorts{};
  PerRacecourse<QString> OtherRaceServerHosts;
  PerRacecourse<quint16> OtherRaceServerPorts{};
};

}  // namespace marvane

#pragma once
// The endpoints of every game server the client talks to after login, as the
// login reply hands them over. Racecourse arrays are indexed 1 to 20.

#include <QString>
#include <array>

namespace marvane {

inline constexpr int kRacecourseCount = 20;

template <typename T>
using PerRacecourse = std::array<T, kRacecourseCount + 1>;

struct ServerDirectory {
  QString InfoServerHost;
  qint16 InfoServerPort = 0;
  QString LobbyServerHost;
  qint16 LobbyServerPort = 0;
  qint16 LobbyServerAux = 0;
  QString HorseServerHost;
  qint16 HorseServerPort = 0;
  QString GroupServerHost;
  qint16 GroupServerPort = 0;
  QString PreRunServerHost;
  qint16 PreRunServerPort = 0;
  QString AuctionServerHost;
  qint16 AuctionServerPort = 0;
  QString CupServerHost;
  qint16 CupServerPort = 0;
  PerRacecourse<QString> RaceInfoServerHosts;
  PerRacecourse<qint16> RaceInfoServerPorts{};
  PerRacecourse<QString> ViewerServerHosts;
  PerRacecourse<qint16> ViewerServerPorts{};
  PerRacecourse<QString> RacingServerHosts;
  PerRacecourse<qint16> RacingServerPorts{};
  PerRacecourse<QString> BetServerHosts;
  PerRacecourse<qint16> BetServerPorts{};
  PerRacecourse<QString> OtherRaceServerHosts;
  PerRacecourse<qint16> OtherRaceServerPorts{};
};

inline ServerDirectory Servers;

}  // namespace marvane

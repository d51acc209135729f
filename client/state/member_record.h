#pragma once
// The logged-in member, as the login reply reports it; the login screen adds
// the login ID and the password. Later replies change single fields.

#include <QString>

namespace marvane {

// Silks designs 1 to 40.
inline constexpr int kSilksDesigns = 40;
inline constexpr bool IsSilksDesign(int n) { return n >= 1 && n <= kSilksDesigns; }

struct MemberRecord {
  QString UserNo;  // the servers' key for the member
  QString UserName;
  qint16 PaidMember = 0;  // 1 paid member, 0 free member
  QString UserGrade;
  qint32 UserGroupNo = 0;
  QString UserGroupName;
  qint16 UserGroupRole = 0;
  double UserMoney = 0;  // units of 10,000 yen
  qint32 UserCoin = 0;
  qint16 UserSilk = 0;  // a silks design, 0 until a server names one
  // The cumulative results row.
  qint16 UserG1Wins = 0;
  qint16 UserG2Wins = 0;
  qint16 UserG3Wins = 0;
  qint32 UserJockeyPoint = 0;
  qint16 UserFirsts = 0;
  qint16 UserSeconds = 0;
  qint16 UserThirds = 0;
  qint16 UserFourths = 0;
  qint16 UserUnplaced = 0;
  qint16 MaxManagedHorses = 0;
  QString LoginID;
  QString UserPassword;  // sent with requests made for the member; never logged or written
};

}  // namespace marvane

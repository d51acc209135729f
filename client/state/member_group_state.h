#pragma once
// The member's group as far as the client keeps it between requests, and
// what the profile and member-group requests are noted with, so each reply
// applies to what was chosen when it was sent, whatever the windows show by then.

#include <QString>

namespace marvane {

// What a profile change (U02) sent: the owner name, the new password and the
// silks design chosen (0: none).
// The group requests are noted with the group name sent (UG5), the
// amount paid out of the fund (UG7), the new leader's name (UG8) and the
// number of the member dismissed (UG9); a founding (UG1) with the texts it sent.
struct ProfileChange {
  QString OwnerName;
  QString Password;
  qint16 Silk = 0;
};

struct GroupTexts {
  QString Name;
  QString Slogan;
  QString OutsideText;
  QString Web;
};

struct MemberGroupState {
  // The group fund as the group server last reported it, in units of
  // 10,000 yen; kept as a number and formatted only for display.
  double GroupFund = 0;
};

}  // namespace marvane

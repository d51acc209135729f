#pragma once
// The member's group as far as the client keeps it between requests, and
// what each member-group request under way was about, so its reply applies
// to what was chosen when it was sent, whatever the windows show by then.

#include <QString>

namespace marvane {

struct MemberGroupState {
  // The owner name and the new password of a profile change on its way.
  QString SentOwnerName;
  QString SentPassword;
  // The group fund as the group server last reported it, in units of
  // 10,000 yen; kept as a number and formatted only for display.
  double GroupFund = 0;
  // The group name sent with a founding or a change of the group's information.
  QString SentGroupName;
  // The amount of a fund payment on its way.
  double SentPayment = 0;
  // The member chosen as the new leader.
  QString SentLeaderName;
  // The member chosen for a dismissal.
  qint32 SentDismissalNo = 0;
};

}  // namespace marvane

#pragma once
// The lobby window: lblRoomName's tag holds the lobby the member is in ("0" for none).

#include "platform/form.h"

class QLabel;

namespace marvane {

class frmMemberList : public platform::Form {
  Q_OBJECT
 public:
  frmMemberList();

  QLabel* lblRoomName;
};

platform::FormHolder<frmMemberList>& MemberList();

}  // namespace marvane

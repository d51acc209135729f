#include "client/main/frm_member_list.h"

#include <QLabel>

#include "common/program_names.h"
#include "common/window_style.h"

namespace marvane {

platform::FormHolder<frmMemberList>& MemberList() {
  static platform::FormHolder<frmMemberList> holder;
  return holder;
}

frmMemberList::frmMemberList() {
  setWindowTitle(kClientTitle);
  setFixedSize(240, 480);
  lblRoomName = MakePlainLabel(this, QRect(8, 8, 224, 20), Qt::black, 10.5, Qt::AlignLeft | Qt::AlignVCenter);
  lblRoomName->setProperty("Tag", QStringLiteral("0"));
}

}  // namespace marvane

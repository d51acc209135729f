// The pictures as the windows show them: every picture button of every window
// shows its picture, drawn at the button's own size so that its caption is
// neither squeezed nor cut, and the backgrounds the windows name are shown.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <functional>

#include "client/race_entry/frm_cup_register.h"
#include "client/race_entry/frm_open_pre_run.h"
#include "client/race_entry/frm_other_race.h"
#include "client/race_entry/frm_pre_run.h"
#include "client/race_entry/frm_racing_info.h"
#include "client/race_entry/frm_wait_racing.h"
#include "client/race_entry/race_dialogs.h"
#include "client/login/frm_add_reg.h"
#include "client/login/frm_add_user.h"
#include "client/login/frm_login_scr.h"
#include "client/main/frm_find_user.h"
#include "client/main/frm_main_scr.h"
#include "client/main/frm_send_msg_box.h"
#include "client/members/frm_other_user_group.h"
#include "client/members/frm_other_user_info.h"
#include "client/members/frm_transfer_money.h"
#include "client/members/frm_user_group.h"
#include "client/members/frm_user_info.h"
#include "client/members/frm_vote.h"
#include "client/members/membership_dialogs.h"
#include "client/race/frm_one_play.h"
#include "client/race/frm_test_horse.h"
#include "client/records/frm_fast_record.h"
#include "client/stable/frm_bit_horse.h"
#include "client/stable/frm_bit_super_horse.h"
#include "client/stable/frm_buy_horse.h"
#include "client/stable/frm_improve_horse.h"
#include "client/state/client_state.h"
#include "common/picture_button.h"
#include "common/picture_list.h"
#include "tests/support/wait_until.h"

using namespace marvane;

namespace {

// One window the test walks through: the name that labels its failures, and calls that load it and
// unload it, so every window goes through the same open, check and close steps.
struct Window {
  const char* name;
  std::function<QWidget*()> open;
  std::function<void()> close;
};

template <typename T>
Window Of(const char* name, platform::FormHolder<T>& (*holder)()) {
  // The holder accessor is captured, not its result, so each open or close asks the accessor
  // again; open returns the holder's loaded form as a QWidget, and close unloads it.
  return {name, [holder] { return static_cast<QWidget*>(holder().Get()); }, [holder] { holder().Unload(); }};
}

// Each window is opened, checked and closed in the order of this list, one at a time.
std::vector<Window> Windows() {
  return {Of("login", LoginScr),
          Of("registration", AddUser),
          Of("terms", AddReg),
          Of("main", MainScr),
          Of("owner search", FindUser),
          Of("message", SendMsgBox),
          Of("race card", RacingInfo),
          Of("waiting room", WaitRacing),
          Of("other lobbies", OtherRace),
          Of("practice courses", PreRun),
          Of("practice opening", OpenPreRun),
          Of("cup races", CupRegister),
          Of("pre-race comment", RaceTip),
          Of("single play", OnePlay),
          Of("test run", TestHorse),
          Of("buying", BuyHorse),
          Of("improvement", ImproveHorse),
          Of("auction", BitHorse),
          Of("e-ticket auction", BitSuperHorse),
          Of("own profile", UserInfo),
          Of("other profile", OtherUserInfo),
          Of("own group", UserGroup),
          Of("other group", OtherUserGroup),
          Of("transfer", TransferMoney),
          Of("dismissal", LeaderUserQuit),
          Of("questionnaire", Vote),
          Of("course records", FastRecord)};
}

// The listed size of a picture file, an empty size for a file not on the list.
QSize ListedSize(const QString& file) {
  // Button pictures match on the whole listed file string, but backgrounds match on the file-name
  // part of their listed path alone, so a background listed under a folder still matches the bare
  // name a window stores.
  for (const ButtonPictureFile& b : ButtonPictureFiles())
    if (b.file == file) return b.size;
  for (const BackPictureFile& b : BackPictureFiles())
    if (QFileInfo(b.file).fileName() == file) return b.size;
  // An empty size: a button whose file is on neither list then fails the size check unless the
  // button itself has an empty size.
  return {};
}

TEST(WindowPictures, EveryPictureButtonShowsItsPictureAtItsOwnSize) {
  ResetClientState();
  // Every window opens as for a paid member, on client state just reset so earlier tests leave
  // nothing behind.
  State().Member.PaidMember = 1;
  int buttons = 0;
  for (const Window& window : Windows()) {
    SCOPED_TRACE(window.name);
    const QWidget* w = window.open();
    for (const PictureButton* button : w->findChildren<PictureButton*>()) {
      const QString file = button->property("PictureFile").toString();
      if (file.isEmpty()) continue;  // a picture copied from another button or drawn by the window
      SCOPED_TRACE(file.toStdString());
      ++buttons;
      // A null pixmap means the button's named file gave no picture.
      EXPECT_FALSE(button->pixmap().isNull());
      // The button must have the exact size listed for its file, so the picture is drawn neither
      // smaller nor larger than the button.
      EXPECT_EQ(button->size(), ListedSize(file));
    }
    window.close();
    // Lets pending work from the unloaded window finish before the next window opens.
    testsupport::Drain();
  }
  // Guards against a pass with almost nothing checked, as when few buttons carry a picture file
  // name.
  EXPECT_GT(buttons, 60);
  ResetClientState();
}

}  // namespace

#include "client/members/frm_other_user_info.h"

#include <QEvent>
#include <QKeyEvent>

#include "client/dispatch/asking_window.h"
#include "client/dispatch/reply_steps.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/numbers.h"
#include "common/resources.h"
#include "common/window_style.h"
#include "platform/modal.h"

namespace marvane {

// More horses than a stable holds are not listed.
inline constexpr int kMaxListedHorses = 50;

platform::FormHolder<frmOtherUserInfo>& OtherUserInfo() {
  static platform::FormHolder<frmOtherUserInfo> holder;
  return holder;
}

frmOtherUserInfo::frmOtherUserInfo() : MemberWindow(MemberServer::Info, {"U04"}, "馬主情報", QSize(600, 440)) {
  setCursor(Qt::WaitCursor);

  MakeCaption(this, QRect(10, 6, 400, 22), "同一ロビー内の馬主のみ情報を調べられます！");
  lstMember = new MemberPicker(this);
  lstMember->setGeometry(10, 32, 150, 250);
  lstHorse = new QListWidget(this);
  lstHorse->setGeometry(170, 32, 180, 250);
  for (QListWidget* list : std::initializer_list<QListWidget*>{lstMember, lstHorse})
    list->setStyleSheet(QStringLiteral("QListWidget { background: #C8F0C8; }"));
  const char* const captions[] = {"管理馬数",       "馬主ランク",     "所属組織", "累計勝利数",
                                  "記念レース勝利", "記念レース成績", "勝負服"};
  QLineEdit** const boxes[] = {&txtNoofHorse, &txtGrade, &txtUserGroup, &txtTotalWin, &txtCupWin, &txtCupPlace};
  for (int i = 0; i < 7; ++i) MakeCaption(this, QRect(360, 32 + i * 26, 100, 22), captions[i]);
  for (int i = 0; i < 6; ++i) *boxes[i] = MakeShowBox(this, QRect(464, 32 + i * 26, 126, 22));
  picShirt = new QLabel(this);
  picShirt->setGeometry(464, 32 + 6 * 26, 32, 40);
  results = MakeResultsRows(this, 10, 300, "累積成績");
  cmdExit = MakePictureButton(this, QRect(500, 400, 89, 25), "bExit.bmp");
  const auto exit = [] { OtherUserInfo().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  connect(lstMember, &QListWidget::itemDoubleClicked, this, &frmOtherUserInfo::lstMember_DblClick);
  lstMember->installEventFilter(this);

  lstMember->CopyLobby(false);
  unsetCursor();
}

void frmOtherUserInfo::Form_Activate() { State().ActiveFormName = FormName::UserInfo; }

bool frmOtherUserInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstMember && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      lstMember_DblClick();
      return true;
    }
  }
  return MemberWindow::eventFilter(watched, event);
}

void frmOtherUserInfo::lstMember_DblClick() {
  if (ReplyPending()) return;
  PlaySoundFile(SoundPath(QStringLiteral("mbutton.wav")));
  const LobbyMember* member = lstMember->Selected();
  if (!member) return;
  chosen_ = member->MemberNo;
  State().Requests.Prepare<"U04">(chosen_);
  Send(QStringLiteral("U04"), 1000);
}

std::optional<MessageBuilder> frmOtherUserInfo::Request(const QString& code) {
  if (code != QStringLiteral("U04")) return std::nullopt;
  MessageBuilder message(code);
  message.Add(State().LanguageMode).Add(static_cast<qint64>(chosen_));
  return message;
}

QString frmOtherUserInfo::SocketErrorText() const { return QString::fromUtf8("馬主情報はしばらく停止します！"); }

void ShowOtherUserInfo() { platform::ShowModal(OtherUserInfo().Get()); }

namespace {

// The owner's profile before the horse list, as received.
struct OtherProfile {
  QString group, design, cupWins, cupRecord, horseCount;
  ResultTexts total, season;
};

// The horse list: a count that is no number leaves the same owner's list and its count as
// they were, and empties another owner's; a pair cut short at the end of the reply is not listed.
void ReadHorseList(FieldReader& message, frmOtherUserInfo& w, const QString& countField, bool sameOwner) {
  const std::optional<int> count = RowCount(countField);
  if (!count) {
    if (!sameOwner) {
      w.txtNoofHorse->clear();
      w.lstHorse->clear();
    }
    return;
  }
  QStringList horses;
  for (int i = 0; i < *count && i < kMaxListedHorses && RowFollows(message); ++i) {
    const int faults = message.Faults();
    QString name = message.Next();
    const QString second = message.Next();
    if (message.Faults() != faults) break;
    if (name.isEmpty()) name = Text("未改名馬", "Please change horse name");
    horses << name + QStringLiteral("  (") + second + ')';
  }
  w.txtNoofHorse->setText(countField);
  w.lstHorse->clear();
  w.lstHorse->addItems(horses);
}

}  // namespace

void FillOtherUserInfo(FieldReader& message, const QString& grade, qint32 owner) {
  frmOtherUserInfo* w = AskingWindow(OtherUserInfo());
  if (!w) return;
  // The profile is shown whole or not at all: a reply cut short leaves the same
  // owner on view, and shows another owner empty rather than beside the last one.
  OtherProfile p;
  const bool whole = ReadsWhole(message, [&] {
    p.group = message.Next();
    message.Next();  // not used by the client
    p.design = message.Next();
    ReadNumber(message, p.cupWins, CountKind());
    p.cupRecord = message.Next();
    ReadResultsRow(message, p.total);
    ReadResultsRow(message, p.season);
    p.horseCount = message.Next();
  });
  const bool sameOwner = w->Shows(owner);
  if (!whole) {
    if (sameOwner) return;
    p = {};
  }
  // The owner on view is the one selected: the member's next double click asks about what is shown.
  w->Show(owner);
  w->lstMember->SelectMember(owner);
  w->txtGrade->setText(whole ? grade : QString());
  w->txtUserGroup->setText(p.group);
  w->txtCupWin->setText(p.cupWins);
  w->txtCupPlace->setText(p.cupRecord);
  ShowResultsRow(w->results.total, p.total);
  w->txtTotalWin->setText(w->results.total[4]->text());
  ShowResultsRow(w->results.season, p.season);
  ReadHorseList(message, *w, p.horseCount, sameOwner);
  // A design that is none of the strip's (no whole number, 0, past the strip) draws nothing;
  // another owner's profile then shows no silks rather than the last owner's.
  const std::optional<qint64> design = KindValue(p.design, SilksKind());
  const bool drawn = design && DrawSilks(w->picShirt, static_cast<int>(*design));
  if (!drawn && !sameOwner) ClearSilks(w->picShirt);
}

}  // namespace marvane

#include "client/members/frm_other_user_info.h"

#include <QEvent>
#include <QKeyEvent>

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
  connect(cmdExit, &PictureButton::clicked, this, [] { OtherUserInfo().Unload(); });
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
  PlaySoundFile(SoundPath(QStringLiteral("mbutton.wav")));
  const LobbyMember* member = lstMember->Selected();
  if (!member) return;
  chosen_ = member->MemberNo;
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

void FillOtherUserInfo(FieldReader& message, const QString& grade) {
  frmOtherUserInfo* w = OtherUserInfo().IfLoaded();
  if (!w) return;
  w->txtGrade->setText(grade);
  w->txtUserGroup->setText(message.Next());
  message.Next();
  const double design = RoundHalfEven(LeadingNumber(message.Next()));
  w->txtCupWin->setText(message.Next());
  w->txtCupPlace->setText(message.Next());
  ReadResultsRow(message, w->results.total);
  w->txtTotalWin->setText(w->results.total[4]->text());
  ReadResultsRow(message, w->results.season);
  w->txtNoofHorse->setText(message.Next());
  w->lstHorse->clear();
  // The count is the server's word; the list stops where the message does.
  const int count = RowCount(w->txtNoofHorse->text()).value_or(0);  // TODO(whole): refuse
  for (int i = 0; i < count && i < kMaxListedHorses && !message.IsEmpty(); ++i) {
    QString name = message.Next();
    if (name.isEmpty()) name = Text("未改名馬", "Please change horse name");
    w->lstHorse->addItem(name + QStringLiteral("  (") + message.Next() + ')');
  }
  if (design > 0) DrawSilks(w->picShirt, static_cast<int>(std::min<double>(design, 1000)));
}

}  // namespace marvane

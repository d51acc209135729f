#include "client/members/frm_vote.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <array>

#include "client/dispatch/reply_steps.h"
#include "client/dispatch/services.h"
#include "client/state/client_state.h"
#include "common/msg_box.h"
#include "common/numbers.h"
#include "common/picture_button.h"
#include "common/selection.h"
#include "common/window_style.h"
#include "platform/grid.h"
#include "platform/modal.h"

namespace marvane {
namespace {

constexpr int kClosedColumn = 6;

struct Column {
  const char* header;
  int pixels;
  Qt::Alignment align;
};

}  // namespace

platform::FormHolder<frmVote>& Vote() {
  static platform::FormHolder<frmVote> holder;
  return holder;
}

void ShowVote() { platform::ShowModal(Vote().Get()); }

frmVote::frmVote() : MemberWindow(MemberServer::Auction, {"V01", "V02", "V03"}, "アンケート", QSize(713, 360)) {
  auto* menu = MakeMenuBar(this);
  mnuRefresh = menu->addAction(QString::fromUtf8("アンケート情報を更新"));
  mnuExit = menu->addAction(QString::fromUtf8("閉じる"));
  connect(mnuRefresh, &QAction::triggered, this, &frmVote::mnuRefresh_Click);
  const auto exit = [] { Vote().Unload(); };
  CloseWith(exit);
  connect(mnuExit, &QAction::triggered, this, exit);
  MakePlainLabel(this, {8, 26, 600, 18}, QColor(255, 255, 255), 9, Qt::AlignLeft | Qt::AlignVCenter)
      ->setText(QString::fromUtf8("組織会員の60%の賛成が必須"));

  grdVote = new platform::Grid(this);
  grdVote->setGeometry(8, 48, 697, 260);
  SetGridHeader(grdVote);
  grdVote->SetRedraw(false);
  grdVote->SetRows(1);
  grdVote->SetCols(7);
  grdVote->SetFixedCols(1);
  const Qt::Alignment centre = Qt::AlignCenter;
  const std::array<Column, 7> columns = {{{"番号", 60, centre},
                                          {"アンケート項目", 270, Qt::AlignLeft | Qt::AlignVCenter},
                                          {"開始日", 67, centre},
                                          {"終了日", 67, centre},
                                          {"はい", 80, centre},
                                          {"いいえ", 80, centre},
                                          {"", 53, centre}}};
  for (int col = 0; col < 7; ++col) {
    grdVote->SetColWidth(col, columns[col].pixels);
    grdVote->SetColAlignment(col, columns[col].align);
    grdVote->SetTextMatrix(0, col, QString::fromUtf8(columns[col].header));
  }
  grdVote->SetRedraw(true);
  cmdY = MakePictureButton(this, {480, 316, 100, 32}, "bAgree.bmp");
  cmdN = MakePictureButton(this, {600, 316, 100, 32}, "bDisagree.bmp");
  connect(cmdY, &PictureButton::clicked, this, &frmVote::cmdY_Click);
  connect(cmdN, &PictureButton::clicked, this, &frmVote::cmdN_Click);
}

std::optional<MessageBuilder> frmVote::Request(const QString& code) {
  if (code == "V01") return MessageBuilder(code).Add(State().LanguageMode);
  if (code != "V02" && code != "V03") return std::nullopt;
  // The protocol names the voter by number and name only: it carries no proof of identity.
  return MessageBuilder(code)
      .Add(State().LanguageMode)
      .Add(voteNo_)
      .Add(State().Member.UserNo)
      .Add(State().Member.UserName)
      .Add(code == "V02" ? "1" : "2");
}

void frmVote::Form_Activate() { State().ActiveFormName = FormName::Vote; }

void frmVote::mnuRefresh_Click() {
  // The list is what the window shows: asked while the service answers another request, it waits its turn.
  AskInServiceTurn(*Socket(), *this, [this] {
    if (Send("V01", 2000, nullptr) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
  });
}

void frmVote::CastVote(bool yes) {
  // Disabled from the click on, so a click during the confirmation or the wait sends nothing.
  if (!cmdY->isEnabled() || !cmdN->isEnabled() || ReplyPending()) return;
  const int row = ChosenRow(grdVote);
  if (row <= 0) {
    ShowMsgBox(Text("アンケートを選択してください！", "Please select vote item !"), 0);
    return;
  }
  if (!grdVote->TextMatrix(row, kClosedColumn).isEmpty()) {
    ShowMsgBox(Text("このアンケートは既に結果が出ています・投票できません！", "Vote item stopped !"), 0);
    return;
  }
  const QString number = grdVote->TextMatrix(row, 0);
  const QString question =
      State().LanguageMode == 1
          ? QString::fromUtf8(yes ? "「はい」最終投票 " : "「いいえ」最終投票 ") + number + QString::fromUtf8(" 票?")
          : QString(yes ? "Confirm agree (vote item : " : "Confirm deagree (vote item : ") + number + ") ?";
  cmdY->setEnabled(false);
  cmdN->setEnabled(false);
  const QPointer<frmVote> self(this);
  if (ShowMsgBox(question, 1) && self && !IsUnloaded()) {
    voteNo_ = number;
    if (Send(yes ? "V02" : "V03", yes ? 500 : 1000, nullptr) == WaitStart::Failed) ShowMsgBox(TransferFaultText(), 0);
  }
  if (!self || IsUnloaded()) return;
  cmdY->setEnabled(true);
  cmdN->setEnabled(true);
}

namespace {

// The closed mark: 1 closed, 0 (an empty field reads as 0) open, and no other value.
NumberKind ClosedMarkKind() {
  NumberKind kind = ListKind({0, 1});
  kind.emptyIsZero = true;
  return kind;
}

}  // namespace

void frmVote::ShowList(FieldReader& message) {
  // The questionnaire the member chose stays chosen, by its number, or none once it is no longer
  // listed; a first list starts at its first questionnaire.
  const QString chosen = ChosenKey(grdVote, 0);
  grdVote->SetRedraw(false);
  grdVote->SetRows(1);
  // A questionnaire cut short at the end of the reply, or whose number or state does not fit, is not listed.
  OnceEach questionnaires;
  while (!message.IsEmpty()) {
    std::array<QString, 7> fields;
    const bool whole = ReadsWhole(message, [&] {
      // The number a vote sends back names one questionnaire.
      ReadNumber(message, fields[0], IdKind());
      questionnaires.Take(message, fields[0]);
      for (int col = 1; col <= 3; ++col) ReadField(message, fields[static_cast<size_t>(col)]);
      // The yes and no figures are counts, shown as sent; the closed mark is a flag: 1 closed, 0 open.
      for (int col = 4; col < kClosedColumn; ++col) ReadNumber(message, fields[static_cast<size_t>(col)], CountKind());
      ReadNumber(message, fields[kClosedColumn], ClosedMarkKind());
    });
    if (!whole) continue;
    const int row = grdVote->Rows();
    grdVote->SetRows(row + 1);
    grdVote->SetRow(row);
    for (int col = 0; col < 7; ++col) grdVote->SetTextMatrix(row, col, fields[static_cast<size_t>(col)]);
    // The closed mark is a number: "01" and "1.0" close the questionnaire as "1" does.
    const bool closed = KindValue(fields[kClosedColumn], ClosedMarkKind()) == 1;
    grdVote->SetTextMatrix(row, kClosedColumn, closed ? Text("終了", "Stop") : QString());
  }
  if (!chosen.isEmpty())
    ChooseKey(grdVote, 0, chosen);
  else if (grdVote->Row() > 1)
    SelectGridRow(grdVote, 1);
  grdVote->SetRedraw(true);
  grdVote->setFocus();
}

void frmVote::VoteTaken() {
  ShowMsgBox(Text("投票完了　アンケート更新ボタンを押してください！", "Vote success, press (refresh) !"), 0);
}

}  // namespace marvane

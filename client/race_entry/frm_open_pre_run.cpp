/*
 * Builds the "トレセン作成" window, where the member picks a class, distance and course and gives the
 * address and port other members reach the course at, then starts the practice racecourse server
 * with those settings. Settings gathers the controls' values, BuildPracticeCommandLine checks them
 * and joins them into the server's single command-line argument, and cmdConfirm_Click starts the
 * server from the program folder. If the practice-course list window is loaded, it is then pointed
 * at the own course before this window unloads. The window lives in the static holder OpenPreRun
 * returns and is shown modally.
 */
#include "client/race_entry/frm_open_pre_run.h"

#include <QEvent>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>

#include "client/race_entry/frm_pre_run.h"
#include "client/shared/race_connections.h"
#include "client/state/client_state.h"
#include "common/framing.h"
#include "common/msg_box.h"
#include "common/program_names.h"
#include "common/resources.h"
#include "common/selection.h"
#include "common/texts.h"
#include "common/window_style.h"
#include "platform/launch.h"
#include "platform/modal.h"
#include "platform/winsock.h"

namespace marvane {
namespace {

// Where the member's own course is joined from this computer.
const QString kOwnCourseAddress = QStringLiteral("127.1.1.1");

// A field the server could not read back as it was written.
bool BreaksField(const QString& text) {
  // A field or message terminator inside a value would end that field early when the server reads
  // it, so either makes the text unfit, and so does any control character.
  if (text.contains(FieldTerminator) || text.contains(MessageTerminator)) return true;
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Only one to five decimal digits naming 1 to 65535 pass: "080" gives 80 and passes, while "0",
// "70000" and " 80" fail.
bool IsPortText(const QString& text) {
  if (text.isEmpty() || text.size() > 5) return false;
  if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; })) return false;
  const int port = text.toInt();
  return port >= 1 && port <= 65535;
}

// Each item carries its code in Qt::UserRole, which ChosenData reads back in Settings; row 0 is
// chosen at once so every list starts with a choice.
QListWidget* MakeChoiceList(QWidget* parent, const QRect& place,
                            const std::vector<std::pair<QString, qint32>>& entries) {
  auto* list = new QListWidget(parent);
  list->setGeometry(place);
  list->setFont(GothicFont(9));
  for (const auto& [text, code] : entries) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
  }
  list->setCurrentRow(0);
  return list;
}

QLabel* Caption(QWidget* parent, const QRect& place, const char* text) {
  QLabel* label = MakePlainLabel(parent, place, Qt::white, 9, Qt::AlignLeft | Qt::AlignVCenter);
  label->setText(QString::fromUtf8(text));
  return label;
}

}  // namespace

// Checks run in order and the first failure returns its refusal, in Japanese when language is 1
// and in English otherwise: a blank or unfit course name or unfit pre-run host first, then the
// address and port.
PracticeCommandLine BuildPracticeCommandLine(const PracticeCourseSettings& s, qint16 language) {
  if (s.CourseName.trimmed().isEmpty() || BreaksField(s.CourseName) || BreaksField(s.PreRunServerHost))
    return {{},
            language == 1 ? QStringLiteral("トレセン名に使用できない文字が含まれています！")
                          : QStringLiteral("Practice racecourse name contains invalid characters !")};
  // A text that parses as no IPv4 or IPv6 address, a host name included, gives a null QHostAddress
  // and is refused; the port is checked as typed, untrimmed.
  if (QHostAddress(s.AnnouncedAddress.trimmed()).isNull() || !IsPortText(s.Port))
    return {{},
            language == 1 ? QStringLiteral("IP AddressとPortを選択してください！")
                          : QStringLiteral("Please select IP Address and Port !")};
  QString text;
  for (const QString& field :
       {s.CourseName, QString::number(s.RaceClass), QString::number(s.Distance), QString::number(s.RaceLand),
        s.AnnouncedAddress.trimmed(), s.Port, s.PreRunServerHost, QString::number(s.PreRunServerPort)})
    text += field + FieldTerminator;
  return {text, {}};
}

platform::FormHolder<frmOpenPreRun>& OpenPreRun() {
  // A function-local static, so one holder lasts for the whole program and is built on first use.
  static platform::FormHolder<frmOpenPreRun> holder;
  return holder;
}

frmOpenPreRun::frmOpenPreRun() {
  setWindowTitle(QStringLiteral("トレセン作成"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(360, 330);
  SetBackColor(this, QColor(0x00, 0x40, 0x00));

  Label2 = Caption(this, QRect(12, 12, 90, 22), "馬主名");
  txtName = new QLineEdit(State().Member.UserName, this);
  txtName->setGeometry(110, 12, 230, 22);
  Label5 = Caption(this, QRect(110, 44, 110, 22), "クラス");
  lstClass = MakeChoiceList(this, QRect(110, 70, 110, 100),
                            {{"GⅠ", 8}, {"GⅡ", 7}, {"GⅢ", 6}, {"A", 1}, {"B1", 2}, {"B2", 3}, {"C1", 4}, {"C2", 5}});
  Label4 = Caption(this, QRect(230, 44, 110, 22), "距離");
  std::vector<std::pair<QString, qint32>> distances;
  // A paid member gets 1000 to 2400 m, any other member 1000 to 1600 m, in 200 m steps: 1000,
  // 1200, 1400 and 1600 for a free member.
  const int longest = State().Member.PaidMember == 1 ? 2400 : 1600;
  for (int metres = 1000; metres <= longest; metres += 200)
    distances.emplace_back(QString::number(metres) + 'M', metres);
  lstDistance = MakeChoiceList(this, QRect(230, 70, 110, 100), distances);
  Label1 = Caption(this, QRect(12, 178, 90, 22), "コース");
  lstLand = MakeChoiceList(this, QRect(110, 178, 110, 24), {{QStringLiteral("芝"), 1}});
  lblUser = Caption(this, QRect(12, 212, 90, 22), "IP Address");
  txtIPAddress = new QLineEdit(this);
  txtIPAddress->setGeometry(110, 212, 230, 22);
  // The address box starts from the racing socket's local address only when the shared connections
  // exist; otherwise it starts empty.
  if (RaceConnections* c = SharedConnections()) txtIPAddress->setText(c->RacingWinsock->LocalIP());
  Label3 = Caption(this, QRect(12, 244, 90, 22), "Port");
  txtPort = new QLineEdit(QString::number(kDefaultPracticePort), this);
  txtPort->setGeometry(110, 244, 100, 22);
  for (QLineEdit* box : {txtName, txtIPAddress, txtPort}) {
    box->setFont(GothicFont(9));
    // The filter lets eventFilter select a box's whole text when it gains focus.
    box->installEventFilter(this);
  }

  cmdConfirm = MakePictureButton(this, QRect(150, 290, 89, 25), "bConfirm.bmp");
  cmdExit = MakePictureButton(this, QRect(250, 290, 89, 25), "bExit.bmp");
  // A list whose choice a ctrl+click took away opens no course until it is chosen again.
  EnableWhileChosen(cmdConfirm, {lstClass, lstDistance, lstLand});
  connect(cmdConfirm, &PictureButton::clicked, this, &frmOpenPreRun::cmdConfirm_Click);
  // Closing from the title bar and the exit button both unload through the holder.
  const auto exit = [] { OpenPreRun().Unload(); };
  CloseWith(exit);
  connect(cmdExit, &PictureButton::clicked, this, exit);
  CentreOnScreen(this);
}

// Selecting all on focus-in lets typing replace the old value; the event still goes on to the base
// filter.
bool frmOpenPreRun::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QLineEdit*>(watched)) SelectAllText(box);
  return platform::Form::eventFilter(watched, event);
}

// A list with no choice gives 0 as its code.
PracticeCourseSettings frmOpenPreRun::Settings() const {
  return {txtName->text(),
          ChosenData(lstClass).value_or(0),
          ChosenData(lstDistance).value_or(0),
          ChosenData(lstLand).value_or(0),
          txtIPAddress->text(),
          txtPort->text(),
          State().Servers.PreRunServerHost,
          State().Servers.PreRunServerPort};
}

void frmOpenPreRun::cmdConfirm_Click() {
  // The enabled check stops a call from elsewhere while a list has no choice.
  if (!cmdConfirm->isEnabled()) return;
  const PracticeCommandLine commandLine = BuildPracticeCommandLine(Settings(), State().LanguageMode);
  if (!commandLine.refusal.isEmpty()) {
    ShowMsgBox(commandLine.refusal, 0);
    return;
  }
  // A failed start shows a message and leaves this window open.
  if (!platform::StartProgram(ProgramFolder() + kServerProgram, {commandLine.text}, ProgramFolder())) {
    ShowMsgBox(Text("トレセンを起動できません！", "Cannot start Marvane Server !"), 0);
    return;
  }
  // Only a list window already loaded is updated; none is created here.
  if (frmPreRun* list = PreRun().IfLoaded()) {
    list->txtIPAddress->setText(kOwnCourseAddress);
    list->txtPort->setText(txtPort->text());
  }
  OpenPreRun().Unload();
}

void ShowOpenPreRun() { platform::ShowModal(OpenPreRun().Get()); }

}  // namespace marvane

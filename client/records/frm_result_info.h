#pragma once
// The race result windows: "レース記録" lists the races of racecourses 1 to
// 19, chosen with its racecourse buttons, and "記念レース記録" those of the
// cup racecourse 20. Both can look up one race by its number and ask for the
// detail of the selected race. Their grid keeps, in hidden columns, what the
// detail window shows of the race besides its finishers.

#include <QMenuBar>
#include <QString>
#include <array>

#include "client/records/info_connection.h"
#include "client/state/records_state.h"
#include "common/picture_button.h"
#include "platform/form.h"
#include "platform/grid.h"

class QLabel;
class QLineEdit;

namespace marvane {

class FieldReader;

// The race list's grid: column 0 the race number, 47 columns in all.
inline constexpr int kResultColumns = 47;
// Typed race numbers stop at this many digits.
inline constexpr int kMaxRaceNoDigits = 8;

class ResultListForm : public platform::Form {
  Q_OBJECT
 public:
  explicit ResultListForm(ResultWindow window);

  ResultWindow Window() const { return window_; }

  QLabel* imgBack2;
  QLabel* Label1;
  QLineEdit* txtRaceNo;
  platform::Grid* grdRace;
  QMenuBar* menuBar;
  QAction* mnuCupRace = nullptr;  // the cup window's list
  QAction* mnuRaceDetail;
  QAction* mnuExit;
  InfoConnection* connection;

  QString ResultSendCommand;
  qint32 ResultRaceNo = 0;
  bool FirstActivation = true;
  // The racecourse of the list asked for last, and of the list on view (0: none yet).
  qint16 AskedRacecourseNo = 0;
  qint16 ShownRacecourseNo = 0;
  // The race number the list on view was asked from (0: the racecourse's list).
  qint32 ShownRaceNo = 0;
  // The racecourse selected: that of the list on view, else the member's first
  // (a typed race number is asked on it).
  qint16 SelectedRacecourseNo() const;

  void Form_Activate() override;
  // Asks for the list of the racecourse (race number 0) or for one race.
  void AskList(qint16 racecourse, qint32 raceNo);
  // The detail of the selected race (menu and double-click).
  void mnuRaceDetail_Click();
  // What a key typed into the race-number box does; true when it is dropped.
  bool txtRaceNo_KeyPress(int key, const QString& text);
  // Fills the grid from a race-list reply (the message after its status).
  void ShowResultList(FieldReader& message);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Unload();

 private:
  void EnterRaceNo();
  // AskList once no reply is pending.
  void SendList(qint16 racecourse, qint32 raceNo);
  ResultWindow window_;
};

class frmResultInfo : public ResultListForm {
  Q_OBJECT
 public:
  frmResultInfo();
  std::array<PictureButton*, 20> cmdRacecourse{};  // 1 to 19
  void cmdRacecourse_Click(int n);
};

class frmCupResultInfo : public ResultListForm {
  Q_OBJECT
 public:
  frmCupResultInfo();
};

platform::FormHolder<frmResultInfo>& ResultInfo();
platform::FormHolder<frmCupResultInfo>& CupResultInfo();
// The loaded result window of the kind, nullptr when it is not loaded.
ResultListForm* LoadedResultWindow(ResultWindow window);
void ShowResultInfo();
void ShowCupResultInfo();

}  // namespace marvane

#pragma once
// The practice racecourses "トレセン": the directory's list of courses that
// members have opened on their own computers (PR4), the join of one of them
// with an own horse (PR1 on the main window's race socket), and the opening of
// an own course.

#include <QString>
#include <array>
#include <vector>

#include "client/state/practice_courses.h"
#include "common/picture_button.h"
#include "platform/form.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;

namespace platform {
class Grid;
class Winsock;
}  // namespace platform

namespace marvane {

// The address and port a join starts from when no course was chosen yet.
inline constexpr quint16 kDefaultPracticePort = 2020;

class frmPreRun : public platform::Form {
  Q_OBJECT
 public:
  frmPreRun();

  QMenuBar* menuBar;
  QAction* mnuOpenPreRun;
  QAction* mnuFind;
  QListWidget* lstHorse;
  platform::Grid* grdPreRun;
  // The join target; the member chooses it from the grid, so the boxes stay hidden.
  QLineEdit* txtIPAddress;
  QLineEdit* txtPort;
  QLabel* lblUser;
  QLabel* Label3;
  std::array<QLabel*, 2> Label1;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  platform::Winsock* PreRunWinsock;
  // The courses the list shows, as the directory listed them for this window.
  std::vector<PracticeCourseRow> Courses;

  // What loading does beyond building the controls: a member without horses is told so.
  void FormLoad();
  void grdPreRun_RowColChange();
  // The join target: the address and port a join goes to.
  PracticeListRequest JoinTarget() const;
  // Refills the grid with the courses the directory listed for a list asked
  // while the join target was `asked` (none after a refusal). A fresh list
  // makes its first course the join target; once the member has chosen another
  // target since asking, that one stays, its course's row selected when listed.
  void ShowCourses(std::vector<PracticeCourseRow> courses, bool listed, const PracticeListRequest& asked);
  void mnuFind_Click();
  void mnuOpenPreRun_Click();
  // Joins the course of the join target with the selected horse.
  void cmdConfirm_Click();

 protected:
  void Form_Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PreRunWinsock_Connect();
  void PreRunWinsock_Error();
};

platform::FormHolder<frmPreRun>& PreRun();

// What the member reads when a practice course cannot be reached or has closed.
QString PracticeClosed();

// Opens the practice racecourses modally.
void ShowPreRun();
// Wires the main window's menu and the dispatcher's list reply to this window.
void InstallPracticeCourses();

}  // namespace marvane

#pragma once
// Opening an own practice racecourse "トレセン作成": the member sets the
// course's race and where other members reach it, and the window starts the
// practice racecourse server on this computer with those settings.

#include <QString>
#include <QStringList>
#include <optional>

#include "common/picture_button.h"
#include "platform/form.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace marvane {

// The settings the practice racecourse server is started with.
struct PracticeCourseSettings {
  QString CourseName;
  qint32 RaceClass = 0;
  qint32 Distance = 0;  // metres
  qint32 RaceLand = 0;
  QString AnnouncedAddress;
  QString Port;
  QString PreRunServerHost;
  quint16 PreRunServerPort = 0;
};

// The server's command line: eight fields, each followed by "[^". The server
// reads it field by field with no escaping, so settings that would shift or
// cut its fields give the refusal to show instead.
struct PracticeCommandLine {
  QString text;     // empty when refused
  QString refusal;  // empty when built
};
PracticeCommandLine BuildPracticeCommandLine(const PracticeCourseSettings& settings, qint16 language);

class frmOpenPreRun : public platform::Form {
  Q_OBJECT
 public:
  frmOpenPreRun();

  QLineEdit* txtName;
  QListWidget* lstClass;
  QListWidget* lstDistance;
  QListWidget* lstLand;
  QLineEdit* txtIPAddress;
  QLineEdit* txtPort;
  QLabel* Label2;
  QLabel* Label5;
  QLabel* Label4;
  QLabel* Label1;
  QLabel* lblUser;
  QLabel* Label3;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;

  PracticeCourseSettings Settings() const;
  // Starts the server and points the practice-course list at the own course.
  void cmdConfirm_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

platform::FormHolder<frmOpenPreRun>& OpenPreRun();

// Opens the window modally.
void ShowOpenPreRun();

}  // namespace marvane

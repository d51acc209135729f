#pragma once
// The course-record window "レコード": the record times of every distance,
// class and surface, and the details of the selected record with a portrait
// of the record holder's horse. It asks for the records when it first opens
// and whenever the member presses the check button.

#include <QString>
#include <array>

#include "client/records/info_connection.h"
#include "client/shared/horse_picture.h"
#include "common/picture_button.h"
#include "platform/form.h"
#include "platform/grid.h"

class QLabel;
class QLineEdit;

namespace marvane {

class FieldReader;

// Columns of the record grid: the hidden ones keep the rest of each record.
namespace fast_record {
inline constexpr int kDistance = 0, kClass = 1, kSurface = 3, kTotalTime = 4, kFirstSection = 5, kOwner = 13,
                     kHorse = 14, kBody = 15, kHeadGear = 16, kSilks = 17, kRacecourse = 19, kRaceNo = 20, kWeight = 21,
                     kColumns = 23;
}

class frmFastRecord : public platform::Form {
  Q_OBJECT
 public:
  frmFastRecord();

  platform::Grid* grdFastRecord;
  QLabel* imgBack1;
  QLineEdit* txtHORName;
  QLineEdit* txtWeight;
  QLineEdit* txtUSRName;
  QLineEdit* txtRacecourse;
  QLineEdit* txtRaceNo;
  QLineEdit* txtTotalTime;
  std::array<QLineEdit*, 7> txtTime{};  // 1 to 6
  HorsePictureBox* picHorse;
  PictureButton* cmdConfirm;
  PictureButton* cmdExit;
  InfoConnection* connection;

  QString RecordSendCommand;
  bool FirstActivation = true;

  void Form_Activate() override;
  void cmdConfirm_Click();
  // Shows the record of the grid's current row.
  void grdFastrecord_RowColChange();
  // Fills the grid from a course-record reply (the message after its status).
  void ShowRecords(FieldReader& message);

 private:
  // The portrait of the record holder's horse in the current row.
  void DrawHorsePicture();
};

platform::FormHolder<frmFastRecord>& FastRecord();
void ShowFastRecord();

}  // namespace marvane

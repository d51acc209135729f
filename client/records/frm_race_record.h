#pragma once
// The ranking window "ランキング": its menus ask the information service for
// one of 25 rankings, and the reply fills its one grid. On the list of group
// web pages a double-click opens the group's page.

#include <QMenuBar>
#include <QString>
#include <map>

#include "client/records/info_connection.h"
#include "platform/form.h"
#include "platform/grid.h"

class QLabel;
class QAction;

namespace marvane {

class FieldReader;

class frmRaceRecord : public platform::Form {
  Q_OBJECT
 public:
  frmRaceRecord();

  QLabel* Label1;
  platform::Grid* grdRecord;
  QMenuBar* menuBar;
  // The menu items by name (MMaxClass1WinUser, MaxPriceHorse, mExit, ...).
  std::map<QString, QAction*> menuItems;
  InfoConnection* connection;

  // The ranking asked for last ("" until the first choice).
  QString RankingSendCommand;
  // The ranking whose layout the grid shows ("" while it shows none).
  QString ShownRankingCode;

  // What a menu item does: asks for the ranking of its code.
  void AskRanking(const QString& code);
  void grdRecord_DblClick();
  // Fills the grid from a ranking reply (the message after its status).
  void ShowRanking(FieldReader& message, const QString& code);

 protected:
  void Form_Activate() override;
};

platform::FormHolder<frmRaceRecord>& RaceRecord();
void ShowRaceRecord();

}  // namespace marvane

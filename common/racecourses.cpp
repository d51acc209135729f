#include "common/racecourses.h"

#include <QFrame>

#include "common/msg_box.h"
#include "common/texts.h"

namespace marvane {

void HighlightRacecourse(QWidget* window, qint16 n) {
  for (int i = 1; i <= 20; ++i) {
    auto* button = window->findChild<QFrame*>(QStringLiteral("cmdRacecourse(%1)").arg(i));
    if (!button) continue;
    button->setFrameStyle(i == n ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  }
}

QString RacecoursePictureFile(int n) {
  return n == 20 ? QStringLiteral("bRCup.bmp") : QStringLiteral("bRC%1.bmp").arg(n);
}

bool ShowRacecourseClosed(qint16 n, qint16 language) {
  QString text;
  if (n >= 17 && n <= 19)
    text = Text(language, "無料馬場をしばらく停止します！", "Free racecourse closed !");
  else if (n == 20)
    text = Text(language, "記念レース場をしばらく停止します！", "Cup racecourse closed !");
  else
    text = language == 1 ? QStringLiteral("馬場 (%1) しばらく停止します！").arg(n)
                         : QStringLiteral("Racecourse (%1) closed !").arg(n);
  return ShowMsgBox(text, 0);
}

}  // namespace marvane

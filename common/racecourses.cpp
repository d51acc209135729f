#include "common/racecourses.h"

#include <QColor>
#include <QFrame>
#include <QPalette>

#include "common/msg_box.h"
#include "common/texts.h"

namespace marvane {

void HighlightRacecourse(QWidget* window, qint16 n) {
  // The buttons are dark green on a dark window: a thin dark line around the
  // chosen one would not tell the member which racecourse is chosen. The line
  // takes the text colour, which goes back to what it was on the others.
  static const char* const kTextColour = "PlainTextColour";
  for (int i = 1; i <= 20; ++i) {
    auto* button = window->findChild<QFrame*>(QStringLiteral("cmdRacecourse(%1)").arg(i));
    if (!button) continue;
    QPalette colours = button->palette();
    if (!button->property(kTextColour).isValid()) button->setProperty(kTextColour, colours.color(QPalette::WindowText));
    colours.setColor(QPalette::WindowText,
                     i == n ? QColor(255, 215, 0) : button->property(kTextColour).value<QColor>());
    button->setPalette(colours);
    button->setFrameStyle(i == n ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    button->setLineWidth(i == n ? 3 : 1);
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

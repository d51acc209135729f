#pragma once
// The racecourse buttons and the notice of a closed racecourse.

#include <QString>
#include <QtGlobal>

class QWidget;

namespace marvane {

// Frames racecourse button n of the window (its children named "cmdRacecourse(1)" to
// "cmdRacecourse(20)") and unframes the others; missing buttons are skipped.
void HighlightRacecourse(QWidget* window, qint16 n);
// The picture of racecourse button n (1 to 19, 20 the cup racecourse) in the button folder.
QString RacecoursePictureFile(int n);
// The notice that a racecourse is closed; the message box's answer.
bool ShowRacecourseClosed(qint16 n, qint16 language);

}  // namespace marvane

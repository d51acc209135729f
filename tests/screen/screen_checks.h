#pragma once
// Checks that read a window as the member sees it, at the window's own size:
// every text shows whole in its control, no visible control lies under
// another, no picture control is blank, every menu of a menu bar is drawn
// (none folded behind the overflow button), and text stands out from its
// ground by a contrast of 4.5 to 1 or more. Each check returns one line per
// finding, naming the control by its text or class and place.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <string>

namespace screentest {

QStringList CutTexts(QWidget* window);
QStringList Overlaps(QWidget* window);
QStringList BlankPictures(QWidget* window);
QStringList HiddenMenus(QWidget* window);
QStringList LowContrast(QWidget* window);

// Every finding of every check; the window is shown and laid out first.
QStringList ScreenFindings(QWidget* window);

// Expects no finding on the window but those of the known list (each entry a
// text that the finding contains): known findings are printed as known, and a
// known entry that no longer shows is printed so that the list shrinks.
void ExpectReadable(QWidget* window, const QStringList& known = {});

// KNOWN FINDINGS: pictures the generator does not draw yet, so their controls
// stay blank. Another change draws them; until it lands these findings are
// printed as known, not failed. Each entry names the picture file.
namespace known {
inline const QStringList kRaceCardPictures{"at (0,0 860x120): blank picture",        // Wait_Reg1.bmp
                                           "at (0,120 860x382): blank picture"};     // Wait_Reg2.bmp
inline const QStringList kWaitingRoomPictures{"at (0,0 860x120): blank picture",     // Wait_Run1.bmp
                                              "at (0,120 860x290): blank picture"};  // Wait_Run2.bmp
inline const QStringList kBidButton{"70x30): blank picture"};                        // bBitPrice.bmp
inline const QStringList kConfirmButton{"89x25): blank picture"};                    // bCheck.bmp
inline const QStringList kVoteButtons{"100x32): blank picture"};                     // bAgree.bmp, bDisagree.bmp
}  // namespace known

// A test name made of the case's name (letters and digits, the rest "_").
std::string CaseName(const char* name);

}  // namespace screentest

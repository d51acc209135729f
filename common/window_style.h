#pragma once
// The look shared by the game's small borderless boxes.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QString>
#include <QWidget>

namespace marvane {

// Borderless, fixed size, centred on the screen, kept out of the task bar,
// painted in the colour under a background picture (missing picture: colour only).
void MakeBorderlessBox(QWidget* window, int width, int height, QColor back, const QString& picture);
void CentreOnScreen(QWidget* window);
// A fixed tool window: its caption and no minimise or maximise button (a window with a close of
// its own is offered its close when it is shown), kept out of the task bar, fixed at its size and
// centred on the screen.
void MakeFixedToolWindow(QWidget* window, const QString& caption, int width, int height);

// The proportional Japanese gothic font of the game's texts.
QFont GothicFont(double points);

// A label that shows text as it is, never as markup.
QLabel* MakePlainLabel(QWidget* parent, const QRect& geometry, QColor fore, double points,
                       Qt::Alignment align = Qt::AlignCenter);

// A tooltip that shows the text as it is, never as markup: every tooltip
// that carries text from a server, a peer or a member is set here.
void SetPlainToolTip(QWidget* widget, const QString& text);

// Paints the widget's whole ground in the colour, a see-through label included.
void SetBackColor(QWidget* widget, QColor back);
// A plain label on a ground of its own colour.
QLabel* MakeFilledLabel(QWidget* parent, const QRect& geometry, QColor fore, QColor back, double points,
                        Qt::Alignment align = Qt::AlignCenter);

// A password box: shows one "*" for every character typed, whatever the style's own choice.
void MakePasswordBox(QLineEdit* box);

// How a window's menu bar looks: the system's light grey, or white on the dark
// grey of the race windows.
enum class MenuLook { Light, Dark };
// The window's menu bar across its top, always as wide as the window and as
// high as its menus need, so that no menu folds away behind the overflow
// button; its texts read on its own ground whatever the window's colours.
QMenuBar* MakeMenuBar(QWidget* window, MenuLook look = MenuLook::Light);

// The contrast ratio of two colours, from 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// The text colour as it reads on the ground: itself when it stands out by
// 4.5 to 1 or more, else the same hue darkened (on a light ground) or
// lightened (on a dark one) until it does.
QColor ReadableOn(const QColor& text, const QColor& back);

// A box that shows a value while the member cannot change it: its text stays
// dark on its light ground instead of the faint grey of a disabled control.
void KeepReadableWhenDisabled(QWidget* box);

// The window's background picture, stretched over the window; a missing file leaves the old one.
void SetFormPicture(QWidget* window, const QString& path);
// A background picture stretched over the rectangle, under every other control of the parent
// (a missing file leaves it empty).
QLabel* MakeBackPicture(QWidget* parent, const QRect& geometry, const QString& path);
// The main window's owner name and money labels, as plain text.
void ShowUserAmount(QLabel* lblUser, QLabel* lblAmount, const QString& userName, double userMoney);

}  // namespace marvane

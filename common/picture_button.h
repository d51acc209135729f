#pragma once
// A picture used as a button: pressing plays "mbutton.wav" and sinks the
// border, releasing raises it again, and a click does the action.

#include <QLabel>

namespace marvane {

class PictureButton : public QLabel {
  Q_OBJECT
 public:
  explicit PictureButton(QWidget* parent = nullptr);
  // Loads the picture (stretched to the button). A picture that cannot be
  // loaded leaves the button showing its caption as text instead.
  void SetPicture(const QString& path);
  // The caption as text on a plain face, for a button without its picture.
  void ShowCaption(const QString& caption);
  bool IsSunken() const;
  // A silent button sinks and rises without the button sound.
  void SetSilent(bool silent) { silent_ = silent; }
  // A flat button (a menu label) only plays the sound: its frame is left as it is.
  void SetFlat(bool flat) { flat_ = flat; }
  // What a press and release of the mouse button on it do.
  void Click();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Press();
  void Release();
  bool silent_ = false;
  bool flat_ = false;
};

// A picture button at its place with a picture of the language's button folder ("": none yet).
PictureButton* MakePictureButton(QWidget* parent, const QRect& geometry, const QString& buttonFile);

}  // namespace marvane

/*
 * Drives the message box through a modal script. SetModalScript installs a callback that receives
 * each window about to be shown modally; the callback inspects the window and then clicks a button
 * or closes it, and ShowMsgBox returns the answer. TearDown clears the script so no later test
 * inherits it. The sound and button tests install a recording output and check the paths and loop
 * flags passed to it.
 */
#include "common/msg_box.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "common/resources.h"
#include "platform/modal.h"
#include "platform/sound.h"

namespace {

using marvane::frmMsgBox;
using marvane::ShowMsgBox;

frmMsgBox* Box(QWidget* window) { return qobject_cast<frmMsgBox*>(window); }

class MsgBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetModalScript(nullptr); }
};

// Mode 0 is a notice: only cmdNo shows, placed at x 182. The message is set as plain text, so
// markup appears as typed, and ShowMsgBox returns false.
TEST_F(MsgBoxTest, ANoticeHasOneCentredExitButtonAndAnswersNo) {
  bool checked = false;
  platform::SetModalScript([&](QWidget* window) {
    frmMsgBox* box = Box(window);
    EXPECT_FALSE(box->cmdYes->isVisible());
    EXPECT_TRUE(box->cmdNo->isVisible());
    EXPECT_EQ(box->cmdNo->x(), 182);
    EXPECT_EQ(box->lblMsg->text(), "<b>shown as typed</b>");
    EXPECT_EQ(box->lblMsg->textFormat(), Qt::PlainText);
    EXPECT_FALSE(box->cmdNo->pixmap().isNull());  // the exit picture
    checked = true;
    box->cmdNo->Click();
  });
  EXPECT_FALSE(ShowMsgBox("<b>shown as typed</b>", 0));
  EXPECT_TRUE(checked);
}

TEST_F(MsgBoxTest, QuestionsAnswerYesOrNo) {
  for (bool yes : {true, false}) {
    platform::SetModalScript([yes](QWidget* window) {
      frmMsgBox* box = Box(window);
      EXPECT_TRUE(box->cmdYes->isVisible());
      EXPECT_EQ(box->cmdYes->geometry(), QRect(128, 83, 89, 25));
      EXPECT_EQ(box->cmdNo->geometry(), QRect(248, 83, 89, 25));
      (yes ? box->cmdYes : box->cmdNo)->Click();
    });
    EXPECT_EQ(ShowMsgBox("Sell?", 1), yes);
    // MsgBoxAnswer keeps the last answer, -1 for yes and 0 for no.
    EXPECT_EQ(marvane::MsgBoxAnswer, yes ? -1 : 0);
  }
}

TEST_F(MsgBoxTest, ABoxClosedFromOutsideAnswersNo) {
  // Closing the box from inside the script instead of clicking counts as no and leaves no box
  // registered.
  platform::SetModalScript([](QWidget*) { marvane::UnloadMsgBox(); });
  EXPECT_FALSE(ShowMsgBox("Sell?", 1));
  EXPECT_TRUE(marvane::OpenMsgBoxes().empty());
}

// The inner box runs its own modal loop inside the outer box's script, so ModalDepth reads 2
// there, and each ShowMsgBox call returns the answer of its own button.
TEST_F(MsgBoxTest, ABoxAskedForWhileAnotherIsUpStacksAndEachGetsItsOwnAnswer) {
  bool inner = false;
  int depthSeen = 0;
  platform::SetModalScript([&](QWidget* window) {
    frmMsgBox* box = Box(window);
    if (box->lblMsg->text() == "outer") {
      inner = ShowMsgBox("inner", 1);
      EXPECT_EQ(marvane::OpenMsgBoxes().size(), 1u);  // the outer one is still up
      box->cmdNo->Click();
    } else {
      depthSeen = platform::ModalDepth();
      box->cmdYes->Click();
    }
  });
  EXPECT_FALSE(ShowMsgBox("outer", 1));
  EXPECT_TRUE(inner);
  EXPECT_EQ(depthSeen, 2);
}

TEST(Sounds, FlagsZeroMeanPlayOnceAndTheCallersVariableSaysSo) {
  // SetSoundOutput takes ownership through the unique_ptr; the raw pointer is kept only to read
  // the recording afterwards.
  auto* sound = new platform::RecordingSoundOutput();
  platform::SetSoundOutput(std::unique_ptr<platform::SoundOutput>(sound));
  qint16 flags = 0;
  marvane::PlaySoundFile(marvane::SoundPath("login.wav"), flags);
  // PlaySoundFile writes flags 0 back as 1, so it needs a variable it can change, not a literal.
  EXPECT_EQ(flags, 1);
  qint16 loop = marvane::kSoundLoop;
  marvane::PlaySoundFile(marvane::SoundPath("horserun1.wav"), loop);
  marvane::StopSound();
  // Three calls are recorded, two plays and the stop, and the stop leaves nothing playing.
  ASSERT_EQ(sound->calls.size(), 3u);
  EXPECT_EQ(sound->calls[0].path, marvane::ProgramFolder() + "/Sound/login.wav");
  EXPECT_FALSE(sound->calls[0].loop);
  EXPECT_TRUE(sound->calls[1].loop);
  EXPECT_EQ(sound->playing, "");
}

// A press sinks the button and plays mbutton.wav. A release inside raises the button and emits
// clicked, while a release off the button gives no click.
TEST(PictureButtons, PressPlaysTheButtonSoundAndSinksUntilRelease) {
  auto* sound = new platform::RecordingSoundOutput();
  platform::SetSoundOutput(std::unique_ptr<platform::SoundOutput>(sound));
  marvane::PictureButton button;
  button.resize(89, 25);
  int clicks = 0;
  QObject::connect(&button, &marvane::PictureButton::clicked, [&] { ++clicks; });
  const QPointF inside(10, 10), outside(200, 10);
  QMouseEvent press(QEvent::MouseButtonPress, inside, inside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&button, &press);
  EXPECT_TRUE(button.IsSunken());
  EXPECT_EQ(sound->playing, marvane::ProgramFolder() + "/Sound/mbutton.wav");
  QMouseEvent release(QEvent::MouseButtonRelease, inside, inside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&button, &release);
  EXPECT_FALSE(button.IsSunken());
  EXPECT_EQ(clicks, 1);
  QCoreApplication::sendEvent(&button, &press);
  QMouseEvent away(QEvent::MouseButtonRelease, outside, outside, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&button, &away);  // released off the button: no click
  EXPECT_EQ(clicks, 1);
}

}  // namespace

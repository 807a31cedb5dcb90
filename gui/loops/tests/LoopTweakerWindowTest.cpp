// The loop tweaker and the loop tone uniformizer offscreen: nudges by the
// zoom, linked points, the minimum loop, the memories, dragging the
// loop-point display, the match of an exact loop, the crossfade pictures'
// handles, and a picture of every tab.
#include "engine/loops/LoopUnprocessedCopies.h"
#include "gui/loops/TLoopUniformizerDialog.h"
#include "gui/loops/TXFadeEnvelope.h"
#include "gui/loops/TXFadeLooperDialog.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/tests/WaveTestAudio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <numbers>

namespace {

using namespace WaveTestAudio;

// Each frame's value depends only on its number and the channel, so the same wave can be built
// again in any test and two frames 441 apart hold the same sample.
float Tone(int channel, frame_t frame)
{
  // A period of exactly 441 frames, so that a loop of whole periods joins
  // perfectly.
  const double x = 2.0 * std::numbers::pi * double(frame % 441) / 441.0;
  // The second sine runs three times in 441 frames, so the sum keeps the period. The channel
  // number shifts only the first sine, by one radian a channel, which makes the stereo channels
  // differ.
  return static_cast<float>(0.5 * std::sin(x + channel) + 0.2 * std::sin(3 * x));
}

std::unique_ptr<TWave> LoopedWave(int channels, frame_t start, frame_t end)
{
  auto wave = MakeWave(channels, 100000, &Tone);
  TMarkerSequence& markers = *wave->GetMarkerSequence();
  // Both markers go in before the ranges are rebuilt, so the rebuild sees the start and the end
  // together.
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), start, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), end, kMarkerLoopEnd));
  markers.RebuildRanges();
  return wave;
}

void SaveScreenshot(QWidget& widget, const QString& name)
{
  // mkpath() also succeeds when the folder is already there, so the tests can run in any order. A
  // picture that can't be saved fails the test without stopping it.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name));
}

// A drag by a button held down, sent as the window system would.
void Drag(QWidget* widget, QPoint from, QPoint to)
{
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  // A move has no button of its own: the held one is passed in the button state, which is how a
  // widget tells a drag from hovering. sendEvent() delivers it at once, so the move is handled
  // before the release.
  QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

template <class T> T* Child(QWidget* parent, const char* name)
{
  // The search goes through all nested children and needs both the object name and the type T to
  // fit. A failed EXPECT doesn't end the test, so null is still returned and callers must pass a
  // name that exists.
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

struct TLoop
{
  frame_t start, end;
};

// Reads the points through the dialog's host, so the tests compare frame numbers and not label
// texts.
TLoop LoopOf(TXFadeLooperDialog& dialog)
{
  return {dialog.Host().Ask(ELoopTunerRequest::ltrLoopStart),
          dialog.Host().Ask(ELoopTunerRequest::ltrLoopEnd)};
}

} // namespace

TEST(LoopTweakerWindow, NudgesLinksAndKeepsTheMinimumLoop)
{
  // Declared first so that it is destroyed last, after the wave and the main window that owns the
  // dialog.
  TCleanup cleanup;
  QMainWindow window;
  // Twenty periods of 441 frames are 8820, which puts the loop end at 18820 and gives the full
  // match expected below.
  auto wave = LoopedWave(2, 10000, 10000 + 20 * 441);
  auto* dialog = ShowToolDialog<TXFadeLooperDialog>(&window, QStringLiteral("XFadeLooper"));
  dialog->ShowDocument(wave.get());
  EXPECT_EQ(dialog->MatchText(), QStringLiteral("1000 / 1000"));

  QTest::mouseClick(Child<QToolButton>(dialog, "m_zoom4x"), Qt::LeftButton);
  ASSERT_EQ(dialog->Zoom(), 4);
  QTest::mouseClick(Child<QToolButton>(dialog, "m_loopEndNextSample"), Qt::LeftButton);
  TLoop loop = LoopOf(*dialog);
  EXPECT_EQ(loop.start, 10000);
  // One click moves by the zoom, here 4 frames: 18820 becomes 18824, and the loop is 4 frames
  // longer than 20 periods, so the full match is lost.
  EXPECT_EQ(loop.end, 10000 + 20 * 441 + 4);
  EXPECT_NE(dialog->MatchText(), QStringLiteral("1000 / 1000"));

  // Linked: the end and then the start move by the same step, and the
  // searches are off.
  Child<QCheckBox>(dialog, "m_loopPointLink")->setChecked(true);
  EXPECT_FALSE(Child<QToolButton>(dialog, "m_loopEndNextMagic")->isEnabled());
  QTest::mouseClick(Child<QToolButton>(dialog, "m_loopEndNextSample"), Qt::LeftButton);
  loop = LoopOf(*dialog);
  EXPECT_EQ(loop.start, 10004);
  // The end goes from 18824 to 18828 and the start from 10000 to 10004. The length stays 8824,
  // still 4 frames too long for the search to correct.
  EXPECT_EQ(loop.end, 10000 + 20 * 441 + 8);
  Child<QCheckBox>(dialog, "m_loopPointLink")->setChecked(false);

  // The search finds the whole periods again.
  QTest::mouseClick(Child<QToolButton>(dialog, "m_loopEndPrevMagic"), Qt::LeftButton);
  loop = LoopOf(*dialog);
  // Any whole number of periods passes. The nearest such end before 18828 is 18824, which is 8820
  // frames after the start at 10004.
  EXPECT_EQ((loop.end - loop.start) % 441, 0) << loop.start << " " << loop.end;
  EXPECT_EQ(dialog->MatchText(), QStringLiteral("1000 / 1000"));

  // A nudge that would leave fewer than 30 frames leaves exactly 30.
  ASSERT_EQ(dialog->Host().HostRequest(ELoopTunerRequest::ltrSetLoopEnd, qintptr(loop.start + 32)), 1);
  // The zoom is still 4, so a full step would leave 32 - 4 = 28 frames; the end stops 2 frames
  // back instead.
  QTest::mouseClick(Child<QToolButton>(dialog, "m_loopEndPrevSample"), Qt::LeftButton);
  loop = LoopOf(*dialog);
  EXPECT_EQ(loop.end - loop.start, 30);
  EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Loop editing"));
  // The nudges, the linked move, the search and the direct host request all share one undo step.
  EXPECT_EQ(wave->GetNumUndoableOperations(), 1);
  dialog->close();
}

TEST(LoopTweakerWindow, MemoriesStoreAndRecallLoops)
{
  TCleanup cleanup;
  QMainWindow window;
  auto wave = LoopedWave(1, 20000, 30000);
  auto* dialog = ShowToolDialog<TXFadeLooperDialog>(&window, QStringLiteral("XFadeLooper"));
  dialog->ShowDocument(wave.get());
  auto* memorize = Child<QToolButton>(dialog, "m_memorize");
  auto* three = Child<QToolButton>(dialog, "m_mem3");
  EXPECT_FALSE(three->isEnabled()) << "memory 3 is empty";
  // In store mode an empty memory must be clickable, since the click fills it; outside it, only
  // filled memories are.
  memorize->setChecked(true);
  EXPECT_TRUE(three->isEnabled());
  QTest::mouseClick(three, Qt::LeftButton);
  EXPECT_FALSE(memorize->isChecked()) << "storing leaves the store mode";
  EXPECT_TRUE(three->isEnabled());
  EXPECT_FALSE(Child<QToolButton>(dialog, "m_mem2")->isEnabled());

  // The start moves to 21000 while the end is still 30000, so the loop stays valid between the two
  // requests.
  ASSERT_EQ(dialog->Host().HostRequest(ELoopTunerRequest::ltrSetLoopStart, 21000), 1);
  ASSERT_EQ(dialog->Host().HostRequest(ELoopTunerRequest::ltrSetLoopEnd, 29000), 1);
  // Store mode ended with the first click, so this click on the same button recalls 20000 to 30000
  // and doesn't overwrite it.
  QTest::mouseClick(three, Qt::LeftButton);
  const TLoop loop = LoopOf(*dialog);
  EXPECT_EQ(loop.start, 20000);
  EXPECT_EQ(loop.end, 30000);
  dialog->close();
}

TEST(LoopTweakerWindow, DraggingAHalfMovesItsPoint)
{
  TCleanup cleanup;
  QMainWindow window;
  auto wave = LoopedWave(2, 20000, 30000);
  auto* dialog = ShowToolDialog<TXFadeLooperDialog>(&window, QStringLiteral("XFadeLooper"));
  dialog->resize(720, 560);
  dialog->ShowDocument(wave.get());
  QTest::mouseClick(Child<QToolButton>(dialog, "m_zoom2x"), Qt::LeftButton);
  auto* display = Child<QWidget>(dialog, "m_loopTuningWindow");
  // Three quarters across lies in the right half, which moves the loop start; the left half moves
  // the end.
  const QPoint right(display->width() * 3 / 4, display->height() / 2);
  Drag(display, right, right + QPoint(10, 0));
  TLoop loop = LoopOf(*dialog);
  // At zoom 2 a drag of 10 pixels is 20 frames. Dragging to the right pulls earlier audio into
  // view, so the start goes down to 19980.
  EXPECT_EQ(loop.start, 20000 - 20);
  EXPECT_EQ(loop.end, 30000);

  const QPoint left(display->width() / 4, display->height() / 2);
  Drag(display, left, left - QPoint(5, 0));
  loop = LoopOf(*dialog);
  // Dragging 5 pixels to the left moves the end 10 frames later, to 30010, the opposite direction
  // to the drag above.
  EXPECT_EQ(loop.end, 30000 + 10);

  auto* tabs = Child<QTabWidget>(dialog, "m_tabs");
  SaveScreenshot(*dialog, QStringLiteral("loop-tweaker-points.png"));
  Child<QGroupBox>(dialog, "m_xfadeGroupBox")->setChecked(true);
  tabs->setCurrentIndex(1);
  SaveScreenshot(*dialog, QStringLiteral("loop-tweaker-crossfade.png"));
  Child<QGroupBox>(dialog, "m_xfadeGroupBox2")->setChecked(true);
  tabs->setCurrentIndex(2);
  SaveScreenshot(*dialog, QStringLiteral("loop-tweaker-post-crossfade.png"));
  EXPECT_FALSE(Child<QLabel>(dialog, "m_labelXFadeMs")->text().isEmpty());
  dialog->close();
}

TEST(LoopTweakerWindow, CrossfadeHandlesFollowTheirKind)
{
  TCleanup cleanup;
  QMainWindow window;
  auto wave = LoopedWave(1, 20000, 30000);
  auto* dialog = ShowToolDialog<TXFadeLooperDialog>(&window, QStringLiteral("XFadeLooper"));
  dialog->resize(720, 560);
  dialog->ShowDocument(wave.get());
  struct TCase
  {
    const char* envelope;
    double atCentre, atRightEdge;
  };
  for (const TCase& c : {TCase{"m_xfadeWindow", 100, 0}, TCase{"m_xfadeWindow2", 0, 100}}) {
    SCOPED_TRACE(c.envelope);
    auto* envelope = Child<TXFadeEnvelope>(dialog, c.envelope);
    const QRect inner = envelope->contentsRect();
    // Half the usable width in whole pixels, so that the centre and the right edge fall on exact
    // positions. With left 1 and right 204, h is (203 - 3) / 2 = 100, the centre is at 101 and the
    // right edge at 201.
    const int h = (inner.right() - inner.left() - 3) / 2;
    EXPECT_DOUBLE_EQ(envelope->LengthAt(inner.left() + h), c.atCentre);
    EXPECT_DOUBLE_EQ(envelope->LengthAt(inner.left() + 2 * h), c.atRightEdge);
  }
  dialog->close();

  auto* uniformizer = ShowToolDialog<TLoopUniformizerDialog>(&window, QStringLiteral("LoopUniformizer"));
  uniformizer->resize(640, 520);
  uniformizer->Host().SetDocument(wave.get());
  auto* before = Child<TXFadeEnvelope>(uniformizer, "m_xfadeWindow");
  const QRect inner = before->contentsRect();
  const int h = (inner.right() - inner.left() - 3) / 2;
  // Here the left half is tested: the length is full at the left edge and shrinks to 0 at the
  // centre.
  EXPECT_DOUBLE_EQ(before->LengthAt(inner.left()), 100);
  EXPECT_DOUBLE_EQ(before->LengthAt(inner.left() + h), 0);
  SaveScreenshot(*uniformizer, QStringLiteral("loop-uniformizer.png"));
  Child<QGroupBox>(uniformizer, "m_xfadeGroupBox")->setChecked(true);
  Child<QTabWidget>(uniformizer, "m_tabs")->setCurrentIndex(1);
  SaveScreenshot(*uniformizer, QStringLiteral("loop-uniformizer-crossfade.png"));
  uniformizer->close();
  // Done while the wave still exists, because the copy is looked up by its wave and owner.
  ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kUniformizer);
}

TEST(LoopTweakerWindow, MultiCopyInsertsTheAnsweredNumberOfCopies)
{
  TCleanup cleanup;
  QMainWindow window;
  auto wave = LoopedWave(2, 1000, 2000);
  auto* dialog = ShowToolDialog<TXFadeLooperDialog>(&window, QStringLiteral("XFadeLooper"));
  dialog->ShowDocument(wave.get());
  ASSERT_TRUE(dialog->CopyButton());
  ASSERT_TRUE(dialog->CopyButton()->isEnabled());
  // The question answered as a user does: cancelled first, then 3.
  for (const int answer : {0, 3}) {
    // The click below blocks in the question's own event loop, so the answer has to be queued
    // before it. The timer fires inside that loop, when the question is the active modal widget.
    QTimer::singleShot(0, [answer] {
      auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(question);
      EXPECT_EQ(question->windowTitle(), QStringLiteral("Multi-Copy"));
      if (answer == 0) {
        question->reject();
      } else {
        question->setIntValue(answer);
        question->accept();
      }
    });
    QTest::mouseClick(dialog->CopyButton(), Qt::LeftButton);
    if (answer == 0) {
      EXPECT_TRUE(dialog->isVisible()) << "cancelling keeps the window";
      // A cancelled question must leave the audio at its full length, so that the second pass
      // starts from the same wave.
      EXPECT_EQ(wave->GetLength(), 100000);
    }
  }
  // The loop from 1000 to 2000 is 1000 frames long, its end not included, so three copies add
  // 3000. They start at the old loop end, and the selection covers exactly them: 2000 to 4999.
  EXPECT_EQ(wave->GetLength(), 103000);
  EXPECT_EQ(wave->GetSelection().first, 2000);
  EXPECT_EQ(wave->GetSelection().last, 4999);
  EXPECT_EQ(LatestUndoStepName(*wave), QStringLiteral("Generate multiple copies"));
  EXPECT_FALSE(dialog->isVisible()) << "the window closes after copying";
}

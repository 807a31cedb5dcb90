/*
 * Checks that a transport bar connects itself to the registered document signalers and passes
 * their signals on to its commands object. The doubles emit the signals, and TCounting notes which
 * commands the bar calls in response. Signalers must be registered before the bar is built, and
 * they are unregistered before they go out of scope.
 */
#include "framework/shell/TDocumentSignaler.h"
#include "gui/transport/TTransportBar.h"
#include "gui/transport/TransportCommands.h"
#include "model/audio/AudioTypes.h"

#include <gtest/gtest.h>

class IMontage;

namespace {

// Stand-ins for the audio-file and montage signalers with the signals the
// bar listens to.
class TWaveSignalerDouble : public TDocumentSignaler
{
  Q_OBJECT
public:
  // The bar asks for signalers by name, so the double must carry this one. The Q_OBJECT classes
  // here are local to a source file, which is why the moc output is included at the end.
  TWaveSignalerDouble() : TDocumentSignaler(QStringLiteral("Wave"), nullptr) {}
signals:
  void SignalNewCursorPosition(const TAudioObject* document, BUserAction user);
  void SignalWaveSelectionChanged(BUserAction user);
};

class TMontageSignalerDouble : public TDocumentSignaler
{
  Q_OBJECT
public:
  TMontageSignalerDouble() : TDocumentSignaler(QStringLiteral("AudioMontage"), nullptr) {}
signals:
  void SignalActiveClip(IMontage* montage);
  void SignalMovedOrResizedClips();
};

// Counts the calls the bar makes and keeps the user flag of the last cursor move.
class TCounting : public ITransportCommands
{
public:
  void BroadcastPlaybackRange(TTransportBar&) override { ++range; }
  void BroadcastPlaybackAnchor(TTransportBar&) override { ++anchor; }
  void NewCursorPosition(TTransportBar&, const TAudioObject*, BUserAction user) override
  {
    ++cursor;
    userMove = user;
  }
  void ActiveClip(TTransportBar&, IMontage*) override { ++clip; }
  int range = 0, anchor = 0, cursor = 0, clip = 0;
  bool userMove = false;
};

TEST(TransportSignalers, TheBarFollowsTheDocumentSignalersItFinds)
{
  TWaveSignalerDouble wave;
  TMontageSignalerDouble montage;
  RegisterDocumentSignaler(&wave);
  RegisterDocumentSignaler(&montage);
  TCounting commands;
  {
    TTransportBar bar(nullptr, nullptr, &commands);
    emit wave.SignalNewCursorPosition(nullptr, true);
    EXPECT_EQ(commands.cursor, 1);
    EXPECT_TRUE(commands.userMove);
    // A changed wave selection sends the range alone, whereas moved or resized clips send both
    // range and anchor, as the counts below show.
    emit wave.SignalWaveSelectionChanged(false);
    EXPECT_EQ(commands.range, 1);
    EXPECT_EQ(commands.anchor, 0);
    emit montage.SignalActiveClip(nullptr);
    EXPECT_EQ(commands.clip, 1);
    emit montage.SignalMovedOrResizedClips();
    EXPECT_EQ(commands.range, 2);
    EXPECT_EQ(commands.anchor, 1);
  }
  // A plain signaler without those signals is no trouble.
  UnregisterDocumentSignaler(&wave);
  // Carries the same name as the wave double, which therefore had to be unregistered first.
  TDocumentSignaler plain(QStringLiteral("Wave"), nullptr);
  RegisterDocumentSignaler(&plain);
  {
    // Building and destroying the bar is the whole check, so there is no expectation.
    TTransportBar bar(nullptr, nullptr, &commands);
  }
  UnregisterDocumentSignaler(&plain);
  UnregisterDocumentSignaler(&montage);
}

} // namespace

#include "TransportSignalersTest.moc"

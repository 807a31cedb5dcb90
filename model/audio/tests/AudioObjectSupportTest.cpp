/*
 * Checks the helpers around audio documents: media that read silence or have a length, change
 * signals, the memorized position and range, insert targets, metadata scopes and the choice of the
 * current document. Several tests destroy a document while a helper still refers to it and expect
 * the helper to answer none. The memorized position is shared by the whole program, so the test
 * sets it before each group of reads.
 */
#include "AudioObjectFixtures.h"

#include "model/audio/CurrentAudioObject.h"
#include "model/audio/MemorizedPosition.h"
#include "model/audio/TInsertTarget.h"
#include "model/audio/TMediaChanges.h"
#include "model/audio/TMetaDataDocumentScope.h"
#include "model/audio/TVoidMedia.h"
#include "model/audio/tests/TActiveDocumentViews.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(TVoidMediaTest, ReadsSilenceForTheSelectedChannels)
{
  TVoidMedia media(TSamplePattern(0, 3, true, 48000));
  TSamplePattern pattern;
  ASSERT_TRUE(media.GetMediaSamplePattern(pattern));
  EXPECT_EQ(pattern.GetChannelCount(), 3);
  EXPECT_FALSE(media.IsSharedMedia());
  EXPECT_FALSE(media.IsUntitled());
  EXPECT_EQ(media.GetMediaLength(), 0);
  EXPECT_EQ(media.GetBwfTimeReference(), -1);

  std::vector<float> a(8, 7.0f), b(8, 7.0f), c(8, 7.0f);
  float* buffers[] = {a.data(), b.data(), c.data()};
  // Four frames from column 2 cover indexes 2 to 5. The 7s left on both sides show that nothing
  // outside them is written.
  EXPECT_EQ(media.ReadBlockCached(nullptr, 1, 0, 4, 0b101, buffers, 2, nullptr, false, 0, false), 4);
  EXPECT_EQ(a, (std::vector<float>{7, 7, 0, 0, 0, 0, 7, 7}));
  EXPECT_EQ(b, std::vector<float>(8, 7.0f)) << "channel 1 is not selected";
  EXPECT_EQ(c, (std::vector<float>{7, 7, 0, 0, 0, 0, 7, 7}));
  // This read takes no channel mask, so channel 1 is silenced here as well.
  EXPECT_EQ(media.ReadThroughCollector(buffers, 0, 8, 0), 8);
  EXPECT_EQ(b, std::vector<float>(8, 0.0f));
  EXPECT_EQ(media.ReadThroughCollector(nullptr, 0, 8, 0), 0);
}

// A medium with a length, for the rate conversion and the events.
class TLongMedia : public TAbstractMedia
{
public:
  TLongMedia() : TAbstractMedia(nullptr) {}
  bool GetMediaSamplePattern(TSamplePattern& pattern) const override
  {
    pattern = TSamplePattern(0, 2, true, 44100);
    return true;
  }
  frame_t GetMediaLength() const override { return m_length; }
  frame_t m_length = 44100;
};

TEST(TAbstractMediaTest, LengthAtRate)
{
  TLongMedia media;
  EXPECT_EQ(media.GetMediaLengthAtRate(44100), 44100);
  EXPECT_EQ(media.GetMediaLengthAtRate(88200), 88200);
  EXPECT_EQ(media.GetMediaLengthAtRate(48000), 48000);
  media.m_length = frame_t(1) << 50; // no overflow on long media
  // 2^50 × 192000 would pass 63 bits. Converting whole seconds first and the remainder apart keeps
  // both products small: the remainder is below 44100, so its product stays under 8.5 thousand
  // million.
  EXPECT_EQ(media.GetMediaLengthAtRate(192000),
            (frame_t(1) << 50) / 44100 * 192000 + ((frame_t(1) << 50) % 44100) * 192000 / 44100);
}

// Each change goes out on its own signal with what it concerns, and reaches
// a receiver of another thread queued: the payload types are registered.
TEST(TAbstractMediaTest, EachChangeGoesOutTypedAndCrossesThreads)
{
  TLongMedia media;
  // The spies live in the posting thread, so their counts can be checked as soon as a post
  // returns.
  QSignalSpy content(&media.Changes(), &TMediaChanges::SignalContentChanged);
  QSignalSpy names(&media.Changes(), &TMediaChanges::SignalFileNameChanged);
  QSignalSpy going(&media.Changes(), &TMediaChanges::SignalGoing);
  media.Changes().PostContentChanged(EMediaContent::kOtherThanAudio);
  ASSERT_EQ(content.count(), 1);
  EXPECT_EQ(content.at(0).at(0).value<EMediaContent>(), EMediaContent::kOtherThanAudio);
  EXPECT_EQ(names.count(), 0);

  QThread worker;
  QObject receiver;
  // The connection below is queued because the receiver belongs to another thread than the one
  // that posts; the lambda then runs in the worker's event loop.
  receiver.moveToThread(&worker);
  QStringList heard;
  QMutex heardLock;
  QObject::connect(&media.Changes(), &TMediaChanges::SignalFileNameChanged, &receiver,
                   [&](const TFileName& oldName, const TFileName& newName) {
                     QMutexLocker lock(&heardLock);
                     heard << oldName.qString() + " > " + newName.qString();
                   });
  worker.start();
  media.Changes().PostFileNameChanged(TFileName("/a/one.wav"), TFileName("/a/two.wav"));
  ASSERT_EQ(names.count(), 1);
  EXPECT_EQ(names.at(0).at(1).value<TFileName>().qString(), QStringLiteral("/a/two.wav"));
  // Bounds the wait to ten seconds, so a lost signal fails the test instead of hanging it.
  QDeadlineTimer deadline(10000);
  for (;;) {
    QMutexLocker lock(&heardLock);
    if (!heard.isEmpty() || deadline.hasExpired())
      break;
    // Released before the sleep, since the receiver needs the same mutex to add its text.
    lock.unlock();
    QThread::msleep(1);
  }
  worker.quit();
  // Once the worker has ended, the list can be read without the lock.
  worker.wait();
  EXPECT_EQ(heard, QStringList{QStringLiteral("/a/one.wav > /a/two.wav")});

  media.Changes().PostGoing();
  ASSERT_EQ(going.count(), 1);
  EXPECT_EQ(going.at(0).at(0).value<TAbstractMedia*>(), &media);
}

TEST(MemorizedPositionTest, ConvertsBetweenRates)
{
  // Rate 0 stands for unknown, on the memorizing side here and on the asking side below; in both
  // cases the frames come back unconverted.
  MemorizePosition(1000, 0);
  EXPECT_EQ(MemorizedPositionAt(48000), 1000) << "an unknown rate leaves the value alone";
  MemorizePosition(44100, 44100);
  EXPECT_EQ(MemorizedPositionAt(88200), 88200);
  EXPECT_EQ(MemorizedPositionAt(44100), 44100);
  EXPECT_EQ(MemorizedPositionAt(0), 44100);
  // 2^52 × 384000 does not fit 63 bits, while the converted position, about 8.7 times 2^52, does.
  MemorizePosition(frame_t(1) << 52, 44100);
  EXPECT_GT(MemorizedPositionAt(384000), frame_t(1) << 52) << "no overflow in the product";

  // A last frame before the first makes an empty range, which does not count as memorized.
  MemorizeRange(10, 5, 44100);
  EXPECT_FALSE(HasMemorizedRange());
  // The last frame belongs to the range: 44100 frames from 44100 become 22050 frames from 22050 at
  // half the rate, which end at 44099.
  MemorizeRange(44100, 88199, 44100);
  EXPECT_TRUE(HasMemorizedRange());
  EXPECT_EQ(MemorizedRangeAt(22050), TFrameRange(22050, 44099));
}

class TAudioObjectSupportTest : public ::testing::Test
{
protected:
  TTestAudioFactory m_factory;
};

TEST_F(TAudioObjectSupportTest, InsertTargetHoldsItsDocumentWeakly)
{
  TInsertTarget empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.GetPosition(), -1);
  EXPECT_EQ(empty.GetIndex(), -1);
  EXPECT_EQ(empty.GetEffectivePosition(), -1);

  auto document = std::make_unique<TTestAudioObject>(&m_factory);
  document->SetCursorPosition(300, false);
  // Position -1 leaves the place open, so the effective position is the document's cursor, 300. A
  // set position, as the copy gets below, goes before the cursor.
  TInsertTarget target(document.get(), -1, 2, TInsertTarget::kMoveCursorAfterInsertion, 5);
  EXPECT_EQ(target.GetEffectivePosition(), 300);
  TInsertTarget copy = target;
  copy.SetPosition(40);
  EXPECT_EQ(copy.GetEffectivePosition(), 40);
  EXPECT_TRUE(copy.HasFlag(TInsertTarget::kMoveCursorAfterInsertion));
  // Target and copy each lose the document, though neither is told directly.
  document.reset();
  EXPECT_TRUE(target.IsEmpty()) << "the target does not keep a destroyed document";
  EXPECT_EQ(copy.GetDocument(), nullptr);
  copy.Reset();
  EXPECT_EQ(copy.GetPosition(), -1);
  EXPECT_EQ(copy.GetFlags(), 0);
}

TEST_F(TAudioObjectSupportTest, MetaDataScopesNestAndForgetDestroyedDocuments)
{
  EXPECT_EQ(CurrentMetaDataObject(), nullptr);
  TTestAudioObject outer(&m_factory);
  TMetaDataDocumentScope outerScope(&outer);
  {
    auto inner = std::make_unique<TTestAudioObject>(&m_factory);
    TMetaDataDocumentScope innerScope(inner.get());
    EXPECT_EQ(CurrentMetaDataObject(), inner.get());
    // The inner scope is still the current one, so the answer is null and not the outer document;
    // that returns when the inner scope ends.
    inner.reset();
    EXPECT_EQ(CurrentMetaDataObject(), nullptr);
  }
  EXPECT_EQ(CurrentMetaDataObject(), &outer);
}

TEST_F(TAudioObjectSupportTest, CurrentAudioObjectPrefersActiveViewsThenAudioFiles)
{
  EXPECT_EQ(GetCurrentAudioObject(), nullptr) << "no signalers: no documents";
  // Declared before the views, so these documents are destroyed after them.
  TTestAudioObject file(&m_factory), montage(&m_factory), lastFile(&m_factory), lastMontage(&m_factory);
  TActiveDocumentViews views;
  EXPECT_EQ(GetCurrentAudioObject(), nullptr) << "no views: no documents";
  // From here each step adds a stronger candidate: the last montage, then the last audio file,
  // then the active montage, then the active audio file.
  views.SetLast(&lastMontage, TActiveDocumentViews::kMontage);
  EXPECT_FALSE(HasActiveAudioObject());
  EXPECT_EQ(GetCurrentAudioObject(), &lastMontage);
  views.SetLast(&lastFile);
  EXPECT_EQ(GetCurrentAudioObject(), &lastFile);
  views.SetActive(&montage, TActiveDocumentViews::kMontage);
  EXPECT_EQ(GetCurrentAudioObject(), &montage);
  views.SetActive(&file);
  EXPECT_EQ(GetActiveAudioObject(), &file);
  EXPECT_EQ(GetCurrentAudioObject(), &file);
  {
    // A view whose document is gone shows none.
    TTestAudioObject closing(&m_factory);
    // Takes the place of the active audio file and is destroyed at the end of the block, which
    // leaves the montage as the one active document.
    views.SetActive(&closing);
  }
  EXPECT_EQ(GetActiveAudioObject(), &montage);
  views.SetActive(nullptr, TActiveDocumentViews::kMontage);
  EXPECT_EQ(GetActiveAudioObject(), nullptr);
  EXPECT_EQ(GetCurrentAudioObject(), &montage)
      << "the last audio-file view went with its document, the montage's stays the last of its kind";
}

} // namespace

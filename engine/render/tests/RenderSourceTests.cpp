// What a rendering reads of an audio file is the source its playable kind
// makes: only a registered kind makes one, it reads the mask's channels of
// the range, and once the document has gone it reads nothing.
#include "engine/processing/AudioFilePlayableKind.h"
#include "engine/processing/IRenderSource.h"
#include "engine/processing/PlayableDocuments.h"
#include "engine/render/tests/RenderFixture.h"
#include "foundation/core/TException.h"
#include "model/document/TSampleCollector.h"

#include <gtest/gtest.h>

namespace {

// Follows one document along the path a rendering takes: MakeRenderSource turns the document and a
// channel mask into a source, the source makes a reader for a range, and the reader fills the
// caller's buffers. The document has to have its playable kind registered first and to outlive the
// reading, so the test takes the kind away at the start and the document at the end.
class RenderSource : public RenderFixture
{
};

} // namespace

TEST_F(RenderSource, TheRegisteredKindMakesWhatARenderingReadsOfTheMasksChannels)
{
  constexpr frame_t kFrames = 3000;
  std::unique_ptr<TWave> document = MakeDocument(3, kFrames);
  TRenderReading reading;
  // Channels 0 and 2 of three: buffer 0 gets channel 0 and buffer 1 gets channel 2, so taking just
  // the first two would show.
  reading.channelMask = 0b101;
  UnregisterPlayableKind(AudioFilePlayableKind());
  const auto unknown = MakeRenderSource(*document, reading);
  // Registered again before the first ASSERT, which would leave the test and the registry without
  // the kind.
  RegisterPlayableKind(AudioFilePlayableKind());
  ASSERT_FALSE(unknown) << "a document of no registered kind is not read";
  const QString refusal = unknown.Error().text;
  EXPECT_TRUE(refusal.contains(document->GetTitle(2))) << qPrintable(refusal);

  const auto made = MakeRenderSource(*document, reading);
  ASSERT_TRUE(made);
  const std::shared_ptr<const IRenderSource> source = made.Value();
  EXPECT_EQ(source->Document(), document.get());
  EXPECT_EQ(source->ChannelCount(), 2);

  struct TRangeCase
  {
    frame_t from;
    frame_t to;
  };
  for (const TRangeCase& range :
       {TRangeCase{0, kFrames}, TRangeCase{1234, 2000}, TRangeCase{kFrames - 1, kFrames}}) {
    frame_t length = -1;
    std::unique_ptr<TSampleCollector> reader = source->MakeReader(range.from, range.to, {}, length);
    ASSERT_TRUE(reader);
    EXPECT_EQ(length, range.to - range.from);
    std::vector<float> left(static_cast<size_t>(length)), right(static_cast<size_t>(length));
    float* channels[] = {left.data(), right.data()};
    frame_t done = 0;
    while (done < length) {
      // A read may return fewer frames than asked, so `done` moves the place in the buffers.
      const int k = reader->Read(channels, int(done), int(length - done), nullptr, {});
      if (k <= 0)
        break;
      done += k;
    }
    ASSERT_EQ(done, length) << range.from;
    for (frame_t i = 0; i < length; ++i) {
      ASSERT_EQ(left[size_t(i)], Sample(0, range.from + i)) << range.from + i;
      ASSERT_EQ(right[size_t(i)], Sample(2, range.from + i)) << range.from + i;
    }
  }

  document.reset();
  EXPECT_EQ(source->Document(), nullptr);
  EXPECT_EQ(source->ChannelCount(), 0);
  frame_t length = 0;
  EXPECT_THROW((void)source->MakeReader(0, 10, {}, length), TException) << "a closed document is not read";
}

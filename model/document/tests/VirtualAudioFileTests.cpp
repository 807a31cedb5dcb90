/*
 * Checks the editing of virtual audio files, which are linked lists of segments standing for
 * silence or a stretch of a source file, and the iterator that walks them through a window. A test
 * builds a wave from pieces, edits it, and compares the text that Describe makes of the list with
 * the expected layout; ExpectConsistent adds links and totals. Ranges are given by first and last
 * frame, both included. Sources are declared before the waves, so they outlive the segments
 * pointing at them.
 */
#include "model/document/TAudioFileSegment.h"
#include "model/document/TVirtualFileIterator.h"
#include "model/document/TVirtualWave.h"
#include "model/file/TAudioFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Physical files that are only identities and frame counts.
struct TSources
{
  // Held by pointer so that the addresses kept in segments stay valid when the vector grows.
  std::vector<std::unique_ptr<TAudioFile>> files;
  TAudioFile* Make(frame_t frames)
  {
    files.push_back(std::make_unique<TAudioFile>());
    files.back()->SetLength(frames);
    return files.back().get();
  }
};

// The raw pointer goes straight into InsertSegment and the tests do not delete it: the wave takes
// the segment over and may merge it into a neighbour.
TAudioFileSegment* Piece(TAudioFile* file, frame_t offset, frame_t length, int channel = 0)
{
  return new TAudioFileSegment(file, offset, length, channel);
}

// "S" for silence, else the source's index in `sources`; "start:name@offset+length".
std::string Describe(const TVirtualAudioFile& file, const TSources& sources)
{
  std::string text;
  for (const TAbstractAudioFileSegment* s = file.GetFirst(); s; s = s->m_next) {
    std::string name = "S";
    // Letters follow the order of Make: the first source is A, the second B. Silence has a null
    // source, matches none and stays S.
    for (size_t i = 0; i < sources.files.size(); ++i)
      if (s->m_source == sources.files[i].get())
        name = std::string(1, char('A' + i));
    EXPECT_EQ(s->GetEnd(), s->GetStart() + s->m_length - 1);
    if (!text.empty())
      text += " ";
    text += std::to_string(s->GetStart()) + ":" + name;
    if (s->m_source)
      text += "@" + std::to_string(s->m_offset);
    text += "+" + std::to_string(s->m_length);
  }
  return text;
}

// A checked list: positions without gaps from 0 and a true count.
void ExpectConsistent(const TVirtualAudioFile& file)
{
  // Where the next segment has to start. For "0:S+100 100:A@0+80" it goes 0, 100, 180, and 180
  // must be the length. An empty list must give a null last segment, count 0 and length 0.
  frame_t p = 0;
  int count = 0;
  const TAbstractAudioFileSegment* previous = nullptr;
  for (const TAbstractAudioFileSegment* s = file.GetFirst(); s; s = s->m_next, ++count) {
    EXPECT_EQ(s->GetStart(), p);
    EXPECT_EQ(s->m_previous, previous);
    p += s->m_length;
    previous = s;
  }
  EXPECT_EQ(file.GetLast(), previous);
  EXPECT_EQ(file.GetSegmentCount(), count);
  EXPECT_EQ(file.GetLength(), p);
}
} // namespace

TEST(VirtualAudioFile, InsertingSplitsPadsAndMerges)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TAudioFile* b = src.Make(1000);
  TVirtualWave wave;
  wave.InsertSegment(Piece(a, 0, 50), 100);
  EXPECT_EQ(Describe(wave, src), "0:S+100 100:A@0+50");
  wave.InsertSegment(Piece(a, 50, 30), 150); // continues A exactly
  EXPECT_EQ(Describe(wave, src), "0:S+100 100:A@0+80");
  // Position 120 is 20 frames into the A segment that starts at 100, so A splits into 20 and 60
  // frames, the second from source frame 20.
  wave.InsertSegment(Piece(b, 0, 10), 120);
  EXPECT_EQ(Describe(wave, src), "0:S+100 100:A@0+20 120:B@0+10 130:A@20+60");
  wave.InsertSilence(0, 5); // silence next to silence merges
  EXPECT_EQ(Describe(wave, src), "0:S+105 105:A@0+20 125:B@0+10 135:A@20+60");
  // A different channel of the same file never merges.
  wave.InsertSegment(Piece(a, 80, 5, 1), wave.GetLength());
  EXPECT_EQ(Describe(wave, src), "0:S+105 105:A@0+20 125:B@0+10 135:A@20+60 195:A@80+5");
  ExpectConsistent(wave);
  // The count follows the segments: A is left with its two halves and the channel 1 piece, so the
  // merged piece no longer counts.
  EXPECT_EQ(a->GetUserCount(), 3);
}

TEST(VirtualAudioFile, RemovingRanges)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TAudioFile* b = src.Make(1000);
  auto build = [&] {
    TVirtualWave wave;
    wave.InsertSegment(Piece(a, 0, 100), 0);
    wave.InsertSegment(Piece(b, 0, 100), 100);
    wave.InsertSegment(Piece(a, 500, 100), 200);
    return wave;
  };
  struct TCase
  {
    frame_t first, last;
    const char* expected;
  };
  for (const TCase& c : {
           TCase{10, 9, "0:A@0+100 100:B@0+100 200:A@500+100"},           // empty range
           TCase{300, 400, "0:A@0+100 100:B@0+100 200:A@500+100"},        // beyond the end
           TCase{250, 1000, "0:A@0+100 100:B@0+100 200:A@500+50"},        // clamped to the end
           TCase{40, 59, "0:A@0+40 40:A@60+40 80:B@0+100 180:A@500+100"}, // middle: not contiguous
           TCase{90, 109, "0:A@0+90 90:B@10+90 180:A@500+100"},           // two ends trimmed
           TCase{100, 199, "0:A@0+100 100:A@500+100"},                    // whole segment
           TCase{0, 99, "0:B@0+100 100:A@500+100"},
           TCase{50, 249, "0:A@0+50 50:A@550+50"},
           TCase{0, 299, ""},
       }) {
    TVirtualWave wave = build();
    wave.RemoveRange(c.first, c.last);
    EXPECT_EQ(Describe(wave, src), c.expected) << c.first << ".." << c.last;
    ExpectConsistent(wave);
  }
  // Removing the frames between two pieces that continue each other merges them.
  TVirtualWave wave;
  wave.InsertSegment(Piece(a, 0, 100), 0);
  // Splits A into 0+50 and 50+50 around B; once B is gone, the second half starts where the first
  // ends in the source.
  wave.InsertSegment(Piece(b, 0, 10), 50);
  wave.RemoveRange(50, 59);
  EXPECT_EQ(Describe(wave, src), "0:A@0+100");
}

TEST(VirtualAudioFile, CopyingAndOverwriting)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TAudioFile* b = src.Make(1000);
  TVirtualWave wave;
  wave.InsertSegment(Piece(a, 0, 100), 0);
  wave.InsertSegment(Piece(b, 0, 100), 100);

  // A reversed range gives null, while a range beyond the end gives an empty file that the caller
  // owns; the two must be told apart.
  EXPECT_EQ(wave.CopyRange(5, 4), nullptr);
  std::unique_ptr<TVirtualAudioFile> beyond(wave.CopyRange(500, 600));
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->GetLength(), 0);
  std::unique_ptr<TVirtualAudioFile> copy(wave.CopyRange(90, 109));
  EXPECT_EQ(Describe(*copy, src), "0:A@90+10 10:B@0+10");
  std::unique_ptr<TVirtualAudioFile> inner(wave.CopyRange(120, 129));
  EXPECT_EQ(Describe(*inner, src), "0:B@20+10");
  std::unique_ptr<TVirtualAudioFile> tail(wave.CopyRange(150, 400));
  EXPECT_EQ(Describe(*tail, src), "0:B@50+50");

  TVirtualWave target(wave);
  target.InsertCopy(copy.get(), 0);
  EXPECT_EQ(Describe(target, src), "0:A@90+10 10:B@0+10 20:A@0+100 120:B@0+100");
  EXPECT_EQ(Describe(*copy, src), "0:A@90+10 10:B@0+10");

  TVirtualWave over(wave);
  over.OverwriteWithCopy(*inner, 250); // beyond the end: pads, then appends
  EXPECT_EQ(Describe(over, src), "0:A@0+100 100:B@0+100 200:S+50 250:B@20+10");
  // Ten frames replace 95 to 104: A loses its last five and B its first five, so what follows
  // keeps its position.
  over.OverwriteWithCopy(*inner, 95);
  EXPECT_EQ(Describe(over, src), "0:A@0+95 95:B@20+10 105:B@5+95 200:S+50 250:B@20+10");
  ExpectConsistent(over);

  std::unique_ptr<TVirtualAudioFile> cut(over.CutRange(0, 94));
  EXPECT_EQ(Describe(*cut, src), "0:A@0+95");
  EXPECT_EQ(over.GetLength(), 260 - 95);
}

TEST(VirtualAudioFile, SilenceAndMovesKeepTheLength)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TVirtualWave wave;
  wave.InsertSegment(Piece(a, 0, 100), 0);
  TVirtualWave whole(wave);
  whole.ReplaceWithSilence(0, 99);
  EXPECT_EQ(Describe(whole, src), "0:S+100");
  TVirtualWave part(wave);
  part.ReplaceWithSilence(10, 19);
  EXPECT_EQ(Describe(part, src), "0:A@0+10 10:S+10 20:A@20+80");
  TVirtualWave empty;
  // Existing frames are replaced, none are added: an empty wave does not grow.
  empty.ReplaceWithSilence(0, 9);
  EXPECT_EQ(empty.GetLength(), 0);

  TVirtualWave moved(wave);
  // A move leaves silence at the old place and overwrites the target. Here 0 to 99 turn silent,
  // then A covers 50 to 149, which leaves 50 silent frames in front.
  moved.MoveRange(0, 99, 50);
  EXPECT_EQ(Describe(moved, src), "0:S+50 50:A@0+100");
  TVirtualWave shifted(wave);
  shifted.MoveRange(0, 9, 90);
  EXPECT_EQ(Describe(shifted, src), "0:S+10 10:A@10+80 90:A@0+10");
}

TEST(VirtualAudioFile, MatchingLengthsAndComparing)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TVirtualWave left, right;
  left.InsertSegment(Piece(a, 0, 100), 0);
  right.InsertSegment(Piece(a, 0, 80), 0);
  // The argument can be the one that changes: right is 20 frames shorter and gets the silence, and
  // the result tells that something was done.
  EXPECT_TRUE(left.MatchLength(right, false));
  EXPECT_EQ(Describe(right, src), "0:A@0+80 80:S+20");
  EXPECT_FALSE(left.MatchLength(right, true)); // equal: trailing silence stays
  EXPECT_EQ(right.GetLength(), 100);

  // Equal segments from different edit histories compare equal.
  TVirtualWave history;
  // These two pieces merge into A@0+80, so the list ends up equal to that of right.
  history.InsertSegment(Piece(a, 0, 50), 0);
  history.InsertSegment(Piece(a, 50, 30), 50);
  history.AppendSilence(20);
  EXPECT_TRUE(history == right);
  TVirtualWave otherChannel;
  otherChannel.InsertSegment(Piece(a, 0, 80, 1), 0);
  otherChannel.AppendSilence(20);
  EXPECT_FALSE(otherChannel == right);

  TFileName name;
  EXPECT_EQ(right.GetLongestSource(name), 1000);
  int channel = -1;
  EXPECT_EQ(right.GetSingleSource(&channel), nullptr);
  TVirtualWave single;
  // One segment covering the whole source counts as a single source, and its channel is reported;
  // right, with 80 frames and silence, did not.
  single.InsertSegment(Piece(a, 0, 1000, 1), 0);
  EXPECT_EQ(single.GetSingleSource(&channel), a);
  EXPECT_EQ(channel, 1);
  EXPECT_TRUE(single.UsesSource(a));

  TVirtualWave taken;
  taken.TakeFrom(new TVirtualWave(history));
  EXPECT_TRUE(taken == history);
}

TEST(VirtualFileIterator, WindowsAndSeeking)
{
  TSources src;
  TAudioFile* a = src.Make(1000);
  TVirtualWave wave;
  wave.InsertSegment(Piece(a, 0, 100), 0);
  wave.AppendSilence(50);
  wave.InsertSegment(Piece(a, 500, 100), 150);

  TVirtualWave empty;
  TVirtualFileIterator none(nullptr, 0, &empty, 0, -1, 0, 0, false, TFileAccessOptions());
  EXPECT_FALSE(none.IsPositioned());
  EXPECT_EQ(none.GetWindowFirst(), -1);
  EXPECT_EQ(none.GetWindowLast(), -1);

  // Without a buffer the sources register nothing, so pieces are whole
  // segments within the window.
  TVirtualFileIterator it(nullptr, 0, &wave, -10, 199, 0, 0, false, TFileAccessOptions());
  ASSERT_TRUE(it.IsPositioned());
  // The window was asked from -10 and is clamped to 0; the iterator stands there without a seek.
  EXPECT_EQ(it.GetWindowFirst(), 0);
  EXPECT_EQ(it.GetPieceLast(), 99);
  ASSERT_TRUE(it.Seek(40));
  // The offset counts from the start of the piece: frame 120 below gives 20 in the silence from
  // 100.
  EXPECT_EQ(it.GetOffset(), 40);
  ASSERT_TRUE(it.Seek(120));
  EXPECT_EQ(it.GetFormatCode(), -1);
  EXPECT_EQ(it.GetPieceFirst(), 100);
  EXPECT_EQ(it.GetOffset(), 20);
  ASSERT_TRUE(it.Seek(160));
  EXPECT_EQ(it.GetPieceFirst(), 150);
  EXPECT_EQ(it.GetPieceLast(), 199); // cut by the window
  ASSERT_TRUE(it.Seek(10));          // backwards
  EXPECT_EQ(it.GetPieceFirst(), 0);
  // The wave has 250 frames, but the window ends at 199. A failed seek leaves the iterator
  // unpositioned, yet a later seek within the window works again.
  EXPECT_FALSE(it.Seek(200));
  EXPECT_FALSE(it.IsPositioned());
  ASSERT_TRUE(it.Seek(199));
  EXPECT_FALSE(it.Seek(-1));
}

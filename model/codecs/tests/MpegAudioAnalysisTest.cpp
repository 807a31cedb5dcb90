// The MPEG audio analysis: tags around the audio, the first frame header and
// the record that describes the stream.
#include "model/codecs/MpegAudioAnalysis.h"
#include "model/file/TAudioFile.h"

#include <QtEndian>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The lambda captures the bytes by value, so the source stays usable after the argument, often a
// temporary, is gone.
TMpegByteSource SourceOf(const QByteArray& bytes)
{
  TMpegByteSource source;
  source.size = bytes.size();
  source.read = [bytes](int64_t position, void* buffer, int32_t length) {
    // A read that does not fit fails as a whole and copies nothing; there are no short reads.
    if (position < 0 || length < 0 || position + length > bytes.size())
      return false;
    std::memcpy(buffer, bytes.constData() + position, size_t(length));
    return true;
  };
  return source;
}

// An ID3v2.3 tag of the given payload size (syncsafe).
QByteArray Id3v2(int payload, char fill = 't')
{
  // The length 6 is given explicitly because the two zero bytes would otherwise end the literal
  // early.
  QByteArray tag("ID3\x03\x00\x00", 6);
  // Seven bits go into each size byte, highest first: a payload of 5000 is 39 * 128 + 8, stored as
  // 0, 0, 39, 8. The size leaves out these ten header bytes, so the whole tag is payload + 10
  // bytes long.
  tag.append(char((payload >> 21) & 0x7F)).append(char((payload >> 14) & 0x7F));
  tag.append(char((payload >> 7) & 0x7F)).append(char(payload & 0x7F));
  return tag + QByteArray(payload, fill);
}

QByteArray Header(uint8_t b1, uint8_t b2, uint8_t b3)
{
  return QByteArray("\xFF", 1) + char(b1) + char(b2) + char(b3);
}

// Receives the results of one analysis. The start values differ from what a described stream gives
// (bit rate -1, flag true, first frame -1), so a field that was not written shows up. The record
// is owned here and goes back through std::free; copying the struct would free it twice.
struct TAnalysis
{
  bool described = false;
  QList<QByteArray> tags;
  int32_t bitRate = -1;
  bool flag = true;
  int64_t firstFrame = -1;
  void* record = nullptr;
  ~TAnalysis() { std::free(record); }
};

// Points the outputs at the fields of result and runs the analysis. With offset and count left at
// 0 the whole source is examined.
void Analyze(const QByteArray& bytes, TAudioFile& scratch, TAnalysis& result, int64_t offset = 0,
             int64_t count = 0)
{
  TMpegAudioAnalysis out;
  out.waveFormat = &result.record;
  out.tags = &result.tags;
  out.bitRate = &result.bitRate;
  out.flag = &result.flag;
  out.firstFrame = &result.firstFrame;
  result.described = AnalyzeMpegAudio(scratch, SourceOf(bytes), false, offset, count, out);
}

// Reads a little-endian 16-bit value at a byte offset, not at an index; the offset need not be
// aligned.
uint16_t Word(const void* record, int at)
{
  return qFromLittleEndian<quint16>(static_cast<const uchar*>(record) + at);
}

uint32_t Long(const void* record, int at)
{
  return qFromLittleEndian<quint32>(static_cast<const uchar*>(record) + at);
}

} // namespace

TEST(MpegAudioAnalysis, TagsInFrontAndBehindAndTheFirstFrame)
{
  // Two ID3v2 tags, some junk, a Layer II frame at 192 kbit/s, 44.1 kHz,
  // stereo, emphasis 1; an ID3v1 tag at the end.
  const QByteArray first = Id3v2(30), second = Id3v2(5000, 'u');
  // 4 header bytes and 622 of filler make 626, the whole part of 144 * 192000 / 44100. The filler
  // 0x55 holds no 0xFF that could pass for the start of a header.
  const QByteArray frame = Header(0xFD, 0xA0, 0x01) + QByteArray(622, '\x55');
  const QByteArray v1 = QByteArray("TAG") + QByteArray(125, 'v');
  // The first frame starts at 40 + 5010 + 7 = 5057, past both tags with their ten-byte headers and
  // the junk.
  const QByteArray bytes = first + second + QByteArray(7, '\0') + frame + frame + v1;
  TAudioFile scratch;
  TAnalysis result;
  Analyze(bytes, scratch, result);
  ASSERT_TRUE(result.described);
  // Fatal on purpose: the lines below index the list.
  ASSERT_EQ(result.tags.size(), 3);
  EXPECT_EQ(result.tags[0], first);
  EXPECT_EQ(result.tags[1], second);
  EXPECT_EQ(result.tags[2], v1);
  EXPECT_EQ(result.firstFrame, first.size() + second.size() + 7);
  EXPECT_EQ(result.bitRate, 192000);
  EXPECT_FALSE(result.flag);
  EXPECT_EQ(scratch.GetChannelCount(), 2);
  EXPECT_EQ(scratch.GetSampleRate(), 44100);
  EXPECT_EQ(scratch.GetFrameCount(), bytes.size()); // the examined bytes
  EXPECT_EQ(scratch.GetFormatCode(), 0x40111);
  EXPECT_EQ(scratch.GetFileType().type, 7);
  EXPECT_EQ(scratch.GetFileType().formatId, 7);
  ASSERT_NE(result.record, nullptr);
  EXPECT_EQ(Word(result.record, 0), 0x50);
  EXPECT_EQ(Word(result.record, 2), 2);
  // Average bytes per second: 192000 / 8.
  EXPECT_EQ(Long(result.record, 8), 24000u);
  EXPECT_EQ(Word(result.record, 12), 626);
  EXPECT_EQ(Word(result.record, 18), 2);
  EXPECT_EQ(Long(result.record, 20), 192000u);
  EXPECT_EQ(Word(result.record, 24), 3);
  EXPECT_EQ(Word(result.record, 26), 15);
  EXPECT_EQ(Word(result.record, 28), 1);
  EXPECT_EQ(Word(result.record, 30), 0x18);

  // Last 128 bytes that are no ID3v1 tag add nothing.
  TAnalysis plain;
  // The last 128 bytes lie inside the filler of the second frame, so just the leading tag is
  // counted.
  Analyze(first + frame + frame, scratch, plain);
  ASSERT_EQ(plain.tags.size(), 1);
}

TEST(MpegAudioAnalysis, HeadersOfEveryVersion)
{
  struct
  {
    const char* what;
    QByteArray header;
    int rate, bitRate, channels, type, recordTag, frameLength;
  } const cases[] = {
      // Layer II mono at 48 kHz, 64 kbit/s: mode 8 without extension.
      {"layer 2 mono", Header(0xFD, 0x44, 0xC0), 48000, 64000, 1, 7, 0x50, 192},
      {"layer 1", Header(0xFF, 0x90, 0x00), 44100, 288000, 2, 7, 0x50, 313},
      {"layer 3", Header(0xFB, 0x90, 0x00), 44100, 128000, 2, 8, 0x55, 417},
      {"mpeg-2 layer 3", Header(0xF3, 0x80, 0x00), 22050, 64000, 2, 8, 0x55, 72 * 64000 / 22050},
      {"mpeg-2.5 layer 3", Header(0xE3, 0x80, 0xC0), 11025, 64000, 1, 8, 0x55, 72 * 64000 / 11025},
  };
  for (const auto& c : cases) {
    TAudioFile scratch;
    TAnalysis result;
    // Zeros follow the header, so one header has to be enough for a description, with no second
    // frame to confirm it.
    Analyze(c.header + QByteArray(2000, '\0'), scratch, result);
    ASSERT_TRUE(result.described) << c.what;
    EXPECT_EQ(scratch.GetSampleRate(), c.rate) << c.what;
    EXPECT_EQ(result.bitRate, c.bitRate) << c.what;
    EXPECT_EQ(scratch.GetChannelCount(), c.channels) << c.what;
    EXPECT_EQ(scratch.GetFileType().type, c.type) << c.what;
    ASSERT_NE(result.record, nullptr);
    EXPECT_EQ(Word(result.record, 0), c.recordTag) << c.what;
    EXPECT_EQ(Word(result.record, 2), c.channels) << c.what;
    // The two records keep the frame length in different places: the 0x50 record in its block
    // alignment at byte 12, the 0x55 record in its block size at byte 24.
    EXPECT_EQ(Word(result.record, c.recordTag == 0x50 ? 12 : 24), c.frameLength) << c.what;
    // The 0x55 record must stay out of this branch, since its byte 24 is the frame length checked
    // above.
    if (c.channels == 1 && c.recordTag == 0x50) {
      EXPECT_EQ(Word(result.record, 24), 8);
      EXPECT_EQ(Word(result.record, 26), 0);
    }
  }
}

TEST(MpegAudioAnalysis, WhatDescribesNoStream)
{
  const QByteArray v1 = QByteArray("TAG") + QByteArray(125, 'v');
  struct
  {
    const char* what;
    QByteArray bytes;
    // The tags expected in spite of the failure. The second row has a tag at each end but expects
    // one: without a frame the ID3v1 tag is not collected, while free format, which does have a
    // header, still yields it.
    int tags;
  } const cases[] = {
      {"three bytes", QByteArray("\xFF\xFD\xA0", 3), 0},
      {"no frame, a tag kept", Id3v2(20) + QByteArray(9000, '\x11') + v1, 1},
      // A tag that claims more than there is is no tag; the search then finds
      // no frame in its bytes.
      {"oversized tag", Id3v2(5000).left(30) + QByteArray(200, 'z'), 0},
      // Free format: no record, but the ID3v1 tag is still read.
      {"free format", Header(0xFD, 0x00, 0x00) + QByteArray(300, '\0') + v1, 1},
  };
  for (const auto& c : cases) {
    // A new object for each row, so that the channel count can be compared with that of a default
    // one.
    TAudioFile scratch;
    TAnalysis result;
    Analyze(c.bytes, scratch, result);
    EXPECT_FALSE(result.described) << c.what;
    EXPECT_EQ(result.record, nullptr) << c.what;
    EXPECT_EQ(result.tags.size(), c.tags) << c.what;
    EXPECT_EQ(scratch.GetChannelCount(), TAudioFile().GetChannelCount()) << c.what; // untouched
  }
  // An oversized tag is searched for a frame like any other bytes.
  TAudioFile scratch;
  TAnalysis result;
  // Twelve bytes are left of the tag, its header and two of payload, while its size field asks for
  // 5010. The frame header therefore sits at 12.
  Analyze(Id3v2(5000).left(12) + Header(0xFD, 0xA0, 0x00) + QByteArray(300, '\0'), scratch, result);
  EXPECT_TRUE(result.described);
  EXPECT_EQ(result.firstFrame, 12);
}

TEST(MpegAudioAnalysis, ARangeInsideAFileAndAFailedRead)
{
  const QByteArray frame = Header(0xFD, 0xA0, 0x00) + QByteArray(622, '\0');
  const QByteArray bytes = QByteArray(100, '\x01') + frame + frame + QByteArray(50, '\x02');
  TAudioFile scratch;
  TAnalysis result;
  Analyze(bytes, scratch, result, 100, 5000); // more than the file holds: cut at its end
  ASSERT_TRUE(result.described);
  // The position counts from the start of the file, not from the start of the range.
  EXPECT_EQ(result.firstFrame, 100);
  EXPECT_EQ(scratch.GetFrameCount(), bytes.size() - 100);

  // The size stays plausible and just the reads fail. That has to throw, unlike a readable source
  // without a stream, which returns false.
  TMpegByteSource broken = SourceOf(bytes);
  broken.read = [](int64_t, void*, int32_t) { return false; };
  TMpegAudioAnalysis out;
  EXPECT_ANY_THROW(AnalyzeMpegAudio(scratch, broken, false, 0, 0, out));
  // ParseMpegAudioStream throws when the bytes hold no frame, where AnalyzeMpegAudio returns
  // false.
  TMpegStreamFacts facts;
  EXPECT_ANY_THROW(ParseMpegAudioStream(scratch, SourceOf(QByteArray(500, '\0')), false, 0, 0, facts));
}

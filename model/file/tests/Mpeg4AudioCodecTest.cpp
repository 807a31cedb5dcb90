// The codec of an MPEG-4 file's sound track: files that ffmpeg makes with
// AAC and Apple Lossless audio, with the movie box before or behind the
// audio, and boxes whose sizes lie about what the file holds.
#include "model/file/Mpeg4AudioCodec.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

QByteArray Box(const char* type, const QByteArray& payload)
{
  QByteArray box(4, '\0');
  qToBigEndian<quint32>(quint32(8 + payload.size()), box.data());
  return box + type + payload;
}

// A movie of one track of the handler type whose first sample entry is
// of the codec.
QByteArray Movie(const char* handler, const char* codec)
{
  const QByteArray hdlr = Box("hdlr", QByteArray(8, '\0') + handler + QByteArray(12, '\0'));
  const QByteArray stsd = Box("stsd", QByteArray(7, '\0') + '\1' + Box(codec, QByteArray(28, '\0')));
  const QByteArray minf = Box("minf", Box("stbl", stsd));
  return Box("moov", Box("trak", Box("mdia", hdlr + minf)));
}

QByteArray CodecOf(const QByteArray& bytes)
{
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  return Mpeg4AudioCodec(buffer);
}

TEST(Mpeg4AudioCodec, IsReadFromTheFirstSoundTrack)
{
  const QByteArray ftyp = Box("ftyp", "M4A \0\0\0\0M4A mp42");
  const QByteArray mdat = Box("mdat", QByteArray(100, '\x55'));
  QByteArray huge = ftyp + Movie("soun", "alac");
  qToBigEndian<quint32>(0x7FFFFFF0u, huge.data() + ftyp.size());
  QByteArray inner = ftyp + Movie("soun", "alac");
  // The track box claims more than its movie holds.
  qToBigEndian<quint32>(0x10000u, inner.data() + ftyp.size() + 8);
  const struct
  {
    const char* what;
    QByteArray bytes;
    QByteArray codec;
  } cases[] = {
      {"movie behind the audio", ftyp + mdat + Movie("soun", "alac"), "alac"},
      {"movie before the audio", ftyp + Movie("soun", "mp4a") + mdat, "mp4a"},
      {"a video track first", ftyp + Box("moov", Movie("vide", "avc1").mid(8) + Movie("soun", "ac-3").mid(8)),
       "ac-3"},
      {"no sound track", ftyp + Movie("vide", "avc1"), ""},
      {"no file type box first", Movie("soun", "alac") + ftyp, ""},
      {"a movie box beyond the file", huge, ""},
      {"a track box beyond its movie", inner, ""},
      {"cut inside the movie", (ftyp + Movie("soun", "alac")).left(ftyp.size() + 30), ""},
      {"nothing", {}, ""},
  };
  for (const auto& test : cases)
    EXPECT_EQ(CodecOf(test.bytes), test.codec) << test.what;
}

// ffmpeg's files: the refusal names Apple Lossless and the file; AAC is
// left to its format.
TEST(Mpeg4AudioCodec, AnAppleLosslessFileIsRefusedByName)
{
  if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
    GTEST_SKIP() << "ffmpeg makes the files";
  QTemporaryDir folder;
  for (const char* codec : {"alac", "aac"}) {
    SCOPED_TRACE(codec);
    const QString path = folder.filePath(QStringLiteral("take-%1.m4a").arg(codec));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.2",
                            "-c:a", codec, path});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().constData();
    const QString text = UnreadMpeg4CodecText(TFileName(path));
    if (QByteArray(codec) == "aac") {
      EXPECT_EQ(text, QString());
      continue;
    }
    EXPECT_TRUE(text.contains("ALAC (Apple Lossless)")) << text.toStdString();
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
  }
}

} // namespace

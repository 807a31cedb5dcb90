// Replacing the tags of MP3 files that lame made: the new tags are what
// mutagen reads, the audio decodes as before, a blob without tags leaves
// the bare frames, and a file that cannot or must not be rewritten keeps
// its bytes (the old file is never deleted before the new one is in place).
#include "model/codecs/Mp3TagRewrite.h"

#include "foundation/core/TFileName.h"
#include "foundation/testkit/WithoutRights.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/formats/RiffMetadata.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An MP3 of lame's making with ID3v2 and ID3v1 tags and a picture, in a
// folder of its own.
QString LameFile(const QString& name)
{
  const QString folder = CodecTestPath(name + "-folder");
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString wave = folder + "/source.wav";
  const QString cover = folder + "/cover.png";
  const QString mp3 = folder + "/" + name + ".mp3";
  if (!RunTool("sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wave, "synth", "1", "sine", "440"}) ||
      !RunTool("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=blue:s=8x8:d=1", "-frames:v",
                          "1", cover}) ||
      !RunTool("lame", {"--silent", "-b", "128", "--add-id3v2", "--tt", "Old title", "--ta", "Old artist",
                        "--ti", cover, wave, mp3}))
    return {};
  return mp3;
}

// The bytes between the ID3v2 tags in front and the ID3v1 tag at the end:
// the MPEG frames, as the tag rewrite must keep them.
QByteArray FrameBytes(const QByteArray& file)
{
  int at = 0;
  while (file.size() - at >= 10 && file.mid(at, 3) == "ID3") {
    const auto byte = [&](int i) { return int(uchar(file[at + i])) & 0x7F; };
    const int footer = (uchar(file[at + 5]) & 0x10) ? 10 : 0;
    at += 10 + footer + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9));
  }
  const int end = file.size() - (file.size() - at >= 128 && file.right(128).startsWith("TAG") ? 128 : 0);
  return file.mid(at, end - at);
}

// The title as ffprobe and exiftool read it.
QString FfprobeTitle(const QString& path)
{
  QByteArray out;
  RunTool("ffprobe", {"-v", "quiet", "-show_entries", "format_tags=title", "-of", "csv=p=0", path}, &out);
  return QString::fromUtf8(out).trimmed();
}

QString ExiftoolTitle(const QString& path)
{
  QByteArray out;
  RunTool("exiftool", {"-s3", "-ID3v2_3:Title", path}, &out);
  return QString::fromUtf8(out).trimmed();
}

// Runs the step in a child process; answers its wait status.
int InChild(const std::function<void()>& step, int killAfterMs = -1)
{
  const pid_t child = ::fork();
  if (child == 0) {
    step();
    _exit(0);
  }
  if (killAfterMs >= 0) {
    ::usleep(useconds_t(killAfterMs) * 1000);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

QString Mutagen(const QString& path)
{
  QProcess python;
  python.start("/usr/bin/python3",
               {"-c",
                "import sys, mutagen.id3 as i\n"
                "try:\n  t = i.ID3(sys.argv[1])\nexcept i.ID3NoHeaderError:\n  sys.exit(0)\n"
                "for k in sorted(t.keys()):\n  print(k + '=' + (str(t[k]) if not k.startswith('APIC') else "
                "'picture'))\n",
                path});
  python.waitForFinished(60000);
  return QString::fromUtf8(python.readAllStandardOutput());
}

QByteArray NewTags(const QString& title = QStringLiteral("Neuer Titel \u00fc"))
{
  TId3Tag tag;
  tag.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", QString(), title));
  tag.knownFrames.insert("TPE1", BuildId3FramePayload("TPE1", QString(), QStringLiteral("New artist")));
  TId3v1Tag id3v1;
  id3v1.Clear();
  TId3v1Tag::SetFieldText(QStringLiteral("V1 title"), id3v1.title, 30);
  QByteArray blob;
  RiffMetadata::SetChunk(tag.ToBytes(), blob, "id3 ");
  RiffMetadata::SetChunk(id3v1.ToBytes(), blob, "id31");
  return blob;
}

} // namespace

TEST(Mp3TagRewrite, NewTagsReplaceTheOldAndTheAudioStays)
{
  const QString mp3 = LameFile("rewrite");
  ASSERT_FALSE(mp3.isEmpty());
  const QString before = Mutagen(mp3);
  ASSERT_TRUE(before.contains("TIT2=Old title") && before.contains("APIC")) << before.toStdString();
  const std::vector<int16_t> samples = FfmpegDecodeInt16(mp3);
  ASSERT_FALSE(samples.empty());
  QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

  const QByteArray frames = FrameBytes(ReadAll(mp3));
  ASSERT_GT(frames.size(), 10000);

  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), NewTags()));
  EXPECT_EQ(FrameBytes(ReadAll(mp3)), frames) << "the frames stay byte for byte";
  EXPECT_EQ(FfprobeTitle(mp3), QStringLiteral("Neuer Titel \u00fc"));
  EXPECT_EQ(ExiftoolTitle(mp3), QStringLiteral("Neuer Titel \u00fc"));
  const QString after = Mutagen(mp3);
  EXPECT_TRUE(after.contains(QStringLiteral("TIT2=Neuer Titel \u00fc"))) << after.toStdString();
  EXPECT_TRUE(after.contains("TPE1=New artist")) << after.toStdString();
  EXPECT_FALSE(after.contains("APIC")) << "the old picture went with the old tag";
  const QByteArray bytes = ReadAll(mp3);
  EXPECT_TRUE(bytes.right(128).startsWith("TAG") && bytes.right(128).mid(3, 8) == "V1 title");
  EXPECT_TRUE(SameSamples(FfmpegDecodeInt16(mp3), samples));
  EXPECT_EQ(QFile::permissions(mp3) & 0x7077, // the owner's, group's and others' bits
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther)
      << "the file keeps its permissions";
  EXPECT_EQ(QDir(QFileInfo(mp3).path()).entryList(QDir::Files).size(), 3) << "no temporary file stays";

  // Without tags in the blob the file is the bare frames.
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), QByteArray()));
  const QByteArray bare = ReadAll(mp3);
  EXPECT_EQ(uchar(bare[0]), 0xFF);
  EXPECT_FALSE(bare.right(128).startsWith("TAG"));
  EXPECT_TRUE(Mutagen(mp3).isEmpty());
  EXPECT_EQ(bare, frames);
  EXPECT_TRUE(SameSamples(FfmpegDecodeInt16(mp3), samples));

  // A damaged tag chunk does not go in front of the frames; the capital
  // chunk name of other programs' Wave files counts as the tag.
  QByteArray blob = NewTags(QStringLiteral("Capital chunk"));
  const QByteArray whole = RiffMetadata::FindChunk(blob, "id3 ");
  RiffMetadata::SetChunk(QByteArray(), blob, "id3 ");
  RiffMetadata::SetChunk(whole, blob, "ID3 ");
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), blob));
  EXPECT_EQ(FfprobeTitle(mp3), "Capital chunk");
  RiffMetadata::SetChunk(whole.left(whole.size() / 2), blob, "ID3 ");
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), blob));
  EXPECT_EQ(FrameBytes(ReadAll(mp3)), frames);
  EXPECT_EQ(uchar(ReadAll(mp3)[0]), 0xFF) << "half a tag is no tag";
}

TEST(Mp3TagRewrite, AKilledOrFailedRewriteLeavesTheOldFileOrTheNewWhole)
{
  const QString mp3 = LameFile("killed");
  ASSERT_FALSE(mp3.isEmpty());
  const QString folder = QFileInfo(mp3).path();
  // What the name may hold after each rewrite of a run: the file with
  // either of two tags.
  const QByteArray first = NewTags(QStringLiteral("First"));
  const QByteArray second = NewTags(QStringLiteral("Second"));
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), first));
  const QByteArray withFirst = ReadAll(mp3);
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), second));
  const QByteArray withSecond = ReadAll(mp3);
  ASSERT_NE(withFirst, withSecond);

  // Killed at any moment, over and over: the name holds one whole file.
  for (int killAfter : {0, 1, 3, 7, 15, 30}) {
    const int status = InChild(
        [&] {
          for (int i = 0;; ++i)
            (void)RewriteMp3Tags(TFileName(mp3), i % 2 ? first : second);
        },
        killAfter);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const QByteArray now = ReadAll(mp3);
    EXPECT_TRUE(now == withFirst || now == withSecond)
        << "killed after " << killAfter << " ms: " << now.size() << " bytes";
  }

  // A write that fails half way (the file size limit of the process, as a
  // full disk would): the old file stays, and no new file is left beside it.
  ASSERT_TRUE(RewriteMp3Tags(TFileName(mp3), first));
  const QStringList files = QDir(folder).entryList(QDir::Files);
  const int status = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(withFirst.size() / 2), rlim_t(withFirst.size() / 2)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const TStatus result = RewriteMp3Tags(TFileName(mp3), second);
    _exit(result ? 1 : 0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write is reported";
  EXPECT_EQ(ReadAll(mp3), withFirst);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << "the half-written file is gone";
}

TEST(Mp3TagRewrite, FilesThatCannotBeRewrittenKeepTheirBytes)
{
  // No MPEG frame: nothing changes, and nothing is said.
  const QString noise = WriteCodecTestFile("noise.mp3", QByteArray("ID3\x03\0\0\0\0\0\x05hello", 15));
  const TStatus refused = RewriteMp3Tags(TFileName(noise), NewTags());
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.Error().IsSilent());
  EXPECT_EQ(ReadAll(noise), QByteArray("ID3\x03\0\0\0\0\0\x05hello", 15));

  // A file its owner made read-only, even for the super-user.
  const QString mp3 = LameFile("read-only");
  ASSERT_FALSE(mp3.isEmpty());
  const QByteArray original = ReadAll(mp3);
  QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::ReadOther);
  const TStatus readOnly = RewriteMp3Tags(TFileName(mp3), NewTags());
  ASSERT_FALSE(readOnly);
  EXPECT_EQ(readOnly.Error().text,
            "The MP3 file could not be updated. Maybe it is open in another application.");
  EXPECT_EQ(ReadAll(mp3), original);

  // A folder that takes no new file: the new file cannot be written beside
  // the old one, so the old one stays, whole.
  QFile::setPermissions(mp3, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                 QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup);
  const QString folder = QFileInfo(mp3).path();
  ::chmod(QFile::encodeName(folder).constData(), 0555);
  WithoutRights::MakeReachable(folder);
  const std::optional<QByteArray> answer = WithoutRights::Run([&] {
    const TStatus status = RewriteMp3Tags(TFileName(mp3), NewTags());
    return status ? QByteArray("rewritten") : status.Error().text.toUtf8();
  });
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->contains("No new file could be created in the folder")) << answer->toStdString();
  EXPECT_EQ(ReadAll(mp3), original);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

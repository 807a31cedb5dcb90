// Every edit carries every channel of a document of any width: each channel
// is checked sample by sample against the result worked out here from the
// samples that went in, for 1 to 16 channels.
#include "foundation/core/TFile.h"
#include "framework/appkit/TSaveMode.h"
#include "model/audio/EFadeShape.h"
#include "model/document/TRangeProcessing.h"
#include "model/document/TSafeAudioFileWriter.h"
#include "model/document/TWave.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveRangeProcessing.h"
#include "model/document/TWaveSampleRewriting.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/tests/GeneratedWaveFiles.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

using namespace WaveTestAudio;

namespace {

constexpr frame_t kFrames = 3000;
constexpr frame_t kSourceFrames = 400;

struct TEdit
{
  const char* name;
  // Does the edit on the document (the source is there to paste or mix).
  std::function<bool(TWave& document, TWave& source, quint64 all)> apply;
  // The expected samples, from the samples of the document and the source.
  std::function<TChannels(const TChannels& document, const TChannels& source)> expected;
};

const TEdit kEdits[] = {
    {"fade",
     [](TWave& d, TWave&, quint64 all) {
       return TWaveSampleRewriting::Fade(d, all, 100, 199, true, kFadeLinear, 0, true).IsOk();
     },
     [](const TChannels& d, const TChannels&) {
       TChannels out = d;
       for (auto& channel : out)
         for (frame_t i = 100; i <= 199; ++i)
           channel[size_t(i)] *= float(i - 100) / 100.0f;
       return out;
     }},
    {"paste",
     [](TWave& d, TWave& s, quint64 all) {
       return TWavePaste::PasteAudio(d, 500, all, 0, s, 0, 299, all, false, false, true, false, "Paste")
           .IsOk();
     },
     [](const TChannels& d, const TChannels& s) {
       return Splice(
           d, 500, 0, [&](size_t c, frame_t i) { return s[c][size_t(i)]; }, 300);
     }},
    {"delete a range",
     [](TWave& d, TWave&, quint64) {
       QMutexLocker lock(d.GetMutex());
       for (auto& channel : d.GetChannels())
         channel.RemoveRange(200, 399);
       return true;
     },
     [](const TChannels& d, const TChannels&) { return Splice(d, 200, 200, {}, 0); }},
    {"insert silence",
     [](TWave& d, TWave&, quint64) {
       QMutexLocker lock(d.GetMutex());
       for (auto& channel : d.GetChannels())
         channel.InsertSilence(300, 50);
       return true;
     },
     [](const TChannels& d, const TChannels&) {
       return Splice(
           d, 300, 0, [](size_t, frame_t) { return 0.0f; }, 50);
     }},
    {"delete",
     [](TWave& d, TWave&, quint64 all) {
       return TWaveSegmentEdits::DeleteRange(d, all, 200, 399, 0, true).IsOk();
     },
     [](const TChannels& d, const TChannels&) { return Splice(d, 200, 200, {}, 0); }},
    {"silence",
     [](TWave& d, TWave&, quint64 all) { return TWaveSegmentEdits::Silence(d, all, 100, 2999, true).IsOk(); },
     [](const TChannels& d, const TChannels&) {
       return Splice(
           d, 100, 2900, [](size_t, frame_t) { return 0.0f; }, 2900);
     }},
    {"insert silence at the end",
     [](TWave& d, TWave&, quint64 all) {
       return TWaveSegmentEdits::InsertSilence(d, all, 3000, 3049, true).IsOk();
     },
     [](const TChannels& d, const TChannels&) {
       return Splice(
           d, 3000, 0, [](size_t, frame_t) { return 0.0f; }, 50);
     }},
    {"move",
     [](TWave& d, TWave&, quint64 all) {
       return TWaveSegmentEdits::MoveRange(d, all, 0, all, 1000, 1099, true).IsOk();
     },
     [](const TChannels& d, const TChannels&) {
       TChannels moved = Splice(d, 1000, 100, {}, 0);
       return Splice(
           moved, 0, 0, [&](size_t c, frame_t i) { return d[c][size_t(1000 + i)]; }, 100);
     }},
    {"process through",
     [](TWave& d, TWave&, quint64 all) {
       TRangeProcessing request;
       request.channels = TChannelSet(-1, all);
       request.first = 100;
       request.last = 2899;
       request.progressText = "Process";
       request.recordUndo = true;
       return TWaveRangeProcessing::ProcessRangeToFile(d, request).IsOk();
     },
     [](const TChannels& d, const TChannels&) { return d; }},
    {"mix",
     [](TWave& d, TWave& s, quint64 all) {
       return TWavePaste::MixAudio(d, all, 100, s, all, 1.0f, 0.5f, 0, 299, false, true);
     },
     [](const TChannels& d, const TChannels& s) {
       TChannels out = d;
       for (size_t c = 0; c < out.size(); ++c)
         for (frame_t i = 0; i < 300; ++i)
           out[c][size_t(100 + i)] += 0.5f * s[c][size_t(i)];
       return out;
     }},
};

} // namespace

TEST(WaveChannelMatrix, EveryEditCarriesEveryChannel)
{
  InstallAudioFormats();
  TScriptedMessages messages;
  TCleanup cleanup;
  for (int channels : {1, 2, 3, 4, 6, 8, 16}) {
    const quint64 all = channels == 64 ? ~quint64(0) : (quint64(1) << channels) - 1;
    for (const TEdit& edit : kEdits) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << edit.name);
      auto document = MakeWave(channels, kFrames, DocumentSample);
      auto source = MakeWave(channels, kSourceFrames, SourceSample);
      const TChannels before = ReadChannels(*document);
      const TChannels sourceSamples = ReadChannels(*source);
      bool applied = false;
      try {
        applied = edit.apply(*document, *source, all);
      } catch (const std::exception& error) {
        FAIL() << error.what();
      }
      ASSERT_TRUE(applied);
      const TChannels expected = edit.expected(before, sourceSamples);
      const TChannels got = ReadChannels(*document);
      ASSERT_EQ(got.size(), expected.size());
      for (size_t c = 0; c < got.size(); ++c) {
        ASSERT_EQ(got[c].size(), expected[c].size()) << "channel " << c;
        for (size_t i = 0; i < got[c].size(); ++i)
          ASSERT_NEAR(got[c][i], expected[c][i], 1e-6f) << "channel " << c << ", frame " << i;
      }
    }
  }
}

namespace {

// A Wave file of the document samples in the format, its path.
TFileName WriteSource(const QString& path, int channels, qint32 code, quint64 speakerMask = 0)
{
  WriteGeneratedWave(path, channels, code, kFrames, LessHalf(DocumentSample), 44100, speakerMask);
  return TFileName(path);
}

// A speaker layout per channel count: the standard ones, and for 4, 6 and
// 8 channels ones that the standard table does not give (4.0, 5.1 with
// side surrounds, 7.1).
quint64 LayoutOf(int channels)
{
  switch (channels) {
  case 4:
    return 0x107;
  case 6:
    return 0x60F;
  case 8:
    return 0x63F;
  default:
    return 0;
  }
}

quint64 SpeakerMaskOf(const TFileName& name)
{
  std::unique_ptr<TAudioFile> file(
      TAudioFile::OpenOrDecode({.name = name, .frames = -1, .monoOption = false, .noDecoding = true})
          .ValueOr(nullptr));
  return file ? file->GetSpeakerMask() : 0;
}

// A document over the file.
std::unique_ptr<TWave> OpenDocument(const TFileName& name)
{
  return OpenWaveDocument(name.qString());
}

struct TSave
{
  const char* name;
  int mode;
  bool otherName;
};

const TSave kSaves[] = {
    {"save", TSaveMode::kSave, false},
    {"save as", TSaveMode::kSaveAs, true},
    {"save a copy", TSaveMode::kSaveCopy, true},
};

TChannels ReadFile(const TFileName& name)
{
  return ReadAudioFile(name.qString());
}

} // namespace

// Every save of a document of any width writes every channel: the saved
// file holds the document's samples, the document then reads the saved
// file (or, after a copy, its own), and its own name can be saved over.
TEST(WaveChannelMatrix, EverySaveWritesEveryChannel)
{
  InstallAudioFormats();
  TScriptedMessages messages;
  TCleanup cleanup;
  QTemporaryDir folder;
  for (int channels : {1, 2, 3, 4, 6, 8, 16}) {
    for (const TSave& save : kSaves) {
      SCOPED_TRACE(testing::Message() << channels << " channels, " << save.name);
      const TFileName own =
          WriteSource(folder.filePath("own.wav"), channels, kFormatInt24LE, LayoutOf(channels));
      const quint64 layout = SpeakerMaskOf(own);
      if (LayoutOf(channels) != 0) {
        EXPECT_EQ(layout, LayoutOf(channels));
      }
      const TFileName other(folder.filePath("other.wav"));
      TFile::Delete(other);
      const TChannels original = ReadFile(own);
      auto document = OpenDocument(own);
      {
        QMutexLocker lock(document->GetMutex());
        for (auto& channel : document->GetChannels())
          if (channel.GetLength() > 0)
            channel.InsertSilence(300, 50);
      }
      document->SetChangedStatus(true);
      const TChannels expected = Splice(
          original, 300, 0, [](size_t, frame_t) { return 0.0f; }, 50);
      const TFileName destination = save.otherName ? other : own;
      TSaveMode mode(save.mode);
      ASSERT_TRUE(document->SaveToFile(nullptr, destination, mode, 0));
      ExpectSameSamples(ReadFile(destination), expected);
      EXPECT_EQ(SpeakerMaskOf(destination), layout) << "the speaker layout is kept";
      ExpectSameSamples(ReadChannels(*document), expected);
      const bool retargeted = save.mode != TSaveMode::kSaveCopy;
      EXPECT_EQ(document->GetMainFile()->GetFileName(), retargeted ? destination : own);
      EXPECT_EQ(document->HasUnsavedChanges(), !retargeted);
      if (save.mode == TSaveMode::kSaveCopy)
        ExpectSameSamples(ReadFile(own), original);
      document.reset();
      TAudioFile::DeletePendingAudioFiles();
    }
  }
}

namespace {

// The bytes of the file's audio: the "data" chunk of a Wave file, what
// follows the header of an AU file.
QByteArray AudioBytes(const TFileName& name)
{
  QFile file(name.qString());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  if (bytes.startsWith(".snd"))
    return bytes.mid(int(qFromBigEndian<quint32>(bytes.constData() + 4)));
  int offset = 12;
  while (offset + 8 <= bytes.size()) {
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + offset + 4);
    if (bytes.mid(offset, 4) == "data")
      return bytes.mid(offset + 8, int(size));
    offset += 8 + int(size) + int(size & 1);
  }
  return {};
}

struct TStoredFormat
{
  const char* name;
  int type;
  qint32 code;
  int maxChannels;
};

const TStoredFormat kStoredFormats[] = {
    {"8-bit unsigned", kFileTypeWave, kFormatUnsigned8, 16},
    {"16-bit", kFileTypeWave, kFormatInt16LE, 16},
    {"20-bit", kFileTypeWave, kFormatInt20LE, 16},
    {"24-bit", kFileTypeWave, kFormatInt24LE, 16},
    {"24-in-32-bit", kFileTypeWave, kFormatInt24In32LE, 16},
    {"32-bit", kFileTypeWave, kFormatInt32LE, 16},
    {"32-bit float", kFileTypeWave, kFormatFloat32LE, 16},
    {"64-bit float", kFileTypeWave, kFormatFloat64LE, 16},
    {"u-law", kFileTypeWave, kFormatUlaw8, 16},
    {"a-law", kFileTypeWave, kFormatAlaw8, 16},
    {"AU 16-bit", kFileTypeAu, kFormatInt16BE, 2},
    {"AU 24-bit", kFileTypeAu, kFormatInt24BE, 2},
    {"AU u-law", kFileTypeAu, kFormatUlaw8, 2},
};

// A file of the format whose samples use the whole width of every format
// (noise), written here.
TFileName WriteNoise(const QString& path, const TStoredFormat& format, int channels)
{
  TAudioWriteRequest request;
  request.destination = TFileName(path);
  request.format.type = format.type;
  request.format.formatId = format.type;
  if (format.type == kFileTypeWave && format.code == kFormatUlaw8)
    request.format.formatId = kFileTypeUlaw;
  if (format.type == kFileTypeWave && format.code == kFormatAlaw8)
    request.format.formatId = kFileTypeAlaw;
  request.pattern = TSamplePattern(format.code, channels, true, 44100);
  request.frames = kFrames;
  auto state = std::make_shared<std::pair<frame_t, quint64>>(0, 0x9E3779B97F4A7C15ull);
  const auto noise = [state, channels](double* const* buffers, int64_t, int64_t frames) {
    const int64_t count = std::min<int64_t>(frames, kFrames - state->first);
    for (int64_t i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c) {
        state->second = state->second * 6364136223846793005ull + 1442695040888963407ull;
        buffers[c][i] = double(qint64(state->second) >> 11) / double(qint64(1) << 52) * 0.9;
      }
    state->first += count;
    return count;
  };
  EXPECT_TRUE(TSafeAudioFileWriter::Write(request, {}, {}, {noise, {}})) << format.name;
  return TFileName(path);
}

} // namespace

// Audio that no edit touched reaches the saved file with the same stored
// values, in every stored format, whichever way it is saved: the bytes of
// the untouched frames are those of the original file.
TEST(WaveChannelMatrix, UntouchedAudioIsSavedExactlyInEveryStoredFormat)
{
  InstallAudioFormats();
  TScriptedMessages messages;
  TCleanup cleanup;
  QTemporaryDir folder;
  for (const TStoredFormat& format : kStoredFormats) {
    for (int channels : {1, 2, 3, 6, 16}) {
      if (channels > format.maxChannels)
        continue;
      for (const TSave& save : kSaves) {
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, " << save.name);
        const QString extension = format.type == kFileTypeAu ? "au" : "wav";
        const TFileName own = WriteNoise(folder.filePath("own." + extension), format, channels);
        const TFileName other(folder.filePath("other." + extension));
        TFile::Delete(other);
        QByteArray original = AudioBytes(own);
        ASSERT_FALSE(original.isEmpty());
        auto document = OpenDocument(own);
        // The edit: 50 frames of silence at 300; every other frame is untouched.
        {
          QMutexLocker lock(document->GetMutex());
          for (int c = 0; c < document->GetChannelCount(); ++c)
            document->GetChannels()[size_t(c)].InsertSilence(300, 50);
        }
        document->SetChangedStatus(true);
        const TFileName destination = save.otherName ? other : own;
        TSaveMode mode(save.mode);
        ASSERT_TRUE(document->SaveToFile(nullptr, destination, mode, 0));
        document.reset();
        TAudioFile::DeletePendingAudioFiles();

        QByteArray saved = AudioBytes(destination);
        if (format.code == kFormatUlaw8) {
          // u-law has two codes of the value 0 (0x7F and 0xFF): the value
          // is what must stay.
          saved.replace('\x7F', '\xFF');
          original.replace('\x7F', '\xFF');
        }
        const int frameBytes = original.size() / int(kFrames);
        ASSERT_EQ(saved.size(), original.size() + 50 * frameBytes);
        EXPECT_TRUE(saved.left(300 * frameBytes) == original.left(300 * frameBytes)) << "before the edit";
        EXPECT_TRUE(saved.mid(350 * frameBytes) == original.mid(300 * frameBytes)) << "after the edit";
      }
    }
  }
}

// The segment edits rearrange the stored audio of every format and width
// without changing a sample, and audio processed through a range comes back
// in the document's own format with every sample as it was: the document
// reads what the edit's result worked out from the samples read before.
TEST(WaveChannelMatrix, SegmentEditsKeepEverySampleOfEveryStoredFormat)
{
  InstallAudioFormats();
  TScriptedMessages messages;
  TCleanup cleanup;
  QTemporaryDir folder;
  for (const TStoredFormat& format : kStoredFormats) {
    for (int channels : {1, 2, 6}) {
      if (channels > format.maxChannels)
        continue;
      for (const TEdit& edit : kEdits) {
        const std::string name = edit.name;
        if (name != "delete" && name != "silence" && name != "move" && name != "insert silence at the end" &&
            name != "process through")
          continue;
        SCOPED_TRACE(testing::Message() << format.name << ", " << channels << " channels, " << edit.name);
        const QString extension = format.type == kFileTypeAu ? "au" : "wav";
        auto document = OpenDocument(WriteNoise(folder.filePath("edit." + extension), format, channels));
        auto source = MakeWave(channels, kSourceFrames, SourceSample);
        const TChannels before = ReadChannels(*document);
        const quint64 all = (quint64(1) << channels) - 1;
        ASSERT_TRUE(edit.apply(*document, *source, all));
        ExpectSameSamples(ReadChannels(*document), edit.expected(before, ReadChannels(*source)));
        document.reset();
        TAudioFile::DeletePendingAudioFiles();
      }
    }
  }
}

// Save As into another sample format over an existing file: a 6-channel
// 24-bit document written as 64-bit float over another file opens again, so
// the save succeeds with every sample, and the document reads the new file.
TEST(WaveChannelMatrix, SaveAsInAnotherFormatOverAnExistingFile)
{
  InstallAudioFormats();
  TScriptedMessages messages;
  TCleanup cleanup;
  QTemporaryDir folder;
  const TFileName own = WriteSource(folder.filePath("own.wav"), 6, kFormatInt24LE);
  const TFileName other = WriteSource(folder.filePath("other.wav"), 2, kFormatInt16LE);
  const TChannels original = ReadFile(own);
  auto document = OpenDocument(own);
  TAudioFileFormatConfig preset;
  preset.ResetToType(kFileTypeWave);
  preset.SetKeepBits(false);
  preset.SetBits(-64);
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(document->SaveToFile(&preset, other, mode, 0));
  EXPECT_EQ(document->GetMainFile()->GetFileName(), other);
  EXPECT_EQ(document->GetMainFile()->GetFormatCode(), kFormatFloat64LE);
  ExpectSameSamples(ReadFile(other), original);
  ExpectSameSamples(ReadChannels(*document), original);
  EXPECT_FALSE(document->HasUnsavedChanges());
}

// How a save writes a document: one channel, several mono files, the
// changed channels of a dual-mono document, through a registered codec, and
// what the document and the recent files keep afterwards.
#include "foundation/core/TException.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TSaveMode.h"
#include "framework/appkit/TScopedProgress.h"
#include "model/audio/TMarker.h"
#include "model/document/AudioFileHeaderBytes.h"
#include "model/document/TBackgroundWaveSave.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMarkerFiles.h"
#include "model/document/TWavePaste.h"
#include "model/document/TWaveSaver.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/WaveCompanionFiles.h"
#include "model/document/WaveMarkerFiles.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/EAudioFileType.h"
#include "model/file/TAudioFile.h"
#include "model/formats/AudioFormats.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <optional>

using namespace savefixtures;

namespace {

// The tests compare converted and stored rates with this value, and the in-place format reports
// the same 44100, since its header has no rate.
constexpr int kRate = 44100;
// The length matters to the disk-limit tests. One mono channel of 60000 frames takes 120000 bytes
// at 16 bits, more than the 65536 bytes OnAFullDisk allows, while a sixth of it takes 20000 and
// fits. It is also even, so a save at half the rate gives exactly 30000 frames.
constexpr int64_t kFrames = 60000;
constexpr int kCodecId = 901;      // encodes; cannot be read in place
constexpr int kOnly24BitsId = 902; // restricts its bit depths to 24
constexpr int kInPlaceId = 903;    // writes PCM in place after its own header
constexpr int kReadOnlyId = 904;   // reads in place, has no encoder

// A small codec: a header "TCDC" with channels, rate and its settings, then
// the interleaved float frames. It takes at most kMaxTaken frames a call, so
// that the writer must offer the rest again.
namespace codec {
constexpr int32_t kMaxTaken = 1500;
// Set by Register and used by the other callbacks for their reads and writes, so it has to be set
// before a format is probed or encoded.
const FIO_THostInfo* g_host = nullptr;
struct TState
{
  // The host's handle for the output, passed back unchanged with each write. The codec neither
  // opens nor closes it.
  void* writer;
  // Byte offset of the next write. It starts just behind the header and moves on only after a
  // block has been written.
  int64_t position;
  int channels;
};
// EditSettings leaves its traces here, and g_settingsAnswer is what it will return. SetUp resets
// only the call count and the answer, so the mode and channel count keep the values of the last
// call, even across tests.
int g_settingsCalls = 0;
int32_t g_settingsMode = -1;
int32_t g_settingsChannels = 0;
int32_t g_settingsAnswer = 0;
// The frame count the host passed when it closed the encoder. A cancelled save passes -1, so the
// value tells a finished encoding from an abandoned one. SetUp does not reset it, so a test that
// depends on a fresh value sets it first.
int64_t g_endFrames = 0;

// Fixed little-endian order keeps the headers the same on every host. The tests build their
// expected bytes with this function too.
QByteArray Int32(int32_t value)
{
  QByteArray bytes(4, '\0');
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// Settings are valid when they start with "ok"; others become the default.
int32_t EditSettings(int64_t, TFIO_FileProperties* properties, int32_t mode, FIO_TBytes*)
{
  ++g_settingsCalls;
  g_settingsMode = mode;
  g_settingsChannels = properties->channels;
  // The cast holds only if the host passes a TFileProperties object behind the base pointer, as
  // the settings are changed through that class.
  auto& record = *static_cast<TFileProperties*>(properties);
  // The correction is made whatever the answer is: "broken" turns into "ok-default" even when
  // g_settingsAnswer then tells the host to stop.
  if (!record.GetEncoderSettings().startsWith("ok"))
    record.SetEncoderSettings("ok-default");
  return g_settingsAnswer;
}

// Writes the tag, two four-byte numbers, then the settings, closed by a bar because their length
// varies. The settings thus start at byte 12, and "ok-fast" makes a header of 12 + 8 = 20 bytes.
// The state is allocated only after the header is written, so a failed write leaves nothing to
// free.
FIO_THandle InitEncoding(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  const QByteArray header = "TCDC" + Int32(properties->channels) + Int32(properties->sampleRate) +
                            FioBytes(properties->encoderSettings) + '|';
  if (g_host->write(writer, 0, header.constData(), header.size()) != 0)
    return nullptr;
  return new TState{writer, header.size(), properties->channels};
}

// Writes the frames at the state's position and moves it on. A failed write returns 1 and leaves
// both the position and the taken count as they were.
int32_t Encode(FIO_THandle handle, const void* samples, int32_t frames, int32_t* taken, int64_t*, FIO_TBytes*)
{
  auto* state = static_cast<TState*>(handle);
  // Without a place to report a smaller count the codec has to take the whole block, otherwise the
  // rest would be lost unnoticed. With one, an offer of 4000 stereo frames is cut to 1500, or 1500
  // * 2 * 4 = 12000 bytes, and the caller has to offer the other 2500 again.
  const int32_t count = taken ? std::min(frames, kMaxTaken) : frames;
  const int32_t length = count * state->channels * int32_t(sizeof(float));
  if (g_host->write(state->writer, state->position, samples, length) != 0)
    return 1;
  state->position += length;
  if (taken)
    *taken = count;
  return 0;
}

// Reports the file size from the position reached, header included, and frees the state, so the
// handle must not be used afterwards. It does the same for a negative frame count, which stands
// for a failed encoding.
int32_t EndEncoding(FIO_THandle handle, int64_t frames, int64_t* bytes, FIO_TBytes*)
{
  auto* state = static_cast<TState*>(handle);
  *bytes = state->position;
  g_endFrames = frames;
  delete state;
  return 0;
}

// A header of 12 bytes: "TINP" and the frame count, completed at the end.
FIO_THandle InitInPlace(void*, TFIO_FileProperties* properties, FIO_TBytes*, void* writer)
{
  // The frame count is not known yet, so zero holds its place at byte 4. EndInPlace overwrites it
  // there, and the channel count stays at byte 8.
  const QByteArray header = "TINP" + Int32(0) + Int32(properties->channels);
  if (g_host->write(writer, 0, header.constData(), header.size()) != 0)
    return nullptr;
  // Tells the host where the PCM begins. This format registers no encode function, so the samples
  // are not written by the codec, and they would overwrite the header without this offset.
  properties->dataOffset = header.size();
  return new TState{writer, header.size(), properties->channels};
}

int32_t EndInPlace(FIO_THandle handle, int64_t frames, int64_t* bytes, FIO_TBytes*)
{
  auto* state = static_cast<TState*>(handle);
  const QByteArray count = Int32(int32_t(frames));
  // Only a completed save fills in the count. After a failure, with negative frames, the header
  // keeps its zero and the result is 0. The state is freed on either path, even when this write
  // fails.
  const int32_t result = frames >= 0 ? g_host->write(state->writer, 4, count.constData(), 4) : 0;
  *bytes = 0;
  delete state;
  return result;
}

int32_t ProbeInPlace(FIO_TSource, const uint8_t* head, int32_t length, const char*)
{
  // The length is tested first, so that the comparison does not read past a head shorter than the
  // header.
  return length >= 12 && std::memcmp(head, "TINP", 4) == 0;
}

// Rebuilds the properties from the 12 header bytes. The tag is checked again here because the
// function reads the source itself and does not depend on an earlier probe. A short read or a
// wrong tag returns -1 before any property is set.
int32_t InPlaceProperties(FIO_TSource source, TFIO_FileProperties* properties, const TFIO_ContainerInfo*)
{
  char header[12];
  if (g_host->read(source, 0, header, 12) != 0 || std::memcmp(header, "TINP", 4) != 0)
    return -1;
  properties->frameCount = qFromLittleEndian<int32_t>(header + 4);
  properties->channels = qFromLittleEndian<int32_t>(header + 8);
  properties->sampleRate = 44100;
  properties->bitsPerSample = 16;
  properties->dataOffset = 12;
  // Two bytes a sample, in step with the 16 bits given above: 60000 stereo frames make 60000 * 2 *
  // 2 = 240000 bytes.
  properties->dataLength = properties->frameCount * properties->channels * 2;
  return 0;
}

void Name(char* field, size_t size, const char* text)
{
  // strncpy pads a shorter text with zeros but does not touch the last byte of the field, so a
  // text that fills it relies on that byte being zero already.
  std::strncpy(field, text, size - 1);
}

// The record's identity; the operations are filled per format.
void Describe(FIO_TFormatInfo& info, int id, uint32_t flags, uint32_t bitDepths, const char* key,
              const char* name)
{
  info.id = id;
  info.flags = flags;
  info.bitDepths = bitDepths;
  Name(info.key, sizeof info.key, key);
  Name(info.name, sizeof info.name, name);
}

// Describes one format for each index and returns 1, or returns 0 for an index past the last one.
// The cases that break share the three encoder functions set at the end. Those that return early
// do not, so a new case has to choose between the two deliberately.
int32_t Register(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  g_host = host;
  switch (index) {
  case 0:
    Describe(*info, kCodecId, kFioCanWrite | kFioCodec, 0x2 | 0x8, "tcdc", "Test Codec");
    info->sampleClass = 32;
    info->editSettings = EditSettings;
    break;
  case 1:
    Describe(*info, kOnly24BitsId, kFioCanWrite | kFioRestrictedBitDepths, 0x8, "t24", "Test 24");
    break;
  case 2:
    Describe(*info, kInPlaceId, kFioCanRead | kFioCanWrite | kFioInPlace, 0x2, "tinp", "Test In Place");
    Name(info->readExtensions, sizeof info->readExtensions, "tinp");
    info->probe = ProbeInPlace;
    info->getProperties = InPlaceProperties;
    // Only the start and the end are set, no encode function: the codec supplies the header and
    // the host puts the samples behind it.
    info->initEncoding = InitInPlace;
    info->endEncoding = EndInPlace;
    return 1;
  case 3:
    // No operation is filled in for this format, so a save that asks for it finds no encoder.
    Describe(*info, kReadOnlyId, kFioCanRead | kFioInPlace, 0x2, "tro", "Test Read Only");
    return 1;
  case 4:
    // Registered under the program's own type number rather than a test number, so that a save
    // takes the path meant for that type while the test codec does the writing.
    Describe(*info, kFileTypeLossless, kFioCanWrite | kFioCodec, 0x2, "tll", "Test Lossless");
    info->sampleClass = 32;
    break;
  default:
    return 0;
  }
  info->initEncoding = InitEncoding;
  info->encode = Encode;
  info->endEncoding = EndEncoding;
  return 1;
}
} // namespace codec

// Makes a preset for a type with that type's defaults. A channel mode of 0 leaves the channel
// settings as the reset made them. Any other value must also switch off keeping the document's
// channels, or the two settings would contradict each other.
std::shared_ptr<TAudioFileFormatConfig> PresetOf(int type, int channelMode = 0)
{
  auto preset = std::make_shared<TAudioFileFormatConfig>();
  preset->ResetToType(type);
  preset->RefreshFormatInfo();
  if (channelMode) {
    preset->SetKeepChannels(false);
    preset->SetChannelMode(channelMode);
  }
  return preset;
}

// Each test gets its own folder, freshly registered formats, an empty list of recent files and
// scripted messages in place of real ones. Tests open a document with OpenStereo or OpenDualMono,
// change it with Silence and save it with Save or SaveInBackground.
class WaveSaveFormatsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    InstallAudioFormats();
    RegisterFioFormats(codec::Register);
    codec::g_settingsCalls = 0;
    codec::g_settingsAnswer = 0;
    m_messages = &*m_scriptedMessages;
    // The list is shared by the whole process. Tests compare its exact contents, so entries from
    // an earlier test would make them fail.
    TFileHistorian::Instance().Clear();
  }
  void TearDown() override
  {
    // The document goes first because it still uses its audio files; then the files waiting for
    // deletion can go, and the formats last. Tests that open several documents in a loop repeat
    // the first two steps before they write the same names again.
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    DeleteFioFormats();
  }

  TFileName Name(const char* file) const { return TFileName(m_folder.filePath(file)); }
  // Hidden files are included so that a leftover temporary file shows up. QDir sorts the entries
  // by name, which is why the expected lists are written in that order.
  QStringList FolderFiles() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }

  // A stereo document over one file, each channel its own sine.
  void OpenStereo()
  {
    // The last argument gives each channel its own pitch, so a test notices when a save swaps the
    // channels or writes one of them twice.
    ASSERT_TRUE(WriteSineWave(Name("take.wav"), 2, kFrames, kRate, false));
    m_wave = std::make_unique<TWave>(OpenAudioFile(Name("take.wav")), "take", true);
  }
  // A stereo document over two mono files.
  void OpenDualMono()
  {
    // Both files hold the same sine, unlike the stereo fixture. Tests on this document therefore
    // check pitch 0 for both channels and tell them apart by which one was silenced.
    ASSERT_TRUE(WriteSineWave(Name("take-L.wav"), 1, kFrames, kRate));
    ASSERT_TRUE(WriteSineWave(Name("take-R.wav"), 1, kFrames, kRate));
    m_wave = std::make_unique<TWave>(OpenAudioFile(Name("take-L.wav")), "take", true);
    m_wave->PairSecondMonoFile(OpenAudioFile(Name("take-R.wav")), Name("take-R.wav"));
    ASSERT_EQ(m_wave->GetFileCount(), 2);
  }
  // Changes the channel's segments directly, under the document's lock. The last frame is
  // included, so 0 to 999 is 1000 frames, which matches the 1000 passed to IsSine as silentUpTo.
  // Tests that check for unsaved changes set that status themselves.
  void Silence(int channel)
  {
    QMutexLocker lock(m_wave->GetMutex());
    m_wave->GetChannels()[size_t(channel)].ReplaceWithSilence(0, 999);
  }
  // The name and the mode are references because a save may change both: two mono files come back
  // as joined names, and the kind may become a copy or an export. The reason for a failure is
  // dropped, so tests that need its text call the saver directly.
  bool Save(TFileName& name, TSaveMode& mode, const TAudioFileFormatConfig* preset = nullptr)
  {
    return TWaveSaver::SaveDocumentToFile(*m_wave, preset, name, mode).IsOk();
  }
  QList<TLruFile> RecentFiles() const { return TFileHistorian::Instance().ExtractSubSet(QByteArray()); }
  // Saves in the background with the writes held before their first block
  // (the document's lock keeps them from reading until the task stands
  // paused), runs whileHeld, then lets them go on and waits for the end.
  TStatus SaveInBackground(TFileName name, TSaveMode mode, const TAudioFileFormatConfig* preset = nullptr,
                           const std::function<void()>& whileHeld = {})
  {
    // Stays empty until the signal arrives, so a save that ends without telling anyone is not
    // mistaken for one that failed.
    std::optional<TStatus> outcome;
    // Connected before the save starts, so that even an early end is caught. The lambda refers to
    // a local variable, so each way out of this function has to disconnect it first.
    const QMetaObject::Connection told =
        QObject::connect(m_wave.get(), &TDocument::SignalBackgroundSaveFinished,
                         [&outcome](const TStatus& status) { outcome = status; });
    mode.background = true;
    // The order is what makes the hold reliable: lock, start, pause, unlock. If the lock were
    // released before the pause, the task could read and write blocks before whileHeld had looked
    // at the files.
    m_wave->Lock();
    const TStatus started = TWaveSaver::SaveDocumentToFile(*m_wave, preset, name, mode);
    TBackgroundWaveSave* save = m_wave->BackgroundSave();
    if (save)
      save->Pause();
    m_wave->Unlock();
    // Covers a save that was refused as well as one that ran in the foreground after all. The
    // second reports success, so it is turned into an error here; otherwise the caller would take
    // it for a background save.
    if (!started || !save) {
      QObject::disconnect(told);
      ADD_FAILURE() << "the save did not go to the background";
      return started ? TStatus(TError{}) : started;
    }
    if (whileHeld)
      whileHeld();
    save->Resume();
    m_wave->WaitUntilSaved();
    QObject::disconnect(told);
    // Deferred deletions wait for an event loop, which a test does not run, so they are carried
    // out here before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(outcome.has_value()) << "the end of the save was not told";
    return outcome.value_or(TError{});
  }

  // Declared before the document, so it is destroyed after it and the folder is removed last.
  QTemporaryDir m_folder;
  std::unique_ptr<TWave> m_wave;
  TScopedScriptedMessages m_scriptedMessages;
  TScriptedMessagePresenter* m_messages = nullptr;
};

TEST_F(WaveSaveFormatsTest, ACopyWritesTheFileAndLeavesTheDocumentOnItsOwn)
{
  OpenStereo();
  // Kept as a pointer: a copy must leave the very same file object in the document, not another
  // one opened on the same path.
  TAudioFile* own = m_wave->GetMainFile();
  QString notice;
  // The time to read the notice is appended to its text, so that one string can be checked for
  // both. A display time of 4000 makes it end in "/4000".
  QObject::connect(m_wave.get(), &TWave::SignalOperationDone,
                   [&](QString text, int readTime, int) { notice = text + "/" + QString::number(readTime); });
  TFileName copy = Name("copy.wav");
  TSaveMode mode(TSaveMode::kSaveCopy);
  ASSERT_TRUE(Save(copy, mode));

  EXPECT_EQ(m_wave->GetMainFile(), own);
  EXPECT_EQ(m_wave->SaveState().format, nullptr);
  EXPECT_EQ(copy, Name("copy.wav"));
  EXPECT_TRUE(notice.startsWith("File saved in ") && notice.endsWith("/4000")) << notice.toStdString();
  const QList<TLruFile> recent = RecentFiles();
  ASSERT_EQ(recent.size(), 1);
  EXPECT_EQ(recent[0].name, Name("copy.wav"));
  EXPECT_EQ(recent[0].context, 2);
  EXPECT_TRUE(recent[0].fileDate.isNull());

  TWave check(OpenAudioFile(Name("copy.wav")), "check", true);
  // The second channel is read because its pitch differs from the first; a copy with two equal
  // channels would fail here.
  EXPECT_TRUE(IsSine(ReadChannel(check, 1), kFrames, 1));
}

// The left or right channel alone goes straight into a mono file.
TEST_F(WaveSaveFormatsTest, OneChannelOfAStereoDocumentBecomesAMonoFile)
{
  OpenStereo();
  for (int channel : {1, 2}) {
    SCOPED_TRACE(channel);
    TFileName name = Name(channel == 1 ? "left.wav" : "right.wav");
    // The channel in the mode counts from 1, and 0 stands for the whole document. The fixture's
    // pitches count from 0, hence the channel - 1 in the check.
    TSaveMode mode(TSaveMode::kSaveCopy, QString(), channel);
    ASSERT_TRUE(Save(name, mode));
    TWave check(OpenAudioFile(name), "check", true);
    EXPECT_EQ(check.GetChannelCount(), 1);
    EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, channel - 1));
  }
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take.wav"));
  EXPECT_EQ(m_wave->GetChannelCount(), 2);
}

// A preset of two mono files turns a save as into a copy: both files are
// written, the destination names them both, and the document stays.
TEST_F(WaveSaveFormatsTest, ADualMonoPresetWritesTwoFilesAsACopy)
{
  OpenStereo();
  Silence(0);
  m_wave->SetChangedStatus(true);
  const auto preset = PresetOf(kFileTypeWave, kChannelModeDualMono);
  TFileName name = Name("pair.wav");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(Save(name, mode, preset.get()));

  // The saver itself changed the kind from save as to copy. That is why the document still reads
  // take.wav and still has unsaved changes below.
  EXPECT_EQ(mode.kind, TSaveMode::kSaveCopy);
  const QStringList written = name.qString().split('|');
  ASSERT_EQ(written.size(), 2) << name.qString().toStdString();
  EXPECT_EQ(RecentFiles().value(0).name, name) << "the joined names";
  for (int c = 0; c < 2; ++c) {
    TWave check(OpenAudioFile(TFileName(written[c])), "check", true);
    EXPECT_EQ(check.GetChannelCount(), 1);
    // Only the first channel was silenced, so the first file has to start with 1000 silent frames
    // and the second with none. Swapped files would fail on the pitch and on the silence.
    EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, c, c == 0 ? 1000 : 0)) << c;
  }
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take.wav"));
  EXPECT_TRUE(m_wave->HasUnsavedChanges());
}

TEST_F(WaveSaveFormatsTest, ADualMonoDocumentWritesOnlyItsChangedChannelsBack)
{
  OpenDualMono();
  const QByteArray left = Contents(Name("take-L.wav"));
  TAudioFile* leftFile = m_wave->GetMainFile();
  Silence(1);
  m_wave->SetChangedStatus(true);
  TFileName name = Name("take-L.wav");
  TSaveMode mode(TSaveMode::kSave);
  ASSERT_TRUE(Save(name, mode));

  EXPECT_EQ(Contents(Name("take-L.wav")), left) << "the unchanged channel is not written";
  EXPECT_EQ(m_wave->GetMainFile(), leftFile);
  EXPECT_EQ(m_wave->GetFileCount(), 2);
  EXPECT_EQ(m_wave->GetSecondFile()->GetFileName(), Name("take-R.wav"));
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 0, 1000));
  EXPECT_EQ(m_wave->GetFileNameList(), (QList<TFileName>{Name("take-L.wav"), Name("take-R.wav")}));
  // Files waiting for deletion go first, so that the list shows only what the save leaves behind
  // for good.
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), (QStringList{"take-L.wav", "take-R.wav"}));

  TWave check(OpenAudioFile(Name("take-R.wav")), "check", true);
  EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, 0, 1000));
}

// Saved as one file, a dual-mono document becomes a document of that file.
TEST_F(WaveSaveFormatsTest, ADualMonoDocumentSavedAsOneFileReadsThatFile)
{
  OpenDualMono();
  Silence(1);
  const QByteArray right = Contents(Name("take-R.wav"));
  TFileName name = Name("one.wav");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(Save(name, mode));

  EXPECT_EQ(m_wave->GetFileCount(), 1);
  EXPECT_EQ(m_wave->GetSecondFile(), nullptr);
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("one.wav"));
  // The two mono files were joined into one stereo file. The silence on the second channel,
  // checked below, shows that the edit went into the right half.
  EXPECT_EQ(m_wave->GetMainFile()->GetChannelCount(), 2);
  EXPECT_EQ(m_wave->GetFileNameList(), QList<TFileName>{Name("one.wav")});
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 0), kFrames, 0));
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 0, 1000));
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), (QStringList{"one.wav", "take-L.wav", "take-R.wav"}));
  EXPECT_EQ(Contents(Name("take-R.wav")), right) << "the old files stay as they were";
}

TEST_F(WaveSaveFormatsTest, AFailedChannelStopsTheDualMonoSave)
{
  OpenDualMono();
  const QByteArray left = Contents(Name("take-L.wav"));
  const QByteArray right = Contents(Name("take-R.wav"));
  Silence(0);
  Silence(1);
  TFileName name = Name("take-L.wav");
  TSaveMode mode(TSaveMode::kSave);
  // Each channel needs 120000 bytes and the limit is 65536, so the save already fails on the first
  // file it writes. The document keeps its edit, as the read below shows, and can be saved again.
  EXPECT_FALSE(OnAFullDisk([&] { return Save(name, mode); }));

  EXPECT_EQ(Contents(Name("take-L.wav")), left);
  EXPECT_EQ(Contents(Name("take-R.wav")), right);
  EXPECT_EQ(FolderFiles(), (QStringList{"take-L.wav", "take-R.wav"}));
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 0), kFrames, 0, 1000));
  EXPECT_TRUE(RecentFiles().isEmpty());
}

// In the background the changed channels are written first, each into a
// file of its own; only when both are whole do they take their places.
TEST_F(WaveSaveFormatsTest, ADualMonoDocumentWritesItsChangedChannelsInTheBackground)
{
  OpenDualMono();
  const QByteArray left = Contents(Name("take-L.wav"));
  const QByteArray right = Contents(Name("take-R.wav"));
  Silence(0);
  Silence(1);
  m_wave->SetChangedStatus(true);
  // The checks in the lambda run while the writer is paused. A failed ASSERT there leaves only the
  // lambda, so the save still resumes and ends in an orderly way.
  const TStatus saved = SaveInBackground(Name("take-L.wav"), TSaveMode(TSaveMode::kSave), nullptr, [&] {
    EXPECT_TRUE(m_wave->IsLockedWhileSaving());
    EXPECT_TRUE(m_wave->GetTitle(TDocument::kTitleModifiedMark).endsWith(" [LOCKED WHILE SAVING]"))
        << m_wave->GetTitle(TDocument::kTitleModifiedMark).toStdString();
    // The range lies outside the 1000 frames silenced earlier. Had the edit gone through despite
    // the refusal, frames 2000 to 2999 would be silent and the IsSine checks after the save would
    // fail.
    const TStatus edit = TWaveSegmentEdits::Silence(*m_wave, 3, 2000, 2999, true);
    ASSERT_FALSE(edit.IsOk());
    EXPECT_EQ(edit.Error().text, "This file is already being processed.");
    const TStatus rename = m_wave->CanStartRename();
    ASSERT_FALSE(rename.IsOk());
    EXPECT_EQ(rename.Error().text, RenameRefusalWhileProcessesRun({"Saving take-L.wav"}));
    EXPECT_EQ(Contents(Name("take-L.wav")), left);
    EXPECT_EQ(Contents(Name("take-R.wav")), right);
  });
  ASSERT_TRUE(saved.IsOk()) << saved.Error().text.toStdString();

  EXPECT_FALSE(m_wave->IsLockedWhileSaving());
  EXPECT_FALSE(m_wave->HasUnsavedChanges());
  EXPECT_EQ(m_wave->GetFileNameList(), (QList<TFileName>{Name("take-L.wav"), Name("take-R.wav")}));
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(IsSine(ReadChannel(*m_wave, c), kFrames, 0, 1000)) << c;
  TAudioFile::DeletePendingAudioFiles();
  EXPECT_EQ(FolderFiles(), (QStringList{"take-L.wav", "take-R.wav"}));
  for (const char* file : {"take-L.wav", "take-R.wav"}) {
    TWave check(OpenAudioFile(Name(file)), "check", true);
    EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, 0, 1000)) << file;
  }
}

// The short left file is written whole; the right one runs into the full
// disk. Neither takes its place, in the foreground or in the background.
TEST_F(WaveSaveFormatsTest, AFailedChannelLeavesEveryFileAsItWas)
{
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "in the background" : "in the foreground");
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    OpenDualMono();
    const QByteArray left = Contents(Name("take-L.wav"));
    const QByteArray right = Contents(Name("take-R.wav"));
    {
      QMutexLocker lock(m_wave->GetMutex());
      // Leaves frames 0 to 9999 on the left, 20000 bytes that fit under the limit, while the right
      // channel still needs 120000. So the failure comes only after one channel has been written
      // whole.
      m_wave->GetChannels()[0].RemoveRange(kFrames / 6, kFrames - 1);
    }
    Silence(1);
    m_wave->SetChangedStatus(true);
    // The limit lasts until the lambda returns. SaveInBackground waits for the end of the save, so
    // the background writes fall under the limit too.
    const TStatus saved = OnAFullDisk([&] {
      TFileName name = Name("take-L.wav");
      TSaveMode mode(TSaveMode::kSave);
      return background ? SaveInBackground(name, mode)
                        : TWaveSaver::SaveDocumentToFile(*m_wave, nullptr, name, mode);
    });
    ASSERT_FALSE(saved.IsOk());
    // The error names the right file, which shows that the left one got through and was then held
    // back.
    EXPECT_TRUE(saved.Error().text.contains(Name("take-R.wav").qString()))
        << saved.Error().text.toStdString();

    EXPECT_EQ(Contents(Name("take-L.wav")), left);
    EXPECT_EQ(Contents(Name("take-R.wav")), right);
    TAudioFile::DeletePendingAudioFiles();
    EXPECT_EQ(FolderFiles(), (QStringList{"take-L.wav", "take-R.wav"})) << "no temporary file is left";
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    EXPECT_FALSE(m_wave->IsLockedWhileSaving());
    EXPECT_TRUE(m_wave->CanBeProcessed().IsOk());
    // The shortened channel still has its 10000 frames: the failed save neither took the edit back
    // nor reloaded the file.
    EXPECT_EQ(ReadChannel(*m_wave, 0).size(), size_t(kFrames / 6));
  }
}

// A copy as two mono files and an encoding at another rate go on in the
// background too, and leave the files a save in the foreground writes.
TEST_F(WaveSaveFormatsTest, SavesOfSeveralFilesOrAnotherRateWriteInTheBackgroundWhatTheForegroundWrites)
{
  OpenStereo();
  Silence(0);
  m_wave->SetChangedStatus(true);
  auto encodedAtHalfRate = PresetOf(kCodecId);
  encodedAtHalfRate->SetEncoderSettings("ok-fast");
  encodedAtHalfRate->SetKeepRate(false);
  encodedAtHalfRate->SetSampleRate(22050);
  const struct
  {
    const char* what;
    std::shared_ptr<TAudioFileFormatConfig> preset;
    const char* extension;
    int files;
  } cases[] = {
      {"two mono files", PresetOf(kFileTypeWave, kChannelModeDualMono), "wav", 2},
      {"encoded at another rate", encodedAtHalfRate, "tcd", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFileName foreground = Name(qPrintable(QStringLiteral("fg.%1").arg(c.extension)));
    TSaveMode mode(TSaveMode::kSaveCopy);
    ASSERT_TRUE(Save(foreground, mode, c.preset.get()));
    const QStringList foregroundFiles = foreground.qString().split('|');
    ASSERT_EQ(foregroundFiles.size(), c.files);
    // SaveInBackground takes the name by value, so the names the saver chose do not come back.
    // They are derived from the foreground names by exchanging the first two letters, as in fg.tcd
    // and bg.tcd.
    QStringList backgroundFiles;
    for (const QString& file : foregroundFiles)
      backgroundFiles << m_folder.filePath("bg" + QFileInfo(file).fileName().mid(2));

    const TStatus saved = SaveInBackground(Name(qPrintable(QStringLiteral("bg.%1").arg(c.extension))),
                                           TSaveMode(TSaveMode::kSaveCopy), c.preset.get(), [&] {
                                             EXPECT_TRUE(m_wave->IsLockedWhileSaving());
                                             for (const QString& file : backgroundFiles)
                                               EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
                                           });
    ASSERT_TRUE(saved.IsOk()) << saved.Error().text.toStdString();
    for (int i = 0; i < c.files; ++i) {
      EXPECT_FALSE(Contents(TFileName(foregroundFiles[i])).isEmpty());
      // Compared byte for byte, so a difference in the header, the settings or the rate conversion
      // would show as well as one in the samples.
      EXPECT_EQ(Contents(TFileName(backgroundFiles[i])), Contents(TFileName(foregroundFiles[i])))
          << backgroundFiles[i].toStdString();
    }
    EXPECT_TRUE(m_wave->HasUnsavedChanges()) << "a copy leaves the document";
    EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take.wav"));
  }
}

TEST_F(WaveSaveFormatsTest, ABitDepthTheFormatCannotWriteIsRefusedBeforeAnythingIsWritten)
{
  OpenStereo();
  // The source is a 16-bit file and the preset does not ask for another resolution, while this
  // format takes 24 bits only.
  const auto preset = PresetOf(kOnly24BitsId);
  TFileName name = Name("out.t24");
  TSaveMode mode(TSaveMode::kSaveAs);
  // The save runs inside a command: the user is told, nothing is thrown.
  TSaveMode refused(TSaveMode::kSaveAs);
  const TStatus saved = TWaveSaver::SaveDocumentToFile(*m_wave, preset.get(), name, refused);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.Error().text,
            "The file \"" + name.qString() +
                "\" could not be saved.\n\nThe file format \"Test 24\" does not support this "
                "resolution (\"16 bit\")");
  // The reason comes back in the status and no message box is shown. The caller decides how to
  // tell the user.
  EXPECT_EQ(m_messages->Shown(), QStringList());
  EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
}

// An encoded Save As of a dual-mono document: the document keeps reading
// its files and keeps the first as its own, but stands for the encoded file
// and is saved; an encoded copy is an export, which is not repeated.
// An encoder asked for another rate gets the audio converted: the frames
// the audio lasts at that rate, each channel its own tone.
TEST_F(WaveSaveFormatsTest, AnEncodedSaveAtAnotherRateEncodesTheConvertedAudio)
{
  OpenStereo();
  const auto preset = PresetOf(kCodecId);
  preset->SetEncoderSettings("ok-fast");
  preset->SetKeepRate(false);
  preset->SetSampleRate(22050);
  TFileName name = Name("half.tcd");
  TSaveMode mode(TSaveMode::kSaveCopy);
  ASSERT_TRUE(Save(name, mode, preset.get()));

  const QByteArray bytes = Contents(Name("half.tcd"));
  const QByteArray header = "TCDC" + codec::Int32(2) + codec::Int32(22050) + "ok-fast|";
  ASSERT_TRUE(bytes.startsWith(header));
  // A stereo frame of floats takes 2 * 4 = 8 bytes. With 30000 frames expected, that is 240000
  // bytes behind the 20-byte header.
  const int64_t frames = (bytes.size() - header.size()) / 8;
  EXPECT_EQ(frames, kFrames / 2);
  EXPECT_EQ(codec::g_endFrames, kFrames / 2);
  const auto* samples = reinterpret_cast<const float*>(bytes.constData() + header.size());
  // Frame j at 22050 falls at the same moment as frame 2 * j at 44100, so the original sine serves
  // as the measure. A thousand frames at each end are left out, where a rate converter has no
  // neighbours on one side.
  for (int64_t j = 1000; j + 1000 < frames; j += 111)
    for (int c = 0; c < 2; ++c)
      ASSERT_NEAR(samples[2 * j + c], SineAt(2 * j, c), 1e-3) << "frame " << j << " channel " << c;
  EXPECT_EQ(m_wave->GetSampleRate(), kRate) << "a copy leaves the document";
}

TEST_F(WaveSaveFormatsTest, AnEncodedSaveKeepsTheFormatAndAnExportIsNotRepeated)
{
  OpenDualMono();
  Silence(1);
  // Fetched now because the document no longer names this file after the save. It must have lost
  // its owner by then, yet its audio has to remain readable, as the check on channel 1 shows.
  TAudioFile* right = m_wave->GetSecondFile();
  const auto preset = PresetOf(kCodecId);
  preset->SetEncoderSettings("ok-fast");
  TFileName name = Name("take.tcd");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(Save(name, mode, preset.get()));

  EXPECT_EQ(mode.kind, TSaveMode::kSaveAs);
  EXPECT_FALSE(m_wave->HasUnsavedChanges()) << "what the document holds is saved";
  ASSERT_NE(m_wave->SaveState().format, nullptr);
  EXPECT_EQ(m_wave->SaveState().format->Format(), kCodecId);
  EXPECT_EQ(m_wave->SaveState().name, Name("take.tcd"));
  EXPECT_EQ(m_wave->GetFileCount(), 1);
  EXPECT_EQ(m_wave->GetSecondFile(), nullptr);
  EXPECT_EQ(right->GetOwner(), nullptr);
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take-L.wav"));
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 0, 1000)) << "the document still reads the right file";
  EXPECT_EQ(codec::g_settingsCalls, 0) << "only a save under the current name checks the settings";

  // The encoded file: header, then every frame as the encoder took it.
  const QByteArray bytes = Contents(Name("take.tcd"));
  const QByteArray header = "TCDC" + codec::Int32(2) + codec::Int32(kRate) + "ok-fast|";
  // 20 + 60000 * 8 = 480020 bytes. As the codec takes at most 1500 frames when it can say so, the
  // full size also shows that the frames it left were offered again.
  ASSERT_EQ(bytes.size(), header.size() + kFrames * 2 * int(sizeof(float)));
  EXPECT_TRUE(bytes.startsWith(header));
  EXPECT_EQ(codec::g_endFrames, kFrames);
  const auto* frames = reinterpret_cast<const float*>(bytes.constData() + header.size());
  // Samples are interleaved, so 2 * 5000 is the left sample of frame 5000. The next check takes
  // the right sample of frame 500, which lies in the silenced part and must be exactly zero.
  EXPECT_NEAR(frames[2 * 5000], SineAt(5000, 0), 1e-3);
  EXPECT_EQ(frames[2 * 500 + 1], 0.0f);

  const int shown = m_messages->Shown().size();
  TSaveMode copy(TSaveMode::kSaveCopy);
  TFileName copyName = Name("copy.tcd");
  ASSERT_TRUE(Save(copyName, copy, preset.get()));
  EXPECT_EQ(copy.kind, TSaveMode::kExport);
  TFileName again = Name("again.tcd");
  // The mode is used again as the first copy left it, now an export. Repeating it is refused
  // without a message, so the number of messages shown must not grow.
  EXPECT_FALSE(Save(again, copy, preset.get()));
  EXPECT_EQ(m_messages->Shown().size(), shown);
}

TEST_F(WaveSaveFormatsTest, ACancelledEncodedSaveLeavesNoFileAndChangesNothing)
{
  OpenDualMono();
  Silence(1);
  // Cancelled the first time the save lets events run: a progress lets them
  // run at most every few tens of milliseconds, and the whole save may take
  // less than that.
  QTimer poll;
  // A timer of zero fires whenever the save lets events run, on the same thread, so the innermost
  // progress it finds belongs to the running save. Before and after the save there may be none,
  // hence the test for null.
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (TScopedProgress* bar = TScopedProgress::Innermost())
      bar->Cancel();
  });
  poll.start(0);
  // SetUp does not clear this value, so a count left by another test could be mistaken for the
  // result.
  codec::g_endFrames = 0;
  TFileName name = Name("take.tcd");
  TSaveMode mode(TSaveMode::kSaveAs);
  EXPECT_FALSE(Save(name, mode, PresetOf(kCodecId).get()));

  EXPECT_EQ(codec::g_endFrames, -1) << "the encoder is closed as failed";
  EXPECT_TRUE(m_messages->Shown().isEmpty()) << "a cancel is no error";
  EXPECT_EQ(FolderFiles(), (QStringList{"take-L.wav", "take-R.wav"}));
  EXPECT_EQ(mode.kind, TSaveMode::kSaveAs);
  EXPECT_EQ(m_wave->SaveState().format, nullptr);
  EXPECT_EQ(m_wave->GetFileCount(), 2);
  EXPECT_TRUE(RecentFiles().isEmpty());
}

// The lossless type that keeps its markers inside gets the header with the
// marker chunk as its metadata.
TEST_F(WaveSaveFormatsTest, TheLosslessTypeTakesTheHeaderWithItsMarkers)
{
  OpenStereo();
  // The position is looked for as text in the metadata below, so a header without the marker, or
  // with a shifted one, would fail.
  m_wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 30000));
  TFileName name = Name("take.tll");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(Save(name, mode, PresetOf(kFileTypeLossless).get()));
  ASSERT_NE(m_wave->SaveState().format, nullptr);
  const QByteArray header = m_wave->SaveState().format->Metadata();
  EXPECT_TRUE(header.startsWith("RIFF"));
  EXPECT_TRUE(header.contains("pgmk"));
  EXPECT_TRUE(header.contains("Pos=30000"));
}

// A save under the current name lets the codec check its settings first.
TEST_F(WaveSaveFormatsTest, TheCodecChecksItsSettingsBeforeASaveUnderTheCurrentName)
{
  OpenStereo();
  struct TCase
  {
    QByteArray settings;
    int32_t answer;
    bool saved;
    QByteArray written;
  };
  // The first settings are accepted, the second are replaced by the default and saved that way,
  // and the third are valid but the codec answers -1, so the save must stop before a file exists.
  const TCase cases[] = {
      {"ok-slow", 0, true, "ok-slow|"},
      {"broken", 0, true, "ok-default|"},
      {"ok-slow", -1, false, ""},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.settings.toStdString() + " " + std::to_string(test.answer));
    // The three cases share one name. A file left by the case before would pass for a written one
    // in the last case, where none may appear.
    QFile::remove(Name("take.tcd").qString());
    codec::g_settingsCalls = 0;
    codec::g_settingsAnswer = test.answer;
    const auto preset = PresetOf(kCodecId);
    preset->SetEncoderSettings(test.settings);
    TFileName name = Name("take.tcd");
    TSaveMode mode(TSaveMode::kSave);
    EXPECT_EQ(Save(name, mode, preset.get()), test.saved);
    EXPECT_EQ(codec::g_settingsCalls, 1);
    EXPECT_EQ(codec::g_settingsMode, 1);
    EXPECT_EQ(codec::g_settingsChannels, 2);
    EXPECT_EQ(QFile::exists(Name("take.tcd").qString()), test.saved);
    if (test.saved) {
      // Skips the tag, the channel count and the rate, 4 bytes each. The bar is compared too, so
      // settings with something extra at the end do not pass.
      EXPECT_EQ(Contents(Name("take.tcd")).mid(12, test.written.size()), test.written);
    }
  }
}

// A registered format that reads in place gets its samples as PCM after the
// header its encoder wrote.
TEST_F(WaveSaveFormatsTest, AnInPlaceFormatGetsPcmAfterItsHeader)
{
  OpenStereo();
  const auto preset = PresetOf(kInPlaceId);
  TFileName name = Name("copy.tinp");
  TSaveMode mode(TSaveMode::kSaveCopy);
  ASSERT_TRUE(Save(name, mode, preset.get()));

  const QByteArray bytes = Contents(name);
  ASSERT_EQ(bytes.size(), 12 + kFrames * 4);
  EXPECT_EQ(bytes.left(12), "TINP" + codec::Int32(int32_t(kFrames)) + codec::Int32(2));
  // A 16-bit stereo frame takes 4 bytes and the right sample follows the left by 2, so frame 3000
  // is read at 12 + 12000 + 2 = 12014.
  const int16_t right = qFromLittleEndian<int16_t>(bytes.constData() + 12 + 4 * 3000 + 2);
  EXPECT_NEAR(right / 32768.0, SineAt(3000, 1), 1e-3);
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take.wav"));
}

// Saved as an in-place format, the document reads the new file; a
// dual-mono document in that format writes its changed channel back alone.
TEST_F(WaveSaveFormatsTest, InPlaceFormatsReadTheirNewFilesAndWriteChangedChannelsBack)
{
  OpenStereo();
  const auto preset = PresetOf(kInPlaceId);
  TFileName as = Name("as.tinp");
  TSaveMode saveAs(TSaveMode::kSaveAs);
  ASSERT_TRUE(Save(as, saveAs, preset.get()));
  EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("as.tinp"));
  EXPECT_EQ(m_wave->GetFileType().formatId, kInPlaceId);
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 1));

  const auto pairPreset = PresetOf(kInPlaceId, kChannelModeDualMono);
  TFileName pair = Name("pair.tinp");
  TSaveMode copy(TSaveMode::kSaveCopy);
  ASSERT_TRUE(Save(pair, copy, pairPreset.get()));
  const QStringList names = pair.qString().split('|');
  ASSERT_EQ(names.size(), 2);

  // The document is built anew from the two files just written, so that the save below starts from
  // a dual-mono document whose own files are in this format.
  m_wave = std::make_unique<TWave>(OpenAudioFile(TFileName(names[0])), "pair", true);
  m_wave->PairSecondMonoFile(OpenAudioFile(TFileName(names[1])), TFileName(names[1]));
  ASSERT_EQ(m_wave->GetFileCount(), 2);
  const QByteArray left = Contents(TFileName(names[0]));
  Silence(1);
  TFileName own(names[0]);
  TSaveMode save(TSaveMode::kSave);
  ASSERT_TRUE(Save(own, save, preset.get()));
  EXPECT_EQ(Contents(TFileName(names[0])), left);
  EXPECT_EQ(m_wave->GetSecondFile()->GetFileName(), TFileName(names[1]));
  // The pair came from the stereo document, so the second channel keeps pitch 1 here, unlike in
  // the documents of OpenDualMono.
  EXPECT_TRUE(IsSine(ReadChannel(*m_wave, 1), kFrames, 1, 1000));
  TWave check(OpenAudioFile(TFileName(names[1])), "check", true);
  EXPECT_EQ(check.GetChannelCount(), 1);
  EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, 1, 1000));
}

// Writing the changed channels back into their own files is the save under
// the document's name only: a save as or a copy in an in-place format goes
// to the destination and leaves the document's files as they were.
TEST_F(WaveSaveFormatsTest, ADualMonoSaveAsOrCopyInAnInPlaceFormatWritesTheDestination)
{
  const auto preset = PresetOf(kInPlaceId);
  for (int kind : {TSaveMode::kSaveAs, TSaveMode::kSaveCopy}) {
    SCOPED_TRACE(kind);
    OpenDualMono();
    const QByteArray left = Contents(Name("take-L.wav"));
    const QByteArray right = Contents(Name("take-R.wav"));
    Silence(1);
    m_wave->SetChangedStatus(true);
    TFileName name = Name("out.tinp");
    TSaveMode mode(kind);
    ASSERT_TRUE(Save(name, mode, preset.get()));

    EXPECT_EQ(Contents(Name("take-L.wav")), left);
    EXPECT_EQ(Contents(Name("take-R.wav")), right);
    const QByteArray bytes = Contents(Name("out.tinp"));
    ASSERT_EQ(bytes.size(), 12 + kFrames * 4);
    EXPECT_EQ(bytes.left(12), "TINP" + codec::Int32(int32_t(kFrames)) + codec::Int32(2));
    // Right sample of frame 500, at byte 12 + 2000 + 2 = 2014. It lies in the silenced part, so
    // the destination holds the edited audio and not the old file's.
    EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + 12 + 4 * 500 + 2), 0);
    // Only a save as moves the document to the new file; after a copy it still reads its first
    // mono file.
    EXPECT_EQ(m_wave->GetMainFile()->GetFileName(),
              kind == TSaveMode::kSaveAs ? Name("out.tinp") : Name("take-L.wav"));
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
    QFile::remove(m_folder.filePath("out.tinp"));
  }
}

// A copy leaves the document as it was, its undo steps included, whichever
// way it is written.
TEST_F(WaveSaveFormatsTest, ACopyKeepsTheDocumentsUndoSteps)
{
  const struct
  {
    const char* what;
    bool dualMono;
    std::shared_ptr<TAudioFileFormatConfig> preset;
  } cases[] = {
      {"in-place format", false, PresetOf(kInPlaceId)},
      {"dual mono as one file", true, PresetOf(kFileTypeWave)},
      {"plain", false, PresetOf(kFileTypeWave)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dualMono)
      OpenDualMono();
    else
      OpenStereo();
    // Pastes the document's first 100 frames into itself through the regular edit, which leaves an
    // undo step to look for. Silence changes the segments directly and would not serve here.
    ASSERT_TRUE(
        TWavePaste::PasteAudio(*m_wave, 0, 3, 0, *m_wave, 0, 99, 3, false, false, true, true, "Paste"));
    ASSERT_TRUE(m_wave->CanUndo());
    TFileName name = Name("copy.out");
    TSaveMode mode(TSaveMode::kSaveCopy);
    ASSERT_TRUE(Save(name, mode, c.preset.get()));
    EXPECT_TRUE(m_wave->CanUndo());
    EXPECT_TRUE(m_wave->HasUnsavedChanges());
    m_wave.reset();
    TAudioFile::DeletePendingAudioFiles();
  }
}

// Saves that cannot write what the preset asks for: the result says why, and
// nothing is written or replaced.
TEST_F(WaveSaveFormatsTest, SavesThatCannotBeWrittenLeaveEverythingAsItWas)
{
  OpenStereo();
  struct TCase
  {
    const char* what;
    std::shared_ptr<TAudioFileFormatConfig> preset;
  };
  const TCase cases[] = {
      {"a registered format without encoder", PresetOf(kReadOnlyId)},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    // Both kinds are tried because a save as would also move the document to the new file, while a
    // copy would not. Neither may leave a file or change the document.
    for (int kind : {TSaveMode::kSaveAs, TSaveMode::kSaveCopy}) {
      TFileName name = Name("out.wav");
      TSaveMode mode(kind);
      const TStatus saved = TWaveSaver::SaveDocumentToFile(*m_wave, test.preset.get(), name, mode);
      ASSERT_FALSE(saved) << "mode " << kind;
      EXPECT_TRUE(saved.Error().text.contains(name.qString())) << saved.Error().text.toStdString();
    }
    EXPECT_EQ(m_messages->Shown(), QStringList());
    EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
    EXPECT_EQ(m_wave->GetMainFile()->GetFileName(), Name("take.wav"));
  }
  EXPECT_TRUE(RecentFiles().isEmpty());
}

// A copy or a single channel written straight onto the document's own file
// would pull the file out from under the document's segments: the next time
// the document opens it by name it would read other audio. Such a save is
// refused, and a later save still writes the document's own audio.
TEST_F(WaveSaveFormatsTest, ADirectWriteOntoTheDocumentsOwnFileIsRefused)
{
  OpenStereo();
  Silence(0);
  m_wave->SetChangedStatus(true);
  const QByteArray original = Contents(Name("take.wav"));
  // Here 0 is a copy of the whole document and 1 its left channel alone. Both name the file the
  // document is reading from.
  for (int channel : {0, 1}) {
    SCOPED_TRACE(channel);
    TFileName name = Name("take.wav");
    TSaveMode mode(TSaveMode::kSaveCopy, QString(), channel);
    const TStatus saved = TWaveSaver::SaveDocumentToFile(*m_wave, nullptr, name, mode);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.Error().text.contains("is the document's own file"))
        << saved.Error().text.toStdString();
    EXPECT_EQ(Contents(Name("take.wav")), original);
    EXPECT_EQ(FolderFiles(), QStringList{"take.wav"});
  }

  // The same destination is allowed for the plain save. Reading the file anew shows the silenced
  // left channel and the untouched right one, so the two refusals did no harm to the document's
  // audio.
  TFileName own = Name("take.wav");
  TSaveMode save(TSaveMode::kSave);
  ASSERT_TRUE(Save(own, save));
  TWave check(OpenAudioFile(Name("take.wav")), "check", true);
  ASSERT_EQ(check.GetChannelCount(), 2);
  EXPECT_TRUE(IsSine(ReadChannel(check, 0), kFrames, 0, 1000));
  EXPECT_TRUE(IsSine(ReadChannel(check, 1), kFrames, 1));
}

TEST_F(WaveSaveFormatsTest, TheDocumentTakesTheWrittenFormatOnlyForItsOwnSaves)
{
  OpenDualMono();
  struct TCase
  {
    int mode;
    int channelMode;
    bool takes;
  };
  // The last two rows differ only in the mode: with channel mode 7 a document of two files takes
  // the format in mode 1 but not in mode 2. With channel mode 0 the mode alone decides.
  const TCase cases[] = {
      {1, 0, true},  {2, 0, true},  {3, 0, true},  {5, 0, true}, {8, 0, true},
      {4, 0, false}, {6, 0, false}, {7, 0, false}, {1, 7, true}, {2, 7, false},
  };
  for (const TCase& test : cases) {
    TAudioFileFormatConfig preset;
    preset.SetChannelMode(test.channelMode);
    EXPECT_EQ(TWaveSaver::TakesSavedFormat(*m_wave, test.mode, preset), test.takes)
        << test.mode << " " << test.channelMode;
  }
  // Mode 1 with the dual-mono setting is asked again for a document of one file. The format is not
  // taken then, so the answer also depends on how many files the document has.
  OpenStereo();
  TAudioFileFormatConfig dualMono;
  dualMono.SetChannelMode(kChannelModeDualMono);
  EXPECT_FALSE(TWaveSaver::TakesSavedFormat(*m_wave, 1, dualMono)) << "one file";
}

// The markers inside written files follow the two preferences and the
// written rate.
TEST_F(WaveSaveFormatsTest, EmbeddedMarkersFollowThePreferencesAndTheRate)
{
  OpenStereo();
  m_wave->GetMarkerSequence()->InsertSorted(std::make_unique<TMarker>("m", "", 30000));
  struct TCase
  {
    bool riff, bwf;
    int rate;
    frame_t position; // -1: no markers
  };
  // Either preference alone is enough to get markers. A rate of 0 leaves positions as they are,
  // and half the document's rate halves them: 30000 * 22050 / 44100 = 15000.
  const TCase cases[] = {
      {false, false, 0, -1},
      {true, false, 0, 30000},
      {false, true, kRate, 30000},
      {true, true, kRate / 2, 15000},
  };
  TWaveMarkerPreferences& preferences = WaveMarkerPreferences();
  // The preferences are shared by the whole process, so the old values are put back at the end for
  // the tests that follow.
  const TWaveMarkerPreferences kept = preferences;
  for (const TCase& test : cases) {
    preferences.writeRiffMarkers = test.riff;
    preferences.writeBwfMarkers = test.bwf;
    const std::unique_ptr<TMarkerSequence> markers = BuildEmbeddedMarkers(*m_wave, test.rate);
    if (test.position < 0) {
      EXPECT_EQ(markers, nullptr);
      continue;
    }
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->Count(), 1);
    EXPECT_EQ(markers->At(0)->GetPosition(), test.position) << test.rate;
  }
  preferences = kept;
  // The scaled positions belong to the returned copy. Scaling the document's own markers would
  // move them a little further with each save.
  EXPECT_EQ(m_wave->GetMarkerSequence()->At(0)->GetPosition(), 30000) << "the document's own stay";
}

// The header of the lossless type that keeps its markers inside: the
// document's chunks and the marker chunk, no audio.
TEST_F(WaveSaveFormatsTest, AHeaderCarriesTheMarkerChunkAndLeavesTheFileAsItWas)
{
  OpenStereo();
  TMarkerSequence& markers = *m_wave->GetMarkerSequence();
  markers.InsertSorted(std::make_unique<TMarker>("start", "", 1000, kMarkerLoopStart));
  markers.InsertSorted(std::make_unique<TMarker>("end", "", 2000, kMarkerLoopEnd));
  std::unique_ptr<Riff::Chunk> chunk = TWaveMarkerFiles::BuildMarkerChunk(*m_wave, 1.0);
  ASSERT_NE(chunk, nullptr);
  // Counted before the header is built, because the marker chunk must go into the header only and
  // not into the list of the open file.
  const int chunksBefore = m_wave->GetMainFile()->GetChunks().Count();

  // The chunk is passed as a plain pointer and still belongs to the test, which frees it at the
  // end.
  const QByteArray header =
      BuildAudioFileHeader(m_wave->GetMainFile(), TWaveMarkerFiles::BuildSamplerInfo(*m_wave),
                           m_wave->GetSamplePattern(), chunk.get());
  EXPECT_TRUE(header.startsWith("RIFF"));
  EXPECT_TRUE(header.contains("pgmk"));
  EXPECT_TRUE(header.contains("data"));
  // The audio alone would take 240000 bytes, so a header under 4096 cannot contain it, although
  // the name of the data chunk is there.
  EXPECT_LT(header.size(), 4096) << "no audio";
  EXPECT_EQ(m_wave->GetMainFile()->GetChunks().Count(), chunksBefore);
}

} // namespace

// What an audio-file document answers about its metadata: the key text of
// its sample attributes, the sequencer project its iXML names (an outside
// path, taken only when it is an existing local file), the ISRC, the CD
// data of its texts, and which files its channels use.
#include "foundation/core/Notes.h"
#include "foundation/testkit/TWaveFileBuilder.h"
#include "model/document/TWave.h"
#include "model/document/TWaveMetadataServices.h"
#include "model/document/tests/WaveSaveFixtures.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/AudioFormats.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds an iXML text with the project path, a length and a start time in the private element. The
// path goes in without XML escaping, so a test path must not contain an ampersand or an opening
// angle bracket.
QByteArray Ixml(const QString& projectPath)
{
  return ("<?xml version=\"1.0\"?><BWFXML><VANTORELL><ATTR_LIST>"
          "<ATTR><NAME>GACProjectPath</NAME><VALUE>" +
          projectPath.toUtf8() +
          "</VALUE></ATTR>"
          "<ATTR><NAME>GACAssetLength</NAME><VALUE>12.5</VALUE></ATTR>"
          "<ATTR><NAME>GACAssetStartTime</NAME><VALUE>3.25</VALUE></ATTR>"
          "</ATTR_LIST></VANTORELL></BWFXML>");
}

// A minimal ID3v2.3 tag with one "TSRC" frame in ISO-8859-1.
QByteArray Id3WithIsrc(const QByteArray& isrc)
{
  // The leading zero byte is the text encoding of the frame and counts towards its size: an ISRC
  // of 12 characters gives a payload of 13.
  const QByteArray payload = QByteArray(1, '\0') + isrc;
  QByteArray frame = "TSRC" + QByteArray(4, '\0') + QByteArray(2, '\0') + payload;
  // The size field follows the four letters of the frame name, hence offset 4. In version 2.3 it
  // is a plain big-endian number that leaves out the 10 bytes of the frame header.
  qToBigEndian<quint32>(quint32(payload.size()), frame.data() + 4);
  const int size = frame.size();
  // The length 6 has to be given, because the text contains zero bytes and would otherwise end at
  // the first one.
  QByteArray tag = QByteArray("ID3\x03\x00\x00", 6);
  // The tag size, unlike the frame size, carries 7 bits in each of its four bytes. A frame of 23
  // bytes gives 0, 0, 0, 23; a size of 200 would give 0, 0, 1, 72.
  for (const int shift : {21, 14, 7, 0})
    tag += char((size >> shift) & 0x7f);
  return tag + frame;
}

// Gives each test a temporary folder and the installed audio formats, which must be there before
// Open is called. The documents are locals of the test bodies, so they are gone when TearDown
// deletes the pending audio files. The folder is a member and goes last.
class WaveMetadataServices : public ::testing::Test
{
protected:
  void SetUp() override { InstallAudioFormats(); }
  void TearDown() override { TAudioFile::DeletePendingAudioFiles(); }

  // A document over a 16-bit stereo file with the chunks before its data.
  std::unique_ptr<TWave> Open(const QString& file, const QByteArray& chunks)
  {
    const TFileName name(m_folder.filePath(file));
    // A failed write and a failed open both give null, so each test asserts the document before
    // using it.
    if (!TWaveFileBuilder()
             .Channels(2)
             .Rate(44100)
             .ChunksBeforeData(chunks)
             .Samples(100, [](int, int) { return 0.0; })
             .WriteTo(name.qString()))
      return nullptr;
    TAudioFile* opened = savefixtures::OpenAudioFile(name);
    if (!opened)
      return nullptr;
    auto wave = std::make_unique<TWave>(opened, name.qString(), true);
    wave->SetFileName(name);
    return wave;
  }

  QTemporaryDir m_folder;
};

// Edits note and detune in place and compares the text with one made directly from the expected
// frequency. Without sample attributes the text is empty, both before they are switched on and
// after they are switched off.
TEST_F(WaveMetadataServices, TheKeyTextIsTheFrequencyOfTheKeyNoteAndItsDetune)
{
  auto wave = Open("key.wav", {});
  ASSERT_TRUE(wave);
  EXPECT_TRUE(TWaveMetadataServices::GetMusicKeyText(*wave).isEmpty()) << "no sample attributes";
  TWaveMetadataServices::SetHasSampleAttributes(*wave, true);
  // Note 69 sounds at the reference itself and 81, twelve semitones higher, at twice that. A
  // detune of 50 is half a semitone, so 69 becomes 69.5. Notes outside the range, 200 as well as
  // -3, are both treated as 127; the negative one does not become 0.
  const struct
  {
    int note;
    int detune;
    double reference;
    double frequency;
  } cases[] = {
      {69, 0, 440, 440},
      {69, 0, 432, 432},
      {81, 0, 440, 880},
      {200, 0, 440, NoteToFrequency(127.0)},
      {-3, 0, 440, NoteToFrequency(127.0)},
      {69, 50, 440, NoteToFrequency(69.5)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.note << " " << test.detune << " at " << test.reference);
    TWaveMetadataServices::EditSampleAttributes(*wave)->baseNote = test.note;
    TWaveMetadataServices::EditSampleAttributes(*wave)->detune = test.detune;
    EXPECT_EQ(TWaveMetadataServices::GetMusicKeyText(*wave, test.reference),
              AStringFromFrequency(test.frequency, 32, nullptr, 0, test.reference).qString());
  }
  TWaveMetadataServices::SetHasSampleAttributes(*wave, false);
  EXPECT_TRUE(TWaveMetadataServices::GetMusicKeyText(*wave).isEmpty());
}

// The document and the file's record start out as the same shared object. EditSampleAttributes has
// to give the document its own copy before the change, or the 64 would show up in the file's
// record too.
TEST_F(WaveMetadataServices, AttributesSharedWithTheFileAreCopiedBeforeAChange)
{
  auto wave = Open("shared.wav", {});
  ASSERT_TRUE(wave);
  auto fileRecord = std::make_shared<TSamplerInfo>();
  fileRecord->baseNote = 60;
  wave->SetSamplerInfo(fileRecord);
  TWaveMetadataServices::EditSampleAttributes(*wave)->baseNote = 64;
  EXPECT_EQ(TWaveMetadataServices::GetSampleAttributes(*wave)->baseNote, 64);
  EXPECT_EQ(fileRecord->baseNote, 60);
}

TEST_F(WaveMetadataServices, TheSequencerProjectIsTakenOnlyWhenItIsAnExistingLocalFile)
{
  const QString project = m_folder.filePath("song.prj");
  // An empty file is enough, since the check is about existence and the content plays no part.
  QFile made(project);
  ASSERT_TRUE(made.open(QIODevice::WriteOnly));
  made.close();
  const struct
  {
    const char* what;
    QString path;
    QString taken;
  } cases[] = {
      {"existing file", project, project},
      {"missing file", m_folder.filePath("gone.prj"), {}},
      {"folder", m_folder.path(), {}},
      {"relative path", QStringLiteral("song.prj"), {}},
      {"remote address", QStringLiteral("http://example.com/song.prj"), {}},
      {"command", QStringLiteral("/bin/sh -c 'rm -rf ~'"), {}},
  };
  int n = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // A new file name for each case keeps it from meeting an audio file or a kept answer of the
    // case before.
    auto wave = Open(QStringLiteral("linked%1.wav").arg(n++), RawChunk("iXML", Ixml(test.path)));
    ASSERT_TRUE(wave);
    const TRecordedSequencerProject info = TWaveMetadataServices::ReadSequencerProjectInfo(*wave);
    // The pointer is set even when the path was turned down; a refused path shows as an empty name
    // behind it. Null and empty are therefore different answers.
    ASSERT_TRUE(info.project);
    EXPECT_EQ(info.project->qString(), test.taken);
    // Length and start time are read in each case, whether or not the path was accepted.
    EXPECT_DOUBLE_EQ(info.length, 12.5);
    EXPECT_DOUBLE_EQ(info.startTime, 3.25);
  }
}

// A document whose iXML lacks the private element still gets an answer: an empty project name and
// zeros.
TEST_F(WaveMetadataServices, WithoutThePrivateElementTheProjectIsEmptyAndReadOnce)
{
  auto wave = Open("plain.wav", RawChunk("iXML", "<?xml version=\"1.0\"?><BWFXML></BWFXML>"));
  ASSERT_TRUE(wave);
  const TRecordedSequencerProject first = TWaveMetadataServices::ReadSequencerProjectInfo(*wave);
  ASSERT_TRUE(first.project);
  EXPECT_TRUE(first.project->IsEmpty());
  EXPECT_EQ(first.length, 0);
  EXPECT_EQ(first.startTime, 0);
  const TRecordedSequencerProject again = TWaveMetadataServices::ReadSequencerProjectInfo(*wave);
  // Compares the pointers, not the names. Two parses would give equal but separate objects, so
  // equality here shows that the first answer was kept.
  EXPECT_EQ(again.project, first.project) << "the kept answer, not a second parse";
}

// The code is the text after "ISRC:" in the axml chunk, and it wins over the ID3 tag when both are
// there. The four characters of "US12" are too short for an ISRC and give an empty result.
TEST_F(WaveMetadataServices, TheIsrcComesFromTheAxmlIdentifierElseFromTheId3Tag)
{
  const QByteArray axml = "<ebucore><dc:identifier>ISRC:USRC17607839</dc:identifier></ebucore>";
  const struct
  {
    const char* what;
    QByteArray chunks;
    QByteArray isrc;
  } cases[] = {
      {"aXML", RawChunk("axml", axml), "USRC17607839"},
      {"aXML before ID3", RawChunk("axml", axml) + RawChunk("id3 ", Id3WithIsrc("GBAYE0000351")),
       "USRC17607839"},
      {"ID3 alone", RawChunk("id3 ", Id3WithIsrc("GBAYE0000351")), "GBAYE0000351"},
      {"short aXML code", RawChunk("axml", "<x>ISRC:US12</x>"), ""},
      {"nothing", {}, ""},
  };
  int n = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    auto wave = Open(QStringLiteral("isrc%1.wav").arg(n++), test.chunks);
    ASSERT_TRUE(wave);
    EXPECT_EQ(TWaveMetadataServices::GetIsrc(*wave), test.isrc);
    // The second call must give the same answer as the first, also when that answer was empty.
    EXPECT_EQ(TWaveMetadataServices::GetIsrc(*wave), test.isrc) << "kept";
  }
}

// The current channels and the saved ones are asked separately. They are emptied one after the
// other, so each step changes one answer.
TEST_F(WaveMetadataServices, SavedAndCurrentStatesTellTheFilesTheirChannelsUse)
{
  auto wave = Open("uses.wav", {});
  ASSERT_TRUE(wave);
  TAudioFile* file = wave->GetMainFile();
  EXPECT_TRUE(TWaveMetadataServices::SavedStateUsesFile(*wave, file));
  EXPECT_TRUE(TWaveMetadataServices::CurrentStateUsesFile(*wave, file));
  // Clearing the current channels leaves the saved state alone, which still refers to the file.
  for (TVirtualWave& channel : wave->GetChannels())
    channel.Clear();
  EXPECT_FALSE(TWaveMetadataServices::CurrentStateUsesFile(*wave, file));
  EXPECT_TRUE(TWaveMetadataServices::SavedStateUsesFile(*wave, file));
  wave->SaveState().channels.clear();
  EXPECT_FALSE(TWaveMetadataServices::SavedStateUsesFile(*wave, file)) << "no channels";
  EXPECT_FALSE(TWaveMetadataServices::UsesShadowCopy(*wave));
}

} // namespace

// Follows one attribute record through three holders: the document, the CD data taken from it and
// a copy of that data.
TEST_F(WaveMetadataServices, TheCdDataOfAnAudioFileIsItsIsrcAndASharedCopyOfItsSampleAttributes)
{
  auto wave = Open("cd.wav", RawChunk("id3 ", Id3WithIsrc("GBAYE0000351")));
  ASSERT_TRUE(wave);
  const TCdTrackVariables plain = CdTrackVariablesOf(wave.get());
  EXPECT_EQ(plain.isrc, QByteArray("GBAYE0000351"));
  EXPECT_EQ(plain.sampleAttributes, nullptr) << "the file has no sample attributes";
  // The ISRC does not count here: the data is empty although the code above was found.
  EXPECT_TRUE(plain.IsEmpty()) << "an audio file knows no disc and no track";
  EXPECT_EQ(plain.trackIndex, -1);

  TWaveMetadataServices::SetHasSampleAttributes(*wave, true);
  TWaveMetadataServices::EditSampleAttributes(*wave)->baseNote = 60;
  const TCdTrackVariables keyed = CdTrackVariablesOf(wave.get());
  ASSERT_NE(keyed.sampleAttributes, nullptr);
  EXPECT_EQ(keyed.sampleAttributes->baseNote, 60);
  const TCdTrackVariables copy = keyed;
  EXPECT_EQ(copy.sampleAttributes, keyed.sampleAttributes) << "copies share the attributes";
  // The record is now shared with the CD data, so the edit works on a copy. The document moves on
  // to 61 while both CD structures stay at 60.
  TWaveMetadataServices::EditSampleAttributes(*wave)->baseNote = 61;
  EXPECT_EQ(keyed.sampleAttributes->baseNote, 60) << "a later edit of the file stays the file's";
  // A null document is allowed and must not be dereferenced.
  EXPECT_EQ(CdTrackVariablesOf(nullptr).isrc, QByteArray()) << "no document, only the defaults";
}

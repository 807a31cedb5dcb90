/*
 * Feeds the format registry with registration functions written here in place of codec libraries,
 * then checks lookups, dialog filters, extension lists, capabilities and type rules. A
 * registration function is called with rising indexes and fills one record per call until it
 * answers 0. The records live in state shared by the whole process, so the fixture empties it
 * after each test, and a test registers what it needs before asking for it by id. The tests of
 * file properties and of the file data memory work on local objects alone.
 */
#include "model/formats/FormatRegistry.h"
#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameFilterSet.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/file/EAudioFileType.h"
#include "model/file/FioApi.h"
#include "model/file/TFileProperties.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/FileTypeHelpers.h"
#include "model/formats/TFileDataMemory.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Registrations compiled into the test, in the layout libraries fill.
int32_t ThreeFormats(int32_t index, const FIO_THostInfo* host, FIO_TFormatInfo* info)
{
  // Indexes 0 to 2 give the three records; answering 0 at index 3 ends the enumeration.
  if (index > 2)
    return 0;
  EXPECT_EQ(host->allocate, FioAllocate);
  info->id = 6000 + index;
  info->flags = kFioCanRead | kFioCanWrite;
  std::snprintf(info->key, sizeof info->key, "k%d", index);
  std::snprintf(info->name, sizeof info->name, "Format %d", index);
  // Reading gets two extensions and writing one, so open and save filters can be told apart: index
  // 1 gives "r1;x1" for reading and "w1" for writing.
  std::snprintf(info->readExtensions, sizeof info->readExtensions, "r%d;x%d", index, index);
  std::snprintf(info->writeExtensions, sizeof info->writeExtensions, "w%d", index);
  std::snprintf(info->defaultExtension, sizeof info->defaultExtension, "w%d", index);
  return 1;
}

// Declines at the very first index, so a registration with it yields no record at all.
int32_t RefusesAll(int32_t, const FIO_THostInfo*, FIO_TFormatInfo*)
{
  return 0;
}

// The MP3-like record of the built-in table, for filter and extension rules.
int32_t Mp3Like(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->id = 8;
  info->flags = 0x2c03;
  info->sampleClass = 32;
  // strcpy checks no bounds, so each literal must fit its array in the record, terminator
  // included.
  std::strcpy(info->key, "mp3");
  std::strcpy(info->name, "MPEG-1 Layer 3 (MP3)");
  std::strcpy(info->readExtensions, "mp3");
  std::strcpy(info->writeExtensions, "mp3");
  std::strcpy(info->defaultExtension, "mp3");
  std::strcpy(info->description, "MPEG-1 Layer 3 (MP3)");
  return 1;
}

int32_t AacLike(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->id = 27;
  info->flags = 0x2c03;
  std::strcpy(info->key, "aac");
  std::strcpy(info->name, "AAC (Advanced Audio Coding)");
  // The AAC cases of ProperExtensions without settings are decided by this list: "m4b" is in it,
  // "xyz" is not.
  std::strcpy(info->readExtensions, "aac|mp4|m4a|m4b|m4r|3gp|latm|adts");
  std::strcpy(info->writeExtensions, "aac|mp4|m4a|m4b|m4r|3gp|latm|adts");
  std::strcpy(info->defaultExtension, "aac");
  return 1;
}

int32_t Mp2Like(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->id = 7;
  info->flags = 0x2c03;
  std::strcpy(info->key, "mp2");
  std::strcpy(info->name, "MPEG-1 Layer 2");
  // "snd" also belongs to the built-in extensions, which lets KnownExtensionsAndGroups check that
  // a shared extension is listed once.
  std::strcpy(info->readExtensions, "mp2|mpa|mpg|mus|m32|m44|m48|snd");
  std::strcpy(info->writeExtensions, "mp2");
  std::strcpy(info->defaultExtension, "mp2");
  return 1;
}

// Writable above 24 bits only through its query: the FLAC-like rule.
uint32_t FlacFlags(const TFIO_FileProperties* p)
{
  // The two answers differ only in bit 0x80. Depths up to 24, and also 0 for an unset depth, get
  // the same flags as the record itself.
  return p->bitsPerSample > 24 ? 0x2c1f : 0x2c9f;
}

int32_t FlacLike(int32_t index, const FIO_THostInfo*, FIO_TFormatInfo* info)
{
  if (index != 0)
    return 0;
  info->id = 33;
  info->flags = 0x2c9f;
  // With this mask the capability test expects 8, 16 and 24 bits to be supported and 20 and 32 to
  // be refused.
  info->bitDepths = 0xb;
  std::strcpy(info->key, "flac");
  std::strcpy(info->name, "FLAC");
  std::strcpy(info->readExtensions, "flac");
  std::strcpy(info->writeExtensions, "flac");
  std::strcpy(info->defaultExtension, "flac");
  info->queryFlags = FlacFlags;
  return 1;
}

// Cleans up in TearDown rather than at the end of each test, because a failed ASSERT leaves the
// test body early and TearDown still runs.
class FormatRegistry : public ::testing::Test
{
protected:
  void TearDown() override
  {
    UnloadFioPlugins();
    DeleteFioFormats();
    // Built-in registrations outlive DeleteFioFormats: the folder test deletes the records and
    // still gets the codec back from the next load. Left in place, they would add records to later
    // tests that load libraries.
    ClearBuiltInFormatRegistrations();
  }
};

} // namespace

TEST_F(FormatRegistry, RegistersInIndexOrderAndAnswersTheFirstRecord)
{
  std::vector<const FIO_TFormatInfo*> array;
  const FIO_TFormatInfo* first = RegisterFioFormats(ThreeFormats, &array);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 6000);
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[2]->id, 6002);
  // The lookup and the array must hand out the same record, so the pointers are compared, not the
  // contents.
  EXPECT_EQ(FindFioFormat(6001), array[1]);
  EXPECT_EQ(FindFioFormat(4711), nullptr);
  // The filter is the key in braces, the name with its patterns, then the patterns alone; "r1;x1"
  // turns into "*.r1;*.x1" in both places.
  EXPECT_EQ(OpenFilterOf(array[1]), QStringLiteral("{k1}Format 1 (*.r1;*.x1)|*.r1;*.x1"));
  EXPECT_EQ(SaveFilterOf(array[1]), QStringLiteral("{k1}Format 1 (*.w1)|*.w1"));
  // A registration that yields nothing answers null and leaves the three earlier records in place.
  EXPECT_EQ(RegisterFioFormats(RefusesAll), nullptr);
  EXPECT_EQ(AllFioFormats().size(), 3u);

  RegisterFioFormats(Mp3Like);
  EXPECT_EQ(SaveFilterOf(FindFioFormat(8)), QStringLiteral("{mp3}MPEG-1 Layer 3 (MP3) (*.mp3)|*.mp3"));
}

TEST_F(FormatRegistry, LoadsFormatLibrariesFromAFolderAndSkipsTheOthers)
{
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("Fio"));
  for (const char* library : {"libFioTestFormats.so", "libFioRefusingFormats.so", "libNotAFormatLibrary.so"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(SONMIRA_TEST_FIO_DIR "/") + QLatin1String(library),
                            QDir(folder).filePath(QLatin1String(library))));
  // A built-in codec registers after the libraries; a library's record wins a shared id.
  AddBuiltInFormatRegistration(Mp3Like);
  EXPECT_EQ(LoadFioPlugins(QStringLiteral("relative/Fio")), 0);
  // Emptied between the two loads, so that the records counted below all come from the second one.
  DeleteFioFormats();
  // The answer counts libraries, not formats: one of the three files loads and brings ids 5001 and
  // 5002, while the built-in codec with id 8 is not counted.
  EXPECT_EQ(LoadFioPlugins(folder), 1);
  const auto formats = AllFioFormats();
  ASSERT_EQ(formats.size(), 3u);
  EXPECT_EQ(formats[0]->id, 5001);
  EXPECT_EQ(formats[1]->id, 5002);
  EXPECT_EQ(formats[2]->id, 8);
  EXPECT_STREQ(formats[0]->name, "Fixture Audio");
  EXPECT_EQ(OpenFilterOf(formats[1]), QStringLiteral("{fxn}Fixture By Name (named) (*.fxn)|*.fxn"));
}

TEST_F(FormatRegistry, KnownExtensionsAndGroups)
{
  RegisterFioFormats(Mp2Like);
  RegisterFioFormats(ThreeFormats);
  // The lists are built from the records present at this moment, so the call has to follow the
  // registrations.
  BuildKnownExtensionLists();
  const QString list = KnownExtensionsQ();
  EXPECT_TRUE(list.startsWith(QStringLiteral("wav|aif|aiff|au|snd|bin|raw|pcm|ulaw|alaw|w64|mp2|mpa|mpg")));
  EXPECT_FALSE(list.startsWith(QLatin1Char('|')));
  EXPECT_FALSE(list.endsWith(QLatin1Char('|')));
  // Both the built-in types and Mp2Like bring "snd"; the flat list holds it once, while the group
  // checked next still names it with its own format.
  EXPECT_EQ(list.count(QStringLiteral("|snd|")), 1);
  EXPECT_TRUE(KnownExtensionGroups().contains(QStringLiteral("mp2, mpa, mpg, mus, m32, m44, m48, snd")));
  EXPECT_TRUE(KnownExtensionGroups().contains(QStringLiteral("r0, x0")));
  const QStringList groups = KnownExtensionGroups();
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
  // Whole items only: "av" is not known because "wav" is.
  EXPECT_TRUE(IsKnownExtension(QStringLiteral("WAV")));
  // "w2" occurs only as a write extension, so the known list has to cover more than the readable
  // ones.
  EXPECT_TRUE(IsKnownExtension(QStringLiteral("w2")));
  EXPECT_FALSE(IsKnownExtension(QStringLiteral("av")));
}

TEST_F(FormatRegistry, SaveFiltersLeaveHiddenAndReadOnlyFormatsOut)
{
  RegisterFioFormats(ThreeFormats);
  const QString folder = TTestEnvironment::NewFolder(QStringLiteral("FioHidden"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(SONMIRA_TEST_FIO_DIR "/libFioTestFormats.so"),
                          QDir(folder).filePath(QStringLiteral("libFioTestFormats.so"))));
  // The library's formats join the three registered above, so the filters must cover both sources.
  LoadFioPlugins(folder);
  TFileNameFilterSet filters;
  const QString text = BuildAudioFileSaveFilters(filters);
  EXPECT_TRUE(text.startsWith(QStringLiteral("{wav}Wave (*.wav)|*.wav|{aiff}AIFF (*.aif;*.aiff;*.snd)|")));
  EXPECT_TRUE(text.contains(QStringLiteral("{k2}Format 2 (*.w2)|*.w2")));
  EXPECT_TRUE(text.contains(QStringLiteral("{fxt}")));
  EXPECT_FALSE(text.contains(QStringLiteral("{fxn}"))); // hidden
  EXPECT_FALSE(text.endsWith(QLatin1Char('|')));
  // The call above filled the set along with the text, and an entry is found there by its key.
  EXPECT_EQ(filters.FindFilterIndexFromIntName(QStringLiteral("alaw")), 4);
}

TEST_F(FormatRegistry, CapabilitiesAskTheFormatWhenPropertiesAreGiven)
{
  RegisterFioFormats(FlacLike);
  const FIO_TFormatInfo* flac = FindFioFormat(33);
  TFileProperties deep;
  deep.bitsPerSample = 32;
  TFileProperties none;
  EXPECT_TRUE(HasRestrictedBitDepths(flac));
  // At 32 bits FlacFlags answers 0x2c1f instead of 0x2c9f, and the restriction disappears. The
  // calls around this one, without properties or without a depth, keep it.
  EXPECT_FALSE(HasRestrictedBitDepths(flac, &deep));
  EXPECT_TRUE(HasRestrictedBitDepths(flac, &none)); // no bit depth: the flags decide
  EXPECT_TRUE(CanAccessInPlace(nullptr, 16) == false);
  EXPECT_FALSE(CanAccessInPlace(flac, 16));
  for (int bits : {8, 16, 24})
    EXPECT_TRUE(SupportsBitDepth(flac, bits)) << bits;
  // -32 means 32-bit float and must not pass as a depth of 32 or be mistaken for a supported one.
  for (int bits : {20, 32, -32, 12})
    EXPECT_FALSE(SupportsBitDepth(flac, bits)) << bits;
}

TEST_F(FormatRegistry, ProperExtensions)
{
  RegisterFioFormats(AacLike);
  const FIO_TFormatInfo* aac = FindFioFormat(27);
  // Builds a 24-byte AAC settings block with the container as a little-endian number at offset 0;
  // the other fields stay zero.
  auto settings = [](int container) {
    QByteArray bytes(24, '\0');
    qToLittleEndian<qint32>(container, bytes.data());
    return bytes;
  };
  struct TCase
  {
    const char* current;
    int type;
    const FIO_TFormatInfo* format;
    QByteArray settings;
    const char* expected;
  };
  // With settings, the container decides: 1 keeps "mp4", 2 turns "m4a" into "3gp". Without
  // settings the record's list decides, and without a record the type's own extensions do. An
  // extension that does not fit gives way to a default, and the unknown type 4711 leaves it alone.
  const TCase cases[] = {
      {"mp4", 27, aac, settings(1), "mp4"},
      {"MP4", 27, aac, settings(1), "m4a"}, // the container rule compares exactly
      {"m4a", 27, aac, settings(2), "3gp"},
      {"adts", 27, aac, settings(4), "adts"},
      {"m4b", 27, aac, settings(6), "aac"},
      {"M4B", 27, aac, QByteArray(), "M4B"}, // the list ignores case
      {"xyz", 27, aac, QByteArray(), "aac"},
      {"", 12, nullptr, QByteArray(), "wav"},
      {"pcm", 1, nullptr, QByteArray(), "pcm"},
      {"dat", 2, nullptr, QByteArray(), "raw"},
      {"snd", 4, nullptr, QByteArray(), "snd"},
      {"wav", 4, nullptr, QByteArray(), "aif"},
      {"SND", 5, nullptr, QByteArray(), "SND"},
      {"vox", 17, nullptr, QByteArray(), "vox"},
      {"x", 15, nullptr, QByteArray(), "ulaw"},
      {"aiff", 3, nullptr, QByteArray(), "wav"},
      {"keep", 4711, nullptr, QByteArray(), "keep"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ProperExtensionForType(c.current, c.type, c.format, 2, c.settings), QByteArray(c.expected))
        << c.current << " " << c.type;
}

TEST_F(FormatRegistry, SmallRules)
{
  EXPECT_TRUE(IsRawExtension(QStringLiteral("PCM")));
  EXPECT_TRUE(IsRawExtension(QStringLiteral("$$$")));
  EXPECT_FALSE(IsRawExtension(QStringLiteral("wav")));
  QByteArray hd(24, '\0');
  // Offset 4 holds the AAC profile, and 4 is one of the lossless ones, so the same format id 27
  // changes from lossy to lossless.
  qToLittleEndian<qint32>(4, hd.data() + 4);
  EXPECT_TRUE(IsLossyFormat(8, {}));
  EXPECT_TRUE(IsLossyFormat(27, {}));
  EXPECT_FALSE(IsLossyFormat(27, hd));
  EXPECT_FALSE(IsLossyFormat(33, {}));
  // A lossy format whose settings choose a lossless profile cannot be compared.
  EXPECT_TRUE(CheckComparableFormat(27, {}).IsOk());
  const TStatus lossless = CheckComparableFormat(27, hd);
  ASSERT_FALSE(lossless.IsOk());
  EXPECT_TRUE(lossless.Error().text.startsWith("Lossless compression does not alter the sound."));
  // Each row holds the three arguments and the expected count. {7, 1, 1, 2} and {7, 1, 0, 1}
  // differ only in the third argument, which changes the answer from 2 to 1; -1 is the answer for
  // some combinations, such as 8 with 0.
  const int modes[][4] = {{1, 2, 0, 1}, {5, 2, 0, 1},  {6, 1, 0, 2}, {7, 1, 1, 2},  {7, 1, 0, 1},
                          {8, 1, 2, 1}, {8, 1, 0, -1}, {9, 1, 2, 2}, {9, 1, 1, -1}, {0, 2, 0, 2}};
  for (const auto& m : modes)
    EXPECT_EQ(ChannelCountOfChannelMode(m[0], m[1], m[2]), m[3]) << m[0] << " " << m[2];
  EXPECT_EQ(KeyOfType(3), QByteArray("wav"));
  EXPECT_EQ(KeyOfType(17), QByteArray("alaw"));
  EXPECT_EQ(KeyOfType(16), QByteArray());
  EXPECT_EQ(AudioFileTypeName(5), QStringLiteral("Sun/NeXT"));
}

TEST_F(FormatRegistry, PropertiesCopyDeeply)
{
  TFileProperties a;
  a.channels = 2;
  a.SetMetadata("blob");
  a.SetTagText(0, "title");
  a.AddMarker(10, 20, "marker", 1, 2, 3);
  TFileProperties b(a);
  // Changing the source after the copy exposes shared storage: the copy would then show "other" or
  // lose its marker.
  a.SetMetadata("other");
  a.ClearMarkers();
  EXPECT_EQ(b.GetMetadata(), QByteArray("blob"));
  EXPECT_EQ(b.GetTagText(0), QByteArray("title"));
  ASSERT_EQ(b.markerCount, 1);
  EXPECT_EQ(FioBytes(b.markers[0].text), QByteArray("marker"));
  EXPECT_EQ(b.markers[0].extra, 3);
  // Assignment has to replace what the target already holds, so the marker of b goes away instead
  // of being kept beside the new state.
  b = a;
  EXPECT_EQ(b.markerCount, 0);
  EXPECT_EQ(b.GetMetadata(), QByteArray("other"));
}

TEST(FileDataMemory, RemembersOneEntryPerCodeAndKind)
{
  TFileDataMemory memory;
  memory.Remember("first", 16, 8, TFileDataMemory::kEncoderSettings);
  // Same code and kind as the entry before, so it replaces both the blob and the bit depth.
  memory.Remember("second", 24, 8, TFileDataMemory::kEncoderSettings);
  memory.Remember("tags", 0, 8, TFileDataMemory::kMetadata);
  // Codes 0 and 10001 are not accepted; remembering them is ignored, and the lookups below answer
  // null.
  memory.Remember("never", 0, 0, TFileDataMemory::kMetadata);
  memory.Remember("never", 0, 10001, TFileDataMemory::kEncoderSettings);
  ASSERT_TRUE(memory.Find(8, TFileDataMemory::kEncoderSettings));
  EXPECT_EQ(memory.Find(8, TFileDataMemory::kEncoderSettings)->blob, QByteArray("second"));
  EXPECT_EQ(memory.Find(8, TFileDataMemory::kEncoderSettings)->bitDepth, 24);
  EXPECT_EQ(memory.Find(0, TFileDataMemory::kMetadata), nullptr);
  EXPECT_EQ(memory.Find(10001, TFileDataMemory::kEncoderSettings), nullptr);
  // Drops the metadata entry but keeps the encoder settings stored under the same code.
  memory.ForgetTemporary();
  EXPECT_EQ(memory.Find(8, TFileDataMemory::kMetadata), nullptr);
  EXPECT_NE(memory.Find(8, TFileDataMemory::kEncoderSettings), nullptr);
}

TEST_F(FormatRegistry, MpegDataOfWaveFilesFindsItsDecoder)
{
  // Both formats must be registered: without them the expected side of the comparisons below would
  // be null too, and a failed search could pass.
  RegisterFioFormats(Mp2Like);
  RegisterFioFormats(Mp3Like);
  // Lays out a wave format header: the tag at 0, the bits at 14, the extra size at 16 and the
  // layer at 18. The 18 bytes of the base header plus 22 extra bytes make the 40 allocated.
  auto record = [](quint16 tag, quint16 bits, quint16 layer) {
    QByteArray bytes(40, '\0');
    qToLittleEndian<quint16>(tag, bytes.data());
    qToLittleEndian<quint16>(bits, bytes.data() + 14);
    qToLittleEndian<quint16>(22, bytes.data() + 16);
    qToLittleEndian<quint16>(layer, bytes.data() + 18);
    return bytes;
  };
  EXPECT_EQ(FindFioFormatForWaveFormat(record(0x55, 0, 0).constData()), FindFioFormat(8));
  // Tag 0x50 leaves the choice to the layer field: 2 finds the Layer 2 format, 4 the Layer 3 one,
  // and the value 3 finds none.
  EXPECT_EQ(FindFioFormatForWaveFormat(record(0x50, 0, 2).constData()), FindFioFormat(7));
  EXPECT_EQ(FindFioFormatForWaveFormat(record(0x50, 0, 4).constData()), FindFioFormat(8));
  EXPECT_EQ(FindFioFormatForWaveFormat(record(0x50, 0, 3).constData()), nullptr);
  EXPECT_EQ(FindFioFormatForWaveFormat(record(1, 16, 0).constData()), nullptr); // read directly
  EXPECT_EQ(FindFioFormatForWaveFormat(nullptr), nullptr);

  TFileTypeInfo type(kFileTypeWave, kFileTypeWave);
  type.properties.SetMetadata("old");
  // The file does not exist, so the result can come only from the header. Id, key and record must
  // change together, and the old metadata must go because it belonged to the previous format.
  EXPECT_TRUE(AssignFromWaveFormat(type, TFileName(QStringLiteral("/nonexistent.wav")),
                                   record(0x55, 0, 0).constData()));
  EXPECT_EQ(type.formatId, 8);
  EXPECT_EQ(type.key, QByteArray("mp3"));
  EXPECT_EQ(type.format, FindFioFormat(8));
  EXPECT_TRUE(type.properties.GetMetadata().isEmpty());
  EXPECT_FALSE(AssignFromWaveFormat(type, TFileName(), record(1, 16, 0).constData()));
}

/*
 * Checks the sub-presets that hold one blob of an audio file format, and the shared list of
 * recently used formats kept per context. The sub-preset tests build an owner config, attach a
 * TPseudoConfig to it and watch which way the blob travels: from the owner at construction, and
 * back to it on clearing, loading or a flagged restore. The list tests go through free functions
 * working on one list, so their fixture empties it around each test. The last test takes that list
 * through a file and back.
 */
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TPseudoConfig.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Builds an entry with nothing but its type and format chosen. These two values decide in the list
// tests whether a new entry replaces an old one.
TAudioFileFormatConfig Preset(int type, int format)
{
  TAudioFileFormatConfig preset;
  preset.SetFileType(type);
  preset.SetFormat(format);
  return preset;
}

// The list outlives a single test, since free functions reach it without an object. Resetting on
// both sides keeps entries from leaking in from an earlier test or out to a later one.
class RecentFormats : public ::testing::Test
{
protected:
  void SetUp() override { ResetRecentFormats(); }
  void TearDown() override { ResetRecentFormats(); }
};

} // namespace

TEST(PseudoConfig, KindAndFolderFollowTheOwner)
{
  struct Case
  {
    int type;
    int format;
    TPseudoConfig::EKind kind;
    const char* presetKind;
    const char* folder;
  };
  // The type picks "wav" or "aif" and the kind picks the prefix and the last folder. The format
  // number appears in neither string: wave with format 3 gives "attr_wav" or "enc_wav" by kind
  // alone.
  const Case cases[] = {
      {kFileTypeWave, 3, TPseudoConfig::EKind::kAttributes, "attr_wav",
       "Presets/AudioFileFormat/wav/FileAttributes"},
      {kFileTypeWave, 3, TPseudoConfig::EKind::kEncoding, "enc_wav",
       "Presets/AudioFileFormat/wav/FileEncoding"},
      {kFileTypeAiff, 4, TPseudoConfig::EKind::kAttributes, "attr_aif",
       "Presets/AudioFileFormat/aif/FileAttributes"},
  };
  for (const Case& c : cases) {
    TAudioFileFormatConfig owner = Preset(c.type, c.format);
    // The sub-preset is given the owner's address, so the owner is declared first and destroyed
    // last.
    const TPseudoConfig pseudo(&owner, c.kind);
    EXPECT_EQ(pseudo.Kind(), QLatin1String(c.presetKind)) << c.presetKind;
    EXPECT_EQ(pseudo.Folder(), QLatin1String(c.folder)) << c.presetKind;
  }
}

TEST(PseudoConfig, TakesTheOwnersBlobAndComparesOnlyIt)
{
  TAudioFileFormatConfig owner;
  owner.SetEncoderSettings("codec");
  owner.SetMetadata("meta");
  TPseudoConfig encoding(&owner, TPseudoConfig::EKind::kEncoding);
  TPseudoConfig attributes(&owner, TPseudoConfig::EKind::kAttributes);
  EXPECT_EQ(encoding.GetBlob(), "codec");
  EXPECT_EQ(attributes.GetBlob(), "meta");

  // The copy has its own blob: it equals its source until the source is set to "other", and that
  // change does not reach it.
  const TPseudoConfig copy(encoding);
  EXPECT_EQ(copy.Compare(encoding), 0);
  encoding.SetBlob("other");
  EXPECT_EQ(copy.Compare(encoding), 1);
  // A default sub-preset holds the owner's current blob.
  owner.SetEncoderSettings("now");
  // At this point the sub-preset holds "other" and the owner "now", so the expected "now" can only
  // have come from the owner.
  EXPECT_EQ(static_cast<TPseudoConfig&>(*encoding.CreateDefault()).GetBlob(), "now");
  EXPECT_FALSE(encoding.ResetToDefaults());
  EXPECT_FALSE(encoding.CanSaveAsDefault());

  // Clearing goes through to the owner: its metadata was "meta" and is now empty, along with the
  // blob.
  attributes.Clear();
  EXPECT_TRUE(attributes.GetBlob().isEmpty());
  EXPECT_TRUE(owner.Metadata().isEmpty());
}

TEST(PseudoConfig, ReadFlagsDecideWhetherTheOwnerTakesTheBlob)
{
  TAudioFileFormatConfig source;
  source.SetEncoderSettings("stored");
  TPseudoConfig written(&source, TPseudoConfig::EKind::kEncoding);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "Test");
  {
    // The inner block closes the section before the bytes are taken from the stream.
    TTaggedSectionScope scope(out, "sub");
    written.WriteState(out);
  }
  const QByteArray bytes = out.GetAsByteArray();

  // Either way the sub-preset itself takes "stored". With flags 0 the owner keeps "before", with 1
  // it receives "stored" too. A new owner for each round keeps the first result out of the second.
  for (int flags : {0, 1}) {
    TAudioFileFormatConfig owner;
    owner.SetEncoderSettings("before");
    TPseudoConfig pseudo(&owner, TPseudoConfig::EKind::kEncoding);
    TTaggedInputStream in(TTaggedStream::kBinaryMode, bytes);
    ASSERT_TRUE(pseudo.RestoreState(in, "sub", 0, flags));
    EXPECT_EQ(pseudo.GetBlob(), "stored");
    EXPECT_EQ(owner.EncoderSettings(), flags ? QByteArray("stored") : QByteArray("before")) << flags;
    // A section that is not in the stream makes the restore fail, whatever the flags are.
    EXPECT_FALSE(pseudo.RestoreState(in, "missing", 0, flags));
  }

  // An empty blob writes nothing and reads back empty.
  TAudioFileFormatConfig empty;
  TPseudoConfig none(&empty, TPseudoConfig::EKind::kAttributes);
  TTaggedOutputStream nothing(TTaggedStream::kBinaryMode, "Test");
  none.WriteState(nothing);
  TTaggedInputStream in(TTaggedStream::kBinaryMode, nothing.GetAsByteArray());
  // The default "x" comes back, which shows that no "dat" value was written at all, not even an
  // empty one.
  EXPECT_EQ(in.GetValue(QByteArray("x"), "dat"), QByteArray("x"));
}

TEST(PseudoConfig, PresetFilesRoundTripAndFeedTheOwner)
{
  TAudioFileFormatConfig owner;
  owner.SetMetadata("chunks");
  TPseudoConfig attributes(&owner, TPseudoConfig::EKind::kAttributes);
  const QString file = TTestEnvironment::NewFolder("pseudo") + "/meta.dat";
  ASSERT_TRUE(attributes.SaveWithName(file));

  // A second owner without metadata proves that "chunks" came from the file. Load hands the blob
  // on to the owner without being asked, unlike RestoreState with flags 0.
  TAudioFileFormatConfig other;
  TPseudoConfig loaded(&other, TPseudoConfig::EKind::kAttributes);
  ASSERT_TRUE(loaded.Load(file));
  EXPECT_EQ(loaded.GetBlob(), "chunks");
  EXPECT_EQ(other.Metadata(), "chunks");
}

TEST_F(RecentFormats, FindOnAnEmptyListCreatesOnlyWhenAsked)
{
  // Type and format 0 ask for no particular format. Without the create argument an empty list
  // gives null and stays empty.
  EXPECT_EQ(FindRecentFormat("Record", 0, 0, nullptr, false), nullptr);
  TAudioFileFormatConfig* created = FindRecentFormat("Record", 0, 0, nullptr, true);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->FileType(), kFileTypeWave);
  EXPECT_EQ(created->ContextName(), "Record");
  EXPECT_EQ(RecentFormatCount(), 1);
  // The same pointer comes back, so the created entry was put into the list and is not a loose
  // object for the caller to delete.
  EXPECT_EQ(FindRecentFormat("Record", 0, 0, nullptr, false), created);
}

TEST_F(RecentFormats, CreatingFromASourceConformsToEveryChannelCountAndFormat)
{
  const int codes[] = {0x2104, 0x8105, 0x20105, 0x40105, 0x40111, 0x80111};
  for (int channels : {1, 2, 6}) {
    for (int code : codes) {
      // Each round needs an empty list. An entry left by the round before has the same context and
      // could be found instead of a new one being made from this source.
      ResetRecentFormats();
      const TSamplePattern source(code, channels, true, 48000);
      TAudioFileFormatConfig* created = FindRecentFormat("BatchConvert", 0, 0, &source, true);
      ASSERT_NE(created, nullptr);
      EXPECT_EQ(created->ContextName(), "BatchConvert");
      EXPECT_EQ(created->FileType(), kFileTypeWave) << channels << " " << code;
      EXPECT_EQ(created->SampleRate(), 48000) << channels << " " << code;
    }
  }
}

TEST_F(RecentFormats, AddingReplacesTheSameTypeAndFormatOfAnotherContext)
{
  AddRecentFormat("CdReader", Preset(kFileTypeWave, 3));
  AddRecentFormat("Record", Preset(kFileTypeAiff, 4));
  ASSERT_EQ(RecentFormatCount(), 2);

  // Type and format identify an entry, not its context. This one takes the place of the CdReader
  // entry, so the count stays at 2, and it moves to the front, ahead of Record.
  TAudioFileFormatConfig* added = AddRecentFormat("BatchConvert", Preset(kFileTypeWave, 3));
  EXPECT_EQ(RecentFormatCount(), 2);
  EXPECT_EQ(RecentFormatAt(0), added);
  EXPECT_EQ(added->ContextName(), "BatchConvert");
  EXPECT_EQ(RecentFormatAt(1)->ContextName(), "Record");
  // The CD ripper now proposes the entry of the format it asks for.
  EXPECT_EQ(FindRecentFormat("CdReader", kFileTypeWave, 3, nullptr, false), added);
  EXPECT_EQ(FindRecentFormat("CdReader", 0, 0, nullptr, false), added);
  EXPECT_EQ(FindRecentFormat("Record", 0, 0, nullptr, false)->FileType(), kFileTypeAiff);
  EXPECT_EQ(FindRecentFormat("", 0, 0, nullptr, false), added);
  // A type that no entry has gives null, even though the context "Record" is in the list.
  EXPECT_EQ(FindRecentFormat("Record", kFileTypeAu, 5, nullptr, false), nullptr);
}

TEST_F(RecentFormats, TheFileIsWrittenOnlyWhenChangedAndReadBack)
{
  // Only the outer folder is requested here, so saving has to create the folders below it.
  const QString file = TTestEnvironment::NewFolder("recents") + "/Presets/AudioFileFormat/Recents.dat";
  // Conforming an entry is no change.
  LoadRecentFormats(file);
  // Nothing was there to load and nothing was added, so the save has no change to write and
  // creates no file.
  SaveRecentFormats(file);
  EXPECT_FALSE(QFileInfo::exists(file));

  TAudioFileFormatConfig aiff = Preset(kFileTypeAiff, 4);
  aiff.SetSampleRate(96000);
  AddRecentFormat("Record", Preset(kFileTypeWave, 3));
  AddRecentFormat("saveAs", aiff);
  SaveRecentFormats(file);
  ASSERT_TRUE(QFileInfo::exists(file));
  // Saving a changed list also empties it. The entries found after the next load must therefore
  // come from the file.
  EXPECT_EQ(RecentFormatCount(), 0);

  {
    // Reads the file without the list functions, to pin its layout: the header text, the section
    // "cfg" and the count in it.
    TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
    ASSERT_TRUE(stream.IsValid());
    EXPECT_EQ(stream.GetHeaderText(), "AudioFileFormatConfig");
    TTaggedSectionScope scope(stream, "cfg");
    ASSERT_TRUE(scope.Exists());
    EXPECT_EQ(stream.GetValue(0, "cnt"), 2);
  }

  LoadRecentFormats(file);
  ASSERT_EQ(RecentFormatCount(), 2);
  // The order survives the file: "saveAs" was added last and is still first, with its own sample
  // rate.
  EXPECT_EQ(RecentFormatAt(0)->ContextName(), "saveAs");
  EXPECT_EQ(RecentFormatAt(0)->SampleRate(), 96000);
  EXPECT_EQ(RecentFormatAt(1)->ContextName(), "Record");
  EXPECT_FALSE(RecentFormatsChanged());

  // A file of another stream name leaves the list alone.
  QFile::remove(file);
  // This stream has a count of 1 but another header text. If the header were ignored, the list
  // would no longer hold 2 entries.
  TTaggedOutputStream foreign(TTaggedStream::kBinaryMode, "Other");
  foreign.SetValue(1, "cnt");
  ASSERT_TRUE(foreign.SaveAs(TFileName(file)));
  LoadRecentFormats(file);
  EXPECT_EQ(RecentFormatCount(), 2);
}

// The template merge of texts and blobs, and the chunk lists built for a
// file to write from a preset's blob.
#include "model/file/TMetaDataChunkList.h"
#include "model/formats/BextChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/metadata/tags/TemplateTextMerge.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cstring>
#include <thread>
#include <vector>

namespace {

QByteArray Info(const QMap<QByteArray, QByteArray>& texts)
{
  return RiffMetadata::BuildChunk(RiffMetadata::ChunksFromMap(texts), "LIST", "INFO");
}

QStringList Ids(const TMetaDataChunkList& list)
{
  QStringList ids;
  for (const auto& entry : list.Entries())
    ids << QString::fromLatin1(entry->id, 4);
  return ids;
}

TAudioFileFormatConfig WavePreset(int mode, const QByteArray& blob)
{
  TAudioFileFormatConfig preset;
  preset.SetMetadataMode(mode);
  preset.SetMetadata(blob);
  return preset;
}

} // namespace

TEST(TemplateTextMerge, TokensAndPlainTexts)
{
  struct TCase
  {
    QString current, templateText, expected;
    bool changed;
  };
  const TCase cases[] = {
      {"Song", "#Source# (live)", "Song (live)", true},
      {"Song", "Other", "Song", false},
      {"", "Other", "Other", true},
      {"Song", "#Remove#", "", true},
      {"", "#Remove#", "", false},
      {"a #Remove# b", "#Source##Remove#", "a  b", true},
      {"Song", "", "Song", false},
      {"", "", "", false},
      {"", "#Source# tail", " tail", true},
  };
  for (const TCase& c : cases) {
    QString current = c.current;
    EXPECT_EQ(MergeTemplateText(current, c.templateText), c.changed) << c.current.toStdString();
    EXPECT_EQ(current, c.expected) << c.current.toStdString() << " / " << c.templateText.toStdString();
  }
}

TEST(TemplateTextMerge, AFieldIsCutAtItsWidthWithoutTerminator)
{
  char field[8] = "abc";
  char templ[8] = {'#', 'S', 'o', 'u', 'r', 'c', 'e', '#'};
  // "#Source#" fills the whole template field unterminated: "abc" again.
  EXPECT_FALSE(MergeTemplateField(field, templ, 8));
  char empty[8] = {0};
  char text[8];
  std::memcpy(text, "12345678", 8);
  EXPECT_TRUE(MergeTemplateField(empty, text, 8));
  EXPECT_EQ(QByteArray(empty, 8), QByteArray("12345678"));
}

TEST(RiffTemplateMerge, FillsExtendsAndRemovesAcrossRecords)
{
  BextChunk targetBext;
  BextChunk::Clear(targetBext);
  std::strcpy(targetBext.description, "Take 1");
  BextChunk templateBext;
  BextChunk::Clear(templateBext);
  std::strcpy(templateBext.description, "#Source#, edited");
  std::strcpy(templateBext.originator, "Sonmira");
  const QByteArray target = Info({{"INAM", "Title"}, {"IART", "Band"}}) +
                            RiffMetadata::BuildChunk(BextChunk::BuildPayload(targetBext, {}), "bext") +
                            RiffMetadata::BuildChunk("<old/>", "aXML");
  const QByteArray templ = Info({{"INAM", "#Remove#"}, {"ICMT", "Note"}, {"IART", ""}}) +
                           RiffMetadata::BuildChunk(BextChunk::BuildPayload(templateBext, {}), "bext") +
                           RiffMetadata::BuildChunk("#Source#<new/>", "axml");
  const QByteArray merged = RiffMetadata::MergeTemplate(target, templ);

  const auto info = RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(merged, "LIST", "INFO"));
  EXPECT_FALSE(info.contains("INAM"));
  EXPECT_EQ(info.value("IART"), "Band"); // an empty template text changes nothing
  EXPECT_EQ(info.value("ICMT"), "Note");
  BextChunk bext;
  BextChunk::Read(RiffMetadata::FindChunk(merged, "bext"), bext);
  EXPECT_STREQ(bext.description, "Take 1, edited");
  EXPECT_STREQ(bext.originator, "Sonmira");
  // The merged aXML goes under "axml"; the loaded "aXML" stays beside it.
  EXPECT_EQ(RiffMetadata::FindChunk(merged, "axml"), "<old/><new/>");
  EXPECT_EQ(RiffMetadata::FindChunk(merged, "aXML"), "<old/>");
}

TEST(RiffTemplateMerge, AnEmptyId3v1TemplateChangesNothingAndAShortOneIsRead)
{
  TId3v1Tag empty;
  empty.Clear();
  const QByteArray target = Info({{"INAM", "x"}});
  EXPECT_EQ(RiffMetadata::MergeTemplate(target, RiffMetadata::BuildChunk(empty.ToBytes(), "id31")), target);
  // Five bytes: "TAG" and a title of two letters, the rest missing.
  const QByteArray merged = RiffMetadata::MergeTemplate(target, RiffMetadata::BuildChunk("TAGAb", "id31"));
  TId3v1Tag tag;
  ASSERT_TRUE(tag.FromBytes(RiffMetadata::FindChunk(merged, "id31")));
  EXPECT_EQ(TId3v1Tag::FieldText(tag.title, 30), "Ab");
}

TEST(BuildMetaDataChunks, ModesListsAndTheChunkWalk)
{
  const QByteArray ixml =
      "<BWFXML><VANTORELL><ATTR_LIST><ATTR><NAME>GACProjectPath</NAME><VALUE>/p</VALUE></ATTR>\n"
      "<ATTR><NAME>GACAssetLength</NAME><VALUE>5</VALUE></ATTR>\n"
      "<ATTR><NAME>Keep</NAME><VALUE>1</VALUE></ATTR></ATTR_LIST></VANTORELL></BWFXML>";
  const QByteArray blob = Info({{"INAM", "Title"}}) + RiffMetadata::BuildChunk("ID3", "id3 ") +
                          RiffMetadata::BuildChunk(ixml, "iXML") + RiffMetadata::BuildChunk("c", "cue ");
  {
    // No variable context: the document blob is not merged, the preset's
    // chunks still reach the lists; the ID3v2 chunk goes to the header.
    TAudioFileFormatConfig preset = WavePreset(3, blob);
    TMetaDataChunkList header, trailing;
    trailing.Append(std::make_unique<Riff::Chunk>("smpl", 0));
    trailing.Append(std::make_unique<Riff::Chunk>("cart", 0));
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, Info({{"ICMT", "doc"}}));
    EXPECT_EQ(Ids(header), QStringList{"id3 "});
    EXPECT_EQ(Ids(trailing), (QStringList{"LIST", "iXML"}));
    const QByteArray kept = RiffMetadata::FindChunk(preset.Metadata(), "iXML");
    EXPECT_FALSE(kept.contains("GACProjectPath"));
    EXPECT_FALSE(kept.contains("GACAssetLength"));
    EXPECT_TRUE(kept.contains("<NAME>Keep</NAME>"));
    EXPECT_FALSE(RiffMetadata::FindChunk(preset.Metadata(), "LIST", "INFO").contains("doc"));
  }
  {
    TAudioFileFormatConfig preset = WavePreset(1, blob);
    TMetaDataChunkList header, trailing;
    trailing.Append(std::make_unique<Riff::Chunk>("bext", 0));
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, {});
    EXPECT_TRUE(header.IsEmpty());
    EXPECT_TRUE(trailing.IsEmpty());
  }
  {
    // A chunk beyond 10 MiB ends the walk: neither it nor what follows.
    QByteArray big = RiffMetadata::BuildChunk(QByteArray(int(Riff::kMaxBlobChunkSize) + 2, 'x'), "big ");
    TAudioFileFormatConfig preset =
        WavePreset(3, Info({{"INAM", "T"}}) + big + RiffMetadata::BuildChunk("b", "bext"));
    TMetaDataChunkList header, trailing;
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, {});
    EXPECT_EQ(Ids(trailing), QStringList{"LIST"});
  }
  {
    // The blob's INFO list replaces the INFO list only, not a list of
    // another type already on the list.
    TAudioFileFormatConfig preset = WavePreset(3, Info({{"INAM", "T"}}));
    TMetaDataChunkList header, trailing;
    auto other = std::make_unique<Riff::Chunk>("LIST", 4);
    std::memcpy(other->listType, "exif", 4);
    other->payload = "exif";
    trailing.Append(std::move(other));
    trailing.SetFileType(3); // a list of another type would be emptied first
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, {});
    ASSERT_EQ(Ids(trailing), (QStringList{"LIST", "LIST"}));
    EXPECT_TRUE(trailing.Entries().front()->HasListType("exif"));
  }
}

TEST(BuildMetaDataChunks, OptionsOfBothBlobsAreJoinedAndReplayGainGetsPlaceholders)
{
  TMetaDataProcessOptions presetOptions = MetaDataProcess::Defaults();
  presetOptions[2] = 1; // md5
  TMetaDataProcessOptions documentOptions = MetaDataProcess::Defaults();
  documentOptions[1] = 1; // ReplayGain
  TAudioFileFormatConfig preset =
      WavePreset(2, Info({{"INAM", "T"}}) +
                        RiffMetadata::BuildChunk(MetaDataProcess::ToByteArray(presetOptions), "$mp$"));
  TMetaDataChunkList header, trailing;
  Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true,
                            RiffMetadata::BuildChunk(MetaDataProcess::ToByteArray(documentOptions), "$mp$"));
  EXPECT_EQ(preset.ProcessOptions()[1], 1);
  EXPECT_EQ(preset.ProcessOptions()[2], 1);
  ASSERT_EQ(Ids(header), QStringList{"id3 "});
  EXPECT_TRUE(header.Entries().front()->payload.contains("REPLAYGAIN_TRACK_GAIN"));
  EXPECT_TRUE(Ids(trailing).contains("$mp$"));
}

TEST(DefaultMetaData, ThreadsReadWhileTheCacheIsEmptied)
{
  TAudioFileFormatConfig preset;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&preset] {
      for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(GetDefaultMetaData(preset).isEmpty());
    });
  for (int i = 0; i < 50; ++i)
    EmptyDefaultMetaDataCache();
  for (auto& thread : threads)
    thread.join();
}

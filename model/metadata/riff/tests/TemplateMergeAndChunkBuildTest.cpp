// The template merge of texts and blobs, and the chunk lists built for a
// file to write from a preset's blob.
#include "foundation/variables/TContextualVariableSet.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "model/file/TMetaDataChunkList.h"
#include "model/formats/BextChunk.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/formats/RiffMetadata.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/MetaDataChunkBuilder.h"
#include "model/metadata/riff/RiffTemplateMerge.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/TId3Tag.h"
#include "model/metadata/tags/TId3v1Tag.h"
#include "model/metadata/tags/TemplateTextMerge.h"

#include <gtest/gtest.h>

#include <QMap>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// A complete LIST chunk of type INFO with its header, so that results can be joined with other
// chunks into a blob.
QByteArray Info(const QMap<QByteArray, QByteArray>& texts)
{
  return RiffMetadata::BuildChunk(RiffMetadata::ChunksFromMap(texts), "LIST", "INFO");
}

// The ids of a list in order. They have four characters and no terminator, hence the explicit
// length.
QStringList Ids(const TMetaDataChunkList& list)
{
  QStringList ids;
  for (const auto& entry : list.Entries())
    ids << QString::fromLatin1(entry->id, 4);
  return ids;
}

// A preset with the given metadata mode and blob. In the tests below mode 1 leaves both chunk
// lists empty, while modes 2 and 3 let chunks through.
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
  // A template without tokens only fills an empty text. #Source# stands for the current text, and
  // #Remove# lets the result replace it even when nothing is left. #Remove# is taken out after
  // #Source# has been filled in, so one inside the current text goes too: "a #Remove# b" becomes
  // "a  b" with both spaces. The flag tells whether the text really changed, so removing from an
  // empty text gives false.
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
    // The merge works in place, so each case gets its own copy.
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
  // Copies eight characters and no terminator, so the text fills the template field to its last
  // byte.
  std::memcpy(text, "12345678", 8);
  EXPECT_TRUE(MergeTemplateField(empty, text, 8));
  // The merged field has no terminator either and must be compared with its explicit width.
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
  // The target stores its XML under "aXML" and the template uses "axml"; the merge has to find the
  // one as the source of the other.
  const QByteArray target = Info({{"INAM", "Title"}, {"IART", "Band"}}) +
                            RiffMetadata::BuildChunk(BextChunk::BuildPayload(targetBext, {}), "bext") +
                            RiffMetadata::BuildChunk("<old/>", "aXML");
  // Three INFO cases in one template: INAM is removed, ICMT is missing in the target and gets
  // filled, and IART is empty and has no effect.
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
  // #Source# is replaced by "Take 1", while the originator was empty in the target and takes the
  // template's text as it is.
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
  // The blob must come back byte for byte, without a blank id31 chunk added to it.
  EXPECT_EQ(RiffMetadata::MergeTemplate(target, RiffMetadata::BuildChunk(empty.ToBytes(), "id31")), target);
  // Five bytes: "TAG" and a title of two letters, the rest missing.
  const QByteArray merged = RiffMetadata::MergeTemplate(target, RiffMetadata::BuildChunk("TAGAb", "id31"));
  TId3v1Tag tag;
  // The target had no ID3v1 tag, so the merge creates one, and it must parse as a tag again
  // although the template was cut short.
  ASSERT_TRUE(tag.FromBytes(RiffMetadata::FindChunk(merged, "id31")));
  EXPECT_EQ(TId3v1Tag::FieldText(tag.title, 30), "Ab");
}

TEST(BuildMetaDataChunks, ModesListsAndTheChunkWalk)
{
  // The first two attributes are to be dropped from the iXML text; "Keep" shows that the others
  // survive.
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
    // Chunks already on the list before the build. Neither is in the result, so the build drops
    // them and does not just append.
    trailing.Append(std::make_unique<Riff::Chunk>("smpl", 0));
    trailing.Append(std::make_unique<Riff::Chunk>("cart", 0));
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, Info({{"ICMT", "doc"}}));
    EXPECT_EQ(Ids(header), QStringList{"id3 "});
    // The "cue " chunk of the blob is left out as well; only the INFO list and the iXML text reach
    // the file's trailing chunks.
    EXPECT_EQ(Ids(trailing), (QStringList{"LIST", "iXML"}));
    // The build also changes the preset: the iXML in its own blob has lost the two attributes
    // afterwards. Callers that need the blob as it was have to keep a copy.
    const QByteArray kept = RiffMetadata::FindChunk(preset.Metadata(), "iXML");
    EXPECT_FALSE(kept.contains("GACProjectPath"));
    EXPECT_FALSE(kept.contains("GACAssetLength"));
    EXPECT_TRUE(kept.contains("<NAME>Keep</NAME>"));
    EXPECT_FALSE(RiffMetadata::FindChunk(preset.Metadata(), "LIST", "INFO").contains("doc"));
  }
  {
    TAudioFileFormatConfig preset = WavePreset(1, blob);
    TMetaDataChunkList header, trailing;
    // In mode 1 a chunk that was already there is cleared too, so the file gets no metadata at
    // all.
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
    // The INFO list stands before the big chunk and is kept; the bext behind it would be
    // acceptable by its size but is never reached.
    EXPECT_EQ(Ids(trailing), QStringList{"LIST"});
  }
  {
    // The blob's INFO list replaces the INFO list only, not a list of
    // another type already on the list.
    TAudioFileFormatConfig preset = WavePreset(3, Info({{"INAM", "T"}}));
    TMetaDataChunkList header, trailing;
    // The list type is held apart from the id, so two entries called "LIST" can differ. The type
    // decides which one is replaced.
    auto other = std::make_unique<Riff::Chunk>("LIST", 4);
    std::memcpy(other->listType, "exif", 4);
    other->payload = "exif";
    trailing.Append(std::move(other));
    trailing.SetFileType(3); // a list of another type would be emptied first
    Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true, {});
    // The foreign list keeps its place at the front and the new INFO list follows it.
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
  // Each blob switches on a different option in its "$mp$" chunk. Although there is no variable
  // context and the document's texts are therefore not merged, its options still count.
  TAudioFileFormatConfig preset =
      WavePreset(2, Info({{"INAM", "T"}}) +
                        RiffMetadata::BuildChunk(MetaDataProcess::ToByteArray(presetOptions), "$mp$"));
  TMetaDataChunkList header, trailing;
  Riff::BuildMetaDataChunks(preset, header, trailing, nullptr, true,
                            RiffMetadata::BuildChunk(MetaDataProcess::ToByteArray(documentOptions), "$mp$"));
  EXPECT_EQ(preset.ProcessOptions()[1], 1);
  EXPECT_EQ(preset.ProcessOptions()[2], 1);
  // Neither blob has an ID3v2 chunk. It is created for the ReplayGain option, so that the header
  // already has a frame for the gain.
  ASSERT_EQ(Ids(header), QStringList{"id3 "});
  EXPECT_TRUE(header.Entries().front()->payload.contains("REPLAYGAIN_TRACK_GAIN"));
  EXPECT_TRUE(Ids(trailing).contains("$mp$"));
}

TEST(DefaultMetaData, ThreadsReadWhileTheCacheIsEmptied)
{
  // One preset is shared by all four threads, each reading it 50 times while the main thread
  // empties the cache. Without locking in the cache this could crash or return damaged data.
  TAudioFileFormatConfig preset;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&preset] {
      for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(GetDefaultMetaData(preset).isEmpty());
    });
  for (int i = 0; i < 50; ++i)
    EmptyDefaultMetaDataCache();
  // The threads hold a reference to the preset, so they must end before it goes out of scope.
  for (auto& thread : threads)
    thread.join();
}

TEST(RiffTemplateMerge, EveryTextOfTheBlobTakesTheValuesOfItsVariables)
{
  // The variable set is given a pointer to this store, so the store is declared first and outlives
  // it.
  const TVariablesAndSnippets store;
  TContextualVariableSet context(EVariableUsage::kText, &store);
  // The value contains &, < and >, which separates plain texts, where it must appear as it is,
  // from XML texts, where it must be escaped.
  context.SetUserValues({{"%Who%", "Tom & <Jerry>"}});

  TId3Tag id3;
  id3.knownFrames.insert("TIT2", BuildId3FramePayload("TIT2", QString(), "%Who% live"));
  // A letter outside ASCII checks that the frame's text encoding survives the replacement.
  id3.knownFrames.insert("TALB",
                         BuildId3FramePayload("TALB", QString(), QString::fromUtf8("Caf\u00e9 %Who%")));
  id3.knownFrames.insert("TPE1", BuildId3FramePayload("TPE1", QString(), "no variable"));
  id3.knownFrames.insert("TXXX", BuildId3FramePayload("TXXX", "Mood", "%Who%"));
  id3.knownFrames.insert("WOAR", BuildId3FramePayload("WOAR", QString(), "http://x/%Who%"));
  id3.specialFrames.insert("COMM", BuildId3CommentPayload(QString(), "by %Who%\nline two"));
  id3.specialFrames.insert("USLT", BuildId3LyricsPayload("la %Who% la"));
  QByteArray blob = Info({{"INAM", "%Who%"}});
  // The text already has an escaped &amp; that must not be escaped twice, and a single % that
  // starts no variable.
  RiffMetadata::SetChunk("<BWFXML a=\"%Who%\"><USER>\n%Who% &amp; 50%\n</USER></BWFXML>", blob, "iXML");
  RiffMetadata::SetChunk("<axml>%Who%</axml>", blob, "axml");
  RiffMetadata::SetChunk(id3.ToBytes(), blob, "id3 ");
  // Kept for a comparison of bytes: a frame without a variable must not be encoded anew.
  const QByteArray untouchedTpe1 = id3.knownFrames.value("TPE1");

  const QByteArray resolved = RiffMetadata::ResolveMetadataVariables(&context, blob);

  EXPECT_EQ(RiffMetadata::ParseInfoPayload(RiffMetadata::FindChunk(resolved, "LIST", "INFO")).value("INAM"),
            "Tom & <Jerry>");
  // Values are escaped in the XML texts; attributes and unknown codes stay.
  EXPECT_EQ(RiffMetadata::FindChunk(resolved, "iXML"),
            "<BWFXML a=\"%Who%\"><USER>\nTom &amp; &lt;Jerry&gt; &amp; 50%\n</USER></BWFXML>");
  EXPECT_EQ(RiffMetadata::FindChunk(resolved, "axml"), "<axml>Tom &amp; &lt;Jerry&gt;</axml>");

  const TId3Tag tag(RiffMetadata::GetId3v2Chunk(resolved));
  // Returns the first text that is not empty among the frames with this id, with the description
  // in front if there is one, as in "Mood=Tom & <Jerry>". Without such a text the result is empty
  // and the comparison fails.
  const auto text = [&tag](const TId3FrameMap& frames, const char* id) {
    // "TXXX" keeps an empty entry in front of the frames read.
    for (const QByteArray& payload : frames.values(id)) {
      QString description;
      const QString value = DecodeId3FrameText(id, payload, &description);
      if (!value.isEmpty())
        return description.isEmpty() ? value : description + "=" + value;
    }
    return QString();
  };
  EXPECT_EQ(text(tag.knownFrames, "TIT2"), "Tom & <Jerry> live");
  EXPECT_EQ(text(tag.knownFrames, "TALB"), QString::fromUtf8("Caf\u00e9 Tom & <Jerry>"));
  EXPECT_EQ(text(tag.knownFrames, "TXXX"), "Mood=Tom & <Jerry>");
  EXPECT_EQ(text(tag.knownFrames, "WOAR"), "http://x/%Who%") << "links are no texts";
  EXPECT_EQ(text(tag.specialFrames, "COMM"), "by Tom & <Jerry>\nline two");
  EXPECT_EQ(text(tag.specialFrames, "USLT"), "la Tom & <Jerry> la");
  EXPECT_EQ(tag.knownFrames.value("TPE1"), untouchedTpe1);

  EXPECT_EQ(RiffMetadata::ResolveMetadataVariables(nullptr, blob), blob) << "no context, texts as typed";
  // Even with a context, a blob without variables must come back identical in every byte.
  const QByteArray plain = Info({{"INAM", "plain"}});
  EXPECT_EQ(RiffMetadata::ResolveMetadataVariables(&context, plain), plain);
}

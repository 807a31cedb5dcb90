/*
 * Checks the comment editing slot that Ogg and Flac share, from the rows it offers to the blob it
 * stores. Tags enter a preset's metadata through StoreCommentTags or from a file made by sox, the
 * slot hands them to TRecordingEditor, and CommentTagsOfBlob reads back what was stored. Tests
 * that edit create the editor before they call the slot, then set accept and edited to choose its
 * answer. Blobs are allocated through MemoryHost and have to be released through it.
 */
#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/tests/TFakeInteraction.h"
#include "model/audio/TMetaDataDocumentScope.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/codecs/DescribeTagStrings.h"
#include "model/codecs/FlacFormat.h"
#include "model/codecs/MetaDataLines.h"
#include "model/codecs/OggFormat.h"
#include "model/codecs/VorbisComments.h"
#include "model/codecs/tests/CodecTestSupport.h"
#include "model/file/TFileProperties.h"
#include "model/formats/HostBytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Registration runs once, in the first test that asks for the record, so a failed check in
// FilledRecord is reported there.
const FIO_TFormatInfo& Ogg()
{
  static const FIO_TFormatInfo record = FilledRecord(RegisterOggFormat);
  return record;
}

const FIO_TFormatInfo& Flac()
{
  static const FIO_TFormatInfo record = FilledRecord(RegisterFlacFormat);
  return record;
}

// QString already holds UTF-16, so the units are taken over without conversion. The length counts
// units, two for a character beyond the 16-bit range.
TCommentTags::TText Text(const QString& text)
{
  return TCommentTags::TText(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

TCommentTags Tags(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
  TCommentTags tags;
  for (const auto& [tag, value] : pairs)
    tags.SetTagString(Text(QString::fromUtf8(tag)), Text(QString::fromUtf8(value)));
  return tags;
}

// Releases the four blobs named in the destructor through the host, whose release is free, so
// unset null ones do no harm. Copying is barred because two copies would release the same blocks.
struct TProperties : TFIO_FileProperties
{
  TProperties() : TFIO_FileProperties{} {}
  ~TProperties()
  {
    for (FIO_TBytes* blob : {&encoderSettings, &metadata, &extraMetadata, &fileTitle})
      MemoryHost().release(blob->data);
  }
  TProperties(const TProperties&) = delete;
};

// Stands in for the gui's tag editor: it records what the format handed
// over and answers as told.
class TRecordingEditor : public TFakeInteraction
{
public:
  TRecordingEditor()
  {
    editSettings = [this](TSettingsRequest& request) {
      // Casting to a reference throws for another kind of request, so a wrong one cannot pass as
      // an edit.
      auto& edit = dynamic_cast<TTagEditRequest&>(request);
      ++calls;
      windowId = edit.windowId;
      rows = edit.rows;
      current = edit.current;
      context = edit.context;
      // A refusal leaves the request's result alone, but the fields above are recorded either way.
      if (accept)
        edit.result = edited;
      return accept;
    };
  }
  bool accept = false;
  TCommentTags edited;
  int calls = 0;
  // Starts at -1 so that a window of 0 can be told from an editor that was never asked.
  int64_t windowId = -1;
  TTagTable rows;
  TCommentTags current;
  QSharedPointer<TContextualVariableSet> context;
};

QByteArrayList Keys(const TTagTable& rows)
{
  QByteArrayList keys;
  for (const TTagTableRow& row : rows)
    keys.append(row.key);
  return keys;
}

// The last row of the table is the closing one with an empty key. It is taken off because added
// rows go in front of it; the tests append it again.
QByteArrayList FieldKeys()
{
  QByteArrayList keys = Keys(CommentFieldTable());
  keys.removeLast();
  return keys;
}

} // namespace

TEST(CommentEditor, RowsAddTheTagsTheTableDoesNotName)
{
  struct TCase
  {
    TCommentTags tags;
    // The keys expected between the table's rows and the closing row, with the dash of the
    // separator first.
    QByteArrayList extra;
  };
  // Letter case does not count: "title" finds the table's TITLE, and ZETA adds no second row
  // beside Zeta, whose first spelling is kept. A separator appears only when a row follows it.
  const TCase cases[] = {
      {Tags({{"TITLE", "a"}, {"MOOD", "calm"}}), {"-", "MOOD"}},
      {Tags({{"MOOD", "calm"}, {"TITLE", "a"}}), {"-", "MOOD"}},
      {Tags({{"title", "a"}, {"Artist", "b"}}), {}},
      {Tags({{"TITLE", "a"}}), {}},
      {{}, {}},
      {Tags({{"Zeta", "1"}, {"TITLE", "a"}, {"alpha", "2"}, {"ZETA", "3"}}), {"-", "Zeta", "alpha"}},
  };
  for (const TCase& c : cases) {
    const TTagTable rows = CommentEditorRows(c.tags);
    EXPECT_EQ(Keys(rows), FieldKeys() + c.extra + QByteArrayList({""}));
    // With n field rows the dash sits at index n, so the added rows begin at n + 1, and the bound
    // stops before the closing row. Without added rows the loop does not run.
    for (size_t i = FieldKeys().size() + 1; i + 1 < rows.size(); ++i) {
      EXPECT_EQ(rows[i].kind, "s");
      EXPECT_EQ(rows[i].label, rows[i].key);
    }
    EXPECT_TRUE(rows.back().kind.isEmpty() && rows.back().label.isEmpty());
  }
}

// Pictures and binary items are no rows of the editor, and an edit keeps
// them as they were; no comment format writes a marked binary item.
TEST(CommentEditor, PicturesAndBinaryItemsAreKeptOutOfTheRowsAndThroughAnEdit)
{
  const TCommentTags::TText marked = TagTextOf(QChar(kBinaryItemMark) + QStringLiteral("Cover Art (Front)"));
  TCommentTags tags = Tags({{"TITLE", "Old"}, {"METADATA_BLOCK_PICTURE", "AAAA"}});
  tags.SetTagString(marked, TagTextOf("ZnJvbnQ="));
  EXPECT_EQ(Keys(CommentEditorRows(tags)), FieldKeys() + QByteArrayList({""}));
  const std::vector<QByteArray> texts = CommentTexts(tags);
  EXPECT_EQ(texts, (std::vector<QByteArray>{"TITLE=Old", "METADATA_BLOCK_PICTURE=AAAA"}));

  TRecordingEditor editor;
  TProperties preset;
  StoreCommentTags(preset.metadata, tags, MemoryHost());
  editor.accept = true;
  // The answer names only the title, so the picture and the marked item can survive only if the
  // slot carries them over from the old blob.
  editor.edited = Tags({{"TITLE", "New"}});
  EXPECT_EQ(OggEditMetaData(0, &preset, 0, nullptr, nullptr), 0);
  const TCommentTags stored = CommentTagsOfBlob(preset.metadata);
  EXPECT_EQ(QStringOfTagText(stored.GetStringFromTag(TagTextOf("TITLE"))), "New");
  EXPECT_EQ(QStringOfTagText(stored.GetStringFromTag(TagTextOf("METADATA_BLOCK_PICTURE"))), "AAAA");
  EXPECT_EQ(QStringOfTagText(stored.GetStringFromTag(marked)), "ZnJvbnQ=");
}

// Other tests call OggEditMetaData directly; these equalities let their results stand for Flac as
// well.
TEST(CommentEditor, OggAndFlacShareTheMetadataSlot)
{
  EXPECT_EQ(Ogg().metadata, &OggEditMetaData);
  EXPECT_EQ(Flac().metadata, &OggEditMetaData);
}

TEST(CommentEditor, ConfirmedChangeIsStoredElseTheBlobStays)
{
  TRecordingEditor editor;
  TProperties preset;
  StoreCommentTags(preset.metadata, Tags({{"TITLE", "Old"}, {"MOOD", "calm"}}), MemoryHost());
  const QByteArray before = FioBytes(preset.metadata);

  EXPECT_EQ(OggEditMetaData(0, &preset, 0, nullptr, nullptr), -1); // cancelled
  EXPECT_EQ(FioBytes(preset.metadata), before);
  EXPECT_EQ(Keys(editor.rows), FieldKeys() + QByteArrayList({"-", "MOOD", ""}));
  EXPECT_TRUE(editor.current == Tags({{"TITLE", "Old"}, {"MOOD", "calm"}}));

  editor.accept = true;
  // MOOD is missing from the answer, so the equality below shows that the stored tags are
  // replaced, not merged. The title beyond ASCII shows that the blob keeps Unicode text.
  editor.edited = Tags({{"TITLE", "Nouveau – 新"}, {"ARTIST", "Ana"}});
  EXPECT_EQ(OggEditMetaData(0, &preset, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(CommentTagsOfBlob(preset.metadata) == editor.edited);
  // Modes the slot does not list open the editor too.
  editor.edited = Tags({{"TITLE", "Third"}});
  EXPECT_EQ(OggEditMetaData(0, &preset, 9, nullptr, nullptr), 0);
  EXPECT_TRUE(CommentTagsOfBlob(preset.metadata) == editor.edited);
  // The cancelled call counts as well as the two confirmed ones.
  EXPECT_EQ(editor.calls, 3);

  // Without the metadata layer nothing is edited.
  TProperties alone;
  // The editor object is still alive here, so the hook has to be emptied for the slot to find
  // nobody to ask.
  TScopedHook<THook<IInteraction>> none(g_interaction, nullptr);
  EXPECT_EQ(OggEditMetaData(0, &alone, 0, nullptr, nullptr), -1);
  EXPECT_EQ(alone.metadata.size, 0);
}

// The window's own context (a format dialog's) is the answer's to choose;
// the codec always hands the editor one of the current metadata.
TEST(CommentEditor, WindowIdAndAContextReachTheEditor)
{
  TRecordingEditor editor;
  editor.accept = false;
  TProperties preset;
  // The zero comes second, so it also shows that the second call replaced the recorded 0x51.
  for (const int64_t window : {int64_t(0x51), int64_t(0)}) {
    OggEditMetaData(window, &preset, 0, nullptr, nullptr);
    EXPECT_EQ(editor.windowId, window);
    EXPECT_TRUE(editor.context);
  }
}

TEST(CommentEditor, SummaryOfTheCommentsInUtf8)
{
  // In mode 4 the slot writes a summary instead of opening the editor: 0 means that text was
  // filled, 1 that there were no tags or no place for the text.
  TProperties preset;
  FIO_TBytes text{};
  EXPECT_EQ(OggEditMetaData(0, &preset, 4, nullptr, &text), 1); // nothing to show
  // MOOD is set first to show that the order comes from the table. The summary is HTML, so the
  // value a<b has to come out escaped.
  StoreCommentTags(preset.metadata, Tags({{"MOOD", "ç"}, {"TITLE", "a<b"}}), MemoryHost());
  EXPECT_EQ(OggEditMetaData(0, &preset, 4, nullptr, &text), 0);
  // The table's tags first under their labels, then the others by name.
  EXPECT_EQ(QString::fromUtf8(FioBytes(text)),
            QStringLiteral("<span style=\"color:%1\">Title</span>: a&lt;b<br>"
                           "<span style=\"color:%1\">MOOD</span>: ç<br>")
                .arg(MetaDataLabelColor()));
  // The slot allocated this text through the host, so the test has to give it back.
  MemoryHost().release(text.data);
  EXPECT_EQ(OggEditMetaData(0, &preset, 4, nullptr, nullptr), 1);
}

TEST(CommentEditor, CommentsOfOggAndFlacFilesAreEdited)
{
  const QString ogg = CodecTestPath(QStringLiteral("edit-comments.ogg"));
  const QString flac = CodecTestPath(QStringLiteral("edit-comments.flac"));
  // Sox gets no input file and generates a tenth of a second of tone, so the comment is the only
  // content that matters. The test needs sox and metaflac and stops when either fails.
  for (const QString& path : {ogg, flac})
    ASSERT_TRUE(RunTool(QStringLiteral("sox"), {"-V1", "-n", "--comment", "ARTIST=Zoë", "-r", "44100", path,
                                                "synth", "0.1", "sine", "440"}));
  ASSERT_TRUE(RunTool(QStringLiteral("metaflac"), {"--set-tag=Mood=calm", flac}));

  TRecordingEditor editor;
  editor.accept = true;
  editor.edited = Tags({{"ARTIST", "Zoë"}, {"TITLE", "New"}});

  TMemoryFile input{TTestEnvironment::ReadFile(ogg)};
  TProperties read;
  ASSERT_EQ(Ogg().getProperties(&input, &read, nullptr), 0);
  EXPECT_EQ(Ogg().metadata(0, &read, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(editor.current == Tags({{"ARTIST", "Zoë"}}));
  // The file has no tag outside the table, so the rows are the table itself, closing row included.
  EXPECT_EQ(Keys(editor.rows), Keys(CommentFieldTable()));
  EXPECT_TRUE(CommentTagsOfBlob(read.metadata) == editor.edited);

  // Flac is given an encoded file name as its source instead of a TMemoryFile. The byte array must
  // outlive the call, which gets a pointer into it.
  const QByteArray name = QFile::encodeName(flac);
  TProperties flacRead;
  const TFIO_ContainerInfo container{0, -1, 0, nullptr};
  ASSERT_EQ(Flac().getProperties(const_cast<char*>(name.constData()), &flacRead, &container), 0);
  EXPECT_EQ(Flac().metadata(0, &flacRead, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(editor.current == Tags({{"ARTIST", "Zoë"}, {"MOOD", "calm"}}));
  EXPECT_EQ(Keys(editor.rows), FieldKeys() + QByteArrayList({"-", "MOOD", ""}));
  EXPECT_TRUE(CommentTagsOfBlob(flacRead.metadata) == editor.edited);
}

// Text between percent or at signs looks like a variable but must come back unchanged, with 0 as
// the answer both with a context and without one.
TEST(TagStringVariables, ValuesStayAsTheyAre)
{
  TCommentTags tags = Tags({{"TITLE", "%FileName1%"}, {"ARTIST", "@Id3v1_Artist@"}, {"ALBUM", "plain"}});
  const TCommentTags before = tags;
  TContextualVariableSet context;
  context.SetDestFileName(QStringLiteral("out.ogg"));
  EXPECT_EQ(ResolveTagStringVariables(&context, tags), 0);
  EXPECT_EQ(ResolveTagStringVariables(nullptr, tags), 0);
  EXPECT_TRUE(tags == before);
}

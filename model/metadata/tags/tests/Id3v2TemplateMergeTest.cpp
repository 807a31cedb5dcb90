// A template's ID3v2 tag merged into a target tag, and the ISRC of a tag.
#include "model/metadata/tags/Id3v2TemplateMerge.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3v2Reading.h"
#include "model/metadata/tags/tests/TagTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The leading zero byte is the ID3v2 encoding byte for ISO-8859-1. The characters follow it
// without a terminator, so "Song" gives a payload of 5 bytes.
QByteArray Text(const char* text)
{
  return QByteArray(1, '\0') + text;
}

// Reads the whole tag again for each call and gives "(none)" for an absent frame, so that a
// removed frame differs from one whose text is empty.
QString FrameText(const QByteArray& tag, const QByteArray& id, QString* description = nullptr)
{
  const TId3FrameMap frames = ReadId3v2Frames(tag);
  QString ignored;
  return frames.contains(id) ? DecodeId3FrameText(id, frames.value(id), description ? description : &ignored)
                             : QString("(none)");
}

} // namespace

TEST(Id3v2TemplateMerge, TextsFillExtendAndRemove)
{
  // Frame() writes plain sizes here although the tag is 2.4. That holds because the payloads are
  // shorter than 128 bytes, where plain and synchsafe sizes have the same bytes.
  const QByteArray target =
      Tag(4, Frame("TIT2", Text("Song")) + Frame("TALB", Text("Album")) + Frame("TCOM", Text("Old")));
  // One frame per rule: #Source# stands for the target's own text ("Song" becomes "Song (live)"),
  // #Remove# drops the frame, a plain text gives way to one the target has, and a frame the target
  // lacks is added.
  const QByteArray templ = Tag(3, Frame("TIT2", Text("#Source# (live)")) + Frame("TALB", Text("#Remove#")) +
                                      Frame("TCOM", Text("New")) + Frame("TPE1", Text("Band")));
  QByteArray merged = target;
  ASSERT_TRUE(MergeId3v2Template(merged, templ));
  EXPECT_EQ(merged[3], 3); // rewritten as 2.3
  EXPECT_EQ(FrameText(merged, "TIT2"), "Song (live)");
  EXPECT_EQ(FrameText(merged, "TALB"), "(none)");
  EXPECT_EQ(FrameText(merged, "TCOM"), "Old");
  EXPECT_EQ(FrameText(merged, "TPE1"), "Band");

  // A template equal to the target leaves a 2.4 tag byte for byte.
  QByteArray same = target;
  // False means that nothing was changed, which an empty template gives as well.
  EXPECT_FALSE(MergeId3v2Template(same, target));
  EXPECT_EQ(same, target);
  EXPECT_FALSE(MergeId3v2Template(same, QByteArray()));
}

TEST(Id3v2TemplateMerge, LyricsKeepTheirDescriptorAndPicturesAreNotDoubled)
{
  const QByteArray picture = BuildId3PicturePayload("image/png", 3, "", QByteArray("png", 3));
  const QByteArray target =
      Tag(3, Frame("USLT", BuildId3CommentPayload("Verse", "la")) + Frame("APIC", picture) +
                 Frame("APIC", BuildId3PicturePayload("image/png", 4, "", "b")));
  // The template's picture has type 3, which the target already holds, so its data "other" must
  // not get in. The lyrics have the same descriptor as the target's, so #Source# resolves to "la".
  const QByteArray templ = Tag(3, Frame("USLT", BuildId3CommentPayload("Verse", "#Source# la")) +
                                      Frame("APIC", BuildId3PicturePayload("image/png", 3, "", "other")));
  QByteArray merged = target;
  ASSERT_TRUE(MergeId3v2Template(merged, templ));
  QString description;
  EXPECT_EQ(FrameText(merged, "USLT", &description), "la la");
  EXPECT_EQ(description, "Verse");
  // Two pictures are the target's own, types 3 and 4; a doubled type 3 would make three.
  EXPECT_EQ(ReadId3v2Frames(merged).values("APIC").size(), 2);
  EXPECT_FALSE(merged.contains("other"));
}

TEST(Id3v2TemplateMerge, TheIsrcIsTheFirstTsrcInFileOrder)
{
  EXPECT_EQ(GetId3v2Isrc(Tag(3, Frame("TSRC", Text("DEAAA0000001")) + Frame("TSRC", Text("DEAAA0000002")))),
            "DEAAA0000001");
  EXPECT_TRUE(GetId3v2Isrc(Tag(3, Frame("TIT2", Text("x")))).isEmpty());
  // A character outside ASCII comes back as UTF-8: the last letter is the two bytes C3 A9,
  // whatever encoding the frame was stored in.
  EXPECT_EQ(GetId3v2Isrc(Tag(3, Frame("TSRC", BuildId3FramePayload(
                                                  "TSRC", {}, QString::fromUtf8("DEAAA000000\xc3\xa9"))))),
            QByteArray("DEAAA000000\xc3\xa9"));
}

/*
 * Writes wave templates to disk, reads them back and creates documents from them, with a look at
 * the file name filters on the way. A template carries a sample pattern, an audio format and a
 * flag that says whether the format is attached; these live under "sp", "af" and "of" in the
 * section "sta". The tests check that a file which can't be read changes nothing, and that a
 * document takes its pattern from the template and its format only when that is attached.
 */
#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TFileWritingOptions.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TUnknownWaveDocFactory.h"
#include "model/document/TWave.h"
#include "model/document/TWaveFactory.h"
#include "model/document/TWaveTemplate.h"
#include "model/document/TWaveTemplateFactory.h"
#include "model/document/WaveFileFilters.h"
#include "model/formats/FormatRegistry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests share this folder and files stay in it between runs. File names must therefore differ
// from test to test, and "missing.aft" and "none.aft" must never be written.
TFileName TemplateFile(const char* name)
{
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/wave-templates";
  QDir().mkpath(folder);
  return TFileName(folder + "/" + name);
}

} // namespace

TEST(WaveTemplate, FileKeepsPatternFlagAndFormat)
{
  TWaveTemplateFactory factory;
  std::unique_ptr<TDocument> document(factory.CreateEmpty(nullptr, nullptr, false, false));
  // The document still owns the template; this pointer is valid only as long as it does.
  auto* written = dynamic_cast<TWaveTemplate*>(document.get());
  ASSERT_NE(written, nullptr);
  EXPECT_TRUE(written->attachFormat);
  // Pattern, flag and format are all moved away from their defaults, so a reader that skipped one
  // of them would be found out below.
  written->pattern = TSamplePattern(SampleFormatFromBits(24, 1), 1, false, 96000);
  written->attachFormat = false;
  written->format.ResetToType(4);
  written->format.SetBits(24);
  written->format.SetKeepBits(false);
  written->format.RefreshFormatInfo();

  const TFileName file = TemplateFile("Mono 96k.aft");
  TSaveMode mode(TSaveMode::kSaveAs);
  ASSERT_TRUE(written->SaveToFile(nullptr, file, mode, 0));

  // The stored layout: header and the three keys in "sta".
  TTaggedInputStream in(TTaggedStream::kBinaryMode, file);
  ASSERT_TRUE(in.IsValid());
  EXPECT_EQ(in.GetHeaderText(), "WaveTemplate");
  {
    TTaggedSectionScope state(in, "sta");
    ASSERT_TRUE(state.Exists());
    EXPECT_FALSE(in.GetValue(true, "of"));
    EXPECT_TRUE(in.ExistKey("sp"));
    EXPECT_TRUE(in.ExistKey("af"));
  }

  TWaveTemplate read;
  ASSERT_TRUE(read.ReadTemplateFile(file));
  EXPECT_EQ(read.pattern, written->pattern);
  EXPECT_FALSE(read.attachFormat);
  EXPECT_EQ(read.format.Compare(written->format), 0);
  EXPECT_EQ(read.format.Extension(), "aif");
}

TEST(WaveTemplate, BrokenOrForeignFilesLeaveTheTemplateAsItWas)
{
  const TFileName foreign = TemplateFile("foreign.aft");
  // The file is a sound stream with a valid "of" key and only its header is wrong. The flag
  // staying true shows that the header is checked before values are taken over.
  TTaggedOutputStream other(TTaggedStream::kBinaryMode, "SomethingElse");
  {
    TTaggedSectionScope state(other, "sta");
    other.SetValue(false, "of");
  }
  ASSERT_TRUE(other.SaveAs(foreign));
  const TFileName garbage = TemplateFile("garbage.aft");
  {
    QFile file(garbage.GetString().qString());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a tagged stream");
  }
  // Three ways to fail: a foreign header, content that is no stream and a file that isn't there. A
  // new template for each keeps one failure from hiding in the next.
  for (const TFileName& file : {foreign, garbage, TemplateFile("missing.aft")}) {
    TWaveTemplate preset;
    EXPECT_FALSE(preset.ReadTemplateFile(file));
    EXPECT_TRUE(preset.attachFormat);
    EXPECT_EQ(preset.pattern, DefaultSamplePattern());
  }

  // Keys missing from a template keep their current values.
  const TFileName partial = TemplateFile("partial.aft");
  // With the right header and the flag alone in it, the file is accepted: the flag changes, while
  // the pattern and format type 3 stay at their defaults.
  TTaggedOutputStream only(TTaggedStream::kBinaryMode, "WaveTemplate");
  {
    TTaggedSectionScope state(only, "sta");
    only.SetValue(false, "of");
  }
  ASSERT_TRUE(only.SaveAs(partial));
  TWaveTemplate preset;
  ASSERT_TRUE(preset.ReadTemplateFile(partial));
  EXPECT_FALSE(preset.attachFormat);
  EXPECT_EQ(preset.pattern, DefaultSamplePattern());
  EXPECT_EQ(preset.format.FileType(), 3);
}

TEST(WaveFileFilters, OpenAndSaveFilters)
{
  TFileNameFilterSet open;
  const QString text = BuildWaveOpenFilter(open);
  EXPECT_EQ(open.Count(), 7);
  EXPECT_TRUE(text.contains("{raw}Raw PCM files (*.raw;*.pcm;*.bin)|*.raw;*.pcm;*.bin|"));
  EXPECT_FALSE(text.contains("$$$"));
  EXPECT_EQ(open.FindFilterIndexFromIntName("wav"), 0);

  TFileNameFilterSet save;
  const TFileWritingOptions mp2{"P"};
  BuildWaveSaveFilter(save, TSaveMode(TSaveMode::kExport), &mp2);
  EXPECT_EQ(save.Count(), 1);
  // The set still holds the one filter of the export. A count of 5 and not 6 shows that building
  // replaces the old content.
  BuildWaveSaveFilter(save, TSaveMode(TSaveMode::kSaveAs), &mp2);
  EXPECT_EQ(save.Count(), 5);

  const TUnknownWaveDocFactory unknown;
  EXPECT_EQ(unknown.TypeName(), "UnknownWave");
  EXPECT_EQ(unknown.DocType(), 0x4000);
}

TEST(WaveTemplate, DocumentsFromATemplateFileTakeItsPatternAndAttachedFormat)
{
  TWaveTemplate stored;
  stored.pattern = TSamplePattern(SampleFormatFromBits(24, 1), 2, false, 48000);
  stored.format.ResetToType(4);
  // The format's rate differs on purpose from the pattern's 48000. The document must show 48000
  // and its file type 96000, so a mix-up of the two would be seen.
  stored.format.SetSampleRate(96000);
  stored.format.SetBits(24);
  stored.format.SetChannelMode(kChannelModeStereo);
  stored.format.RefreshFormatInfo();
  const TFileName attached = TemplateFile("Stereo 48k.aft");
  ASSERT_TRUE(stored.WriteTemplateFile(attached));
  // The second file differs from the first in this flag alone, so whatever differs between the two
  // documents below comes from it or from the template mode.
  stored.attachFormat = false;
  const TFileName plain = TemplateFile("Plain.aft");
  ASSERT_TRUE(stored.WriteTemplateFile(plain));

  TWaveFactory factory;
  std::unique_ptr<TDocument> document(factory.CreateFromIndirectTemplateFile(attached, 2, false));
  auto* wave = dynamic_cast<TWave*>(document.get());
  ASSERT_TRUE(wave);
  // A pair of files not yet written is titled with its name on both sides.
  EXPECT_EQ(wave->GetTitle(), "Stereo 48k | Stereo 48k");
  EXPECT_EQ(wave->GetSampleRate(), 48000);
  EXPECT_EQ(wave->GetChannelCount(), 2);
  EXPECT_EQ(wave->GetFileCount(), 2) << "a non-interleaved stereo pattern keeps two mono files";
  ASSERT_TRUE(wave->SaveState().format);
  EXPECT_EQ(wave->SaveState().format->Compare(stored.format), 0);
  EXPECT_EQ(wave->GetFileType().type, 4);
  EXPECT_EQ(wave->GetFileType().properties.sampleRate, 96000);
  EXPECT_EQ(wave->GetFileType().properties.bitsPerSample, 24);
  EXPECT_EQ(wave->GetFileType().properties.channels, 2);

  // The reset destroys the first document, which "wave" still points into, so the pointer has to
  // be fetched again before its next use.
  document.reset(factory.CreateFromIndirectTemplateFile(plain, 0, false));
  wave = dynamic_cast<TWave*>(document.get());
  ASSERT_TRUE(wave);
  EXPECT_NE(wave->GetTitle(), "Plain") << "only template mode 2 titles the document";
  EXPECT_FALSE(wave->SaveState().format);
  EXPECT_EQ(wave->GetFileType().type, 3) << "the type of the document's new audio file";

  // A template that can't be read gives a null pointer and not an empty document.
  EXPECT_EQ(factory.CreateFromIndirectTemplateFile(TemplateFile("none.aft"), 2, false), nullptr);
}

// A template whose pattern has no channel describes no audio: like an
// unreadable template it gives no document.
TEST(WaveTemplate, ATemplateWithoutChannelsGivesNoDocument)
{
  const TFileName file = TemplateFile("no channels.aft");
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, "WaveTemplate");
  {
    // The scopes nest, so the mask lands in "ch" within "sp" within "sta". They close in reverse
    // order at the brace, before the stream is saved.
    TTaggedSectionScope state(out, "sta");
    TTaggedSectionScope pattern(out, "sp");
    TTaggedSectionScope channels(out, "ch");
    // A mask without a bit set means no channel.
    out.SetValue(qulonglong(0), "msk");
  }
  ASSERT_TRUE(out.SaveAs(file));
  TWaveTemplate read;
  // The file reads without error, so the missing document below is the factory's own refusal and
  // not a failed read.
  ASSERT_TRUE(read.ReadTemplateFile(file));
  ASSERT_EQ(read.pattern.GetChannelCount(), 0);

  TWaveFactory factory;
  std::unique_ptr<TDocument> document(factory.CreateFromIndirectTemplateFile(file, 2, false));
  EXPECT_EQ(document, nullptr);
}

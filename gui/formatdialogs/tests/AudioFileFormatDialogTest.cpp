/*
 * Drives the audio file format dialog over registered test formats and checks its boxes, its
 * working preset and the caller's preset after OK or Cancel. Most tests open it through
 * TOpenDialog, where open.preset is what the caller gets back and WorkingPreset() is the copy
 * being edited. Choices are made by moving a combo box's index, which sets off the dialog's own
 * handlers. Message boxes, menus and modal runs are answered by scripted objects that have to
 * exist before the step that opens them. The last test also touches the shared list of recent
 * formats and the remembered file data, so it resets them.
 */
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ComboBox.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "gui/formatdialogs/TAudioFileFormatDialog.h"
#include "gui/formatdialogs/tests/FormatDialogTestSupport.h"
#include "model/audio/TSamplePattern.h"
#include "model/file/EAudioFileType.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TFileDataMemory.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QStringList Texts(const QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// False both for a value that is not listed and for an entry in a plain font: an entry without a
// font role yields a default QFont, which is not bold.
bool IsBold(const QComboBox* box, int value)
{
  const int index = box->findData(value);
  return index >= 0 && box->itemData(index, Qt::FontRole).value<QFont>().bold();
}

// Changing the index emits the box's change signal, but choosing the entry that is already current
// emits nothing. A missing value ends only this helper, not the calling test.
void Select(QComboBox* box, int value)
{
  const int index = box->findData(value);
  ASSERT_GE(index, 0) << value;
  box->setCurrentIndex(index);
}

// A dialog on its own preset, shown so that it shows the preset.
struct TOpenDialog
{
  // The start preset is copied, so one can serve several dialogs. By default the "Match Source
  // File" entry is left out; a test that needs it passes 0 as options.
  explicit TOpenDialog(const TAudioFileFormatConfig& start,
                       int options = TAudioFileFormatDialog::kNoMatchSource,
                       const TSamplePattern* source = nullptr, bool allowMulti = false)
      : preset(start), selection(&preset, allowMulti), dialog(nullptr, selection, source, options, {})
  {
    dialog.show();
    QApplication::processEvents();
  }
  // The order of these three members matters: the selection points at the preset and the dialog is
  // built on the selection. Members are constructed in this order and destroyed in reverse, so the
  // dialog goes first.
  TAudioFileFormatConfig preset;
  TAudioFileFormatSelection selection;
  TAudioFileFormatDialog dialog;
};

// Switches all three keep flags off, so that the bits, rate and channel mode set here count
// instead of the source's. The file type is left at its default, which the first test finds to be
// Wave.
TAudioFileFormatConfig Wave16()
{
  TAudioFileFormatConfig preset;
  preset.SetBits(16);
  preset.SetKeepBits(false);
  preset.SetSampleRate(44100);
  preset.SetKeepRate(false);
  preset.SetChannelMode(6);
  preset.SetKeepChannels(false);
  return preset;
}

} // namespace

TEST(AudioFileFormatDialog, TheTypeListIsSortedWithWaveInBoldAndWritableRegisteredFormats)
{
  TOpenDialog open(Wave16());
  const QStringList types = Texts(open.dialog.m_fileTypeBox);
  EXPECT_FALSE(types.contains("Match Source File"));
  EXPECT_TRUE(types.contains("Wave (Microsoft)"));
  EXPECT_TRUE(types.contains("Raw PCM file (big endian)"));
  EXPECT_TRUE(types.contains("MPEG-1 Layer 3"));
  EXPECT_TRUE(types.contains("Fake Library Format"));
  // Each format is named once, whether its description repeats its name or adds to it.
  EXPECT_TRUE(types.contains("Twice Vorbis"));
  EXPECT_TRUE(types.contains("Fake FLAC Lossless Audio Codec"));
  for (const QString& type : types)
    EXPECT_FALSE(type.contains("Vorbis Twice") || type.contains("FLAC Fake")) << type.toStdString();
  EXPECT_FALSE(types.contains("Covered U-Law"));
  EXPECT_FALSE(types.contains("Read Only"));
  // sort() is case-sensitive by default, so the dialog's list has to follow that order exactly.
  QStringList sorted = types;
  sorted.sort();
  EXPECT_EQ(types, sorted);
  EXPECT_TRUE(IsBold(open.dialog.m_fileTypeBox, kFileTypeWave));
  EXPECT_EQ(ComboBox::GetSelectedInt(open.dialog.m_fileTypeBox), kFileTypeWave);
  EXPECT_TRUE(IsBold(open.dialog.m_audioFormatBox, 3));
  EXPECT_TRUE(open.dialog.m_audioFormatBox->isEnabled());
  // Asks whether the control would show within its dialog, so the answer does not depend on the
  // dialog's own visibility. It is hidden because TOpenDialog allows no multi-format use by
  // default.
  EXPECT_FALSE(open.dialog.m_singleMulti->isVisibleTo(&open.dialog));

  // Comparison mode offers only the lossy types.
  TOpenDialog comparison(Wave16(), TAudioFileFormatDialog::kComparison);
  EXPECT_EQ(Texts(comparison.dialog.m_fileTypeBox), QStringList({"MPEG-1 Layer 3"}));
}

TEST(AudioFileFormatDialog, MatchSourceFileEmptiesAndDisablesTheBoxes)
{
  // Options 0 drops kNoMatchSource, without which the entry chosen below would not be in the list.
  TOpenDialog open(Wave16(), 0);
  TAudioFileFormatDialog& d = open.dialog;
  ASSERT_TRUE(Texts(d.m_fileTypeBox).contains("Match Source File"));
  Select(d.m_fileTypeBox, TAudioFileFormatConfig::kMatchSourceType);
  EXPECT_EQ(d.m_fileExtBox->count(), 0);
  EXPECT_FALSE(d.m_fileExtBox->isEnabled());
  EXPECT_EQ(d.m_audioFormatBox->count(), 0);
  EXPECT_EQ(d.m_channelModeBox->count(), 0);
  EXPECT_FALSE(d.m_channelModeBox->isEnabled());
  EXPECT_EQ(d.m_sampleRateBox->count(), 0);
  EXPECT_FALSE(d.m_sampleRateBox->isEnabled());
  EXPECT_FALSE(d.m_bitResolutionBox->isEnabled());
  EXPECT_FALSE(d.m_encodingBox->isEnabled());
  EXPECT_FALSE(d.m_metaDataBox->isEnabled());
  EXPECT_EQ(d.m_metaDataBox->ShownTitle(), "Inherit from Source File");
  EXPECT_EQ(d.m_metaDataBox->LeftIconName(), "arrow_act_right 16");
}

TEST(AudioFileFormatDialog, WaveAsksBeforeANonPcmFormatAndCancelRestoresPcm)
{
  // Starts on AIFF so that choosing Wave further down is a real change of type and runs the
  // handler.
  TAudioFileFormatConfig aiff = Wave16();
  aiff.ResetToType(kFileTypeAiff);
  TOpenDialog open(aiff);
  TAudioFileFormatDialog& d = open.dialog;
  // Other types list their formats but keep the box disabled.
  EXPECT_GT(d.m_audioFormatBox->count(), 0);
  EXPECT_FALSE(d.m_audioFormatBox->isEnabled());

  Select(d.m_fileTypeBox, kFileTypeWave);
  EXPECT_EQ(d.WorkingPreset().Format(), 3);
  EXPECT_EQ(ComboBox::GetSelectedInt(d.m_audioFormatBox), 3);
  ASSERT_GT(d.m_audioFormatBox->count(), 1) << "Wave offers further formats";
  // Looks for the first listed format other than 3 instead of naming one, as the test relies only
  // on Wave offering some further format.
  int other = -1;
  for (int i = 0; i < d.m_audioFormatBox->count() && other < 0; ++i)
    if (d.m_audioFormatBox->itemData(i).toInt() != 3)
      other = d.m_audioFormatBox->itemData(i).toInt();

  // Must be in place before the selection, which opens the question at once. Each Expect() gives
  // the kind, a part of the text and the answer for one message.
  TScopedScriptedMessages script;
  script->Expect(EMessageKind::kOkCancel, "not the PCM standard", kMessageCancel);
  Select(d.m_audioFormatBox, other);
  EXPECT_EQ(script->PendingSteps(), 0);
  EXPECT_EQ(ComboBox::GetSelectedInt(d.m_audioFormatBox), 3);
  EXPECT_EQ(d.WorkingPreset().Format(), 3);
  EXPECT_EQ(script->Shown().size(), 1) << "restoring PCM asks nothing";

  // The same format can be chosen again because the cancelled question put the box back to 3;
  // otherwise the index would not change and nothing would be asked.
  script->Expect(EMessageKind::kOkCancel, "not the PCM standard", kMessageOk);
  Select(d.m_audioFormatBox, other);
  EXPECT_EQ(d.WorkingPreset().Format(), other);
  EXPECT_TRUE(script->Unexpected().isEmpty());
}

TEST(AudioFileFormatDialog, KeepEntriesAndTheHiddenBitBoxLeaveTheValues)
{
  const TSamplePattern source(0x20105, 2, true, 96000);
  TOpenDialog open(Wave16(), TAudioFileFormatDialog::kNoMatchSource, &source);
  TAudioFileFormatDialog& d = open.dialog;
  ASSERT_TRUE(ComboBox::HasIntValue(d.m_channelModeBox, 0));
  ASSERT_TRUE(ComboBox::HasIntValue(d.m_sampleRateBox, 0));
  EXPECT_TRUE(IsBold(d.m_channelModeBox, 0));
  // Value 0 is the keep entry in these boxes. Choosing it sets the keep flag and leaves the stored
  // number alone: the rate remains 44100, neither 0 nor the source's 96000.
  Select(d.m_sampleRateBox, 0);
  Select(d.m_bitResolutionBox, 0);
  d.accept();
  EXPECT_TRUE(open.preset.KeepRate());
  EXPECT_EQ(open.preset.SampleRate(), 44100);
  EXPECT_TRUE(open.preset.KeepBits());
  EXPECT_EQ(open.preset.Bits(), 16);

  // A codec without bit depths hides the bit box, and saving leaves the bits.
  TAudioFileFormatConfig codec = Wave16();
  codec.ResetToType(kFakeCodecType);
  // Set after ResetToType so that the reset cannot overwrite it. 24 also differs from the 16 of
  // Wave16(), so a value falling back to that one would be noticed.
  codec.SetBits(24);
  codec.SetKeepBits(false);
  TOpenDialog mp3(codec);
  EXPECT_TRUE(mp3.dialog.m_bitResolutionBox->isHidden());
  EXPECT_TRUE(mp3.dialog.m_encodingBox->isEnabled());
  mp3.dialog.accept();
  EXPECT_EQ(mp3.preset.Bits(), 24);
  EXPECT_FALSE(mp3.preset.KeepBits());
}

TEST(AudioFileFormatDialog, EveryChannelCountAndSampleFormatOfTheSourceIsOffered)
{
  // Three channel counts with seven sample formats give 21 dialogs. A current index of 0 or more
  // matters as much as a filled list: at -1 a box would show no choice at all.
  const int codes[] = {0x2104, 0x8105, 0x10205, 0x20105, 0x40105, 0x40111, 0x80111};
  for (int channels : {1, 2, 6}) {
    for (int code : codes) {
      const TSamplePattern source(code, channels, true, 48000);
      // A fresh default preset on each pass, so nothing accepted in one combination reaches the
      // next.
      TAudioFileFormatConfig start;
      TOpenDialog open(start, TAudioFileFormatDialog::kNoMatchSource, &source);
      TAudioFileFormatDialog& d = open.dialog;
      EXPECT_GT(d.m_channelModeBox->count(), 0) << channels << " " << code;
      EXPECT_GE(d.m_channelModeBox->currentIndex(), 0) << channels << " " << code;
      EXPECT_GE(d.m_sampleRateBox->currentIndex(), 0) << channels << " " << code;
      EXPECT_FALSE(d.m_bitResolutionBox->isHidden()) << channels << " " << code;
      EXPECT_GE(d.m_bitResolutionBox->currentIndex(), 0) << channels << " " << code;
      d.accept();
      EXPECT_EQ(open.preset.FileType(), kFileTypeWave);
      // After OK the caller's preset and the dialog's working copy must be equal.
      EXPECT_EQ(open.preset.Compare(d.WorkingPreset()), 0);
    }
  }
}

// A multichannel format of a multichannel source survives OK: the list has
// no mode of more than two channels, so the source's own channels are kept.
TEST(AudioFileFormatDialog, AMultichannelFormatKeepsItsChannelsThroughOk)
{
  for (int channels : {6, 8}) {
    const TSamplePattern source(0x20105, channels, true, 48000);
    TAudioFileFormatConfig start = Wave16();
    start.SetChannelMode(kChannelModeMultiChannel);
    TOpenDialog open(start, TAudioFileFormatDialog::kNoMatchSource, &source);
    open.dialog.accept();
    // Resolves the saved mode against the source's channel count, so a source of 6 must give 6 and
    // one of 8 must give 8. A fall back to a listed mode would give two at most.
    EXPECT_EQ(open.preset.GetSamplePattern(channels).GetChannelCount(), channels) << channels;
    EXPECT_NE(open.preset.ChannelMode(), kChannelModeStereo) << channels;
  }
}

TEST(AudioFileFormatDialog, EditedEncoderSettingsReachThePresetAndItsTitle)
{
  TAudioFileFormatConfig codec;
  codec.ResetToType(kFakeCodecType);
  codec.SetEncoderSettings("192");
  TOpenDialog open(codec);
  TAudioFileFormatDialog& d = open.dialog;
  EXPECT_EQ(d.EncodingSubPreset().GetBlob(), "192");
  EXPECT_EQ(d.EncodingSubPreset().ContentsToTitle(), "192 kbps");
  EXPECT_EQ(d.EncodingSubPreset().Kind(), "enc_mp3");
  // Edits through the box, as a user would. The new settings have to arrive in the working preset
  // and in the sub-preset shown by the box, which are checked separately below.
  ASSERT_TRUE(d.m_encodingBox->Edit());
  EXPECT_EQ(d.WorkingPreset().EncoderSettings(), "edited");
  EXPECT_EQ(d.EncodingSubPreset().GetBlob(), "edited");
  EXPECT_EQ(d.m_fileExtBox->currentText(), "mp3");
  // The attributes of MPEG Layer-3 presets share the Wave metadata presets.
  EXPECT_EQ(d.AttributesSubPreset().Kind(), "attr_wav");
  EXPECT_EQ(d.AttributesSubPreset().Folder(), "Presets/AudioFileFormat/wav/FileAttributes");
  d.accept();
  EXPECT_EQ(open.preset.EncoderSettings(), "edited");
  // The links belong to the dialog's sub-presets, while the caller's preset lives on after the
  // dialog.
  EXPECT_EQ(open.preset.EncodingLink(), nullptr) << "the dialog's links never leave it";
  EXPECT_EQ(open.preset.AttributesLink(), nullptr);
}

TEST(AudioFileFormatDialog, TheMetadataMenuSwitchesTheModeAndTitle)
{
  TOpenDialog open(Wave16());
  TAudioFileFormatDialog& d = open.dialog;
  // Records each menu's entries in menus and lets onMenu name the entry to pick; an empty string
  // picks none.
  TScriptedModalRunner runner;
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Do Not Save Anything"); };
  d.m_metaDataBox->_ShowPopup();
  ASSERT_EQ(runner.menus.size(), 1);
  EXPECT_TRUE(runner.menus[0].contains("Specific to This Configuration"));
  // Mode 1 saves no metadata; mode 3, reached below, is the one specific to this configuration.
  EXPECT_EQ(d.WorkingPreset().MetadataMode(), 1);
  EXPECT_EQ(d.m_metaDataBox->ShownTitle(), "Do Not Save Anything");
  EXPECT_EQ(d.m_metaDataBox->LeftIconName(), "document_blank 16");

  runner.onMenu = [](const QStringList&) { return QStringLiteral("Specific to This Configuration"); };
  d.m_metaDataBox->_ShowPopup();
  EXPECT_EQ(d.WorkingPreset().MetadataMode(), 3);
  EXPECT_EQ(d.m_metaDataBox->LeftIconName(), "label 16");
  // The preset popup opens once, asynchronously; asking again in mode 3 does not reopen it.
  runner.onMenu = [](const QStringList&) { return QString(); };
  // Delivers the postponed popup. The answer was switched to the empty string first, since the
  // popup asks the same runner and would otherwise be given the previous entry's name.
  QApplication::processEvents();
  // One menu from the first popup, one from the second and one from the preset popup that opened
  // afterwards.
  EXPECT_EQ(runner.menus.size(), 3);
  runner.onMenu = [](const QStringList&) { return QStringLiteral("Specific to This Configuration"); };
  d.m_metaDataBox->_ShowPopup();
  runner.onMenu = [](const QStringList&) { return QString(); };
  QApplication::processEvents();
  // Only the menu itself was added, 3 + 1 = 4; a reopened preset popup would have made it 5.
  EXPECT_EQ(runner.menus.size(), 4);
}

TEST(AudioFileFormatDialog, EditAudioFileFormatAnswersWhetherSomethingChanged)
{
  // The list is shared by the whole process, and the counts below assume it starts empty.
  ResetRecentFormats();
  // Formats remembered by earlier runs would be restored by the conforming.
  TFileDataMemory::Instance().Clear();
  TAudioFileFormatConfig preset = Wave16();
  TAudioFileFormatSelection selection(&preset, false);
  TScriptedModalRunner runner;
  // OK without any edit must answer false and record no recent format.
  runner.onDialog = [](QDialog& dialog) { dialog.accept(); };
  EXPECT_FALSE(EditAudioFileFormat(nullptr, "saveAs", selection, nullptr, 1, {}));
  EXPECT_EQ(RecentFormatCount(), 0);

  runner.onDialog = [](QDialog& dialog) {
    auto& d = static_cast<TAudioFileFormatDialog&>(dialog);
    // The static_cast holds because EditAudioFileFormat runs this dialog class; the handler would
    // have to check if another dialog were run here.
    Select(d.m_sampleRateBox, 48000);
    dialog.accept();
  };
  EXPECT_TRUE(EditAudioFileFormat(nullptr, "saveAs", selection, nullptr, 1, {}));
  EXPECT_EQ(preset.SampleRate(), 48000);
  ASSERT_EQ(RecentFormatCount(), 1);
  EXPECT_EQ(RecentFormatAt(0)->ContextName(), "saveAs");
  EXPECT_EQ(RecentFormatAt(0)->SampleRate(), 48000);

  // Cancel changes nothing; a switched multi-format use counts as a change.
  runner.onDialog = [](QDialog& dialog) {
    Select(static_cast<TAudioFileFormatDialog&>(dialog).m_sampleRateBox, 96000);
    dialog.reject();
  };
  // The preset enters this call with the 48000 accepted above, so 96000 would show if Cancel let
  // the edit through.
  EXPECT_FALSE(EditAudioFileFormat(nullptr, "saveAs", selection, nullptr, 1, {}));
  EXPECT_EQ(preset.SampleRate(), 48000);
  TAudioFileFormatSelection multi(&preset, true);
  // Here no box is touched: useMulti goes in as true, the dialog opens in single mode, and
  // accepting it clears the flag. That switch alone makes the answer true.
  multi.useMulti = true;
  runner.onDialog = [](QDialog& dialog) {
    EXPECT_FALSE(static_cast<TAudioFileFormatDialog&>(dialog).IsMultiFormatMode());
    dialog.accept();
  };
  EXPECT_TRUE(EditAudioFileFormat(nullptr, "RenderWave", multi, nullptr, 1, {}, 1));
  EXPECT_FALSE(multi.useMulti);
  // Leaves no entries behind for tests that run later in the same process.
  ResetRecentFormats();
}

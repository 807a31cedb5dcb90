/*
 * Tests the MPEG-1 Layer 2 settings dialog, which shows an encoder block, lets it be edited and
 * writes it back on OK only. Two tests work the dialog's widgets directly; the last one goes
 * through the edit function and the interaction answer, with a scripted runner acting on the modal
 * dialog.
 */
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/formatdialogs/FormatDialogAnswers.h"
#include "gui/formatdialogs/TMp2Export.h"
#include "gui/formatdialogs/tests/FormatDialogTestSupport.h"
#include "model/audio/TSamplePattern.h"
#include "model/codecs/CodecSettingsRequests.h"
#include "model/formats/Mp2EncoderSettings.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
TSamplePattern Pattern(int channels)
{
  return TSamplePattern(0x8105, channels, true, 44100);
}
} // namespace

TEST(Mp2Export, ShowsTheBlockAndWritesTheEditedCopyBackOnOk)
{
  TMp2EncoderSettings start;
  start.bitRate = 256;
  start.stereoMode = 1;
  start.copyright = true;
  start.peaks = false;
  QByteArray block = start.ToBlock();
  TMp2Export d(nullptr, Pattern(2), &block);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.windowTitle(), "MPEG-1 Layer 2 Encoding");
  ASSERT_EQ(d.m_bitRate->count(), 14);
  EXPECT_EQ(d.m_bitRate->itemText(0), "32 kbps");
  EXPECT_EQ(d.m_bitRate->itemText(13), "384 kbps");
  EXPECT_EQ(d.m_bitRate->currentText(), "256 kbps");
  // The buttons count from 1 and the stored mode from 0: mode 1 checks m_stereo2, and m_stereo3 is
  // read back below as mode 2.
  EXPECT_TRUE(d.m_stereo2->isChecked());
  EXPECT_TRUE(d.m_mp2StereoGroup->isEnabled());
  EXPECT_TRUE(d.m_copyright->isChecked());
  EXPECT_FALSE(d.m_peaks->isChecked());

  // The item data is the bit rate in kbps, so the row is looked up by 128 and not by its position.
  d.m_bitRate->setCurrentIndex(d.m_bitRate->findData(128));
  d.m_stereo3->setChecked(true);
  d.m_original->setChecked(true);
  d.m_peaks->setChecked(true);
  d.accept();
  ASSERT_EQ(block.size(), 144);
  const TMp2EncoderSettings back = TMp2EncoderSettings::FromBlock(block);
  EXPECT_EQ(back.bitRate, 128u);
  EXPECT_EQ(back.stereoMode, 2u);
  EXPECT_TRUE(back.original);
  // Never touched in the dialog, so it has to survive from the starting block.
  EXPECT_TRUE(back.copyright);
  EXPECT_TRUE(back.peaks);
}

TEST(Mp2Export, OnlyAStereoPairChoosesItsStereoEncoding)
{
  for (int channels : {1, 6}) {
    QByteArray block = TMp2EncoderSettings().ToBlock();
    TMp2Export d(nullptr, Pattern(channels), &block);
    d.show();
    EXPECT_FALSE(d.m_mp2StereoGroup->isEnabled()) << channels;
    d.accept();
    // With the group disabled, mono and six channels are both stored as mode 3.
    EXPECT_EQ(TMp2EncoderSettings::FromBlock(block).stereoMode, 3u) << channels;
  }
}

TEST(Mp2Export, ABlockOfAnotherSizeStartsFromTheDefaultsAndCancelKeepsIt)
{
  TScriptedModalRunner runner;
  // Five bytes instead of 144, so the dialog shows the defaults, such as 192 kbps.
  QByteArray block("short");
  runner.onDialog = [](QDialog& shown) {
    auto& d = static_cast<TMp2Export&>(shown);
    EXPECT_EQ(d.m_bitRate->currentText(), "192 kbps");
    EXPECT_TRUE(d.m_peaks->isChecked());
    d.reject();
  };
  EXPECT_FALSE(EditMp2EncoderSettings(nullptr, Pattern(2), block));
  // Cancel leaves even an unusable block as it was, byte for byte.
  EXPECT_EQ(block, "short");
  runner.onDialog = [](QDialog& shown) { shown.accept(); };
  TInteractionAnswer answer;
  AddFormatDialogEditors(answer);
  const TSamplePattern stereo = Pattern(2);
  TMp2SettingsRequest request(0, stereo, block);
  // The same five bytes again, now confirmed without an edit: OK replaces them with a full block
  // of defaults.
  EXPECT_TRUE(answer.EditSettings(request));
  EXPECT_EQ(block.size(), 144);
  EXPECT_EQ(TMp2EncoderSettings::FromBlock(block).bitRate, 192u);
}

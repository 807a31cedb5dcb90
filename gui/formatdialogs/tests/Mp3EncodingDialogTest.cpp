// The MP3 encoding dialog over the real encoder libraries: its lists for
// both encoders, what OK writes back, the "vada" encoder's rate warning,
// and pictures of both faces.
#include "gui/formatdialogs/TMp3EncodingDialog.h"

#include "model/audio/TSamplePattern.h"
#include "model/formats/Mp3EncoderSettings.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

TSamplePattern Pattern(int channels, int rate = 44100)
{
  return TSamplePattern(0x8105, channels, true, rate);
}

// Selects an entry by its stored value instead of its position. A failed assertion leaves only
// this helper, so the calling test carries on with the old selection.
void Choose(QComboBox* box, int value)
{
  const int index = box->findData(value);
  ASSERT_GE(index, 0) << value;
  box->setCurrentIndex(index);
}

// Handling events can post new ones, such as layout requests after a show, so several rounds are
// run.
void Settle()
{
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

} // namespace

TEST(Mp3EncodingDialog, FraunhoferOffersItsBitRatesAndWritesTheChoiceBack)
{
  // Without the encoder libraries the lists below could not be filled, so the test ends here.
  ASSERT_TRUE(EnsureMp3EncoderLoaded());
  TMp3EncoderSettings settings;
  TMp3EncodingDialog d(nullptr, Pattern(2), &settings);
  d.show();
  Settle();
  EXPECT_EQ(d.windowTitle(), "MP3 Encoding");
  ASSERT_EQ(d.m_cboEncoder->count(), 2);
  EXPECT_EQ(d.m_cboEncoder->itemText(0), "Lame") << "LAME comes first when it is installed";
  // New settings name the Fraunhofer encoder, and that choice counts more than the first place in
  // the list.
  EXPECT_EQ(d.m_cboEncoder->currentText(), "Fraunhofer");
  // Tab 1 holds the advanced options, which are open to LAME only.
  EXPECT_FALSE(d.m_tabs->isTabEnabled(1));
  ASSERT_EQ(d.m_cbrType->count(), 19);
  EXPECT_EQ(d.m_cbrType->itemText(0), "8 kbps");
  EXPECT_EQ(d.m_cbrType->currentText(), "128 kbps");
  EXPECT_TRUE(d.m_cbrType->isEnabled());
  EXPECT_FALSE(d.m_vbrType->isEnabled());
  EXPECT_TRUE(d.m_version->text().startsWith("Version: ")) << d.m_version->text().toStdString();
  EXPECT_TRUE(d.m_extraInfo->isHidden()) << "44.1 kHz stays 44.1 kHz";
  EXPECT_TRUE(d.m_qualityLow->isChecked());
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(d.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/mp3-encoding.png"));

  // Item data is in bits per second while the text shows kbps, so 192000 stands for "192 kbps".
  // The rate is chosen before switching to variable bit rate, which disables this list; the value
  // still has to reach the settings on OK.
  Choose(d.m_cbrType, 192000);
  d.m_vbr->setChecked(true);
  EXPECT_FALSE(d.m_cbrType->isEnabled());
  EXPECT_TRUE(d.m_vbrType->isEnabled());
  Choose(d.m_vbrType, 40);
  d.m_qualityTop->setChecked(true);
  d.accept();
  EXPECT_EQ(settings.encoder, EMp3Encoder::kVada);
  EXPECT_EQ(settings.bitRate, 192000);
  EXPECT_FALSE(settings.constantBitRate);
  EXPECT_EQ(settings.vbrQuality, 40);
  EXPECT_EQ(settings.method, 2);
  // Accepting also updates the shared last accepted settings, compared here as whole blocks.
  EXPECT_EQ(TMp3EncodingDialog::LastAccepted().ToBlock(), settings.ToBlock());
}

// For a 44.1 kHz stereo source LAME lists its formats from the highest rate
// down, and the settings' format is selected; the advanced options count.
TEST(Mp3EncodingDialog, LameListsItsFormatsAndTakesTheAdvancedOptions)
{
  ASSERT_TRUE(EnsureMp3EncoderLoaded());
  TMp3EncoderSettings settings;
  settings.encoder = EMp3Encoder::kLame;
  TMp3EncodingDialog d(nullptr, Pattern(2), &settings);
  d.show();
  Settle();
  EXPECT_EQ(d.m_cboEncoder->currentText(), "Lame");
  EXPECT_TRUE(d.m_tabs->isTabEnabled(1));
  // 336 entries: the eight MPEG sample rates from 44100 down to 8000 Hz, each with three channel
  // modes and 14 bit rates.
  ASSERT_EQ(d.m_cbrType->count(), 8 * 3 * 14);
  EXPECT_EQ(d.m_cbrType->itemText(0), "320 kbps -- 44100 Hz -- Dual Mono");
  EXPECT_EQ(d.m_cbrType->currentText(), "128 kbps -- 44100 Hz -- Stereo");
  // 48000 Hz lies above the rate of the source, and no format may raise the rate.
  for (int i = 0; i < d.m_cbrType->count(); ++i)
    EXPECT_FALSE(d.m_cbrType->itemText(i).contains("48000 Hz"));
  EXPECT_TRUE(d.m_extraInfo->isHidden());
  EXPECT_TRUE(d.m_version->text().startsWith("Version: 3.")) << d.m_version->text().toStdString();
  d.m_tabs->setCurrentIndex(1);
  EXPECT_TRUE(d.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/mp3-encoding-lame-advanced.png"));

  // One entry sets three values at once: bit rate, sample rate and channel mode. They are read
  // back below as 64000, 22050 and 1. If the text were missing, findText would give -1 and clear
  // the selection.
  d.m_cbrType->setCurrentIndex(d.m_cbrType->findText("64 kbps -- 22050 Hz -- Mono"));
  d.m_checksum->setChecked(true);
  d.m_copyright->setChecked(true);
  d.m_intCoding->setChecked(false);
  d.accept();
  EXPECT_EQ(settings.bitRate, 64000);
  EXPECT_EQ(settings.formatSampleRate, 22050);
  EXPECT_EQ(settings.stereoMode, 1);
  EXPECT_TRUE(settings.checksum);
  EXPECT_TRUE(settings.copyright);
  EXPECT_FALSE(settings.intensityStereo);

  // A bit rate not in the list selects the highest of the same rate and mode.
  TMp3EncoderSettings odd;
  odd.encoder = EMp3Encoder::kLame;
  odd.bitRate = 130000;
  TMp3EncodingDialog other(nullptr, Pattern(2), &odd);
  // 128 kbps would be closest to 130000, but the fallback takes the top entry of the group at
  // 44100 Hz in stereo, which is 320 kbps.
  EXPECT_EQ(other.m_cbrType->currentText(), "320 kbps -- 44100 Hz -- Stereo");
  // A mono source has only mono formats.
  TMp3EncodingDialog mono(nullptr, Pattern(1, 22050), &odd);
  // 70 entries: the five rates from 22050 down to 8000 Hz, with one channel mode and 14 bit rates.
  EXPECT_EQ(mono.m_cbrType->count(), 5 * 14);
}

// A rate the "vada" encoder cannot keep is announced; switching to LAME
// hides the warning.
TEST(Mp3EncodingDialog, FraunhoferWarnsOfARateItChanges)
{
  ASSERT_TRUE(EnsureMp3EncoderLoaded());
  TMp3EncoderSettings settings;
  TMp3EncodingDialog d(nullptr, Pattern(2, 96000), &settings);
  d.show();
  Settle();
  // MP3 has no sample rate above 48000 Hz, so 96000 cannot be kept. isVisible is true only when
  // the dialog itself is on screen, which is why it is shown first.
  EXPECT_TRUE(d.m_extraInfo->isVisible());
  // Either text will do: the encoder may refuse the source or settle on another rate.
  EXPECT_TRUE(d.m_extraInfo->text().contains("Encoding is not possible") ||
              d.m_extraInfo->text().contains("Sample rate will become"))
      << d.m_extraInfo->text().toStdString();
  d.m_cboEncoder->setCurrentIndex(d.m_cboEncoder->findText("Lame"));
  Settle();
  EXPECT_TRUE(d.m_extraInfo->isHidden());
}

TEST(Mp3EncodingDialog, CancelLeavesTheBlockAndAnInvalidBlockStartsFromTheLastAccepted)
{
  TMp3EncoderSettings last;
  last.bitRate = 256000;
  // LastAccepted hands out a reference to state shared by all dialogs, so this value outlives the
  // test.
  TMp3EncodingDialog::LastAccepted() = last;
  TMp3EncoderSettings settings;
  settings.bitRate = 64000;
  TMp3EncodingDialog d(nullptr, Pattern(2), &settings);
  // Changes only the dialog's working copy; after the rejection the settings still hold 64000.
  Choose(d.m_cbrType, 320000);
  d.reject();
  EXPECT_EQ(settings.bitRate, 64000);
  // A block of 43 zero bytes reads as the default 128000, not as the 256000 stored in LastAccepted
  // above.
  EXPECT_EQ(TMp3EncoderSettings::FromBlock(QByteArray(43, '\0')).bitRate, 128000);
}

// The AAC encoding dialog over the real codec: its lists, the lock-out of
// the lossless types, the bit rates the codec offers for the audio, the
// warning when it offers none, what OK and Cancel leave, and a picture.
#include "gui/formatdialogs/TAacEncodingDialog.h"

#include "model/libraries/aac/AacCodec.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Keeps the sample format fixed, so the tests vary just the channel count and the rate, on which
// the offered bit rates depend.
TSamplePattern Pattern(int channels, int rate = 44100)
{
  return TSamplePattern(0x8105, channels, true, rate);
}

// Selects by the entry's stored data, so the tests depend on neither order nor wording. The value
// must have the type the dialog stored. A missing entry ends this helper alone: the calling test
// goes on with the old selection.
template <typename TValue> void Choose(QComboBox* box, TValue value)
{
  const int index = box->findData(QVariant::fromValue(value));
  ASSERT_GE(index, 0);
  box->setCurrentIndex(index);
}

QStringList Texts(const QComboBox* box)
{
  QStringList texts;
  for (int i = 0; i < box->count(); ++i)
    texts << box->itemText(i);
  return texts;
}

// Runs several passes because handling one event can post others, such as layout and paint
// requests, which should be done before a picture is taken.
void Settle()
{
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

} // namespace

TEST(AacEncodingDialog, ListsTheChoicesAndWritesThemBackOnOk)
{
  TAacEncodingDialog d(nullptr, Pattern(2), TAacEncoderSettings());
  d.show();
  Settle();
  EXPECT_EQ(d.windowTitle(), "AAC Encoding");
  EXPECT_EQ(d.objectName(), "AacEncoding");
  EXPECT_EQ(Texts(d.m_container),
            QStringList({"MPEG-4", "3GPP (3rd Generation Partnership Project)",
                         "ADIF (Audio Data Interchange Format)", "ADTS (Audio Data Transport Stream)",
                         "ADTS (with CRC)", "LATM LOAS (Low Overhead Audio Stream)"}));
  EXPECT_EQ(Texts(d.m_type), QStringList({"LC (iTunes Standard)", "HE (High Efficiency)",
                                          "HE v2 (High Efficiency, Parametric Stereo)",
                                          "HD 16 bit (Lossless)", "HD 24 bit (Lossless)"}));
  EXPECT_EQ(d.m_quality->count(), 4);
  EXPECT_EQ(d.m_vbrType->count(), 6);
  EXPECT_EQ(d.m_vbrType->currentText(), "High Bit Rate");
  // Compared with the codec's own answer for the same type, rate and channels, not with a fixed
  // number, since the list is whatever the codec offers.
  EXPECT_EQ(d.m_cbrType->count(), int(PossibleBitRates(EAacType::kLc, 44100, 2).size()));
  EXPECT_EQ(d.m_cbrType->currentText(), "128 kbps");
  EXPECT_TRUE(d.m_cbr->isChecked());
  EXPECT_FALSE(d.m_vbrType->isEnabled());
  EXPECT_TRUE(d.m_message->text().isEmpty());
  // Saving a picture does not create its directory, so this comes first; it also succeeds when the
  // directory exists.
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(d.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/aac-encoding.png"));

  Choose(d.m_container, EAacContainer::kAdts);
  Choose(d.m_cbrType, 192000);
  Choose(d.m_quality, 2);
  d.accept();
  const TAacEncoderSettings& chosen = d.Settings();
  EXPECT_EQ(chosen.container, EAacContainer::kAdts);
  EXPECT_EQ(chosen.type, EAacType::kLc);
  EXPECT_EQ(chosen.bitRateMode, EBitRateMode::kConstant);
  EXPECT_EQ(chosen.bitRate, 192000);
  EXPECT_EQ(chosen.quality, 2);

  // Every rebuild of the rate list selects the rate the dialog opened with.
  TAacEncodingDialog v(nullptr, Pattern(2), chosen);
  // This choice is made to be lost: the click on variable rate rebuilds the list, the selection
  // returns from 64000 to the opening 192000, and that is also the rate stored by accept() below.
  Choose(v.m_cbrType, 64000);
  v.m_vbr->click();
  EXPECT_TRUE(v.m_vbrType->isEnabled());
  EXPECT_FALSE(v.m_cbrType->isEnabled());
  EXPECT_EQ(v.m_cbrType->currentText(), "192 kbps");
  Choose(v.m_vbrType, 5);
  v.accept();
  EXPECT_EQ(v.Settings().bitRateMode, EBitRateMode::kVariable);
  EXPECT_EQ(v.Settings().vbrLevel, 5);
  EXPECT_EQ(v.Settings().bitRate, 192000);
}

// The HD types are lossless: MPEG-4 at constant rate only, no quality and
// no level; back to LC everything returns, the level only with VBR. No
// constant rate is offered for them, which the message says.
TEST(AacEncodingDialog, LosslessTypesLockTheOtherChoices)
{
  // Starts from a combination the dialog does not allow: a lossless type with a LATM container and
  // variable rate. Opening alone must correct it to MPEG-4 at constant rate, before any control is
  // touched.
  TAacEncoderSettings settings;
  settings.type = EAacType::kHd24;
  settings.container = EAacContainer::kLatm;
  settings.bitRateMode = EBitRateMode::kVariable;
  TAacEncodingDialog d(nullptr, Pattern(2), settings);
  EXPECT_EQ(d.m_type->currentText(), "HD 24 bit (Lossless)");
  EXPECT_FALSE(d.m_container->isEnabled());
  EXPECT_FALSE(d.m_qualityGroup->isEnabled());
  EXPECT_FALSE(d.m_vbr->isEnabled());
  EXPECT_FALSE(d.m_vbrType->isEnabled());
  EXPECT_EQ(d.m_container->currentData().value<EAacContainer>(), EAacContainer::kMpeg4);
  EXPECT_TRUE(d.m_cbr->isChecked());
  EXPECT_EQ(d.m_cbrType->count(), 0);
  EXPECT_TRUE(d.m_message->text().contains("The sample rate is not compatible with the current settings."));
  d.show();
  Settle();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(d.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/aac-encoding-lossless.png"));

  Choose(d.m_type, EAacType::kLc);
  EXPECT_TRUE(d.m_container->isEnabled());
  EXPECT_TRUE(d.m_qualityGroup->isEnabled());
  EXPECT_TRUE(d.m_vbr->isEnabled());
  EXPECT_FALSE(d.m_vbrType->isEnabled()) << "constant rate is chosen";
  EXPECT_GT(d.m_cbrType->count(), 0);
  EXPECT_TRUE(d.m_message->text().isEmpty());
  d.m_vbr->click();
  EXPECT_TRUE(d.m_vbrType->isEnabled());

  // HE offers no rate either; variable rate needs none and clears the message.
  Choose(d.m_type, EAacType::kHe);
  // Variable rate is still chosen from the steps above, and the message concerns constant rate
  // only, so constant rate has to be clicked before the message can appear.
  d.m_cbr->click();
  EXPECT_FALSE(d.m_message->text().isEmpty());
  d.m_vbr->click();
  EXPECT_TRUE(d.m_message->text().isEmpty());
  d.accept();
  EXPECT_EQ(d.Settings().type, EAacType::kHe);
  EXPECT_EQ(d.Settings().bitRate, 128000) << "no rate offered: the old one stays";
}

// Covers stored settings that the lists cannot show for the given audio. Confirming without
// touching anything then stores what the dialog shows, not what it was given.
TEST(AacEncodingDialog, RatesFollowTheAudioAndAnUnofferedRateFallsToTheLast)
{
  TAacEncoderSettings settings;
  // Mono at 8000 Hz is offered 8 to 48 kbps, so 320000 has no entry: the last one, 48 kbps, is
  // selected and accept() stores 48000.
  settings.bitRate = 320000;
  TAacEncodingDialog mono(nullptr, Pattern(1, 8000), settings);
  EXPECT_EQ(mono.m_cbrType->itemText(0), "8 kbps");
  EXPECT_EQ(mono.m_cbrType->currentText(), "48 kbps") << "the last offered";
  mono.accept();
  EXPECT_EQ(mono.Settings().bitRate, 48000);

  // A type without an entry shows the first entry and stores that.
  settings.type = EAacType::kLcErrorResilient;
  TAacEncodingDialog resilient(nullptr, Pattern(2), settings);
  EXPECT_EQ(resilient.m_type->currentIndex(), 0);
  resilient.accept();
  EXPECT_EQ(resilient.Settings().type, EAacType::kLc);

  // The codec offers nothing for 44000 Hz; the dialog does not round to the nearby 44100 but
  // leaves the list empty and shows the message.
  TAacEncodingDialog odd(nullptr, Pattern(2, 44000), TAacEncoderSettings());
  EXPECT_EQ(odd.m_cbrType->count(), 0);
  EXPECT_FALSE(odd.m_message->text().isEmpty());
}

TEST(AacEncodingDialog, RunGivesTheResultOnlyWhenConfirmed)
{
  TAacEncoderSettings result;
  result.quality = 3;
  // Queued before the modal call and run by that dialog's event loop; set up afterwards it would
  // come too late, as the call returns only once the dialog is closed.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<TAacEncodingDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  EXPECT_FALSE(RunAacEncodingDialog(nullptr, Pattern(2), nullptr, result));
  EXPECT_EQ(result.quality, 3);
  // The earlier timer was single-shot, so the second run needs its own. No settings are passed in
  // either run: the quality comes from index 1 chosen here and the container from the defaults,
  // not from what result held before.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<TAacEncodingDialog*>(QApplication::activeModalWidget())) {
      dialog->m_quality->setCurrentIndex(1);
      dialog->accept();
    }
  });
  EXPECT_TRUE(RunAacEncodingDialog(nullptr, Pattern(2), nullptr, result));
  EXPECT_EQ(result.quality, 1);
  EXPECT_EQ(result.container, EAacContainer::kMpeg4) << "the defaults without settings";
}

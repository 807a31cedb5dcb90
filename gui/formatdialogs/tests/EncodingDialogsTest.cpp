/*
 * Checks the FLAC, WavPack and Ogg settings dialogs against the value each gets by pointer: OK
 * writes it, Cancel leaves it. The acceptance tests give each dialog its own block, so the value
 * is read after the dialog is gone and then opens the next one. The last test goes through
 * TInteractionAnswer instead, where the call blocks until a timer clicks a button inside the modal
 * dialog.
 */
#include "gui/appkit/TInteractionAnswer.h"
#include "gui/formatdialogs/FormatDialogAnswers.h"
#include "gui/formatdialogs/TFlacEncodingDialog.h"
#include "gui/formatdialogs/TOggEncodingDialog.h"
#include "gui/formatdialogs/TWavPackEncodingDialog.h"
#include "model/codecs/CodecSettingsRequests.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Null when the box has no such button. The tests click the result, so they go through the
// dialog's own connections instead of calling accept() or reject().
QPushButton* Button(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
  return box->button(which);
}

} // namespace

TEST(EncodingDialogs, FlacLevelIsTakenOnlyWhenAccepted)
{
  TFlacEncoderSettings settings;
  // Fills the bytes the dialog does not show with a recognisable pattern, to prove that writing
  // the record back does not clear them.
  std::memset(settings.reserved, 0x5A, sizeof settings.reserved);
  {
    TFlacEncodingDialog dialog(nullptr, &settings);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("FlacEncodingDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("FLAC Encoding"));
    EXPECT_EQ(dialog.m_encodingLevel->minimum(), 0);
    EXPECT_EQ(dialog.m_encodingLevel->maximum(), 8);
    EXPECT_EQ(dialog.m_encodingLevel->value(), 5);
    EXPECT_EQ(dialog.label_2->text(), QStringLiteral("Most Compression (Slowest)"));
    // Differs from the opening level 5, so a cancelled edit that got through would be seen.
    dialog.m_encodingLevel->setValue(2);
    Button(dialog.m_buttonBox, QDialogButtonBox::Cancel)->click();
  }
  EXPECT_EQ(settings.level, 5);
  {
    TFlacEncodingDialog dialog(nullptr, &settings);
    dialog.m_encodingLevel->setValue(8);
    Button(dialog.m_buttonBox, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(settings.level, 8);
  EXPECT_EQ(settings.reserved[39], 0x5A); // carried through
}

TEST(EncodingDialogs, WavPackModeIsTakenOnlyWhenAccepted)
{
  // One variable passes through three dialogs: cancelled at 0 it stays 1, confirmed untouched it
  // stays 1, and confirmed at 2 it becomes 2.
  int32_t mode = 1;
  {
    TWavPackEncodingDialog dialog(nullptr, &mode);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("WavPackEncodingDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WavPack encoding"));
    EXPECT_EQ(dialog.m_encodingLevel->maximum(), 2);
    EXPECT_EQ(dialog.m_encodingLevel->value(), 1);
    dialog.m_encodingLevel->setValue(0);
    Button(dialog.m_buttonBox, QDialogButtonBox::Cancel)->click();
  }
  EXPECT_EQ(mode, 1);
  {
    TWavPackEncodingDialog dialog(nullptr, &mode);
    Button(dialog.m_buttonBox, QDialogButtonBox::Ok)->click();
  }
  EXPECT_EQ(mode, 1);
  {
    TWavPackEncodingDialog dialog(nullptr, &mode);
    dialog.m_encodingLevel->setValue(2);
    Button(dialog.m_buttonBox, QDialogButtonBox::Ok)->click();
  }
  EXPECT_EQ(mode, 2);
}

TEST(EncodingDialogs, OggOpensOnTheRecordAndKeepsControlsInStep)
{
  TOggEncoderSettings settings; // variable rate, 128 kbps, quality 6
  TOggEncodingDialog dialog(nullptr, &settings);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("OggEncoding"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ogg Vorbis"));
  ASSERT_EQ(dialog.m_bitRate->count(), 6);
  // The text is in kbps and the data in bits per second: "350 kbps" carries 350000.
  EXPECT_EQ(dialog.m_bitRate->itemText(5), QStringLiteral("350 kbps"));
  EXPECT_EQ(dialog.m_bitRate->itemData(5).toInt(), 350000);
  ASSERT_EQ(dialog.m_quality->count(), 11);
  // The qualities run downwards, so index and value are opposed: index 0 is 10 and index 10 is 0.
  EXPECT_EQ(dialog.m_quality->itemText(0), QStringLiteral("10"));
  EXPECT_EQ(dialog.m_quality->itemData(10).toInt(), 0);
  EXPECT_TRUE(dialog.m_buttonBox->button(QDialogButtonBox::Help));
  EXPECT_EQ(dialog.m_labeloggQuality->whatsThis(), dialog.m_quality->whatsThis());

  EXPECT_TRUE(dialog.m_vbr->isChecked());
  EXPECT_FALSE(dialog.m_abr->isChecked());
  EXPECT_FALSE(dialog.m_bitRate->isEnabled());
  EXPECT_TRUE(dialog.m_quality->isEnabled());
  EXPECT_TRUE(dialog.m_labeloggQuality->isEnabled());
  EXPECT_EQ(dialog.m_bitRate->currentText(), QStringLiteral("128 kbps"));
  EXPECT_EQ(dialog.m_quality->currentText(), QStringLiteral("6"));

  // Setting this one button is enough: the other is unchecked by itself, and the enabled controls
  // swap. No click happens, so the dialog has to react to the change of state.
  dialog.m_abr->setChecked(true);
  EXPECT_FALSE(dialog.m_vbr->isChecked());
  EXPECT_TRUE(dialog.m_bitRate->isEnabled());
  EXPECT_FALSE(dialog.m_quality->isEnabled());
  EXPECT_FALSE(dialog.m_labeloggQuality->isEnabled());
}

TEST(EncodingDialogs, OggRecordIsTakenOnlyWhenAccepted)
{
  TOggEncoderSettings settings;
  // A different value in each element, 0x5A000000 to 0x5A000009, so that swapped elements would
  // show as well as cleared ones.
  for (int i = 0; i < 10; ++i)
    settings.reserved[i] = 0x5A000000 + i;
  {
    TOggEncodingDialog dialog(nullptr, &settings);
    dialog.m_abr->setChecked(true);
    dialog.m_bitRate->setCurrentIndex(3);
    Button(dialog.m_buttonBox, QDialogButtonBox::Cancel)->click();
  }
  EXPECT_EQ(settings.mode, 1);
  EXPECT_EQ(settings.bitRate, 128000);
  {
    TOggEncodingDialog dialog(nullptr, &settings);
    dialog.m_abr->setChecked(true);
    dialog.m_bitRate->setCurrentIndex(3);
    // The quality box is disabled while average rate is chosen, yet its selection is stored too:
    // index 10 ends up as quality 0 below.
    dialog.m_quality->setCurrentIndex(10);
    Button(dialog.m_buttonBox, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(settings.mode, 0);
  EXPECT_EQ(settings.bitRate, 192000);
  EXPECT_EQ(settings.quality, 0);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(settings.reserved[i], 0x5A000000 + i); // carried through
}

// Values the lists do not hold select nothing, and confirming without a
// choice keeps them rather than turning them into another value.
TEST(EncodingDialogs, OggValuesOutsideTheListsSelectNothingAndSurvive)
{
  TOggEncoderSettings settings;
  settings.mode = 0;
  // Neither 112000 nor the quality 650 has an entry, so both boxes open at index -1. On OK such a
  // box must leave its field alone, since there is no entry data to read.
  settings.bitRate = 112000;
  settings.quality = 650;
  {
    TOggEncodingDialog dialog(nullptr, &settings);
    EXPECT_TRUE(dialog.m_abr->isChecked());
    EXPECT_TRUE(dialog.m_bitRate->isEnabled());
    EXPECT_FALSE(dialog.m_quality->isEnabled());
    EXPECT_EQ(dialog.m_bitRate->currentIndex(), -1);
    EXPECT_EQ(dialog.m_quality->currentIndex(), -1);
    Button(dialog.m_buttonBox, QDialogButtonBox::Ok)->click();
  }
  EXPECT_EQ(settings.mode, 0);
  EXPECT_EQ(settings.bitRate, 112000);
  EXPECT_EQ(settings.quality, 650);
}

// The codecs hand over the window id the format library got; each dialog
// opens over that window (none for 0) and its answer is the codec's.
TEST(EncodingDialogs, TheAnswerOpensEachDialogOverTheWindowOfTheId)
{
  QWidget window;
  // winId() gives the widget a native window if it has none yet, so that there is an id by which
  // the answer can find it.
  const int64_t id = int64_t(window.winId());
  TInteractionAnswer answer;
  AddFormatDialogEditors(answer);
  const auto answerWith = [](QWidget* expectedParent, QDialogButtonBox::StandardButton button) {
    // Queued before EditSettings and run by the dialog's own event loop. It captures by value
    // because it runs after the enclosing lambda has returned.
    QTimer::singleShot(0, [expectedParent, button] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->parentWidget(), expectedParent);
      // Looks the button box up by class, so one lambda serves all three dialogs.
      shown->findChild<QDialogButtonBox*>()->button(button)->click();
    });
  };

  TFlacEncoderSettings flac;
  answerWith(&window, QDialogButtonBox::Ok);
  TFlacSettingsRequest flacRequest(id, flac);
  EXPECT_TRUE(answer.EditSettings(flacRequest));
  TOggEncoderSettings ogg;
  answerWith(&window, QDialogButtonBox::Cancel);
  TOggSettingsRequest oggRequest(id, ogg);
  EXPECT_FALSE(answer.EditSettings(oggRequest));
  int32_t mode = 2;
  // Window id 0 must give a dialog without a parent. The mode is 2 before and after, yet the
  // answer is true: it tells that the user accepted, not that a value changed.
  answerWith(nullptr, QDialogButtonBox::Ok);
  TWavPackModeRequest wavPackRequest(0, mode);
  EXPECT_TRUE(answer.EditSettings(wavPackRequest));
  EXPECT_EQ(mode, 2);
}

/*
 * Drives the FLAC and WavPack level dialogs without showing them: each test sets the slider,
 * clicks a button of the dialog's own button box and then looks at the caller's variable. Cancel
 * must leave that variable alone and OK must write the slider's value to it.
 */
#include "audio/codecs/TFlacEncodingDialog.h"
#include "audio/codecs/TWavPackEncodingDialog.h"

#include <QPushButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

QPushButton* Button(QDialogButtonBox* box, QDialogButtonBox::StandardButton which)
{
  // Null when the box has no such button, so the tests also depend on both dialogs having OK and
  // Cancel.
  return box->button(which);
}

} // namespace

TEST(EncodingDialogs, FlacLevelIsTakenOnlyWhenAccepted)
{
  TFlacEncoderSettings settings;
  // A pattern in the bytes the dialog does not show reveals whether accepting keeps them or
  // overwrites them with defaults.
  std::memset(settings.reserved, 0x5A, sizeof settings.reserved);
  {
    TFlacEncodingDialog dialog(nullptr, &settings);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("FlacEncodingDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("FLAC Encoding"));
    EXPECT_EQ(dialog.m_encodingLevel->minimum(), 0);
    EXPECT_EQ(dialog.m_encodingLevel->maximum(), 8);
    EXPECT_EQ(dialog.m_encodingLevel->value(), 5);
    EXPECT_EQ(dialog.label_2->text(), QStringLiteral("Most Compression (Slowest)"));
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
    // OK without touching the slider: the mode must stay 1, which also shows that the 0 set in the
    // cancelled dialog was not kept anywhere.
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

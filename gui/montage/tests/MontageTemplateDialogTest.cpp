/*
 * Drives the template dialog through its widgets and reads the result from Options and
 * TemplateName. The fake interaction is created before the dialog and collects the messages that
 * would be shown to the user, so the tests can count them and read their text.
 */
#include "framework/appkit/tests/TFakeInteraction.h"
#include "gui/montage/TMontageTemplateDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

TEST(MontageTemplateDialog, TheOptionsFollowTheBoxesAndClipsWarnOfAbsolutePaths)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  TFakeInteraction interaction;
  TMontageTemplateDialog dialog(nullptr, montage);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Audio Montage Template"));
  EXPECT_FALSE(dialog.m_useDefFormat->isChecked());
  TMontageReplaceOptions options = dialog.Options();
  EXPECT_FALSE(options.keepClips || options.keepEffects || options.keepMarkers || options.useOwnOutputFormat);

  // These use click and not setChecked because click also emits the clicked signal, as a user's
  // click does. Three clicks go on, off, on, and switching on gives the note, hence two messages.
  dialog.m_saveClips->click(); // checks: the note
  dialog.m_saveClips->click(); // unchecks: nothing
  dialog.m_saveClips->click(); // checks again: the note again
  ASSERT_EQ(interaction.messages.size(), 2);
  EXPECT_TRUE(interaction.messages[0].text.contains("absolute file paths"));
  dialog.m_saveMarkers->click();
  dialog.m_saveTrackPlugins->click();
  dialog.m_useDefFormat->setChecked(true);
  options = dialog.Options();
  // The track plug-ins box is what sets keepEffects, and the m_useDefFormat box sets
  // useOwnOutputFormat.
  EXPECT_TRUE(options.keepClips && options.keepEffects && options.keepMarkers && options.useOwnOutputFormat);
}

TEST(MontageTemplateDialog, ANameThatMakesNoFileNameKeepsTheDialogOpen)
{
  TMontage montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString());
  TFakeInteraction interaction;
  TMontageTemplateDialog dialog(nullptr, montage);
  dialog.show();
  dialog.m_name->setText(QString());
  // Accepting a QDialog ends in done, so the name is checked here. An empty name gives one message
  // and leaves the dialog open.
  dialog.done(QDialog::Accepted);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(interaction.messages.size(), 1);
  EXPECT_EQ(interaction.messages[0].text, QStringLiteral("Please enter a valid name for the template."));

  dialog.m_name->setText(QStringLiteral("Podcast a/b"));
  dialog.done(QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  // A slash does not make the name invalid: the dialog accepts it, and TemplateName returns a name
  // without the slash.
  EXPECT_FALSE(dialog.TemplateName().contains(QLatin1Char('/')));
  EXPECT_FALSE(dialog.TemplateName().isEmpty());
}

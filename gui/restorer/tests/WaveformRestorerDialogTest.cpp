// The waveform restorer's window offscreen: the bundle's methods by their
// texts, the description of the chosen one, Apply only with a file, and a
// picture.
#include "engine/restorer/TWaveformRestorer.h"
#include "gui/restorer/TWaveformRestorerDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

#include <climits>

TEST(WaveformRestorerDialog, ListsTheBundlesMethods)
{
  TWaveformRestorer stub(QStringLiteral(RESTORER_STUB_PATH));
  ASSERT_TRUE(stub.IsUsable());
  QMainWindow window;
  auto* dialog = ShowToolDialog<TWaveformRestorerDialog>(&window, QStringLiteral("WaveformRestorer"));
  dialog->SetRestorer(&stub);
  QComboBox* methods = dialog->MethodBox();
  ASSERT_EQ(methods->count(), 4);
  struct TCase
  {
    int row;
    const char* text;
    const char* description;
  };
  const TCase cases[] = {
      {0, "Linear Interpolation", "Draw a straight line between the first and last selected samples."},
      {1, "Custom Method", "Custom description"},
      {2, "Waveform Replacement - 500 ms",
       "Replace the corrupted with the best match found in the material up to 500 ms to the left/right "
       "(slow)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(methods->itemText(c.row), QString::fromUtf8(c.text));
    EXPECT_EQ(methods->itemData(c.row).toInt(), c.row);
    methods->setCurrentIndex(c.row);
    EXPECT_EQ(dialog->DescriptionLabel()->text(), QString::fromUtf8(c.description));
    EXPECT_EQ(RememberedRestorationMethod(), c.row);
  }
  EXPECT_FALSE(dialog->Apply_()->isEnabled()) << "no active audio file";
  EXPECT_TRUE(dialog->SelectionLabel()->text().isEmpty());

  dialog->resize(480, 260);
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(dialog->grab().save(QStringLiteral(SONMIRA_SCREENSHOT_DIR "/waveform-restorer.png")));

  // A second dialog selects the method remembered in this run.
  dialog->close();
  delete dialog;
  auto* again = ShowToolDialog<TWaveformRestorerDialog>(&window, QStringLiteral("WaveformRestorer"));
  again->SetRestorer(&stub);
  EXPECT_EQ(again->MethodBox()->currentIndex(), 2);
  again->close();
}

// Opened before any choice, the window shows a method and its description:
// an empty box would leave Apply with nothing to apply.
TEST(WaveformRestorerDialog, OpensOnTheUsualMethodBeforeAnyChoice)
{
  TWaveformRestorer stub(QStringLiteral(RESTORER_STUB_PATH));
  ASSERT_TRUE(stub.IsUsable());
  RememberedRestorationMethod() = INT_MAX;
  QMainWindow window;
  auto* dialog = ShowToolDialog<TWaveformRestorerDialog>(&window, QStringLiteral("WaveformRestorer"));
  dialog->SetRestorer(&stub);
  const int usual = stub.IndexOfId(kUsualRestorationMethodId);
  EXPECT_EQ(dialog->MethodBox()->currentIndex(), usual < 0 ? 0 : usual);
  EXPECT_FALSE(dialog->MethodBox()->currentText().isEmpty());
  EXPECT_FALSE(dialog->DescriptionLabel()->text().isEmpty());
  dialog->close();
  delete dialog;
}

// The display styles as a user meets them in the running program: a change
// of the application's look repaints the open audio file in the new
// theme's colours, and the audio files preferences, opened from the File
// menu, change the colours and the drawing of the open view.
#include "app/shell/TSonmiraApplication.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/runtime/TAppSignals.h"
#include "gui/themes/DisplayThemes.h"
#include "gui/wavepreferences/TColorPicker.h"
#include "gui/wavepreferences/TWavePreferencesDialog.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/WaveEditorPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace TRunningProgram;

namespace {

// How many pixels of the picture lie within a few steps of the colour.
int PixelsOf(const QImage& picture, const QColor& colour)
{
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // Each channel may differ by up to 4, so a red of 0x3C (60) accepts 56 to 64. The comparison
      // adds 1 or 0 to the count; alpha plays no part.
      count += std::abs(pixel.red() - colour.red()) <= 4 && std::abs(pixel.green() - colour.green()) <= 4 &&
               std::abs(pixel.blue() - colour.blue()) <= 4;
    }
  return count;
}

QImage WaveformPicture()
{
  // Pending events run first, so a repaint or layout still queued by a theme change is in the
  // picture.
  SettleEvents();
  return ActiveWaveControl()->grab().toImage();
}

// Gives each test one open two-channel tone file and puts the light look back afterwards. The
// themes and the wave style belong to the whole program, so a change left behind would reach the
// scenarios that run later.
class DisplayStyles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt(QSize(1280, 800));
    const QString path = QDir(NewFolder(QStringLiteral("styles"))).filePath("tone.wav");
    ASSERT_TRUE(MakeToneFile(path, 2, QStringLiteral("-b 16 -e signed-integer"), 2.0));
    ASSERT_NE(OpenFiles({path}), nullptr);
  }
  void TearDown() override
  {
    CloseAllDocuments();
    Application().ChangeTheme(kThemeLight);
    SetCurrentWaveTheme(kThemeLight);
    ASSERT_TRUE(ApplyWaveStylePreset(kThemeLight).IsOk());
    // Sent last, once theme and preset are both light again, so that whoever listens reads the
    // restored style.
    emit TAppSignals::Instance().SignalUpdatedWaveStyle(TAppSignals::EStyleChange::kStyle);
  }
};

} // namespace

TEST_F(DisplayStyles, AChangeOfTheLookRepaintsTheOpenFileInTheThemesColours)
{
  // The waveform colour expected under each theme. Dark and black are the closest pair, yet their
  // reds, 0x18 and 0x02, lie 22 apart, so with a tolerance of 4 no pixel counts for both.
  const std::vector<std::pair<int, QColor>> waves{{kThemeLight, QColor(0x3C, 0x89, 0xB5)},
                                                  {kThemeDark, QColor(0x18, 0x88, 0xC9)},
                                                  {kThemeBlack, QColor(0x02, 0x8B, 0xD2)}};
  EXPECT_EQ(CurrentWaveTheme(), kThemeLight) << "a first start takes the application's theme";
  // The test starts in light, so beginning with dark and ending with light makes every step a real
  // change.
  for (int theme : {int(kThemeDark), int(kThemeBlack), int(kThemeLight)}) {
    Application().ChangeTheme(theme);
    EXPECT_EQ(CurrentWaveTheme(), theme);
    const QImage picture = WaveformPicture();
    for (const auto& [other, colour] : waves) {
      const int pixels = PixelsOf(picture, colour);
      // The theme's own colour must be plentiful and the other two nearly absent; the second half
      // catches a view that kept its old colours.
      if (other == theme)
        EXPECT_GT(pixels, 500) << "theme " << theme;
      else
        EXPECT_LT(pixels, 50) << "theme " << theme << " still shows the colour of " << other;
    }
  }
}

TEST_F(DisplayStyles, ThePreferencesFromTheFileMenuChangeTheOpenView)
{
  QAction* entry = FileMenuEntry(QStringLiteral("Audio File Editing..."));
  ASSERT_NE(entry, nullptr);
  // Kept because the click in the dialog flips the option whichever way it stood; the end of the
  // test compares with it and then puts it back.
  const bool analogBefore = WaveEditorPreferences().interpolatedWaveZoomedCurve;
  const QColor magenta(0xFF, 0x00, 0xFF);
  // The starting state: hardly any magenta and no extension in the title, so that finding them
  // later proves the dialog's work.
  EXPECT_LT(PixelsOf(WaveformPicture(), magenta), 50);
  EXPECT_FALSE(ActiveWaveView()->windowTitle().contains(QStringLiteral(".wav")));
  bool answered = false;
  // Queued before the menu entry is triggered, because the trigger returns only after the dialog
  // has closed; the timer fires inside the dialog's own event loop. A failed ASSERT in here leaves
  // just the lambda, so the flag set at its end tells the test whether all steps ran.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TWavePreferencesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_tabs->currentIndex(), 0);
    // Aimed six pixels from the left edge at half height, where the box itself is drawn, since the
    // middle of a wide check box can lie outside the part that reacts.
    QTest::mouseClick(dialog->m_interpolatedWaveZoomedCurve, Qt::LeftButton, {},
                      QPoint(6, dialog->m_interpolatedWaveZoomedCurve->height() / 2));
    dialog->m_displayFileExtensions->setChecked(true);
    dialog->m_tabs->setCurrentWidget(dialog->m_stylePage);
    // Looked up by the theme number stored with the entry, so the order of the list does not
    // matter.
    dialog->m_theme->setCurrentIndex(dialog->m_theme->findData(int(kThemeCustom)));
    dialog->m_waveStyleComboBox->setCurrentIndex(0);
    dialog->m_changeBothChannels->setChecked(true);
    // Found by position, three levels down and first at each, so a reordered tree would lead to
    // another element. It is made current before the colour is set.
    QTreeWidgetItem* wave = dialog->m_elementTree->topLevelItem(0)->child(0)->child(0);
    dialog->m_elementTree->setCurrentItem(wave);
    dialog->m_colorTriangle->setColor(magenta);
    SettleEvents();
    const QString pictures = QStringLiteral(SONMIRA_SCREENSHOT_DIR);
    QDir().mkpath(pictures);
    EXPECT_TRUE(dialog->grab().save(pictures + "/wiring-wave-preferences-style.png"));
    QTest::mouseClick(dialog->m_buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    answered = true;
  });
  entry->trigger();
  // No waiting is needed: the dialog has come and gone by the time the trigger returns.
  ASSERT_TRUE(answered);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_GT(PixelsOf(WaveformPicture(), magenta), 500) << "the open view shows the edited colour";
  EXPECT_NE(WaveEditorPreferences().interpolatedWaveZoomedCurve, analogBefore)
      << "the scene draws with the changed analog option";
  EXPECT_TRUE(ActiveWaveView()->windowTitle().startsWith(QStringLiteral("tone.wav")))
      << "the tab shows the extension at once: " << ActiveWaveView()->windowTitle().toStdString();
  EXPECT_EQ(CurrentWaveTheme(), kThemeCustom);
  EXPECT_TRUE(QFileInfo::exists(UserStyleFile(QString::fromLatin1(kWaveStyleFileName), kThemeCustom)));
  // The fixture's clean-up restores themes and style but not these two preferences, so they are
  // put back here.
  WaveEditorPreferences().interpolatedWaveZoomedCurve = analogBefore;
  WaveEditorPreferences().displayFileExtensions = false;
}

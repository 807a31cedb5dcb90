// Keys typed into a dialog, a field or a list as a user types them, with a
// device that plays: they belong to the control with the focus and never
// reach the window's commands bound to the same keys (Return and Enter
// start playback, Space toggles it); Return confirms the dialog and picks
// the highlighted entry of an open list, Ctrl+A selects a field's text.
#include "app/wiring/tests/MontageScenarioSupport.h"
#include "app/wiring/tests/TRenderTab.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "app/wiring/tests/TSimulatedOutput.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/backstage/BackstagePages.h"
#include "gui/backstage/TBackstageExportPage.h"
#include "gui/backstage/TBackstageOptionsPage.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/offline/TGainDialog.h"
#include "gui/preferences/MainPreferencesForm.h"
#include "gui/preferences/TDialogAdapter.h"
#include "gui/preferences/TMainPreferencesDialog.h"
#include "gui/render/TRenderUiHelper.h"
#include "gui/widgets/TAudioLevelEditControl.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/TWave.h"
#include "model/document/TWaveAnalyses.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace TRunningProgram;

namespace {

class FocusedKeys : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ShowMainWindowAt({1600, 1000});
    const QString folder = NewFolder("focused-keys");
    m_device = std::make_unique<TSimulatedOutput>(folder + "/played.f32", 44100);
    const QString path = folder + "/tone.wav";
    ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
    m_wave = OpenFiles({path});
    ASSERT_TRUE(m_wave);
  }
  void TearDown() override
  {
    if (m_wave && m_wave->IsPlaying())
      Commands().TriggerAction("ActStopPlayback");
    EXPECT_TRUE(RunUntil([this] { return !m_wave || !m_wave->IsPlaying(); }, 5));
    if (TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView())
      view->_Hide();
    CloseAllDocuments();
    m_device.reset();
  }

  // Gives the control the focus in its active window, as a click does.
  static void Focus(QWidget* control)
  {
    EXPECT_TRUE(FocusForTyping(*control)) << control->metaObject()->className();
  }

  // No playback started within a while, the program's events served.
  void ExpectNoPlayback(const char* what)
  {
    EXPECT_FALSE(RunUntil([this] { return m_wave->IsPlaying(); }, 1)) << what << " started playback";
  }

  std::unique_ptr<TSimulatedOutput> m_device;
  TWave* m_wave = nullptr;
};

// The preferences on their page, their Display tab clicked; null when they
// do not show the theme.
TMainPreferencesDialog* ShowPreferencesDisplay(TBackstageOptionsPage*& page)
{
  if (!Commands().TriggerAction("ActEditGlobalPreferences"))
    return nullptr;
  TMainPreferencesDialog* dialog = nullptr;
  if (!RunUntil([&] {
        page = MainWindow().findChild<TBackstageOptionsPage*>();
        dialog = page && page->isVisible() && page->Adapter()
                     ? qobject_cast<TMainPreferencesDialog*>(page->Adapter()->Dialog())
                     : nullptr;
        return dialog != nullptr;
      }))
    return nullptr;
  QTabBar* tabs = dialog->Form().m_tabs->tabBar();
  for (int i = 0; i < tabs->count(); ++i)
    if (tabs->tabText(i) == "Display")
      QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
  return RunUntil([dialog] { return dialog->Form().m_theme->isVisible(); }) ? dialog : nullptr;
}

// The helper of the render controls around the field.
TRenderUiHelper* HelperOf(QWidget& field)
{
  for (QObject* around = &field; around; around = around->parent())
    if (auto* helper = around->findChild<TRenderUiHelper*>(QString(), Qt::FindDirectChildrenOnly))
      return helper;
  return nullptr;
}

float Peak(TWave& wave)
{
  float first = 0, second = 0;
  if (!TWaveAnalyses::FindPeaks(wave, 0, wave.GetChannelMask(), 0, wave.GetLength() - 1, first, second, 0))
    return -1;
  return std::max(first, second);
}

} // namespace

// The device plays what Return starts in the waveform: the keys the
// scenarios below keep from playback do reach it where nothing takes them.
TEST_F(FocusedKeys, ReturnInTheWaveformStartsPlayback)
{
  PressKeys(QKeySequence(Qt::Key_Return));
  EXPECT_TRUE(RunUntil([this] { return m_wave->IsPlaying(); }, 10)) << "playback did not start";
}

// Process > Gain: "3" typed into the level and Return apply +3 dB once.
TEST_F(FocusedKeys, ReturnInTheGainDialogAppliesTheTypedGain)
{
  const float before = Peak(*m_wave);
  ASSERT_TRUE(Commands().TriggerAction("ActGain"));
  TGainDialog* dialog = nullptr;
  ASSERT_TRUE(
      RunUntil([&] { return (dialog = MainWindow().findChild<TGainDialog*>()) && dialog->isVisible(); }));
  TAudioLevelEditControl* level = dialog->GainControl();
  Focus(level);
  level->selectAll();
  QTest::keyClick(level, Qt::Key_3);
  QTest::keyClick(level, Qt::Key_Return);
  ExpectNoPlayback("Return in the gain dialog");
  ASSERT_TRUE(RunUntil([this] { return m_wave->GetNumUndoableOperations() == 1; }, 5))
      << "the gain was not applied";
  EXPECT_NEAR(20 * std::log10(Peak(*m_wave) / before), 3.0, 0.01);
  // Enter of the keypad confirms as Return does.
  QTest::keyClick(level, Qt::Key_Enter, Qt::KeypadModifier);
  ExpectNoPlayback("Enter in the gain dialog");
  EXPECT_TRUE(RunUntil([this] { return m_wave->GetNumUndoableOperations() == 2; }, 5));
  // The dialog is kept for the next opening: it shows 0 dB again.
  level->SetGain(1.0);
  emit level->SignalValueChanged(level->Value());
  dialog->close();
}

// The preferences' Theme box keeps Return and Space; Return confirms the
// preferences as OK does.
TEST_F(FocusedKeys, TheKeysOfThePreferencesThemeBoxAreItsOwn)
{
  TBackstageOptionsPage* page = nullptr;
  TMainPreferencesDialog* preferences = ShowPreferencesDisplay(page);
  ASSERT_TRUE(preferences);
  TMainPreferencesForm& form = preferences->Form();
  Focus(form.m_theme);
  QTest::keyClick(form.m_theme, Qt::Key_Space);
  EXPECT_TRUE(RunUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5))
      << "Space opens the list";
  ExpectNoPlayback("Space in the theme box");
  if (QWidget* popup = QApplication::activePopupWidget())
    popup->close();
  EXPECT_TRUE(RunUntil([] { return !QApplication::activePopupWidget(); }));
  Focus(form.m_theme);
  QTest::keyClick(form.m_theme, Qt::Key_Return);
  ExpectNoPlayback("Return in the theme box");
  EXPECT_TRUE(RunUntil([&] { return !page->isVisible(); }, 5)) << "Return did not confirm the preferences";
}

// The Export page's Name field: Ctrl+A selects its text, what is typed
// then replaces it, and no key reaches playback.
TEST_F(FocusedKeys, CtrlAInTheExportNameSelectsItsText)
{
  MainWindow().OpenBackstagePage(kBackstageExport, kSubPageRender);
  TBackstageExportPage* page = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    TSonmiraBackstageView* view = MainWindow().OwnBackstage().ExistingView();
    page = view ? view->ExportPage() : nullptr;
    return page && page->isVisible();
  }));
  TFileTitleControl* name = page->m_fileTitle->isVisible() ? page->m_fileTitle : page->m_fileTitle1;
  if (!name->isEnabled() && page->m_namedFileButton)
    page->m_namedFileButton->click();
  ASSERT_TRUE(name->isVisible() && name->isEnabled());
  name->setText("loud_m1.wav");
  Focus(name);
  name->setCursorPosition(7);
  QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(name->selectedText(), "loud_m1.wav");
  QTest::keyClicks(name, "rendered.wav");
  EXPECT_EQ(name->text(), "rendered.wav");
  QTest::keyClick(name, Qt::Key_Home);
  QTest::keyClick(name, Qt::Key_Space);
  ExpectNoPlayback("Space in the name field");
  EXPECT_EQ(name->text(), " rendered.wav");
}

// Preferences > Display > Theme: a click opens the box's list, Down
// highlights the next theme and Return picks it and closes the list, as in
// any program.
TEST_F(FocusedKeys, ReturnPicksTheHighlightedThemeOfTheOpenList)
{
  TBackstageOptionsPage* page = nullptr;
  TMainPreferencesDialog* preferences = ShowPreferencesDisplay(page);
  ASSERT_TRUE(preferences);
  TMainPreferencesForm& form = preferences->Form();
  QComboBox* theme = form.m_theme;
  const int before = theme->currentIndex();
  ASSERT_LT(before + 1, theme->count()) << "a theme after the current one";
  const auto restore = qScopeGuard([&] {
    if (QWidget* popup = QApplication::activePopupWidget())
      popup->close();
    theme->setCurrentIndex(before);
  });
  ASSERT_TRUE(ActivateWindowOf(*theme));
  QTest::mouseClick(theme, Qt::LeftButton, Qt::NoModifier, theme->rect().center());
  ASSERT_TRUE(RunUntil([] { return QApplication::activePopupWidget() && QApplication::focusWidget(); }))
      << "a click opens the list";
  TypeIntoFocus(QKeySequence(Qt::Key_Down));
  TypeIntoFocus(QKeySequence(Qt::Key_Return));
  EXPECT_TRUE(RunUntil([] { return !QApplication::activePopupWidget(); }, 5)) << "Return closes the list";
  EXPECT_EQ(theme->currentIndex(), before + 1) << "Return picks the highlighted theme";
  ExpectNoPlayback("Return in the theme list");
}

// The Render tab's Name field, for an audio file and for a montage: a
// click in it, Ctrl+A and a new name replace the name it showed.
TEST_F(FocusedKeys, CtrlAInTheRenderTabNameSelectsItsText)
{
  const auto closeMontage = qScopeGuard([] { EXPECT_TRUE(CloseActiveMontageWithoutSaving()); });
  for (const bool montage : {false, true}) {
    SCOPED_TRACE(montage ? "a montage" : "an audio file");
    if (montage)
      ASSERT_TRUE(NewMontage());
    ShowRibbonTab(QStringLiteral("Render"));
    const TRenderTab tab;
    ASSERT_TRUE(tab.Found());
    tab.named->click();
    ASSERT_TRUE(RunUntil([&] { return tab.title->isVisible() && tab.title->isEnabled(); }));
    const QString shown = tab.title->text();
    const auto restore = qScopeGuard([&] { tab.title->setText(shown); });
    ASSERT_TRUE(ActivateWindowOf(*tab.title));
    QTest::mouseClick(tab.title, Qt::LeftButton, Qt::NoModifier, tab.title->rect().center());
    ASSERT_TRUE(RunUntil([&] { return QApplication::focusWidget() == tab.title; }, 5))
        << "a click focuses the name";
    TypeIntoFocus(QKeySequence(QKeySequence::SelectAll));
    EXPECT_EQ(tab.title->selectedText().toStdString(), shown.toStdString());
    // The user pauses before typing, long enough for the tab to look again
    // at the document and the title it proposes.
    TRenderUiHelper* helper = HelperOf(*tab.title);
    ASSERT_TRUE(helper && helper->IsRefreshing());
    QSignalSpy refreshed(helper->findChild<QTimer*>(), &QTimer::timeout);
    ASSERT_TRUE(RunUntil([&] { return refreshed.count() > 0; }, 10)) << "the tab refreshes";
    EXPECT_EQ(tab.title->selectedText().toStdString(), shown.toStdString())
        << "the refresh keeps the selection";
    TypeIntoFocus(QStringLiteral("mrender"));
    EXPECT_EQ(tab.title->text().toStdString(), "mrender");
  }
}

// The look chosen in the preferences (Light, Dark, Black) colours the whole
// program at once: the ribbon, the menus, the dialogs and the backstage
// take its palette, their text stays readable and no light ground is left
// in a dark look. Each look keeps its pictures in build/screenshots/.
#include "app/wiring/tests/GlobalPreferencesSupport.h"
#include "app/wiring/tests/TRunningProgram.h"
#include "framework/appkit/ApplicationTheme.h"
#include "framework/appkit/ModernStyleData.h"
#include "gui/appkit/TDockSite.h"
#include "gui/backstage/TSonmiraBackstageView.h"
#include "gui/ribbon/TAbstractRibbon.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "gui/workspace/TMainWorkspace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace TRunningProgram;

namespace {

struct TLook
{
  int theme;
  const char* name; // as the preferences' combo shows it
};
const TLook kLooks[] = {{kThemeDark, "Dark"}, {kThemeBlack, "Black"}, {kThemeLight, "Light"}};

void KeepPicture(QWidget& widget, const QString& name)
{
  SettleEvents();
  QDir().mkpath(SONMIRA_SCREENSHOT_DIR);
  EXPECT_TRUE(widget.grab().save(QString(SONMIRA_SCREENSHOT_DIR) + "/" + name + ".png"))
      << name.toStdString();
}

double Luminance(const QColor& colour)
{
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// How far apart two colours are for the eye, from 1 (the same) to 21.
double Contrast(const QColor& a, const QColor& b)
{
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The palette every window of the program has in the look.
QPalette PaletteOf(int theme)
{
  return theme == kThemeLight ? QApplication::style()->standardPalette()
                              : ModernStyleData::LookPalette(theme);
}

// The widget takes the look's palette, and its text reads well on its ground.
void ExpectInLook(const QWidget& widget, const TLook& look, const char* what)
{
  const QPalette& palette = widget.palette();
  EXPECT_EQ(palette.color(QPalette::Window), PaletteOf(look.theme).color(QPalette::Window))
      << what << " in the " << look.name << " look";
  EXPECT_GE(Contrast(palette.color(QPalette::WindowText), palette.color(QPalette::Window)), 7.0)
      << what << " in the " << look.name << " look";
  EXPECT_GE(Contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)), 7.0)
      << what << " in the " << look.name << " look";
}

// The pieces of a picture that are light ground all over, which a dark look
// must not leave: squares of 16 pixels nearly all of whose pixels are light.
QList<QRect> LightPatches(const QImage& picture)
{
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  constexpr int kSide = 16;
  QList<QRect> patches;
  for (int y = 0; y + kSide <= image.height(); y += kSide)
    for (int x = 0; x + kSide <= image.width(); x += kSide) {
      int light = 0;
      for (int dy = 0; dy < kSide; ++dy)
        for (int dx = 0; dx < kSide; ++dx)
          light += qGray(image.pixel(x + dx, y + dy)) > 190;
      if (light >= kSide * kSide * 9 / 10)
        patches.append(QRect(x, y, kSide, kSide));
    }
  return patches;
}

void ExpectNoLightPatch(QWidget& widget, const TLook& look, const char* what)
{
  if (look.theme == kThemeLight)
    return;
  const QList<QRect> patches = LightPatches(widget.grab().toImage());
  EXPECT_TRUE(patches.isEmpty()) << what << " in the " << look.name << " look has " << patches.size()
                                 << " light patches, the first at " << patches.value(0).x() << ","
                                 << patches.value(0).y();
}

// File > Preferences..., the Display tab, the look chosen with the keys in
// its combo, as a user does; the backstage stays open on the page.
QWidget* ChooseLookInPreferences(const TLook& look)
{
  QWidget* dialog = OpenGlobalPreferences("Display");
  auto* combo = dialog ? dialog->findChild<QComboBox*>("m_theme") : nullptr;
  if (!combo || !FocusForTyping(*combo))
    return nullptr;
  TypeIntoFocus(QKeySequence(Qt::Key_Home));
  for (int i = 0; i < combo->findText(look.name); ++i)
    TypeIntoFocus(QKeySequence(Qt::Key_Down));
  SettleEvents();
  return combo->currentText() == look.name ? dialog : nullptr;
}

QToolButton* LoopButton()
{
  for (QToolButton* button : MainWindow().findChildren<QToolButton*>())
    if (button->isVisible() && button->menu() && button->menu()->title() == "Loop Mode")
      return button;
  return nullptr;
}

} // namespace

TEST(ApplicationLooks, TheLookChosenInThePreferencesColoursMenusRibbonDialogsAndBackstage)
{
  const QString path = NewFolder("application-looks") + "/tone.wav";
  ASSERT_TRUE(MakeToneFile(path, 2, "-b 16 -e signed-integer", 2.0));
  ASSERT_TRUE(OpenFiles({path}));
  ShowMainWindowAt({1280, 800});
  for (const TLook& look : kLooks) {
    SCOPED_TRACE(look.name);
    const QString name = QString::fromLatin1(look.name).toLower();
    QWidget* preferences = ChooseLookInPreferences(look);
    ASSERT_TRUE(preferences) << "the look could not be chosen";
    EXPECT_EQ(ThemeExt(), look.theme);
    ExpectInLook(*preferences, look, "the preferences");
    TSonmiraBackstageView* backstage = MainWindow().OwnBackstage().View();
    ExpectInLook(*backstage, look, "the backstage");
    ExpectNoLightPatch(*backstage, look, "the backstage");
    KeepPicture(MainWindow(), "look-" + name + "-backstage-preferences");
    ASSERT_TRUE(LeaveGlobalPreferences());

    // The main window with the file: the ribbon, the transport, the tool bars.
    KeepPicture(MainWindow(), "look-" + name + "-main-window");
    ExpectInLook(*MainWindow().GetRibbon(), look, "the ribbon");
    ExpectNoLightPatch(*MainWindow().GetRibbon(), look, "the ribbon");

    // Tool windows docked beside the file.
    for (const char* tool : {"MasterSectionWindow", "LevelMeterWindow"}) {
      MainWindow().ToggleToolWindow(nullptr, tool);
      QDockWidget* dock = MainWindow().DockSite()->DockWidgetOf(tool);
      ASSERT_TRUE(RunUntil([dock] { return dock && dock->isVisible(); })) << tool;
      SettleEvents();
      ExpectInLook(*dock, look, tool);
      ExpectNoLightPatch(*dock, look, tool);
      KeepPicture(MainWindow(), "look-" + name + "-" + QString(tool));
      MainWindow().ToggleToolWindow(nullptr, tool);
      ASSERT_TRUE(RunUntil([dock] { return !dock->isVisible(); })) << tool;
    }

    QToolButton* loop = LoopButton();
    ASSERT_TRUE(loop);
    QMenu* menu = loop->menu();
    TWhenShown menuShown(
        "the loop mode menu", [menu]() -> QWidget* { return menu; },
        [&](QWidget&) {
          ExpectInLook(*menu, look, "a menu");
          ExpectNoLightPatch(*menu, look, "a menu");
          KeepPicture(*menu, "look-" + name + "-menu");
          menu->close();
        });
    // Its menu comes while the button is held.
    loop->showMenu();
    EXPECT_TRUE(menuShown.Wait());

    // Process > Gain: a dialog of its own.
    TWhenShown dialogShown(
        "the gain dialog",
        []() -> QWidget* {
          for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<QDialog*>(top))
              return top;
          return nullptr;
        },
        [&](QWidget& dialog) {
          ExpectInLook(dialog, look, "the gain dialog");
          ExpectNoLightPatch(dialog, look, "the gain dialog");
          KeepPicture(dialog, "look-" + name + "-dialog");
          dialog.close();
        });
    Command("ActGain")->trigger();
    EXPECT_TRUE(dialogShown.Wait());
    SettleEvents();
  }
  EXPECT_EQ(ThemeExt(), kThemeLight);
  CloseAllDocuments();
}

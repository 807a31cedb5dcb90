/*
 * Fills the combo and the reset menu from one table, so that both offer the factory themes in the
 * same order and wording. Custom is added to the combo alone, as there is no factory theme behind
 * it to reset from.
 */
#include "gui/themes/ThemeCombo.h"

#include "framework/appkit/ApplicationTheme.h"
#include "gui/appkit/TMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QToolButton>

namespace {

struct TThemeEntry
{
  int theme;
  const char* caption;
};

// The macro only marks the texts for translation; Caption translates them when the combo is
// filled, which lets the table be constexpr.
constexpr TThemeEntry kFactoryThemes[] = {{kThemeBlack, QT_TRANSLATE_NOOP("UI", "Black Theme")},
                                          {kThemeDark, QT_TRANSLATE_NOOP("UI", "Dark Theme")},
                                          {kThemeLight, QT_TRANSLATE_NOOP("UI", "Light Theme")},
                                          {kThemeSonmira8, QT_TRANSLATE_NOOP("UI", "Sonmira 8 Theme")}};

QString Caption(const char* text)
{
  return QCoreApplication::translate("UI", text);
}

} // namespace

void FillThemeCombo(QComboBox* combo, QToolButton* resetButton, const TThemeResetCallback& onReset)
{
  // An empty callback would throw when a menu entry is picked, long after this call.
  Q_ASSERT(onReset);
  for (const TThemeEntry& entry : kFactoryThemes)
    combo->addItem(QIcon(), Caption(entry.caption), entry.theme);
  combo->addItem(QIcon(), Caption(QT_TRANSLATE_NOOP("UI", "Custom")), int(kThemeCustom));

  // The button is the parent because QToolButton::setMenu does not take ownership.
  auto* menu = new TMenu(resetButton);
  menu->AddSection(Caption(QT_TRANSLATE_NOOP("UI", "Reset From Factory Theme")));
  resetButton->setMenu(menu);
  resetButton->setProperty("_zid_ForceNoPopupMenuArrow", true);
  for (const TThemeEntry& entry : kFactoryThemes) {
    const QString caption = Caption(entry.caption);
    QAction* action = menu->addAction(caption);
    action->setData(entry.theme);
    const int theme = entry.theme;
    // Captures copies, since the entry is picked after this function and its arguments are gone.
    QObject::connect(action, &QAction::triggered, menu,
                     [onReset, theme, caption] { onReset(theme, caption); });
  }
}

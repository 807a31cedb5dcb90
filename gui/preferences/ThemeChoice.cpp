/*
 * Passes a chosen theme to the running application, if there is one, and remembers it either way
 * for later queries.
 */
#include "gui/preferences/ThemeChoice.h"

#include "framework/appkit/TGuiApplication.h"

namespace {

int s_theme = 0;

} // namespace

int CurrentThemeChoice()
{
  return s_theme;
}

int ChooseTheme(int theme)
{
  const int previous = s_theme;
  if (TGuiApplication* application = TGuiApplication::Instance())
    application->ChangeTheme(theme);
  s_theme = theme;
  return previous;
}

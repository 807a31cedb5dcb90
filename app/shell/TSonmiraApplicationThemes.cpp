/*
 * Passes theme switches and edits on to the theme-following functions, with itself as the
 * application.
 */
#include "app/shell/TSonmiraApplication.h"
#include "gui/themes/ThemeFollowing.h"

int TSonmiraApplication::ChangeTheme(int newTheme)
{
  return ChangeApplicationTheme(*this, newTheme);
}

void TSonmiraApplication::OnEditedTheme()
{
  EditApplicationTheme(*this);
}

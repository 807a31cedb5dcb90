#include "gui/themes/ThemeAnswers.h"

#include "gui/themes/DisplayThemes.h"

#include <QtGlobal>

// Outside any namespace, as the resource system asks.
static void InitFactoryStyles()
{
  Q_INIT_RESOURCE(FactoryStyles);
}

void InitFactoryStyleResources()
{
  InitFactoryStyles();
}

void InstallThemeAnswers()
{
  InitFactoryStyleResources();
  RegisterThemeSetting();
}

void RemoveThemeAnswers() {}

/*
 * Loads translations by language symbol from below the factory root.
 */
#include "app/shell/TSonmiraTranslator.h"

#include "framework/appkit/TAppSettings.h"

TSonmiraTranslator::TSonmiraTranslator(QObject* parent) : TTranslator(parent) {}

bool TSonmiraTranslator::LoadLanguage(const QString& symbol)
{
  // Returns before load(), so a translation loaded earlier stays in place.
  if (symbol.isEmpty() || symbol == QLatin1String("en"))
    return false;
  return load("sonmira_" + symbol, TAppSettings::GetRootPath(TAppSettings::kFactory) + "translations");
}

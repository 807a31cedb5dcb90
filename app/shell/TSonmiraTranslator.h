#pragma once

#include "framework/appkit/TTranslator.h"

// The application's translator: the user interface translation of the chosen
// language, from "share/sonmira/translations/sonmira_<language>.qm" when one
// is installed, with the token replacement of every "$" text.
class TSonmiraTranslator : public TTranslator
{
  Q_OBJECT
public:
  explicit TSonmiraTranslator(QObject* parent = nullptr);
  // Loads the translation of the language symbol ("de"); false when none is installed.
  bool LoadLanguage(const QString& symbol);
};

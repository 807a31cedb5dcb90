#pragma once

#include <QTranslator>

// The application's translator. Every translated text that holds "$" has its
// tokens replaced ("$APP_NAME$", "$INFO$", the keys "$CtrlKey$",
// "$ShiftKey$", "$AltKey$" and "$WinKey$", "$EXCLAM$"), also when no translation exists, so that boxes and
// forms need no code of their own.
class TTranslator : public QTranslator
{
  Q_OBJECT
public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return false; }

  static QString ReplaceTokenVariables(QString text);
};

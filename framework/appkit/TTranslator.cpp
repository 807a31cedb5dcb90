/*
 * Looks a text up through Qt and then fills in its dollar tokens, so that callers receive finished
 * text in one step.
 */
#include "framework/appkit/TTranslator.h"

#include "framework/appkit/TAppIdentity.h"

#include <cstring>

QString TTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                               int n) const
{
  QString text = QTranslator::translate(context, sourceText, disambiguation, n);
  if (text.isEmpty()) {
    // No translation: answer the source only when it holds tokens, so that
    // the other installed translators still get their turn.
    if (!sourceText || !std::strchr(sourceText, '$'))
      return text;
    text = QString::fromUtf8(sourceText);
  }
  return ReplaceTokenVariables(text);
}

// Also usable without a translator object: "Press $CtrlKey$+S" becomes "Press Ctrl+S". A token not
// listed here, or a lone dollar sign, stays in the text.
QString TTranslator::ReplaceTokenVariables(QString text)
{
  if (!text.contains('$'))
    return text;
  // The replacements run one after another, so a display name that held a later token would have
  // it replaced as well.
  text.replace(QLatin1String("$APP_NAME$"), TAppIdentity::Current().displayName);
  text.replace(QLatin1String("$CtrlKey$"), QLatin1String("Ctrl"));
  text.replace(QLatin1String("$ShiftKey$"), QLatin1String("Shift"));
  text.replace(QLatin1String("$AltKey$"), QLatin1String("Alt"));
  text.replace(QLatin1String("$WinKey$"), QLatin1String("Meta"));
  text.replace(QLatin1String("$INFO$"), QLatin1String("<b>(i)</b>"));
  text.replace(QLatin1String("$EXCLAM$"), QLatin1String("<b>(!)</b>"));
  text.replace(QLatin1String("$WARNING$"), QLatin1String("<b>(!)</b>"));
  return text;
}

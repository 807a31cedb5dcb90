/*
 * Builds the metadata summary one value at a time, as HTML text or as table entries keyed by
 * variable name.
 */
#include "model/codecs/MetaDataLines.h"

#include "foundation/core/TextConstants.h"
#include "framework/appkit/ModernStyleData.h"

QString MetaDataVariableName(const char* group, const char* field)
{
  return QLatin1Char('@') + QString::fromUtf8(group) + QString::fromUtf8(field) + QLatin1Char('@');
}

QString MetaDataLabelColor()
{
  return ModernStyleData::Palette().color(QPalette::Highlight).name();
}

void AppendMetaDataLine(QString& text, const QString& label, const QString& value, const QString& color,
                        const QString& variable, TMetaDataVariables* table)
{
  if (value.isEmpty())
    return;
  if (table) {
    table->insert(variable, value);
    return;
  }
  // Both strings go into one arg call, so a "%2" inside the colour or label is not replaced again.
  text += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color, label.toHtmlEscaped()) + g_colonEx +
          value.toHtmlEscaped() + g_br;
}

/*
 * Turns the index of a pan law into its translated name, with the level appended on request.
 */
#include "gui/montage/PanLawNames.h"

#include <QCoreApplication>

QString PanLawName(int law, bool withLevel)
{
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("TRibbonControl", "Channel Damp"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Constant Power"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Channel Boost"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Channel Boost")};
  // Laws 2 and 3 share a name, so the level alone tells them apart: "+4.5 dB" against "+6 dB".
  static const char* const kLevels[] = {"0 dB", "+3 dB", "+4.5 dB", "+6 dB"};
  if (law < 0 || law > 3)
    return QString();
  const QString name = QCoreApplication::translate("TRibbonControl", kNames[law]);
  return withLevel ? name + QStringLiteral(" | ") + QLatin1String(kLevels[law]) : name;
}

/*
 * Holds the montage hook with its default answers, the shared capture slot and the pan law names.
 */
#include "gui/ribbon/RibbonMontage.h"

#include <QCoreApplication>
#include <QObject>

THook<IRibbonMontageHook> g_ribbonMontageHook("RibbonMontage", EHookNeed::kOptional);

IRibbonMontage* IRibbonMontageHook::MontageOfDocument(QObject* document) const
{
  // A cross cast: it succeeds when the document's class also implements the interface, and gives
  // null for a null document.
  return dynamic_cast<IRibbonMontage*>(document);
}

IRibbonClip* IRibbonMontageHook::ActiveMontageFocusedClip() const
{
  IRibbonMontage* montage = ActiveMontage();
  return montage ? montage->GetFocusedClip() : nullptr;
}

QList<QColor> IRibbonMontageHook::ClipColors() const
{
  // Twenty hues around the colour wheel until the display styles give theirs.
  QList<QColor> colors;
  // Steps of 18 degrees run from 0 to 342, so the last hue does not meet the first at 360.
  for (int i = 0; i < 20; ++i)
    colors << QColor::fromHsv(i * 18, 140, 220);
  return colors;
}

TClipEnvelopeCaptureSlot& ClipEnvelopeCaptureSlot()
{
  static TClipEnvelopeCaptureSlot slot;
  return slot;
}

QString PanLawName(int law, bool withLevel)
{
  static const char* const kNames[] = {QT_TRANSLATE_NOOP("TRibbonControl", "Channel Damp"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Constant Power"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Channel Boost"),
                                       QT_TRANSLATE_NOOP("TRibbonControl", "Channel Boost")};
  static const char* const kLevels[] = {"0 dB", "+3 dB", "+4.5 dB", "+6 dB"};
  // Laws 2 and 3 share a name and differ by level alone: law 2 gives "Channel Boost | +4.5 dB".
  // Other values give an empty string.
  if (law < 0 || law > 3)
    return QString();
  const QString name = QCoreApplication::translate("TRibbonControl", kNames[law]);
  return withLevel ? name + QStringLiteral(" | ") + QLatin1String(kLevels[law]) : name;
}

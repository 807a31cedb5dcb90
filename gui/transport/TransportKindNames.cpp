/*
 * Turns the bit value of a range or anchor kind into display text. Each kind maps to a command
 * key, whose text comes from the registered action, or from the action's seed where no action is
 * registered; the two lookups share one helper.
 */
#include "gui/transport/TransportKindNames.h"

#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"

#include <QCoreApplication>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TTransportBar", text);
}

QString CommandText(const char* key, const TActionRegistry* registry)
{
  // The live action comes first, so its current text is shown. A null registry goes straight to
  // the seed, and a key without a seed is returned as it stands.
  if (const TAction* action = registry ? registry->Find(key) : nullptr)
    return action->text();
  const TAction::TSeed* seed = TAction::FindSeed(key);
  return seed ? QCoreApplication::translate("TAction", seed->text) : QString::fromLatin1(key);
}

} // namespace

QString GetRangeKindName(int kind, const TActionRegistry* registry)
{
  // Kinds are single bits and are matched whole: 8 is the clip range, while a combination such as
  // 2 | 4 = 6 falls to "None".
  switch (kind) {
  case 2:
    return CommandText("ActTranspRangeSel", registry);
  case 4:
    return CommandText("ActTranspRangeMarkers", registry);
  case 8:
    return CommandText("ActTranspRangeClip", registry);
  case 16:
    return CommandText("ActTranspRangeXFade", registry);
  case 32:
    return CommandText("ActTranspRangeFadeIn", registry);
  case 64:
    return CommandText("ActTranspRangeFadeOut", registry);
  default:
    return Tr("None");
  }
}

QString GetAnchorKindName(int kind, const TActionRegistry* registry)
{
  switch (kind) {
  case 1:
    return CommandText("ActTranspAnchBof", registry);
  case 2:
    return CommandText("ActTranspAnchEnvPoint", registry);
  case 4:
    return CommandText("ActTranspAnchSelStart", registry);
  case 8:
    return CommandText("ActTranspAnchSelEnd", registry);
  case 16:
    return CommandText("ActTranspAnchAnyMarker", registry);
  case 32:
    return CommandText("ActTranspAnchRegionStart", registry);
  case 64:
    return CommandText("ActTranspAnchRegionEnd", registry);
  case 128:
    return CommandText("ActTranspAnchClipStart", registry);
  case 256:
    return CommandText("ActTranspAnchClipEnd", registry);
  case 512:
    return Tr("Playback Marker");
  default:
    return Tr("None");
  }
}

/*
 * Sets up the fade and envelope state of one ribbon, with two fade records, their presets and the
 * shape commands fetched from the ribbon's action registry.
 */
#include "gui/ribbon/TClipEnvelopeRibbonState.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/ribbon/TRibbonControl.h"

namespace {

const char* const kFadeInCommands[] = {"ActClipFadeInLinear",   "ActClipFadeInSinus", "ActClipFadeInSqRoot",
                                       "ActClipFadeInSinusoid", "ActClipFadeInLog",   "ActClipFadeInExp",
                                       "ActClipFadeInExpPlus"};
const char* const kFadeOutCommands[] = {
    "ActClipFadeOutLinear", "ActClipFadeOutSinus", "ActClipFadeOutSqRoot", "ActClipFadeOutSinusoid",
    "ActClipFadeOutLog",    "ActClipFadeOutExp",   "ActClipFadeOutExpPlus"};

// Both records get a copy of one static vector; Qt's implicit sharing keeps a single buffer until
// one of them changes it.
QVector<int> SharedShapeCodes()
{
  static const QVector<int> codes = {0, 1, 2, 3, 4, 5, 6};
  return codes;
}

} // namespace

TClipFadeRibbonData::TClipFadeRibbonData(bool isFadeIn)
    : preset(isFadeIn ? QStringLiteral("Presets/Audio Clip Fade-ins")
                      : QStringLiteral("Presets/Audio Clip Fade-outs")),
      shapeCodes(SharedShapeCodes())
{
  preset.kind = isFadeIn ? TAudioClipEnvelopeConfig::kFadeIn : TAudioClipEnvelopeConfig::kFadeOut;
}

TClipEnvelopeRibbonState::TClipEnvelopeRibbonState(TRibbonControl& owner)
    : fadeIn(true), fadeOut(false), ribbon(owner),
      envelopePreset(QStringLiteral("Presets/Audio Clip Envelopes"))
{
  // Commands are appended in array order, so shapeCommands[2] (SqRoot) pairs with shapeCodes[2],
  // which is 2. Without a registry the lists stay empty while the codes still have seven entries.
  if (TActionRegistry* registry = ribbon.ActionRegistry()) {
    for (const char* key : kFadeInCommands)
      fadeIn.shapeCommands << registry->CreateAction(key);
    for (const char* key : kFadeOutCommands)
      fadeOut.shapeCommands << registry->CreateAction(key);
  }
}

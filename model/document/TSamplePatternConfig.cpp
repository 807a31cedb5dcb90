/*
 * Keeps the audio properties of a new document as a storable preset and turns such properties into
 * documents. NewWaveFromPresetFile loads a preset and passes its pattern to CreateNewWave, which
 * builds the wave and inserts it into the project before returning it.
 */
#include "model/document/TSamplePatternConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/appkit/TProject.h"
#include "model/document/TWave.h"
#include "model/document/WaveCreation.h"

namespace {

TSamplePattern DefaultPattern()
{
  return TSamplePattern(0x8105, 2, true, 44100);
}

} // namespace

TSamplePatternConfig::TSamplePatternConfig()
    : TAbstractPreset(QStringLiteral("AudioProperties"), QStringLiteral("Presets/Audio Properties")),
      pattern(DefaultPattern())
{
}

int TSamplePatternConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TSamplePatternConfig*>(&other);
  // A preset of another class makes the cast yield null and counts as different. The answer is
  // just 0 for equal or 1 for different, so it gives no order to sort by, and the base's own state
  // is not compared.
  return o && o->pattern.GetSampleRate() == pattern.GetSampleRate() &&
                 o->pattern.GetChannelCount() == pattern.GetChannelCount() &&
                 o->pattern.IsInterleaved() == pattern.IsInterleaved() &&
                 o->pattern.Format().GetSignedBits() == pattern.Format().GetSignedBits()
             ? 0
             : 1;
}

std::unique_ptr<TAbstractPreset> TSamplePatternConfig::Clone() const
{
  return std::make_unique<TSamplePatternConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TSamplePatternConfig::CreateDefault() const
{
  return std::make_unique<TSamplePatternConfig>();
}

bool TSamplePatternConfig::ResetToDefaults()
{
  pattern = DefaultPattern();
  return true;
}

void TSamplePatternConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  pattern.Write(stream, "pat");
}

// Reads base and pattern in the order WriteState wrote them, with the same tag for the pattern.
void TSamplePatternConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  pattern.Read(stream, "pat");
}

TWave* CreateNewWave(const TSamplePattern& pattern)
{
  TWave* wave = NewWaveFromPattern(pattern, QString());
  TProject::Instance().InsertDoc(wave, TDocManager::kVisible, TFilePlacement::DefaultValid(), 1);
  return wave;
}

TWave* NewWaveFromPresetFile(const QString& relativePresetFile)
{
  TSamplePatternConfig preset;
  // Both failures return before CreateNewWave, so a preset that does not load inserts nothing into
  // the project.
  if (relativePresetFile.isEmpty() || !preset.LoadFromRelativeFileName(relativePresetFile))
    return nullptr;
  return CreateNewWave(preset.pattern);
}

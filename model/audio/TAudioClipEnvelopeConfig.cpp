/*
 * Holds the envelope, fade time and kind of an audio clip envelope preset, and implements the
 * copying, comparing, resetting and storing that the preset base class asks for. The kind is
 * treated as part of the preset's identity: it counts in comparisons and carries over into copies
 * and defaults, but resetting and the stored state leave it out.
 */
#include "model/audio/TAudioClipEnvelopeConfig.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <atomic>

namespace {
const char* const kPresetKind = "AudioClipEnvelope";
const char* const kDefaultFolder = "Presets/Audio Clip Envelopes";
} // namespace

TAudioClipEnvelopeConfig::TAudioClipEnvelopeConfig()
    : TAudioClipEnvelopeConfig(QString::fromLatin1(kDefaultFolder))
{
}

TAudioClipEnvelopeConfig::TAudioClipEnvelopeConfig(const QString& folder)
    : TAbstractPreset(QString::fromLatin1(kPresetKind), folder)
{
}

TAudioClipEnvelopeConfig::TAudioClipEnvelopeConfig(const TAudioClipEnvelopeConfig& other) = default;

// Takes over the title and the three values but does not assign the base as a whole, unlike the
// copy constructor.
TAudioClipEnvelopeConfig& TAudioClipEnvelopeConfig::operator=(const TAudioClipEnvelopeConfig& other)
{
  if (this == &other)
    return *this;
  SetTitle(other.GetTitle());
  envelope = other.envelope;
  fadeTime = other.fadeTime;
  kind = other.kind;
  return *this;
}

// Answers equality alone: 1 means different or of another type and gives no sort order. The title
// is not compared.
int TAudioClipEnvelopeConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TAudioClipEnvelopeConfig*>(&other);
  if (!o)
    return 1;
  return envelope.Equals(o->envelope) && fadeTime == o->fadeTime && kind == o->kind ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TAudioClipEnvelopeConfig::Clone() const
{
  return std::make_unique<TAudioClipEnvelopeConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TAudioClipEnvelopeConfig::CreateDefault() const
{
  // The new preset stays in this one's folder and keeps its kind; its other values come from the
  // constructor.
  auto preset = std::make_unique<TAudioClipEnvelopeConfig>(Folder());
  preset->kind = kind;
  return preset;
}

bool TAudioClipEnvelopeConfig::ResetToDefaults()
{
  envelope = TEnvelope();
  fadeTime = kDefaultFadeTime;
  return true;
}

void TAudioClipEnvelopeConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  envelope.WriteState(stream, "env");
  stream.SetValue(fadeTime, "tim");
}

void TAudioClipEnvelopeConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The names must match those in WriteState. The kind is not read, so the object keeps the one it
  // had.
  envelope.RestoreState(stream, true, "env");
  fadeTime = stream.GetValue(fadeTime, "tim");
}

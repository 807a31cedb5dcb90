#pragma once

// A clip envelope preset: an envelope with its fade length, saved as a
// preset of kind "AudioClipEnvelope" (fade-in and fade-out presets use the
// same kind in folders of their own).

#include "model/audio/TEnvelope.h"

#include "framework/appkit/TAbstractPreset.h"

class TAudioClipEnvelopeConfig : public TAbstractPreset
{
public:
  enum EKind
  {
    kNoKind = -1,
    kFadeIn = 0,
    kFadeOut = 1,
    kEnvelope = 2,
  };
  static constexpr float kDefaultFadeTime = 20.0f; // ms

  TAudioClipEnvelopeConfig();
  explicit TAudioClipEnvelopeConfig(const QString& folder);
  TAudioClipEnvelopeConfig(const TAudioClipEnvelopeConfig& other);
  // Copies the title, the envelope, the fade time and the kind; the target
  // keeps its own file link.
  TAudioClipEnvelopeConfig& operator=(const TAudioClipEnvelopeConfig& other);

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // "bas", then "env" (the envelope's values) and "tim". Reading clears the
  // point selection and leaves the curve table to the user of the preset; a
  // missing "tim" keeps the current value.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  // Presets of this kind never count as changed when saved.
  bool IsChangedForSaving() const { return false; }

  TEnvelope envelope;
  float fadeTime = kDefaultFadeTime;
  int kind = kNoKind; // set by the owner, not stored
};

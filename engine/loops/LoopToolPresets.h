#pragma once
// The presets of the two loop tools: the loop tweaker's ("Presets/
// LoopTweaker": the search's aim and accuracy and its two crossfades, each
// crossfade's tags stored under the index 0 and 1) and the loop tone
// uniformizer's ("Presets/LoopUniformizer").
#include "engine/loops/LoopApply.h"
#include "engine/offline/TOfflinePreset.h"

class TXFadeLooperConfig : public TOfflinePreset<TXFadeLooperConfig>
{
public:
  TXFadeLooperConfig();
  bool SameValues(const TXFadeLooperConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  int m_desiredMatch = 800;          // "thr", 0 ... 1000
  int m_searchAccuracy = 6;          // "sac", 1 ... 9
  TLoopTweakerSettings m_crossfades; // "cxf", "len", "sha" at index 0 and 1
};

class TLooperUniformizerConfig : public TOfflinePreset<TLooperUniformizerConfig>
{
public:
  TLooperUniformizerConfig();
  bool SameValues(const TLooperUniformizerConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  TLoopUniformizerSettings m_settings;
};

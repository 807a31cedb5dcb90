#pragma once
// The silence generator's preset ("Presets/Silence").
#include "engine/offline/TOfflinePreset.h"

#include <QString>

class TSilenceConfig : public TOfflinePreset<TSilenceConfig>
{
public:
  enum EDestination
  {
    kReplaceSelection = 0,
    kInsertAtCursor = 1,
    kUntilCursor = 2 // from the end of the file until the edit cursor
  };

  // What fills the silence.
  enum EKind
  {
    kTrueSilence = 0,    // digital silence
    kBackgroundNoise = 1 // the noise file, looped or cut to the length, at the noise gain
  };

  TSilenceConfig();
  bool SameValues(const TSilenceConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  qint64 m_length = 44100;               // "fra": frames, unless as selection
  bool m_asSelection = false;            // "sel"
  bool m_fades = true;                   // "cfa"
  int m_fadeTime = 10;                   // "fad": milliseconds per edge
  int m_kind = kTrueSilence;             // "typ"
  QString m_noiseFile;                   // "fil": the background-noise file
  float m_noiseGain = 1.0f;              // "gai": its gain, as a factor
  int m_destination = kReplaceSelection; // "emo"
};

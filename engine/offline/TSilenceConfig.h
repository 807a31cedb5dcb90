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

  TSilenceConfig();
  bool SameValues(const TSilenceConfig& other) const;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  qint64 m_length = 44100;               // "fra": frames, unless as selection
  bool m_asSelection = false;            // "sel"
  bool m_fades = true;                   // "cfa"
  int m_fadeTime = 10;                   // "fad": milliseconds per edge
  int m_kind = 0;                        // "typ": 0 digital silence
  QString m_noiseFile;                   // "fil": stored only
  float m_noiseGain = 1.0f;              // "gai": stored only
  int m_destination = kReplaceSelection; // "emo"
};

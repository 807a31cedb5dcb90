#pragma once

#include "framework/appkit/TViewMemento.h"
#include "gui/waveview/TWaveControl.h"

// What an audio-file view keeps of its layout: the heights of its two
// panes ("mvh" main, "ovh" secondary), whether the panes are synchronised
// ("sla"), and each control's scene state (sections "mvm" and "avm").
class TWaveViewMemento : public TViewMemento
{
public:
  // Within the stream's current section.
  void WriteState(TTaggedOutputStream& stream) const override;
  bool RestoreState(const TTaggedInputStream& stream) override;
  // In the named section; false when reading finds none.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);
  // -1 and "Wave".
  bool GetClassId(int* id, char* text) const;

  int m_mainHeight = 200;
  int m_secondaryHeight = 80;
  bool m_synchronised = false;
  TWaveControlMemento m_mainControlMemento;
  TWaveControlMemento m_secondaryControlMemento;
};

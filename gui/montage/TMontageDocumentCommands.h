#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's commands on the montage as a whole: its audio
// properties (the sample rate).
class TMontageDocumentCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActEditMontageAudioProperties(const TActionRegistry* registry);
};

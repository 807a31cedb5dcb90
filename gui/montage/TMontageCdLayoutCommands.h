#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's commands on the montage's CD layout: the conformity
// check with its report, the pauses between clips set by the CD wizard's
// rules, and writing the montage to audio CDs once it passes the check.
class TMontageCdLayoutCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActCheckCd(const TActionRegistry* registry);
  void _ActCdWizardMin(const TActionRegistry* registry);
  void _ActWriteAudioCd(const TActionRegistry* registry);
};

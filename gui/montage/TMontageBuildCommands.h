#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's commands that make a new montage: one of the open
// audio files the user picks, laid out one after another.
class TMontageBuildCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActCreateAudioMontageFromOpenWaves(const TActionRegistry* registry);
};

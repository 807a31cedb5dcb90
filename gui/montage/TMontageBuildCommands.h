#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's commands that make a new montage: one of the open
// audio files the user picks, laid out one after another; an exact
// duplicate of this one whose clips play the same audio files; or an empty
// montage with this one's set-up.
class TMontageBuildCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActCreateAudioMontageFromOpenWaves(const TActionRegistry* registry);
  void _ActCloneMontage(const TActionRegistry* registry);
  void _ActMontageEmptyCopy(const TActionRegistry* registry);
};

#pragma once

#include "gui/montage/TMontageCommandFamily.h"

// The montage view's analysis commands: the loudness meta-normalizer of the
// montage and the split of the target clip at its silences.
class TMontageAnalysisCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActMontageMetaNormalizer(const TActionRegistry* registry);
  void _ActAutoSplitClip(const TActionRegistry* registry);
};

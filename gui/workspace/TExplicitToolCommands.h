/*
 * Declares one slot per offline tool, each taking the registry that executes it, or null for a
 * direct call. The base's constructors are inherited, and the class adds no data of its own.
 */
#pragma once

#include "gui/workspace/TWorkspaceCommandFamily.h"

// The offline tools applied to the active file with the command's preset.
class TExplicitToolCommands : public TWorkspaceCommandFamily
{
  Q_OBJECT
public:
  using TWorkspaceCommandFamily::TWorkspaceCommandFamily;

public slots:
  void _ActExplicitGain(const TActionRegistry* r);
  void _ActExplicitNormalize(const TActionRegistry* r);
  void _ActExplicitTimeStretch(const TActionRegistry* r);
  void _ActExplicitPitchCorrection(const TActionRegistry* r);
  void _ActExplicitPitchBend(const TActionRegistry* r);
  void _ActExplicitLevelEnvelope(const TActionRegistry* r);
  void _ActExplicitSilence(const TActionRegistry* r);
};

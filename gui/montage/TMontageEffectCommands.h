#pragma once

#include "gui/montage/TMontageCommandFamily.h"

class TDspUnit;
class TDspUnitModel;

// The montage view's commands on the effect chain the effects window shows:
// adding a slot, removing, copying and pasting plug-ins, switching the whole
// chain off, closing every plug-in window of the montage, the plug-in map
// of the montage, and the clip's plug-ins.
class TMontageEffectCommands : public TMontageCommandFamily
{
  Q_OBJECT
public:
  using TMontageCommandFamily::TMontageCommandFamily;

public slots:
  void _ActMonFxAdd(const TActionRegistry* registry);
  void _ActMonFxRemove(const TActionRegistry* registry);
  void _ActMonFxCopy(const TActionRegistry* registry);
  void _ActMonFxCopyAll(const TActionRegistry* registry);
  void _ActMonFxPaste(const TActionRegistry* registry);
  void _ActMonFxPasteReplace(const TActionRegistry* registry);
  void _ActMonFxBypassAll(const TActionRegistry* registry);
  void _ActMonFxCloseAll(const TActionRegistry* registry);
  void _ActMonFxReport(const TActionRegistry* registry);
  // The target clip's chain in the effects window (a chain without a
  // plug-in offers to add one).
  void _ActEditClipPlugins(const TActionRegistry* registry);

private:
  TDspUnitModel& Model() const;
  TDspUnit* ShownChain() const;
};

#pragma once
// The one fake of the shell's remote-control services: the modifiers a
// remote button holds, the parameter locks and the parameter values sent
// to the devices ("AudioMontage.TrackGain.0") are noted as they came.
// Installed for its lifetime.
#include "foundation/base/THook.h"
#include "framework/shell/AppHooks.h"

#include <QStringList>

#include <utility>
#include <vector>

class TFakeShellRemoteServices : public IShellRemoteServices
{
public:
  void SetSimulatedModifier(int index, bool pressed) override { modifiers.emplace_back(index, pressed); }
  void LockParameterAtMouse() override { ++locks; }
  void NotifyParameterChanged(const QString& prefix, const QString& name, int index) override
  {
    sent << QStringLiteral("%1.%2.%3").arg(prefix, name).arg(index);
  }

  std::vector<std::pair<int, bool>> modifiers;
  int locks = 0;
  QStringList sent;

private:
  TScopedHook<THook<IShellRemoteServices>> m_installed{g_shellRemoteServices, this};
};

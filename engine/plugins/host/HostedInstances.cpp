/*
 * Creation goes by the type in the reference, while the element's view goes by what the shell
 * already holds, so the shell is filled first.
 */
#include "engine/plugins/host/IHostedPluginInstance.h"
#include "engine/plugins/host/TQbx2HostedInstance.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "model/audio/TPluginRef.h"

TStatus InitHostedPlugin(TQbxShell& shell, const TPluginRef& ref, const QString& path, int blockSize,
                         int uiContext)
{
  // The block size and UI context go only to the other branch.
  if (ref.GetType() == kPluginTypeQbx3)
    return InitQbx3Plugin(shell, ref, path);
  return InitQbxPlugin(shell, ref, path, blockSize, uiContext);
}

std::unique_ptr<IHostedPluginInstance> MakeHostedInstance(const TQbxShell& shell)
{
  if (GetQbx3Plugin(shell))
    return std::make_unique<TQbx3HostedInstance>(shell);
  return std::make_unique<TQbx2HostedInstance>(shell);
}

#pragma once

#include "engine/plugins/scan/InternalPluginModules.h"
#include "foundation/core/TResult.h"

#include <QString>

#include <memory>

class TPluginRef;
class TQbxInstance;
class TQbxScanModule;

// One holder's share of a loaded plug-in instance, with a share of the
// module it came from. Copying and releasing shells changes the instance's
// use count; the last release closes the instance. Both happen on the main
// thread: a call from any other thread is run there while the caller waits.
class TQbxShell
{
public:
  TQbxShell() = default;
  TQbxShell(const TQbxShell& other);
  TQbxShell& operator=(const TQbxShell& other);
  ~TQbxShell();

  // Empties the shell without releasing (for a shell that holds nothing).
  void Reset();
  bool HasInstance() const { return m_instance != nullptr; }
  // Releases this shell's instance and shares the other's.
  void Assign(const TQbxShell& other);
  void Release();
  // Holds a new instance made elsewhere than InitQbxPlugin (the hosting of
  // a later version of the standard), as a share of its own (releasing what
  // the shell held). Runs on the main thread, like every share.
  void Adopt(TQbxInstance* instance);

  TQbxInstance* Instance() const { return m_instance; }
  // Chunks carry every state transfer when true, parameter values otherwise;
  // always true for an instance of a later version.
  bool UsesChunks() const;
  bool HasEditor() const;

private:
  friend TStatus InitQbxPlugin(TQbxShell& shell, const TPluginRef& ref, const QString& path, int blockSize,
                               int uiContext);
  void AssignOnMainThread(const TQbxShell& other);
  void ReleaseOnMainThread();

  std::shared_ptr<TQbxScanModule> m_module;
  TQbxInstance* m_instance = nullptr;
};

// Creates an instance of the version 2 plug-in in the module at `path` and
// places it in the shell (releasing what the shell held), opened at 44100 Hz
// and the given block size. Runs on the main thread; a call from elsewhere
// waits for it. The error names the plug-in file and the cause.
TStatus InitQbxPlugin(TQbxShell& shell, const TPluginRef& ref, const QString& path, int blockSize,
                      int uiContext);

// The uid of the plug-in whose main entry runs now, as the host's current-id
// request answers it; 0 otherwise.
long long CurrentQbxPluginId();

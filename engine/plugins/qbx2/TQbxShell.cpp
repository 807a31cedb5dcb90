/*
 * Shares plug-in instances between holders by a use count, and creates new ones. InitQbxPlugin
 * loads the module, runs its entry, checks the effect and opens it, leaving the shell with the
 * first share. Copies of the shell raise the count and releases lower it; the last release closes
 * the instance. These steps run through RunOnMainThread, and the functions ending in OnMainThread
 * expect to be there already.
 */
#include "engine/plugins/qbx2/TQbxShell.h"

#include "engine/plugins/qbx2/QbxHostCallbacks.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/UadPlugins.h"
#include "engine/plugins/scan/TQbxScanModule.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/Logging.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "model/audio/TPluginRef.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <atomic>
#include <mutex>

namespace {

std::atomic<long long> s_currentId{0};

bool OnMainThread()
{
  // Without an application object there is no main thread to hand work to, so the calling thread
  // counts as it.
  return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

void RunOnMainThread(const std::function<void()>& task)
{
  // If the hand-over reports failure, the task runs on the calling thread rather than being
  // dropped.
  if (OnMainThread() || !ExecuteMainThreadProc(task))
    task();
}

// The ui contexts of the montage's clip, track and output chains.
bool IsMontageContext(int uiContext)
{
  return uiContext >= 2 && uiContext <= 4;
}

TError CreationError(const QString& path, const QString& cause)
{
  TError error;
  error.text = QCoreApplication::translate("Audio", "The plug-in \"%1\" could not be created: %2.")
                   .arg(QDir::toNativeSeparators(path), cause);
  return error;
}

} // namespace

TQbxShell::TQbxShell(const TQbxShell& other)
{
  Assign(other);
}

TQbxShell& TQbxShell::operator=(const TQbxShell& other)
{
  if (this != &other)
    Assign(other);
  return *this;
}

TQbxShell::~TQbxShell()
{
  Release();
}

void TQbxShell::Reset()
{
  // The use count isn't lowered here. On a shell that holds an instance this would leave the count
  // one too high, and the instance would never be closed.
  m_instance = nullptr;
  m_module.reset();
}

void TQbxShell::Assign(const TQbxShell& other)
{
  // Sharing the same instance again would change nothing, so the trip to the main thread is saved.
  // Two empty instances go on, since the modules may still differ.
  if (other.m_instance == m_instance && m_instance)
    return;
  RunOnMainThread([&] { AssignOnMainThread(other); });
}

void TQbxShell::AssignOnMainThread(const TQbxShell& other)
{
  TQbxInstance* shared = other.m_instance;
  std::shared_ptr<TQbxScanModule> module = other.m_module;
  // Counted before the release below, so that giving up the old share can't bring the shared
  // instance to zero.
  if (shared)
    ++shared->m_useCount;
  ReleaseOnMainThread();
  m_instance = shared;
  m_module = std::move(module);
}

void TQbxShell::Release()
{
  if (!m_instance && !m_module)
    return;
  RunOnMainThread([&] { ReleaseOnMainThread(); });
}

void TQbxShell::ReleaseOnMainThread()
{
  TQbxInstance* instance = m_instance;
  // Emptied before the close, so a call that comes back to this shell meanwhile finds no instance.
  // With two holders the first release takes the count from 2 to 1 and closes nothing; the second
  // reaches 0.
  m_instance = nullptr;
  if (instance && --instance->m_useCount <= 0) {
    instance->Cleanup(); // closes the effect while its module is still loaded
    delete instance;
  }
  m_module.reset();
}

void TQbxShell::Adopt(TQbxInstance* instance)
{
  RunOnMainThread([&] {
    ReleaseOnMainThread();
    if (instance)
      ++instance->m_useCount;
    // The release has emptied m_module and nothing refills it: an adopted instance has to keep its
    // own module loaded.
    m_instance = instance;
  });
}

bool TQbxShell::UsesChunks() const
{
  if (!m_instance)
    return false;
  if (!m_instance->Effect())
    return m_instance->Body() != nullptr;
  const int flags = m_instance->Effect()->flags;
  // Both flag bits are required, and ParametersOnly overrides them. An effect with kChunkPrograms
  // but without bit 0x1, the bit HasEditor tests, transfers parameter values.
  return !m_instance->ParametersOnly() && (flags & 0x1) && (flags & QbxEffectFlag::kChunkPrograms);
}

bool TQbxShell::HasEditor() const
{
  if (!m_instance || !m_instance->Effect() || m_instance->ParametersOnly())
    return false;
  return (m_instance->Effect()->flags & 0x1) != 0;
}

long long CurrentQbxPluginId()
{
  return s_currentId.load();
}

TStatus InitQbxPlugin(TQbxShell& shell, const TPluginRef& ref, const QString& path, int blockSize,
                      int uiContext)
{
  TStatus status;
  RunOnMainThread([&] {
    // The old share goes first, so a failure at any later step leaves the shell empty rather than
    // holding the previous plug-in.
    shell.ReleaseOnMainThread();
    const QString file = ResolveQbxModulePath(path);
    std::shared_ptr<TQbxScanModule> module = TQbxScanModule::Load(file);
    if (!module || !module->Qbx2Main()) {
      Trace(kTraceError, "Can't create plugin");
      status = CreationError(
          file, QCoreApplication::translate("Audio", "the file holds no plug-in that can be loaded"));
      return;
    }
    Trace(kTraceInfo, "Creating plugin %s (%s)", qUtf8Printable(file), ref.GetUniqueId().constData());
    AEffect* effect = nullptr;
    // Set only around the entry call, so that a current-id request made from inside it learns
    // which plug-in is wanted. It is cleared below on success and failure alike.
    s_currentId = ref.GetUniqueId().toLongLong();
    if (!GuardedCall("the entry of a plug-in", [&] {
          effect =
              module->Qbx2Main()(IsMontageContext(uiContext) ? &CB_AudioMasterQbxMontage : &AudioMasterMS);
        }))
      effect = nullptr;
    s_currentId = 0;
    if (!effect || effect->magic != kQbxEffectMagic || !effect->dispatch) {
      Trace(kTraceError, "Can't create plugin");
      status = CreationError(file, QCoreApplication::translate("Audio", "the plug-in refused to start"));
      return;
    }
    // The field must read as "no record" before the host record functions use it; a leftover value
    // would be taken for a pointer.
    effect->reserved1 = 0;
    auto* instance = new TQbxInstance(effect, ref, path);
    ++instance->m_useCount;
    shell.m_instance = instance;
    shell.m_module = module;
    // The shell already owns the instance here, so a failure can be undone by a plain release.
    // Vendor, sample rate and block size are dealt with before kOpen, so the effect knows its rate
    // and block size when it opens.
    if (!GuardedCall("the opening of a plug-in", [&] {
          char vendor[256] = {0};
          effect->dispatch(effect, QbxOpcode::kGetVendorText, 0, 0, vendor, 0);
          vendor[sizeof vendor - 1] = 0;
          UadPlugins::NoteVendor(effect, vendor);
          instance->SetVendor(QString::fromUtf8(vendor));
          Trace(kTraceInfo, "Opening plugin");
          effect->dispatch(effect, QbxOpcode::kSetSampleRate, 0, 0, nullptr, 44100.0f);
          effect->dispatch(effect, QbxOpcode::kSetBlockSize, 0, blockSize, nullptr, 0);
          effect->dispatch(effect, QbxOpcode::kOpen, 0, 0, nullptr, 0);
        })) {
      Trace(kTraceError, "Can't open plugin");
      // Takes the count from 1 to 0, which closes the effect and deletes `instance`; the pointer
      // must not be used after this.
      shell.ReleaseOnMainThread();
      status =
          CreationError(file, QCoreApplication::translate("Audio", "the plug-in failed while it was opened"));
      return;
    }
    Trace(kTraceInfo, "InitQbxPlugin done");
  });
  return status;
}

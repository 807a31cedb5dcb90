#pragma once

#include "model/audio/TPluginRef.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

struct AEffect;

// What an instance of a later version of the standard holds in place of a
// version 2 effect: its plug-in object and the module it came from. The
// hosting of that version derives from it; the instance deletes it last.
class TQbxInstanceBody
{
public:
  virtual ~TQbxInstanceBody() = default;
};

// One open version 2 plug-in instance, shared by the shells of its holders
// (the element, its parameter set, the editor). The recursive lock
// serialises every call that processes or moves the plug-in's state; it is
// recursive so that a host callback arriving inside such a call may call the
// plug-in again.
class TQbxInstance
{
public:
  TQbxInstance(AEffect* effect, const TPluginRef& ref, const QString& path);
  // An instance of a later version: no effect, the body instead.
  TQbxInstance(std::unique_ptr<TQbxInstanceBody> body, const TPluginRef& ref, const QString& path);
  // Closes the effect (or drops the body) when Cleanup has not.
  ~TQbxInstance();
  // Closes the effect and frees its host record (main thread). A failure
  // is traced and reported as a serious plug-in error; nothing escapes.
  void Cleanup() noexcept;
  TQbxInstance(const TQbxInstance&) = delete;
  TQbxInstance& operator=(const TQbxInstance&) = delete;

  // Null for an instance of a later version, which has its body instead.
  AEffect* Effect() const { return m_effect; }
  TQbxInstanceBody* Body() const { return m_body.get(); }
  const TPluginRef& Ref() const { return m_ref; }
  const QString& Path() const { return m_path; }
  const QString& Vendor() const { return m_vendor; }
  void SetVendor(const QString& vendor) { m_vendor = vendor; }
  std::recursive_mutex& Lock() { return m_lock; }
  bool ParametersOnly() const { return m_parametersOnly; }
  void SetParametersOnly(bool on) { m_parametersOnly = on; }

  // Changed on the main thread; atomic all the same, since a holder made on
  // another thread (the montage's streamer) must never tear it.
  std::atomic<int> m_useCount{0};

private:
  AEffect* m_effect;
  std::unique_ptr<TQbxInstanceBody> m_body;
  TPluginRef m_ref;
  QString m_path;
  QString m_vendor;
  std::recursive_mutex m_lock;
  bool m_parametersOnly = false;
};

#pragma once
// A service that one folder uses and a later folder of the same layer
// provides. Within a layer calls are plain calls, so this is no hook: the
// providing folder hands its object over with a plain call of Provide() from
// its install function at start-up (and Provide(nullptr) at shutdown), and
// the using folder calls through Get() or ->. Until something is provided
// the neutral object answers (nothing happens, the stated default), which
// is also what a program gets that does not link the provider. Tests
// provide their own object with TScopedService, which puts the previous one
// back however the test ends.
//
// Threads: Get() may be called from any thread, the audio callback included
// (one atomic load, no lock). A provided object must outlive its provision,
// and callers on other threads must be done with the old object before it
// is destroyed.
//
// Like a hook, a service has a name and a need, and is listed by
// THookBase::ForEachHook, so that the start-up self-test finds a required
// service that nothing provided.
#include "foundation/base/THook.h"

#include <atomic>

// Neutral is the class that gives the neutral answers: Interface itself when
// its own methods do, a small class derived from it when Interface is
// abstract.
template <class Interface, class Neutral = Interface> class TProvidedService final : public THookBase
{
public:
  using TInterface = Interface;
  explicit TProvidedService(const char* name, EHookNeed need = EHookNeed::kRequired) : THookBase(name, need)
  {
  }

  Interface& Get() const
  {
    Interface* provided = m_provided.load(std::memory_order_acquire);
    return provided ? *provided : NeutralService();
  }
  Interface* operator->() const { return &Get(); }
  // Provides the object (null puts the neutral one back) and returns the
  // one provided before, or null for the neutral one.
  Interface* Provide(Interface* provider) { return m_provided.exchange(provider, std::memory_order_acq_rel); }
  bool IsProvided() const { return m_provided.load(std::memory_order_acquire) != nullptr; }
  bool IsInstalled() const override { return IsProvided(); }

  static Interface& NeutralService()
  {
    static Neutral neutral;
    return neutral;
  }

private:
  std::atomic<Interface*> m_provided{nullptr};
};

// Provides an object for the lifetime of the scope, then puts back the one
// provided before.
template <class Service> class TScopedService
{
public:
  TScopedService(Service& service, typename Service::TInterface* provider)
      : m_service(service), m_previous(service.Provide(provider))
  {
  }
  ~TScopedService() { m_service.Provide(m_previous); }
  TScopedService(const TScopedService&) = delete;
  TScopedService& operator=(const TScopedService&) = delete;

private:
  Service& m_service;
  typename Service::TInterface* m_previous;
};

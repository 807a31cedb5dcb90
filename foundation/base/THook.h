#pragma once

// The one way a lower layer calls into a higher one; within a layer, calls
// are plain calls or Qt signals. The lower layer declares an interface whose
// methods give the neutral answer (nothing plays, no view, the stated
// default) and a THook object for it; the answering subsystem installs its
// answer in its own Install…Answers() and puts the neutral one back in its
// Remove…Answers(), which app/wiring calls in layer order at start-up and in
// the reverse order at shutdown. The lower layer calls through Get() or ->.
// Tests override an answer with TScopedHook, which puts the previous one
// back however the test ends.
//
// Every hook registers itself with a name and whether the program must have
// it installed, so that the start-up self-test can list the hooks still at
// their neutral answer.
//
// Threads: Get() may be called from any thread, the audio callback included
// (one atomic load, no lock). Install() is meant for start-up, shutdown and
// tests; an installed answer must outlive its installation, and callers on
// other threads must be done with the old answer before it is destroyed.

#include <atomic>
#include <functional>

// Whether the program is incomplete while a hook is at its neutral answer.
enum class EHookNeed
{
  kRequired, // a subsystem that is linked must answer it
  kOptional, // the neutral answer is a valid configuration (a test seam)
  kWaiting   // required, but its answering subsystem is not built yet
};

// The declaration of a hook whose answering subsystem is not built yet: the
// source folder that subsystem will live in, from the top of the tree
// ("model/montage"). Once that folder is part of the build, the start-up
// self-test fails until the hook is installed and the mark removed; it fails
// too on a folder that names no layer, or a layer below the hook's own.
struct THookWaitingFor
{
  const char* folder;
};

// What every hook shares: its name, its need and its place in the list of
// hooks. Hooks are meant to be objects of static storage duration; one that
// is destroyed leaves the list.
class THookBase
{
public:
  THookBase(const THookBase&) = delete;
  THookBase& operator=(const THookBase&) = delete;

  const char* GetName() const { return m_name; }
  EHookNeed GetNeed() const { return m_need; }
  // The folder of the subsystem a waiting hook waits for; null otherwise.
  const char* GetWaitingFolder() const { return m_waitingFolder; }
  virtual bool IsInstalled() const = 0;

  // Calls visit for every hook that exists, in no particular order; visit
  // must not create or destroy hooks.
  static void ForEachHook(const std::function<void(const THookBase&)>& visit);

protected:
  THookBase(const char* name, EHookNeed need, const char* waitingFolder = nullptr);
  virtual ~THookBase();

private:
  const char* m_name;
  EHookNeed m_need;
  const char* m_waitingFolder;
  THookBase* m_next = nullptr;
};

// A hook on Interface. Neutral is the class that gives the neutral answer:
// Interface itself when its own methods do, a small class derived from it
// when Interface is abstract.
template <class Interface, class Neutral = Interface> class THook final : public THookBase
{
public:
  using TInterface = Interface;

  explicit THook(const char* name, EHookNeed need = EHookNeed::kRequired) : THookBase(name, need) {}
  THook(const char* name, THookWaitingFor waiting) : THookBase(name, EHookNeed::kWaiting, waiting.folder) {}

  // The installed answer, or the neutral one.
  Interface& Get() const
  {
    Interface* installed = m_installed.load(std::memory_order_acquire);
    return installed ? *installed : NeutralAnswer();
  }
  Interface* operator->() const { return &Get(); }

  // Installs answer (null restores the neutral answer) and returns the
  // answer installed before, or null when it was the neutral one.
  Interface* Install(Interface* answer) { return m_installed.exchange(answer, std::memory_order_acq_rel); }

  bool IsInstalled() const override { return m_installed.load(std::memory_order_acquire) != nullptr; }

  static Interface& NeutralAnswer()
  {
    static Neutral neutral;
    return neutral;
  }

private:
  std::atomic<Interface*> m_installed{nullptr};
};

// Installs an answer for the lifetime of the object and then puts back the
// answer that was installed before: the form tests use, so that an
// assertion that returns early leaves no answer behind.
template <class Hook> class TScopedHook
{
public:
  TScopedHook(Hook& hook, typename Hook::TInterface* answer) : m_hook(hook), m_previous(hook.Install(answer))
  {
  }
  ~TScopedHook() { m_hook.Install(m_previous); }
  TScopedHook(const TScopedHook&) = delete;
  TScopedHook& operator=(const TScopedHook&) = delete;

private:
  Hook& m_hook;
  typename Hook::TInterface* m_previous;
};

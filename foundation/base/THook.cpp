#include "foundation/base/THook.h"

#include <mutex>

namespace {

// Constant-initialised, so that hooks constructed during static
// initialisation in any order find the list ready.
constinit std::mutex s_hooksLock;
constinit THookBase* s_firstHook = nullptr;

} // namespace

THookBase::THookBase(const char* name, EHookNeed need, const char* waitingFolder)
    : m_name(name), m_need(need), m_waitingFolder(waitingFolder)
{
  std::lock_guard lock(s_hooksLock);
  m_next = s_firstHook;
  s_firstHook = this;
}

THookBase::~THookBase()
{
  std::lock_guard lock(s_hooksLock);
  for (THookBase** link = &s_firstHook; *link; link = &(*link)->m_next) {
    if (*link == this) {
      *link = m_next;
      break;
    }
  }
}

void THookBase::ForEachHook(const std::function<void(const THookBase&)>& visit)
{
  std::lock_guard lock(s_hooksLock);
  for (const THookBase* hook = s_firstHook; hook; hook = hook->m_next)
    visit(*hook);
}

#include "foundation/base/host/HostContext.h"

HostContext& HostContext::instance()
{
  static HostContext context;
  return context;
}

HostContext::HostContext()
{
  setWaitStatus(nullptr);
  setEventQueue(nullptr);
  setCommandManager(nullptr);
  setDialog(nullptr);
}

HostContext::~HostContext()
{
  for (HostReference* service :
       {static_cast<HostReference*>(m_waitStatus), static_cast<HostReference*>(m_eventQueue),
        static_cast<HostReference*>(m_commandManager), static_cast<HostReference*>(m_dialog),
        static_cast<HostReference*>(m_fileSelector)})
    if (service)
      service->releaseReference();
}

template <class Service, class NullService> void HostContext::install(Service*& slot, Service* service)
{
  Service* made = service ? nullptr : new NullService;
  Service* next = service ? service : made;
  if (next != slot) {
    next->addReference();
    if (slot)
      slot->releaseReference();
    slot = next;
  }
  if (made)
    made->releaseReference();
}

void HostContext::setApplicationInfo(const char16_t* name, const char16_t* title, const char16_t* info,
                                     const char16_t* company)
{
  m_applicationName.assign(name ? name : u"");
  m_applicationTitle.assign(title ? title : u"");
  m_applicationInfo.assign(info ? info : u"");
  m_companyName.assign(company ? company : u"");
}

void HostContext::setWaitStatus(UI::IWaitStatus* service)
{
  install<UI::IWaitStatus, UI::NoWaitStatus>(m_waitStatus, service);
}

void HostContext::setEventQueue(IEventQueue* service)
{
  install<IEventQueue, NoEventQueue>(m_eventQueue, service);
}

void HostContext::setCommandManager(ICommandManager* service)
{
  install<ICommandManager, NoCommandManager>(m_commandManager, service);
}

void HostContext::setDialog(Alert::IDialog* service)
{
  install<Alert::IDialog, Alert::NoDialog>(m_dialog, service);
}

Resource::IManager& HostContext::resourceManager()
{
  instance();
  static Resource::NoManager manager;
  return manager;
}

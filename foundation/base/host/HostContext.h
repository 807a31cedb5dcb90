#pragma once

#include "foundation/base/String.h"
#include "foundation/base/files/StandardFolders.h"
#include "foundation/base/host/HostServices.h"

// What the base library asks of its host application: company and
// application texts, the standard folders and a few user-interface
// services. Until the application supplies its own, neutral defaults and
// null services stand in, so that the library works without a host.
class HostContext
{
public:
  static constexpr const char16_t* kDefaultCompany = u"Vantorell";

  // Made on first request; lives until exit.
  static HostContext& instance();

  // Copies the four texts in this order; nothing else changes.
  void setApplicationInfo(const char16_t* name, const char16_t* title, const char16_t* info,
                          const char16_t* company);
  const String& applicationName() const { return m_applicationName; }
  const String& applicationTitle() const { return m_applicationTitle; }
  const String& applicationInfo() const { return m_applicationInfo; }
  const String& companyName() const { return m_companyName; }

  StandardFolders& standardFolders() { return StandardFolders::instance(); }

  // Null installs a fresh null service; the context holds the one reference.
  void setWaitStatus(UI::IWaitStatus* service);
  void setEventQueue(IEventQueue* service);
  void setCommandManager(ICommandManager* service);
  void setDialog(Alert::IDialog* service);
  UI::IWaitStatus* waitStatus() const { return m_waitStatus; }
  IEventQueue* eventQueue() const { return m_eventQueue; }
  ICommandManager* commandManager() const { return m_commandManager; }
  Alert::IDialog* dialog() const { return m_dialog; }
  // Nothing installs a file selector; file selection then answers 1.
  IFileSelector* fileSelector() const { return m_fileSelector; }

  static Resource::IManager& resourceManager();

  HostContext(const HostContext&) = delete;
  HostContext& operator=(const HostContext&) = delete;

private:
  HostContext();
  ~HostContext();

  template <class Service, class NullService> static void install(Service*& slot, Service* service);

  String m_applicationName{u"Uninitialized"};
  String m_applicationTitle{u"Uninitialized"};
  String m_applicationInfo{u""};
  String m_companyName{kDefaultCompany};
  UI::IWaitStatus* m_waitStatus = nullptr;
  IEventQueue* m_eventQueue = nullptr;
  ICommandManager* m_commandManager = nullptr;
  Alert::IDialog* m_dialog = nullptr;
  IFileSelector* m_fileSelector = nullptr;
};

#pragma once

#include "framework/appkit/TAppIdentity.h"
#include "framework/runtime/TAppRunState.h"
#include "framework/shell/TCommonTexts.h"
#include "framework/shell/TSonmiraIdentity.h"
#include "gui/appkit/TGuiApplication.h"

// A widget application that carries the program's identity, names and
// common texts as the application object sets them, for the tests of the
// layers below it: settings land where the program's land, and texts name
// the program.
class TSonmiraTestApplication : public TGuiApplication
{
public:
  TSonmiraTestApplication(int& argc, char** argv, bool withUi)
      : TGuiApplication(argc, argv), m_identity(MakeSonmiraIdentity())
  {
    TAppRunState::SetPhase(EAppPhase::kRunning);
    TAppIdentity::SetCurrent(m_identity);
    TSonmiraIdentity::SetRunning(&m_identity);
    SetHasGui(withUi);
    setApplicationName(m_identity.internalName);
    setApplicationDisplayName(m_identity.displayName);
    setApplicationVersion(m_identity.VersionText());
    setOrganizationName(m_identity.family);
    FillCommonTexts();
  }
  ~TSonmiraTestApplication() override { TSonmiraIdentity::SetRunning(nullptr); }

private:
  TSonmiraIdentity m_identity;
};

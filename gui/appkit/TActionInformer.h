#pragma once

#include <QCoreApplication>
#include <QIcon>
#include <QString>

// Names of command contexts and command groups for the shortcut editor and
// the command customisation. The application installs its own informer;
// the base knows only the main window.
class TActionInformer
{
  Q_DECLARE_TR_FUNCTIONS(TActionInformer)
public:
  virtual ~TActionInformer() = default;

  // The display name of a command context (low 8 bits ignored); empty when unknown.
  virtual QString GetActionContextUiName(int context, QIcon* icon = nullptr) const;
  // The display name of a command group; empty when unknown.
  virtual QString GetActionLogicalGroupUiName(int group, int subGroup) const { return {}; }

  static const TActionInformer& Current();
  static void SetCurrent(const TActionInformer* informer);
};

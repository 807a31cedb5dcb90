#include "gui/loops/TLoopDialog.h"

#include "framework/appkit/TMessageBox.h"
#include "gui/loops/LoopDialogSupport.h"

TLoopDialog::TLoopDialog(QWidget* parent, const QString& objectName, const QString& title,
                         ELoopToolOwner owner)
    : TWaveBaseDialog(parent, objectName, title), m_host(owner)
{
  m_host.SetDisplayName(title);
  m_host.SetProgressDisplay(&m_progress);
}

void TLoopDialog::FindCurrentLoop()
{
  if (m_busy)
    return;
  m_host.SetDocument(ActiveWave(), ActiveDisplayType());
  CheckCanApply();
}

void TLoopDialog::showEvent(QShowEvent* event)
{
  TWaveBaseDialog::showEvent(event);
  OnTargetChanged();
}

bool TLoopDialog::BeginApply()
{
  if (WarnMidSideMode(ActiveDisplayType()) || !CanApply())
    return false;
  // "This file is already being processed." and the like.
  if (!OkElseShown(m_host.GetDocument()->CanStartProcessing()))
    return false;
  SaveData();
  return true;
}

void TLoopDialog::UpdateXFadeIndicator(const QGroupBox& group, const TNumericEditControl& length,
                                       QLabel& label)
{
  ::UpdateXFadeIndicator(m_host, m_host.HasCurrentLoop(), group, length, label);
}

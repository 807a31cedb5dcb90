#pragma once

#include "framework/appkit/TBackstagePage.h"
#include "gui/preferences/TDialogAdapter.h"

#include <QPointer>

class QLabel;

// The backstage's "Preferences" page. Its general sub-page hosts the
// "Global preferences" dialog, made afresh each time the page opens and
// gone when the user leaves it with OK or Cancel (which also closes the
// backstage); the sub-pages still to come say so.
class TBackstagePreferencesPage : public TBackstagePage
{
  Q_OBJECT
public:
  explicit TBackstagePreferencesPage(TBackstageView* view);

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  // The dialog shown now; null on another sub-page.
  TDialogAdapter* Adapter() const { return m_adapter; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ShowGlobalPreferences();
  void ShowNotYetAvailable(int subPage);
  void ClearContent();

  QPointer<TDialogAdapter> m_adapter;
  QLabel* m_notYet = nullptr;
  int m_subPage = 0;
};

#pragma once

#include "gui/appkit/TBackstagePage.h"

class QStackedWidget;

// The Tools page: a launcher whose navigator starts the data CD/DVD window
// and the batch conversion window; it has no content of its own.
class TBackstageToolsPage : public TBackstagePage
{
  Q_OBJECT
public:
  explicit TBackstageToolsPage(TBackstageView* view);

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;

signals:
  // The entries ask the main window for the data CD/DVD window and the
  // batch conversion window; nobody answers until those windows are built.
  void SignalDataCd();
  void SignalBatchFileConversion();
};

#pragma once

#include "gui/appkit/TBackstagePage.h"

// A page whose content is still to come: its entry is in the list, and the
// page says that it is not there yet.
class TBackstagePlaceholderPage : public TBackstagePage
{
  Q_OBJECT
public:
  TBackstagePlaceholderPage(TBackstageView* view, int pageType, const QString& title, const char* icon);

  int PageType() const { return m_pageType; }

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  void ActivateSubPage(int subPage, int flags) override {}
  bool IsPageAvailable() override { return true; }
  // The Save All entry: without a document, whether any document has
  // unsaved changes.
  bool IsEnabledForContext(const TDocument* document) override;
  void TriggerDefaultAction() override {}

private:
  int m_pageType;
};

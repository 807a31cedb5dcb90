#pragma once

#include "foundation/base/THook.h"

class TDocument;

// What the edit area and the main window ask of the backstage view, which
// comes with its own pages later; until then nothing is shown and every
// request is dropped.
class IWorkspaceBackstage
{
public:
  virtual ~IWorkspaceBackstage() = default;
  virtual bool IsVisible() const { return false; }
  virtual void Hide() {}
  // Shown when hidden, hidden when shown.
  virtual void Toggle() {}
  // Follow the focused document while shown.
  virtual void ConfigureForDocumentType(int docType) {}
  virtual void ConfigureForDocument(TDocument* document) {}
  // Page: 0 New, 1 Open, 2 Import, 3 Save As, 5 Export, 6 Tools, 8 Preferences.
  virtual void OpenPage(int page, int subPage) {}
  // The sub-page of a page that belongs to a document type.
  virtual int SubPageOfDocType(int docType) const { return 0; }
};

extern THook<IWorkspaceBackstage> g_workspaceBackstage;

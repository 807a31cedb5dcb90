#pragma once

class TDocument;

// What the edit area and the main window ask of the backstage view. The
// main window makes the program's (TMainWindowBackstage) and hands it to its
// edit area; this base, which shows nothing and drops every request, stands
// in where there is no main window.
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
  // The page (EBackstagePage) on its sub-page (EBackstageSubPage).
  virtual void OpenPage(int page, int subPage) {}
};

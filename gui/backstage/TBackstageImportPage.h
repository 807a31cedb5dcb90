#pragma once

#include "gui/appkit/TBackstagePage.h"

class IBackstageMainWindow;
class QStackedWidget;

// The Import page: the shared file browser in import mode, for audio files
// to put into the focused montage ("Audio File to Montage", usable only
// while a montage has the focus) or for audio of unknown or headerless
// format ("Unknown Audio"), and "Audio CD", which closes the backstage and
// opens the CD import window.
class TBackstageImportPage : public TBackstagePage
{
  Q_OBJECT
public:
  TBackstageImportPage(TBackstageView* view, const IBackstageMainWindow* mainWindow);

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  // Sub-page 1 opens "Audio File to Montage"; any other leaves the page as it is.
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  // The focus of the main window moved to the document (null: none); the
  // main window connects its focus to it.
  void FollowFocusedDocument(TDocument* document);

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void OpenFolder(const QByteArray& folder);
  const IBackstageMainWindow* m_mainWindow;
  bool m_montageFocused = false;
  // The user clicked "Unknown Audio" over "Audio File to Montage": the page
  // keeps to it while a montage has the focus.
  bool m_unknownChosen = false;
};

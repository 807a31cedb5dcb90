#pragma once

#include "framework/appkit/TBackstagePage.h"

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
  explicit TBackstageImportPage(TBackstageView* view);

  void ConfigureForDocType(int docType) override {}
  void ConfigureForDocument(TDocument* document) override {}
  void ResetPage() override {}
  // Sub-page 1 opens "Audio File to Montage"; any other leaves the page as it is.
  void ActivateSubPage(int subPage, int flags) override;
  bool IsPageAvailable() override { return true; }
  void TriggerDefaultAction() override {}

  // The edit area's focus moved to the document (null: none).
  void FollowFocusedDocument(TDocument* document);

  QWidget* m_menuParentWidget;
  QWidget* m_menuPlaceHolder;
  QStackedWidget* m_subPages;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void OpenFolder(const QByteArray& folder);
  bool m_montageFocused = false;
};

#pragma once

#include "framework/appkit/TGroupSpec.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidgetAction;
class TBackstagePage;
class TDocument;
class TRibbon;

class TTaggedInputStream;
class TTaggedOutputStream;

// The "File" view of a main window: a column of page entries and the chosen
// page, laid over the widget it covers (the document area) while shown.
// With a ribbon it covers the ribbon's panels as well, from the ribbon's
// backstage top down. Pages are added in order with their group look; each entry is an action
// whose default widget is the page. Return runs the page's default action,
// Escape hides the view. Its own state (the page shown last) is kept in a
// section "bas" holding "cur", the page's position in the list.
class TBackstageView : public QWidget
{
  Q_OBJECT
public:
  // The view is a child of parent laid over covered (the whole parent when
  // null); the ribbon (may be null) is the one whose main button shows it.
  TBackstageView(QWidget* parent, QWidget* covered, TRibbon* ribbon);
  ~TBackstageView() override;

  void AddSeparator();
  QWidgetAction* AddPage(TBackstagePage* page, const TGroupSpec& look);
  // Shows the page; with canAutoSwitchSubPage the page opens the folder of
  // the active document's type.
  void SwitchToPage(TBackstagePage* page, bool canAutoSwitchSubPage);
  TBackstagePage* CurrentPage() const;
  QList<TBackstagePage*> Pages() const;
  QWidgetAction* PageAction(const TBackstagePage* page) const;
  QToolButton* PageButton(const TBackstagePage* page) const;
  TRibbon* Ribbon() const;
  QWidget* CoveredWidget() const { return m_covered; }
  bool IsVisibleAndCovering() const;
  // The caption above the pages: the active document's name, with a small
  // picture of its view (the thumbnail) beside it.
  void UpdateCaption();
  QLabel* ThumbnailWidget() const { return m_thumbnail; }
  // The document view the thumbnail depicts; null when it went.
  QWidget* ThumbnailView() const { return m_thumbnailView; }

  // The active document or its type changed: every page hears of it.
  virtual void ConfigureForDocument2(TDocument* document);
  virtual void ConfigureForDocumentType2(int docType);
  // The document-type name of a sub-page, and back; the platform knows none.
  virtual QByteArray DocTypeNameOfSubPage(int subPage) const { return QByteArray(); }
  virtual int SubPageOfDocType(int docType) const { return 0; }

  // The position of the page shown in the list; the page to show first
  // when the view is shown next (a restored state).
  int CurrentPageIndex() const;
  void SetRestoredPage(int page) { m_restoredPage = page; }

  virtual void WriteState(TTaggedOutputStream& stream, long flags, const char* name, int index) const;
  virtual bool RestoreState(TTaggedInputStream& stream, long flags, const char* name, int index);

signals:
  void SignalShown();
  void SignalHidden();

public slots:
  void _Show();
  void _Hide();
  void _Toggle();
  // Paints the thumbnail anew from its view.
  void _RefreshThumbnail();

protected:
  // The view's own state under "bas" in the current section: the position
  // of the page shown (-1 none); reading answers -1 without the section.
  static void WritePlatformState(TTaggedOutputStream& stream, int page);
  static int ReadPlatformState(TTaggedInputStream& stream);
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FollowCoveredGeometry();
  // The shown page's size changed: the scroll area around it follows.
  void FollowPageSize();
  void RefreshEntries();

  QPointer<QWidget> m_covered;
  // Kept as a widget: events reach the filter while the ribbon is destroyed.
  QPointer<QWidget> m_ribbon;
  QWidget* m_column;
  QVBoxLayout* m_entries;
  QLabel* m_caption;
  QLabel* m_thumbnail;
  QPointer<QWidget> m_thumbnailView;
  QStackedWidget* m_pages;
  QScrollArea* m_pageScroll;
  QList<QWidgetAction*> m_actions;
  QList<QToolButton*> m_buttons;
  int m_restoredPage = -1;
};

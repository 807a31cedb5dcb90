#pragma once

#include <QByteArray>
#include <QIcon>
#include <QWidget>

class TBackstageView;
class TDocument;
class TNavigatorMenu;

// One page of a backstage view: a navigator column on the left (placed by
// SetupPageMenu) and the page's own content. The view tells the page about
// the active document and its type, asks it for a sub-page, and runs its
// default action on Return.
class TBackstagePage : public QWidget
{
  Q_OBJECT
public:
  TBackstagePage(TBackstageView* view, bool alwaysEnabled);
  ~TBackstagePage() override;

  virtual void ConfigureForDocType(int docType) = 0;
  virtual void ConfigureForDocument(TDocument* document) = 0;
  virtual void ResetPage() = 0;
  // Selects the navigator entry named by the sub-page's document-type name
  // (the view's DocTypeNameOfSubPage): a folder of that id is opened, an
  // action of that id is triggered; anything else changes nothing.
  virtual void ActivateSubPage(int subPage, int flags);
  virtual bool IsPageAvailable() = 0;
  // Whether the page's entry is enabled for the document (null: none).
  virtual bool IsEnabledForContext(const TDocument* document) { return true; }
  virtual QString GetHelpLink() const { return QString(); }
  // Opens the navigator folder of the document type when there is one.
  virtual void SmartSwitchSubPage(int docType);
  virtual void TriggerDefaultAction() = 0;

  TBackstageView* BackstageView() const { return m_view; }
  TNavigatorMenu* Navigator() const { return m_navigator; }
  bool IsAlwaysEnabled() const { return m_alwaysEnabled; }
  const QIcon& PageIcon() const { return m_pageIcon; }
  void SetPageIcon(const QIcon& icon) { m_pageIcon = icon; }
  const QByteArray& DocTypeName() const { return m_docTypeName; }
  void SetDocTypeName(const QByteArray& name) { m_docTypeName = name; }
  // The names of the document types the page was shown for, newest first.
  const QList<QByteArray>& DocTypeHistory() const { return m_docTypeHistory; }

  // Hides the backstage view.
  void CloseBackstageView();

protected:
  // The page's left column ("m_menuParentWidget", at least 100 wide) with
  // the placeholder of the navigator ("m_menuPlaceHolder") inside.
  QWidget* CreateMenuParentWidget(QWidget** placeHolder);
  // Creates the navigator inside the placeholder, at least width pixels wide.
  void SetupPageMenu(QWidget* placeHolder, int width);
  void UpdateDocTypeHistory();
  void showEvent(QShowEvent* event) override;

private:
  TBackstageView* m_view;
  TNavigatorMenu* m_navigator = nullptr;
  bool m_alwaysEnabled;
  QIcon m_pageIcon;
  QByteArray m_docTypeName;
  QList<QByteArray> m_docTypeHistory;
};

// Gives every label inside the widget its buddy's what's-this text, so that
// help on a label explains the control it names; with overwrite false a
// label keeps a text of its own.
void SetLabelsWhatsThis(QWidget* widget, bool overwrite);
// Makes a control's help text and its tooltip one: a what's-this text shows
// as its tooltip, and a control with only a tooltip gets it as its
// what's-this text.
void SetWhatsThisAsToolTip(QWidget* widget);
// Puts the replacement where the placeholder sits in its parent's layout
// (a form's stand-in for a widget the form cannot make) and deletes the
// placeholder; false, and nothing changes, when no layout holds it.
bool ReplaceWidgetInLayout(QWidget* placeholder, QWidget* replacement);

#pragma once

#include "framework/appkit/TRibbon.h"

#include <QByteArray>
#include <QList>

class QAction;
class TDocument;

// What the edit area asks of the ribbon above the documents. The ribbon of
// the ribbon subsystem answers; on its own this one shows only the quick
// access bar (the command bar).
class TAbstractRibbon : public TRibbon
{
  Q_OBJECT
public:
  explicit TAbstractRibbon(QWidget* parent = nullptr);

  // The ribbon's sections follow the focused document (null: none).
  virtual void ConfigureForDocument(TDocument* document) {}
  // The ribbon lets go of the document that loses the focus.
  virtual void DisconnectFromDocument(TDocument* document) {}
  // Brings the tab of that index (0 View ... 6 Render) to the front.
  virtual bool ActivateTab(int tabIndex, bool userAction) { return false; }

  // The quick access bar: its own customise entry, then the entries set by key.
  virtual QAction* QuickAccessCustomizeAction() const { return m_customize; }
  virtual void SetQuickAccessAction(const QByteArray& key, QAction* action, bool separatorBefore);
  const QList<QByteArray>& QuickAccessKeys() const { return m_quickKeys; }

  // The vertical band of the tabs the edit area paints around (ribbon coordinates).
  virtual int BandTop() const { return TabRowTop(); }
  virtual int BandBottom() const { return TabRowBottom() + 1; }

private:
  QAction* m_customize;
  QList<QByteArray> m_quickKeys;
};

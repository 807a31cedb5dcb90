#pragma once

#include "gui/appkit/TRibbon.h"

#include <QByteArray>
#include <QList>
#include <QPointer>

class QAction;
class TDocument;

// What the edit area asks of the ribbon above the documents, and what the
// ribbon asks of the edit area by its signals. TRibbonControl is the real
// ribbon; on its own this one shows only the quick access bar (the command
// bar), for tests of the window without the ribbon.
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

  // The transport bar of the same edit area, which the ribbon moves and
  // whose height the backstage view leaves free.
  void SetTransportBar(QWidget* bar) { m_transportBar = bar; }
  QWidget* TransportBar() const { return m_transportBar; }

signals:
  // The main button: the backstage view shows when hidden, hides when shown.
  void SignalToggleBackstage();
  // The user chose where the transport bar goes (an ETransportBarPosition).
  void SignalTransportBarPositionChosen(int position);

private:
  QPointer<QWidget> m_transportBar;
  QAction* m_customize;
  QList<QByteArray> m_quickKeys;
};

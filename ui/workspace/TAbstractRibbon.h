#pragma once

#include <QByteArray>
#include <QList>
#include <QWidget>

class QAction;
class QToolBar;
class TDocument;

// What the edit area asks of the ribbon above the documents. The ribbon
// itself comes with its own subsystem; until then this stand-in answers and
// shows the quick access bar (the command bar) on its own.
class TAbstractRibbon : public QWidget
{
  Q_OBJECT
public:
  explicit TAbstractRibbon(QWidget* parent = nullptr);

  // The ribbon's sections follow the focused document (null: none).
  virtual void ConfigureForDocument(TDocument* document) {}
  // The ribbon lets go of the document that loses the focus.
  virtual void DisconnectFromDocument(TDocument* document) {}
  // Shows the section registered under the tab index.
  virtual void ActivateSectionByIndex(int index, bool force) {}
  virtual void SetLogoPixmap(const QPixmap& pixmap, int margin, bool enabled);
  const QPixmap& LogoPixmap() const { return m_logo; }

  // The quick access bar: its own customise entry, then the entries set by key.
  virtual QAction* QuickAccessCustomizeAction() const { return m_customize; }
  virtual void SetQuickAccessAction(const QByteArray& key, QAction* action, bool separatorBefore);
  virtual void ShowQuickAccessBar(bool show);
  const QList<QByteArray>& QuickAccessKeys() const { return m_quickKeys; }
  QToolBar* QuickAccessBar() const { return m_quickBar; }

  // The vertical band of the tabs the edit area paints around (ribbon coordinates).
  virtual int BandTop() const { return 0; }
  virtual int BandBottom() const { return height(); }

signals:
  void SignalMinimizeChanged(bool minimized);

private:
  QToolBar* m_quickBar;
  QAction* m_customize;
  QList<QByteArray> m_quickKeys;
  QPixmap m_logo;
};

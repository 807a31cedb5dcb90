#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class TActionRegistry;
class TDocument;

// A view of a document. It registers with its document at construction and
// leaves it at destruction; the document hands it update hints.
class TView : public QWidget
{
  Q_OBJECT
public:
  explicit TView(TDocument* document, QWidget* parent = nullptr);
  ~TView() override;

  TDocument* Document() const;
  void SetActive(bool active);
  bool IsActive() const { return m_active; }
  virtual void EnableEdit(bool enable) { setEnabled(enable); }
  virtual bool CanCloseView() { return true; }
  virtual void UpdateCaption();
  virtual void OnUpdate(int hint, QObject* object) {}
  virtual QPixmap GrabThumbnail() { return grab(); }

public slots:
  virtual void _ActUndo(const TActionRegistry* registry) {}
  virtual void _ActRedo(const TActionRegistry* registry) {}

signals:
  void SignalActivated(bool active);

private:
  QPointer<QObject> m_document; // the document, null once it is gone
  bool m_active = false;
};

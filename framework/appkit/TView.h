#pragma once

#include "framework/appkit/TDocument.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class TActionRegistry;
class TViewMemento;

// A widget that shows a document. It is one of the document's views from
// construction to destruction; the document deletes its views before it goes.
// The document tells its views of changes through OnUpdate with a code and a
// range; the codes belong to the document kind.
class TView : public QWidget
{
  Q_OBJECT
public:
  TView(TDocument* document, QWidget* parent = nullptr);
  ~TView() override;

  TDocument* GetDocument() const { return m_document; }

  // Makes the view the active one (or gives that up).
  virtual void SetActive(bool active);
  bool IsActiveView() const;
  virtual void EnableEdit(bool enable) { m_editEnabled = enable; }
  bool IsEditEnabled() const { return m_editEnabled; }
  // Told by the document; the base repaints.
  virtual void OnUpdate(int code, qint64 first, qint64 last, bool flag);
  // Shows the document's title with its modified mark.
  virtual void UpdateCaption();
  virtual QIcon TabIcon() const { return QIcon(); }
  // The last view of a document asks the document whether it may close.
  virtual bool CanCloseView();
  virtual QPixmap GrabThumbnail(const QSize& size);
  virtual std::shared_ptr<TViewMemento> GrabMemento() const;
  // The view's editing panes: 0 the main one, 1 a second one (an overview)
  // where the kind has it; null when there is none.
  virtual QWidget* EditPane(int index) const { return nullptr; }
  // The view became the front view of the window, or stopped being it.
  virtual void FrontViewChange(bool front) {}
  // Playback of the view's document is starting or has stopped: a view
  // that follows the playing position looks at it again.
  virtual void PlaybackStateChanged() {}

public slots:
  // Gives the focus to the view's main control (the view itself by default).
  virtual void _SetFocusOnDefaultChildWidget();
  // Undo and redo of the document's history.
  void _ActUndo(const TActionRegistry* registry);
  void _ActRedo(const TActionRegistry* registry);

private:
  friend class TDocument;
  void RunHistoryStep(const TActionRegistry* registry, bool redo);
  QPointer<TDocument> m_document;
  bool m_editEnabled = true;
};

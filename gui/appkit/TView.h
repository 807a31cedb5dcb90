#pragma once

#include "framework/appkit/IDocumentView.h"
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
class TView : public QWidget, public IDocumentView
{
  Q_OBJECT
  Q_INTERFACES(IDocumentView)
public:
  TView(TDocument* document, QWidget* parent = nullptr);
  ~TView() override;

  // The widget of a view the document knows, else null.
  static TView* Of(IDocumentView* view) { return dynamic_cast<TView*>(view); }
  static const TView* Of(const IDocumentView* view) { return dynamic_cast<const TView*>(view); }

  TDocument* GetDocument() const override { return m_document; }
  QObject* ViewObject() override { return this; }

  void SetActive(bool active) override;
  bool IsActiveView() const;
  void EnableEdit(bool enable) override { m_editEnabled = enable; }
  bool IsEditEnabled() const { return m_editEnabled; }
  // The base repaints.
  void OnUpdate(int code, qint64 first, qint64 last, bool flag) override;
  void UpdateCaption() override;
  virtual QIcon TabIcon() const { return QIcon(); }
  bool CanCloseView() override;
  virtual QPixmap GrabThumbnail(const QSize& size);
  std::shared_ptr<TViewMemento> GrabMemento() const override;
  // The view's editing panes: 0 the main one, 1 a second one (an overview)
  // where the kind has it; null when there is none.
  virtual QWidget* EditPane(int index) const { return nullptr; }
  // The object whose slot serves the command of the key in an editing pane:
  // the pane itself, or a part of it that keeps a family of its commands.
  virtual QObject* EditPaneReceiver(int index, const QByteArray& key) const { return EditPane(index); }
  // The view became the front view of the window, or stopped being it.
  virtual void FrontViewChange(bool front) {}
  // Playback of the view's document is starting or has stopped: a view
  // that follows the playing position looks at it again.
  virtual void PlaybackStateChanged() {}
  // The object whose slot serves the command of the key for this view: the
  // view itself, or a part of it that keeps a family of its commands.
  virtual QObject* CommandReceiver(const QByteArray& key) { return this; }

public slots:
  // Gives the focus to the view's main control (the view itself by default).
  virtual void _SetFocusOnDefaultChildWidget();
  // Undo and redo of the document's history.
  void _ActUndo(const TActionRegistry* registry);
  void _ActRedo(const TActionRegistry* registry);

private:
  void RunHistoryStep(const TActionRegistry* registry, bool redo);
  QPointer<TDocument> m_document;
  bool m_editEnabled = true;
};

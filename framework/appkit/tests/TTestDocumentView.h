#pragma once
// A view without a window for the tests of the layers below the windows: it
// attaches itself to its document for its lifetime, counts what the
// document tells it, and may refuse to close. Test programs that use it
// compile TTestDocumentView.cpp (its meta-object) themselves.
#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/tests/TScopedViewMaker.h"

#include <QObject>
#include <QPointer>

class TDocument;

class TTestDocumentView : public QObject, public IDocumentView
{
  Q_OBJECT
  Q_INTERFACES(IDocumentView)
public:
  explicit TTestDocumentView(TDocument* document, QObject* parent = nullptr);
  ~TTestDocumentView() override;

  TDocument* GetDocument() const override;
  QObject* ViewObject() override { return this; }
  void SetActive(bool active) override;
  void EnableEdit(bool enable) override { editEnabled = enable; }
  void OnUpdate(int code, qint64 first, qint64 last, bool flag) override { ++updates; }
  void UpdateCaption() override { ++captionUpdates; }
  bool CanCloseView() override { return mayClose; }
  std::shared_ptr<TViewMemento> GrabMemento() const override;

  bool editEnabled = true;
  bool mayClose = true;
  int updates = 0;
  int captionUpdates = 0;

private:
  QPointer<TDocument> m_document;
};

// The views of the tests below the windows: while it lives, every document
// the project shows gets a view without a window.
class TTestDocumentViews
{
  TScopedViewMaker m_maker{[](TDocument& document, QObject* host) -> IDocumentView* {
    return new TTestDocumentView(&document, host);
  }};
};

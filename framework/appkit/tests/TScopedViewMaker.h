#pragma once
// For tests: while it lives, the documents the project announces get their
// views from the maker, as the windows make them in the program.
#include "framework/appkit/IDocumentView.h"
#include "framework/appkit/TProject.h"

#include <QObject>

#include <functional>
#include <utility>

class TScopedViewMaker
{
public:
  using TMaker = std::function<IDocumentView*(TDocument& document, QObject* host)>;

  explicit TScopedViewMaker(TMaker make)
  {
    TProject& project = TProject::Instance();
    m_connection = QObject::connect(
        &project, &TProject::SignalDocumentInserted, &project,
        [make = std::move(make)](TDocument* document, QObject* host) {
          IDocumentView* view = make(*document, host);
          if (view && !TProject::Instance().AddView(document, view))
            delete view->ViewObject();
        },
        Qt::DirectConnection);
  }
  ~TScopedViewMaker() { QObject::disconnect(m_connection); }
  TScopedViewMaker(const TScopedViewMaker&) = delete;
  TScopedViewMaker& operator=(const TScopedViewMaker&) = delete;

private:
  QMetaObject::Connection m_connection;
};

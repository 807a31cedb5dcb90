#pragma once
// Counts the requests for the Export page's Render entry, in place of the
// workspace, and runs what the test asks for meanwhile.
#include "gui/render/RenderActiveDocument.h"

#include <functional>

class TFakeRenderExportPage
{
public:
  TFakeRenderExportPage()
      : m_connection(QObject::connect(&TRenderPageRequests::Instance(),
                                      &TRenderPageRequests::SignalExportRenderEntryRequested, [this] {
                                        ++opened;
                                        if (whileOpening)
                                          whileOpening();
                                      }))
  {
  }
  ~TFakeRenderExportPage() { QObject::disconnect(m_connection); }
  TFakeRenderExportPage(const TFakeRenderExportPage&) = delete;
  TFakeRenderExportPage& operator=(const TFakeRenderExportPage&) = delete;

  int opened = 0;
  std::function<void()> whileOpening;

private:
  QMetaObject::Connection m_connection;
};

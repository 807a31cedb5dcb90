#pragma once
// Counts the requests for the Export page's Render entry, in place of the
// workspace, and runs what the test asks for meanwhile.
#include "foundation/base/THook.h"
#include "gui/render/RenderActiveDocument.h"

#include <functional>

class TFakeRenderExportPage : public IRenderExportPage
{
public:
  void OpenExportRenderEntry() override
  {
    ++opened;
    if (whileOpening)
      whileOpening();
  }

  int opened = 0;
  std::function<void()> whileOpening;

private:
  TScopedHook<decltype(g_renderExportPageHook)> m_installed{g_renderExportPageHook, this};
};

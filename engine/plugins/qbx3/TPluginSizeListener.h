#pragma once

#include "engine/plugins/qbx3/TQbxUnknown.h"
#include "foundation/base/plugins/QbxInterfaces.h"

#include <QPointer>
#include <QSize>

class QObject;

// The frame of a plug-in's editor view: when the plug-in resizes its view
// itself, the plug-in window hears of it by a queued call of its slot
// "_PluginHasResizedItself" (QSize), so the plug-in may call from any thread.
class TPluginSizeListener final : public TQbxUnknown<Qbx::IPlugFrame>
{
public:
  explicit TPluginSizeListener(QObject* window);

  // resultFalse once the window is gone.
  ResultCode resizeView(Qbx::IPlugView* view, Qbx::ViewRect* newSize) override;

  // (-1, -1) until the plug-in reported a size.
  QSize LastSize() const { return m_lastSize; }

private:
  ~TPluginSizeListener() override = default;

  QPointer<QObject> m_window;
  QSize m_lastSize{-1, -1};
};

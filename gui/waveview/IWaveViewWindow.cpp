/*
 * Keeps one program-wide pointer to the window the views ask, and answers with a plain base object
 * while it is null.
 */
#include "gui/waveview/IWaveViewWindow.h"

#include "framework/runtime/TAppNotices.h"
#include "gui/widgets/ProgramMainWindow.h"

namespace {

const IWaveViewWindow* s_window = nullptr;

} // namespace

TActionRegistry* IWaveViewWindow::GetActionRegistry() const
{
  return MainActionRegistry();
}

QObject* IWaveViewWindow::GetClipboardNotifier() const
{
  return &TAppNotices::Instance();
}

const IWaveViewWindow& WaveViewWindow()
{
  static const IWaveViewWindow noWindow;
  return s_window ? *s_window : noWindow;
}

void SetWaveViewWindow(const IWaveViewWindow* window)
{
  s_window = window;
}

TScopedWaveViewWindow::TScopedWaveViewWindow(const IWaveViewWindow& window) : m_previous(s_window)
{
  s_window = &window;
}

// Nested scopes must end in reverse order, or a pointer to a window already gone may come back.
TScopedWaveViewWindow::~TScopedWaveViewWindow()
{
  s_window = m_previous;
}

// The wave control's command slots that act on the view itself: nudging
// the selection, the mouse tools and the control's two menus.

#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TMenu.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "gui/waveview/TWaveControl.h"
#include "gui/waveview/TWaveScene.h"
#include "gui/waveview/TWaveView.h"
#include "gui/waveview/WaveCommandSlots.h"
#include "model/document/TWave.h"

#include <QCoreApplication>
#include <QCursor>

namespace {

// The pen redraws single samples: it needs at most this many frames per
// screen point.
constexpr double kPenToolMaxZoom = 8;

} // namespace

void TWaveControl::_ActWaveNudgeLeft(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  m_scene->Nudge(false);
}

void TWaveControl::_ActWaveNudgeRight(const TActionRegistry* ar)
{
  if (!ExecutesCommand(ar, m_document && m_document->HasSelection()))
    return;
  m_scene->Nudge(true);
}

void TWaveControl::SelectTool(const TActionRegistry* ar, int tool)
{
  const bool checked = m_view && m_view->GetTool() == tool;
  if (!ExecutesCommand(ar, m_view != nullptr, checked))
    return;
  if (tool == TWaveView::kToolZoom) {
    // The zoom tool is only ever taken for a while.
    m_view->SetTemporaryTool(tool);
    return;
  }
  if (tool == TWaveView::kToolPen && m_view->GetMainScene()->GetZoom().m_samplesPerPixel > kPenToolMaxZoom) {
    StopMessage(QCoreApplication::translate(
        "TWaveControl", "You need to set the zoom to at least 1:8 to redraw samples with the pen tool."));
    return;
  }
  // Choosing a tool ends the zoom tool taken for a while, which would
  // otherwise stay in force over the chosen one.
  if (m_view->GetTool() == TWaveView::kToolZoom)
    m_view->SetTemporaryTool(-1);
  m_view->SetTool(tool);
}

void TWaveControl::_ActWaveToolTimeSelection(const TActionRegistry* ar)
{
  SelectTool(ar, TWaveView::kToolTimeSelection);
}

void TWaveControl::_ActWaveToolPlay(const TActionRegistry* ar)
{
  SelectTool(ar, TWaveView::kToolPlay);
}

void TWaveControl::_ActWaveToolZoom(const TActionRegistry* ar)
{
  SelectTool(ar, TWaveView::kToolZoom);
}

void TWaveControl::_ActWaveToolPen(const TActionRegistry* ar)
{
  SelectTool(ar, TWaveView::kToolPen);
}

void TWaveControl::_ActWaveToolSpectrumSelection(const TActionRegistry* ar)
{
  // Enabled as the registry would leave it, and nothing to run: this view
  // has no spectrum display.
  ExecutesCommand(ar, true);
}

void TWaveControl::_WaveZoomMenu()
{
  if (TActionRegistry* registry = WaveViewWindow().GetActionRegistry())
    registry->ExecPopupMenu(this, "PoupMenuWaveZoom", QCursor::pos());
}

std::unique_ptr<TMenu> BuildAudioSelectionMenu(TWaveControl* control)
{
  auto menu = std::make_unique<TMenu>(control);
  menu->AddSection(QCoreApplication::translate("TWaveControl", "Audio Selection"));
  const TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  auto add = [&](TMenu& to, const char* name) {
    if (registry)
      to.AddAction(registry->Find(name));
  };
  add(*menu, "ActCutWave");
  add(*menu, "ActCopyWave");
  add(*menu, "ActPasteWave");
  menu->AddSeparator();
  add(*menu, "ActFastMute");
  add(*menu, "ActRemoveWaveRange");
  add(*menu, "ActSmoothRemoveWaveRange"); // registered by no command table: adds nothing
  menu->AddSeparator();
  add(*menu, "ActZoomSelection");
  auto* copies =
      new TMenu(QCoreApplication::translate("TWaveControl", "Copy Selection to New Window"), menu.get());
  copies->setIcon(Icon(QStringLiteral("window 16")));
  for (const char* name :
       {"ActWaveCopyAsIs", "ActWaveCopyToStereo", "ActWaveCopyToMono", "ActWaveCopyToMonoAlt"})
    add(*copies, name);
  menu->AddMenu(copies);
  menu->AddSeparator();
  add(*menu, "ActCreateGenericRegionFromSelection");
  add(*menu, "ActCreateLoopFromSelection");
  return menu;
}

void ExecAudioSelectionMenu(TWaveControl* control)
{
  std::unique_ptr<TMenu> menu = BuildAudioSelectionMenu(control);
  RunPopupMenu(*menu, QCursor::pos());
}

void TWaveControl::StepSelectionCommand(const TActionRegistry* ar, int pixels)
{
  const bool enabled = m_document && (pixels > 0 || m_document->GetCursor() > 0);
  if (!ExecutesCommand(ar, enabled))
    return;
  ScrollIntoView(m_document->GetCursor(), 0);
  m_scene->StepSelection(pixels);
  ScrollIntoView(m_document->GetCursor(), 0);
}

void TWaveControl::_ActMoveCursorLeftOnePointSel(const TActionRegistry* ar)
{
  StepSelectionCommand(ar, -1);
}

void TWaveControl::_ActMoveCursorRightOnePointSel(const TActionRegistry* ar)
{
  StepSelectionCommand(ar, 1);
}

void TWaveControl::_ActMoveCursorLeftBigStepSel(const TActionRegistry* ar)
{
  StepSelectionCommand(ar, -BigStepPixels(m_scene->width()));
}

void TWaveControl::_ActMoveCursorRightBigStepSel(const TActionRegistry* ar)
{
  StepSelectionCommand(ar, BigStepPixels(m_scene->width()));
}

#include "gui/montage/ClipMenu.h"

#include "gui/appkit/ModalRunner.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/IWaveViewWindow.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace {

// An empty key is a separator.
constexpr const char* kClipMenuCommands[] = {
    "ActEditClipPlugins",
    "ActEditClipSource",
    "ActEditSequencerProjectFromClip",
    "ActZoomClip",
    "",
    "ActPlayClip",
    "ActPlayClipPreRoll",
    "ActPlayClipSelection",
    "",
    "ActSplitActiveClip",
    "ActCutClip",
    "ActCopyClip",
    "ActDeleteClip",
};

// The montage's menu flag stays up while the menu and the command it ran
// are on the stack.
class TContextMenuOpen
{
public:
  explicit TContextMenuOpen(TMontage& montage) : m_montage(montage), m_was(montage.Flags().contextMenuOpen)
  {
    m_montage.Flags().contextMenuOpen = true;
  }
  ~TContextMenuOpen() { m_montage.Flags().contextMenuOpen = m_was; }
  TContextMenuOpen(const TContextMenuOpen&) = delete;
  TContextMenuOpen& operator=(const TContextMenuOpen&) = delete;

private:
  TMontage& m_montage;
  bool m_was;
};

} // namespace

void OpenClipMenu(TTrackArea& area, TClip& clip)
{
  TActionRegistry* registry = WaveViewWindow().GetActionRegistry();
  TMontage* montage = area.GetMontage();
  if (!registry || !montage)
    return;
  montage->SetActiveClip(&clip, true);
  {
    TContextMenuOpen open(*montage);
    QMenu menu(&area);
    menu.setObjectName(QStringLiteral("ClipMenu"));
    menu.addSection(QCoreApplication::translate("TTrackArea", "Active Clip"));
    for (const char* key : kClipMenuCommands) {
      if (!*key) {
        menu.addSeparator();
      } else if (TAction* action = registry->CreateAction(key)) {
        // The states are those of the clip just made active.
        registry->UpdateAction(key);
        menu.addAction(action);
      }
    }
    // The chosen entry runs through its own action.
    (void)RunPopupMenu(menu, QCursor::pos());
  }
  // Elsewhere (the ribbon, the keys) the commands follow the selection again.
  for (const char* key : kClipMenuCommands)
    if (*key)
      registry->UpdateAction(key);
}

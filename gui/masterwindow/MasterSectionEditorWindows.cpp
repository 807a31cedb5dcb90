/*
 * Ties the master section to the editor windows of its slot plug-ins, in both directions. One
 * object answers the engine's questions about windows and follows the section's signals to make,
 * show, place and title editors. The other answers the plug-in windows' questions about the slots
 * and passes the preset-menu calls on to the answers installed before it. Neither keeps slot data:
 * they ask the global section when called and cope with there being none.
 * InstallMasterWindowAnswers puts both in place, and RemoveMasterWindowAnswers undoes it.
 */
#include "gui/masterwindow/MasterSectionEditorWindows.h"

#include "engine/master/IMasterSectionWindows.h"
#include "engine/master/TMasterSection.h"
#include "engine/master/TMasterSectionOptions.h"
#include "engine/master/TMasterSectionSignaler.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPlugin.h"
#include "gui/masterwindow/TWindow.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "gui/pluginwindow/PluginWindows.h"
#include "gui/pluginwindow/TPluginEditorHost.h"
#include "gui/pluginwindow/TPluginUiOpenParams.h"
#include "gui/pluginwindow/TPluginWindow.h"
#include "gui/render/RenderActiveDocument.h"

#include <QTabBar>

#include <memory>

namespace {

// Asked again for every decision rather than stored, so the editors follow the mode that is set at
// that moment.
bool InChainMode()
{
  return PluginWindowModes().masterSectionPluginUiSelection == TPluginWindowModes::kMasterChainWindow;
}

// The editor host the master section made for the plug-in; the master
// section itself stands in as the editor of a plug-in that has none yet.
TPluginEditorHost* EditorOf(const TPlugin* plugin)
{
  return plugin ? qobject_cast<TPluginEditorHost*>(plugin->GetEditor()) : nullptr;
}

// Accepts a null plug-in, so the content of an empty slot can be passed in unchecked. The result
// is also null for an editor that has no window yet.
TPluginWindow* WindowOf(const TPlugin* plugin)
{
  TPluginEditorHost* host = EditorOf(plugin);
  return host ? host->GetWindow() : nullptr;
}

// The editor context the engine makes a slot's editor for: the effect
// slots, the resampling slot and the final slot differ.
int EditorContextOf(int slot)
{
  if (slot == kFinalSlot)
    return 2;
  return slot == kResamplingSlot ? 1 : 0;
}

// The overrides only report on windows that exist. Editors are made by ShowEditor alone, which
// runs, like the other static functions, as the receiver of a section signal.
class TMasterSectionEditorWindows : public IMasterSectionWindows
{
public:
  EMasterEditorLayout EditorLayout() const override
  {
    return InChainMode() ? EMasterEditorLayout::kChainWindow : EMasterEditorLayout::kWindowPerPlugin;
  }

  // A hidden window counts as having no placement; the two output values are then left untouched.
  bool GetEditorPlacement(const TPlugin* plugin, QByteArray& geometry, bool& shaded) const override
  {
    TPluginWindow* window = WindowOf(plugin);
    if (!window || !window->isVisible())
      return false;
    geometry = window->GetPlacement(&shaded);
    return true;
  }

  bool HasEditorWindow(const TPlugin* plugin) const override { return WindowOf(plugin) != nullptr; }

  bool IsEditorVisible(const TPlugin* plugin) const override
  {
    TPluginWindow* window = WindowOf(plugin);
    if (!window || !window->isVisible())
      return false;
    // A window without a selection bar holds one plug-in, so being visible is enough. In the chain
    // window the plug-in's tab must also be the current one: with plug-ins in slots 0 and 2 and
    // the tab of slot 2 in front, only the latter counts as visible.
    if (!window->HasSelectionBar())
      return true;
    TMasterSection* master = TMasterSection::Global();
    return master && window->IsSlotTabCurrent(QVariant(int(master->SlotIndexOf(plugin))));
  }

  // Only asks that the window exists, so a hidden chain window gives its position too.
  bool GetChainWindowPosition(QPoint& position) const override
  {
    TPluginWindow* window = PluginWindows::GetMasterSectionPluginWindow(false);
    if (!window)
      return false;
    position = window->pos();
    return true;
  }

  // What the master section tells its slots' editor windows to do.
  static void PlaceEditor(TPlugin* plugin, const QByteArray& geometry, bool shaded)
  {
    // Without a window the placement is dropped, which is why the signal to show an editor has to
    // be handled before the one to place it.
    if (TPluginWindow* window = WindowOf(plugin))
      window->PlaceWindow(geometry, shaded);
  }

  // Carries out a show or hide request for one slot. With a window per plug-in, even a hide
  // request makes a missing editor and then hides it; with the chain window, such a request ends
  // at the null host.
  static void ShowEditor(TPlugin* plugin, int slot, bool show)
  {
    TPluginEditorHost* host = EditorOf(plugin);
    // With a window per plug-in every slot plug-in gets its editor when it
    // goes into its slot, shown or not; the chain window makes one only to
    // show it.
    if (!host && (show || !InChainMode())) {
      host = OpenEditor(plugin, slot);
      // Only for an editor made just now in a window of its own; an existing one skips this step,
      // and so does the shared chain window.
      if (host && !InChainMode())
        if (TMasterSection* master = TMasterSection::Global())
          master->RestoreSlotWindowPlacement(slot, QByteArray(), false);
    }
    if (!host)
      return;
    // Read after the editor may have been opened above, since a new host gets its window there.
    TPluginWindow* window = host->GetWindow();
    if (!show) {
      host->HideWindow();
      return;
    }
    // The tab is chosen before the window is shown, so the chain window comes up with the
    // requested slot in front.
    if (window && window->HasSelectionBar())
      window->SelectSlotTab(QVariant(slot));
    host->ShowWindow();
    if (window && window->IsFolded())
      window->Unshade();
  }

  static void TitleEditor(TPlugin* plugin, int slot)
  {
    if (WindowOf(plugin))
      TPluginWindow::UpdateMasterSectionTitle(plugin, slot);
  }

  // Follows the master section's editor signals; directly, so that an
  // editor is shown before its placement is restored, as the section asks.
  static void Follow(TMasterSection* master, QObject* context)
  {
    QObject::connect(master, &TMasterSection::SignalShowEditor, context, &ShowEditor, Qt::DirectConnection);
    QObject::connect(master, &TMasterSection::SignalPlaceEditor, context, &PlaceEditor, Qt::DirectConnection);
    QObject::connect(master, &TMasterSection::SignalTitleEditor, context, &TitleEditor, Qt::DirectConnection);
  }

private:
  // Makes the slot's editor and opens it in its window (the chain window
  // when there is one); null when the plug-in brings no editor and none
  // can be made of standard controls.
  static TPluginEditorHost* OpenEditor(TPlugin* plugin, int slot)
  {
    TMasterSection* master = TMasterSection::Global();
    TAudioEngine* engine = GetAudioEngine();
    if (!master || !engine || !plugin)
      return nullptr;
    TPluginUi* editor = engine->CreatePluginUi(plugin->ref, plugin, nullptr, EditorContextOf(slot));
    auto* host = qobject_cast<TPluginEditorHost*>(editor);
    // The cast is null both for an editor of another class and when the engine made none; deleting
    // null does nothing.
    if (!host) {
      // An editor without a window side cannot be shown here.
      delete editor;
      return nullptr;
    }
    TPluginUiOpenParams params;
    params.masterSection = master;
    params.context = PluginUiContext::kMasterSection;
    params.pluginRef = plugin->ref;
    params.owner = master;
    params.slotIndex = slot;
    // A rate of 0 or less means the section has none to give, so the default in the parameters
    // stays; 44100 would be copied. The channel count works the same way.
    if (master->SampleRate() > 0)
      params.sampleRate = master->SampleRate();
    if (master->ChannelCount() > 0)
      params.channelCount = master->ChannelCount();
    // Null with a window per plug-in. It is compared with the host's window further down, which
    // tells a newly made chain window from the reused one, so that the tab refresh is connected
    // once per window and not once per plug-in.
    TPluginWindow* reuse = InChainMode() ? PluginWindows::GetMasterSectionPluginWindow(true) : nullptr;
    // When no window can be opened the host is destroyed here, and the caller gets null instead of
    // an editor that cannot be shown.
    if (!TPluginEditorHost::OpenEditorWindow(plugin, host, reuse, params, false)) {
      host->_DestroyUi(false, true);
      return nullptr;
    }
    if (TPluginWindow* window = host->GetWindow()) {
      MasterSection::TWindow::ConnectCommandBar(window);
      MasterSection::TWindow::ConnectPluginEditor(window, plugin, SlotKindOf(slot));
    }
    // A new chain window's tabs follow the slots from now on: the editor
    // may have come in while its own plug-in was still going into its slot.
    if (TPluginWindow* window = host->GetWindow(); window && window != reuse && window->HasSelectionBar())
      QObject::connect(master, &TMasterSection::SignalDataChange, window, &TPluginWindow::RefreshTabs);
    if (master->QueueStatus() == 2)
      host->OnProcessingStarted();
    return host;
  }
};

// The master section as the plug-in windows ask about it; everything else
// goes on to the answers that were in place before.
class TMasterSectionNeighbours : public IPluginWindowNeighbours
{
public:
  void SetInner(IPluginWindowNeighbours* inner) { m_inner = inner; }

  // Looks at slots 0 to 4 and the final slot; a plug-in held anywhere else does not count.
  bool MasterSectionHoldsPlugins() const override
  {
    if (TMasterSection* master = TMasterSection::Global())
      for (slotIndex_t slot : {0, 1, 2, 3, 4, int(kFinalSlot)})
        if (master->SlotAt(slot))
          return true;
    return false;
  }
  // Any depth above 0 counts, so nested insertions are reported until the outermost one has ended.
  bool MasterSectionIsInserting() const override { return TMasterSection::InsertionDepth() > 0; }
  int MasterSectionSlotIndexOf(TPlugin* plugin) const override
  {
    TMasterSection* master = TMasterSection::Global();
    return master ? int(master->SlotIndexOf(plugin)) : -1;
  }
  void MasterSectionDataChanged(int slot) override
  {
    if (TMasterSection* master = TMasterSection::Global())
      emit master->SignalDataChange(slot);
  }
  bool PluginControlsInPluginWindow() const override
  {
    return TMasterSectionOptions::Instance().pluginControlsInPluginWindow;
  }
  int CommandBarArea() const override { return TMasterSectionOptions::Instance().commandBarPosition; }
  void SetCommandBarArea(int area) override { TMasterSectionOptions::Instance().commandBarPosition = area; }
  void RedockMasterSectionCommandBars() override { MasterSection::TWindow::PlaceCommandBars(); }
  // Rebuilds the whole bar with one tab per occupied slot, so a tab's index is not its slot
  // number. Plug-ins in slots 0 and 2 get tabs 0 and 1, labelled "1:" and "3:" before the name,
  // with 0 and 2 as tab data. The final slot shows the bare name.
  void MasterSectionFillTabs(QTabBar* tabs) const override
  {
    TMasterSection* master = TMasterSection::Global();
    if (!master || !tabs)
      return;
    while (tabs->count() > 0)
      tabs->removeTab(0);
    for (slotIndex_t slot : {0, 1, 2, 3, 4, int(kFinalSlot)})
      if (TPlugin* plugin = master->SlotAt(slot)) {
        const QString name = plugin->ref.GetName();
        const int tab =
            tabs->addTab(slot == kFinalSlot ? name : QStringLiteral("%1:%2").arg(slot + 1).arg(name));
        // Stored as a plain int, the same type in which IsSlotTabCurrent and SelectSlotTab are
        // given the slot.
        tabs->setTabData(tab, int(slot));
      }
  }
  QObject* MasterSection() const override { return TMasterSection::Global(); }
  // False tells the caller that there is no section or that the slot is empty, and nothing is
  // shown.
  bool MasterSectionShowSlotPlugin(TPluginWindow* window, int slot) override
  {
    TMasterSection* master = TMasterSection::Global();
    if (!master || !master->SlotAt(slot))
      return false;
    master->UpdateSlotWindow(slot, true);
    return true;
  }
  // Without a section or a plug-in the state is returned as it was constructed, with none of its
  // fields filled in.
  TMasterSlotState MasterSectionSlotState(int slot) const override
  {
    TMasterSlotState state;
    TMasterSection* master = TMasterSection::Global();
    if (!master || !master->SlotAt(slot))
      return state;
    state.holdsPlugin = true;
    state.on = master->IsSlotActive(slot);
    state.bypassed = master->QuerySlotFlag(slot);
    return state;
  }
  int MasterSectionSoloSlot() const override
  {
    TMasterSection* master = TMasterSection::Global();
    return master ? int(master->SoloSlot()) : -1;
  }
  // Gives the number of slots up to the last occupied one, gaps included: plug-ins in slots 0 and
  // 3 give 4, not 2. The loop therefore must not stop at the first empty slot.
  int MasterSectionUsedEffectSlots() const override
  {
    TMasterSection* master = TMasterSection::Global();
    int used = 0;
    if (master)
      for (slotIndex_t slot = 0; slot < kEffectSlotCount; ++slot)
        if (master->SlotAt(slot))
          used = int(slot) + 1;
    return used;
  }
  // An empty slot is ignored, as in the solo and on/off calls below.
  void MasterSectionSetBypass(int slot, bool bypassed) override
  {
    if (TMasterSection* master = TMasterSection::Global(); master && master->SlotAt(slot))
      master->SetSlotValue(slot, bypassed, true, -1);
  }
  void MasterSectionSetSolo(int slot, bool solo) override
  {
    if (TMasterSection* master = TMasterSection::Global(); master && master->SlotAt(slot))
      master->Solo(slot, solo);
  }
  void MasterSectionSetSlotOn(int slot, bool on) override
  {
    if (TMasterSection* master = TMasterSection::Global(); master && master->SlotAt(slot))
      master->SetSlotProperty(slot, on);
  }
  void MasterSectionMoveSlot(int from, int to) override
  {
    if (TMasterSection* master = TMasterSection::Global())
      master->MoveSlot(from, to);
  }
  void MasterSectionSlotPresetMenu(int slot, const QRect& globalRect) override
  {
    MasterSection::TWindow::ShowSlotPresetMenu(slot, globalRect);
  }
  void RenderActiveDocumentInPlace() override { RenderActiveDocument(nullptr, ERenderActiveMode::kInPlace); }
  void MasterSectionRemovePlugin(int slot) override
  {
    if (TMasterSection* master = TMasterSection::Global())
      master->RemovePlugin(slot);
  }
  void MasterSectionSlotPluginMenu(int slot, const QRect& globalRect) override
  {
    MasterSection::TWindow::ShowSlotPluginMenu(slot, globalRect);
  }

  // The preset menus' answers.
  int ExecQbx2PresetMenu(QWidget* parent, const QRect* buttonRect, const QString& name, void* ownSet,
                         void* effect, void* instanceMutex) override
  {
    return Inner().ExecQbx2PresetMenu(parent, buttonRect, name, ownSet, effect, instanceMutex);
  }
  bool RenameQbx2Program(QWidget* window, void* effect) override
  {
    return Inner().RenameQbx2Program(window, effect);
  }
  void RefreshQbx2ProgramNameCache(void* instance) override { Inner().RefreshQbx2ProgramNameCache(instance); }
  void ShowPluginPresetMenu(QWidget* parent, TPlugin* plugin, QWidget* nameBox, int slotIndex,
                            const QRect& buttonRect) override
  {
    Inner().ShowPluginPresetMenu(parent, plugin, nameBox, slotIndex, buttonRect);
  }

private:
  // Lets the forwarding calls work without a null check: with no inner answers set, the plain base
  // object replies. That object is mutable because this const method hands out a non-const
  // reference.
  IPluginWindowNeighbours& Inner() const { return m_inner ? *m_inner : m_neutral; }

  // Borrowed, not owned; set while installing and cleared again on removal.
  IPluginWindowNeighbours* m_inner = nullptr;
  mutable IPluginWindowNeighbours m_neutral;
};

// Both objects are static, so the pointers handed out while installing stay valid until the
// program ends.
TMasterSectionEditorWindows s_windows;
TMasterSectionNeighbours s_neighbours;
// The answers that were current before ours, kept so that removal can put them back.
IPluginWindowNeighbours* s_previous = nullptr;
// Holds the connections to the master sections' editor signals; they end
// with it when the answers are removed.
std::unique_ptr<QObject> s_following;

} // namespace

// Slots may share the chain window, so the windows already moved are remembered. With three
// plug-ins in it and an offset of 10 it moves by 10, not by 30. Hidden windows stay where they
// are.
void MoveSlotWindows(const QPoint& offset)
{
  TMasterSection* master = TMasterSection::Global();
  if (!master || offset.isNull())
    return;
  QList<TPluginWindow*> moved;
  for (slotIndex_t slot : {0, 1, 2, 3, 4, int(kFinalSlot)}) {
    TPluginWindow* window = WindowOf(master->SlotAt(slot));
    if (!window || !window->isVisible() || moved.contains(window))
      continue;
    moved << window;
    window->move(window->pos() + offset);
  }
}

// False when the slot has no visible window. In the chain window this folds or unfolds the one
// window that its plug-ins share.
bool ToggleSlotWindowShading(int slot)
{
  TMasterSection* master = TMasterSection::Global();
  TPluginWindow* window = master ? WindowOf(master->SlotAt(slot)) : nullptr;
  if (!window || !window->isVisible())
    return false;
  window->ToggleShading();
  return true;
}

// Unlike the toggle, this also reports the folded state of a hidden window.
bool IsSlotWindowShaded(int slot)
{
  TMasterSection* master = TMasterSection::Global();
  TPluginWindow* window = master ? WindowOf(master->SlotAt(slot)) : nullptr;
  return window && window->IsFolded();
}

TPluginWindow* SlotEditorWindow(int slot)
{
  TMasterSection* master = TMasterSection::Global();
  return master ? WindowOf(master->SlotAt(slot)) : nullptr;
}

bool IsChainWindowVisible()
{
  TPluginWindow* window = PluginWindows::GetMasterSectionPluginWindow(false);
  return window && window->isVisible();
}

// May be called again: the signals are connected only while no follower object exists, since a
// second connection would carry out each request twice.
void InstallMasterWindowAnswers()
{
  g_masterSectionWindows.Install(&s_windows);
  if (!s_following) {
    s_following = std::make_unique<QObject>();
    // Covers sections made from now on. One that exists already has sent its signal before, so it
    // is followed directly below.
    QObject::connect(&TMasterSectionSignaler::Instance(), &TMasterSectionSignaler::SignalMasterSectionMade,
                     s_following.get(), [](TMasterSection* master) {
                       TMasterSectionEditorWindows::Follow(master, s_following.get());
                     });
    if (TMasterSection* master = TMasterSection::Global())
      TMasterSectionEditorWindows::Follow(master, s_following.get());
  }
  IPluginWindowNeighbours& before = PluginWindowNeighbours();
  // Already in place. Going on would make the object its own inner answer, and a forwarded
  // preset-menu call would then call itself without end.
  if (&before == &s_neighbours)
    return;
  s_previous = &before;
  // Set before the object becomes current, so that the first forwarded call already finds the
  // earlier answers.
  s_neighbours.SetInner(s_previous);
  SetPluginWindowNeighbours(&s_neighbours);
}

// Harmless when nothing was installed, as each step then has nothing to undo.
void RemoveMasterWindowAnswers()
{
  g_masterSectionWindows.Install(nullptr);
  s_following.reset();
  // The earlier answers come back only if ours are still the current ones; answers that someone
  // else installed later stay. If those still pass calls on to ours, the neutral object replies
  // from then on.
  if (&PluginWindowNeighbours() == &s_neighbours)
    SetPluginWindowNeighbours(s_previous);
  s_neighbours.SetInner(nullptr);
  s_previous = nullptr;
}

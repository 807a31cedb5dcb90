/*
 * Gives one editor-host interface to two kinds of plug-in. Most methods try m_qbx3 first and
 * otherwise use the version 2 effect held by the shared shell; with neither, they do nothing or
 * return an empty or last known value. PrepareView creates a version 3 view, BuildPluginView then
 * attaches it or opens the version 2 editor, and DestroyPluginView releases or closes it. State
 * travels through CaptureInto and RestoreState, where the host's lock is taken before the
 * instance's lock, an order that new code must keep.
 */
#include "gui/pluginwindow/TQbxPluginUi.h"

#include "engine/plugins/host/IHostedPluginInstance.h"
#include "engine/plugins/host/TQbx3HostedInstance.h"
#include "engine/plugins/host/TQbxOpcodes.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx2/Qbx2ProgramNames.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/UadPlugins.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/processing/AudioQueueReports.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TPlugin.h"
#include "foundation/base/plugins/AEffect.h"
#include "foundation/core/Identifiers.h"
#include "framework/shell/AppLogging.h"
#include "gui/pluginwindow/IPluginWindowNeighbours.h"
#include "gui/pluginwindow/NativeViews.h"
#include "gui/pluginwindow/TPluginWindow.h"

#include <QKeyEvent>
#include <QVector>

namespace {

// Where the traces of a failing editor say it failed.
constexpr const char* kSourcePath = "AudioEngine/ae_QbxUI";
// Lies above kLastOldEditorVersion, so the version alone already rules out the old editor calls.
constexpr int kVersionWithoutEffect = 3000;
constexpr int kMinEmbeddedRectSide = 10;

// The effect must not be null. The last argument of dispatch is 0 for every call made through
// here.
QbxIntPtr Call(AEffect* effect, std::int32_t opcode, std::int32_t index = 0, QbxIntPtr value = 0,
               void* pointer = nullptr)
{
  return effect->dispatch(effect, opcode, index, value, pointer, 0);
}

// The effect fills in a pointer to its own rectangle, so nothing here frees it. It stays null when
// the effect sets none, which callers must test before reading it.
QbxEditorRect* EditorRect(AEffect* effect)
{
  QbxEditorRect* rect = nullptr;
  Call(effect, QbxOpcode::kEditorGetRect, 0, 0, &rect);
  return rect;
}

} // namespace

TQbxPluginUi::TQbxPluginUi(const TPluginRef& ref, const QString& pluginFile, TRefOpcodes* existingSet,
                           TQbxShell* existingShell, bool flag, int context)
    : TPluginEditorHost(ref, kFixedNativeView, false), m_identity(ref)
{
  TQbxOpcodes* own = nullptr;
  // The given set is copied, not shared, so later captures into the own set go to a separate
  // object. Without a set of this type a new one is made from the identity and the shell.
  if (auto* existing = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(existingSet)))
    own = new TQbxOpcodes(*existing);
  else
    own = new TQbxOpcodes(m_identity, existingShell);
  m_opcodes = own;

  if (existingShell && existingShell->HasInstance()) {
    m_shell.Assign(*existingShell);
  } else if (own->Shell().HasInstance()) {
    m_shell.Assign(own->Shell());
  } else {
    // Only this branch sets the load status; when an instance is shared, the status keeps its
    // initial value.
    m_loadStatus = InitHostedPlugin(m_shell, m_identity, pluginFile, 2048, context);
    // The caller's shell takes a share of the fresh instance, so that both work on the same one.
    if (existingShell && m_shell.HasInstance())
      existingShell->Assign(m_shell);
  }
  // A version 3 plug-in is reached through the same share: the editor of a
  // slot's plug-in works on the instance its element processes with.
  m_qbx3 = ::GetQbx3Plugin(m_shell);
  if (AEffect* effect = GetQbx2Effect()) {
    // The effect now refers to this object, and the destructor must withdraw that before the
    // object is gone.
    SetQbx2HostUi(effect, this);
    m_qbxVersion = int(Call(effect, QbxOpcode::kGetStandardVersion));
  } else {
    m_qbxVersion = kVersionWithoutEffect;
  }
}

TQbxPluginUi::TQbxPluginUi(const TPluginRef& ref, TQbx3Plugin* plugin, int context)
    : TPluginEditorHost(ref, kFixedNativeView, false), m_qbx3(plugin), m_qbxVersion(kVersionWithoutEffect),
      m_identity(ref)
{
  // No shell is assigned and no host UI is registered, as the plug-in is reached through m_qbx3
  // alone.
  m_opcodes = new TQbxOpcodes(m_identity, nullptr);
}

TQbxPluginUi::~TQbxPluginUi()
{
  // This runs while m_shell, a member, still holds its share, so the effect exists during the
  // call.
  if (AEffect* effect = GetQbx2Effect())
    ClearQbx2HostUi(effect, this);
  if (m_opcodes)
    m_opcodes->Release();
  m_opcodes = nullptr;
}

TQbxOpcodes* TQbxPluginUi::OwnSet() const
{
  // Both constructors store a TQbxOpcodes in m_opcodes, which is what makes the unchecked cast
  // valid.
  return static_cast<TQbxOpcodes*>(m_opcodes);
}

AEffect* TQbxPluginUi::GetQbx2Effect() const
{
  // A result that is not null also proves that m_shell.Instance() is not null. Callers rely on
  // this when they test the effect and then take the instance's lock without another test.
  return m_shell.Instance() ? m_shell.Instance()->Effect() : nullptr;
}

void TQbxPluginUi::ReportEditorFailure(int line, const char* operation)
{
  const QString name = m_identity.GetName();
  // The trace depends on the diagnostics switch; the report below is made in either case.
  if (DiagnosticsSwitches().qbx)
    Trace(kTraceError, "%s (line %d) %s", kSourcePath, line, operation);
  ReportAudioEngineError(0, name, kErrorException, 0, 0);
}

// Remote control's parameters: version 3 only.

bool TQbxPluginUi::FindsParametersByPosition() const
{
  return m_qbx3 && m_qbx3->HasParameterFinder();
}

QByteArray TQbxPluginUi::FindParameterAt(const QPoint& posInView, QWidget*, int viewHeight)
{
  return m_qbx3 ? m_qbx3->FindParameterAt(posInView, viewHeight).toLatin1() : QByteArray();
}

QByteArray TQbxPluginUi::FindParameterByTitle(const QString& title)
{
  return m_qbx3 ? m_qbx3->FindParameterIdByTitle(title) : QByteArray();
}

void TQbxPluginUi::StepParameter(const QByteArray& id, double delta)
{
  if (m_qbx3)
    m_qbx3->StepParameter(id, delta);
}

void TQbxPluginUi::SetParameterValue(const QByteArray& id, double value)
{
  if (m_qbx3)
    m_qbx3->SetParameterValue(id, value);
}

double TQbxPluginUi::GetParameterValue(const QByteArray& id)
{
  // Without a version 3 plug-in the answer is 0.0, which a caller cannot tell from a real value of
  // zero.
  return m_qbx3 ? m_qbx3->GetParameterValue(id) : 0.0;
}

// The view.

bool TQbxPluginUi::PrepareView(int* resizeMode, bool* embedNative)
{
  if (!m_qbx3) {
    *embedNative = true;
    // A version 2 editor is not asked anything yet; whether it opens is known only in
    // BuildPluginView.
    return true;
  }
  bool resizable = false;
  bool isNSView = false;
  const bool hasView = m_qbx3->CreateView(&resizable, &isNSView);
  // Every view is embedded on this platform: the native parent is a window
  // of ours.
  *embedNative = true;
  // The mode is written only for a resizable view, so the caller's initial value stands in the
  // other cases.
  if (resizable)
    *resizeMode = kResizableView;
  return hasView;
}

void TQbxPluginUi::BuildPluginView(void* parent, QSize* size, void** nativeView, void** handler,
                                   bool embedNative, const QPoint&)
{
  if (handler)
    *handler = nullptr;
  if (embedNative) {
    // The parent passed in is replaced by a new native view, which the caller receives through
    // nativeView.
    parent = CreateNativeView();
    if (nativeView)
      *nativeView = parent;
  }
  const int knobMode = PluginSearchSettings().knobMode;
  if (m_qbx3) {
    QSize viewSize(-1, -1);
    m_qbx3->AttachView(m_window.data(), parent, viewSize, false);
    if (size)
      *size = viewSize;
    m_qbx3->SetKnobMode(knobMode);
    SubscribeToDisplay();
    return;
  }
  AEffect* effect = GetQbx2Effect();
  if (!effect || !m_shell.HasEditor())
    return;
  QbxEditorRect* rect = nullptr;
  bool opened = false;
  try {
    // The rectangle is asked for before opening so that the parent has the right size when the
    // editor fills it. A rectangle of 400 by 300 resizes the parent; one with a side below 10
    // leaves it alone.
    rect = EditorRect(effect);
    if (embedNative && rect && rect->right - rect->left >= kMinEmbeddedRectSide &&
        rect->bottom - rect->top >= kMinEmbeddedRectSide)
      ResizeNSView(parent, rect->right - rect->left, rect->bottom - rect->top);
    Call(effect, QbxOpcode::kEditorOpen, 0, 0, parent);
    if (!rect || rect->bottom <= rect->top)
      rect = EditorRect(effect);
    Call(effect, QbxOpcode::kEditorSetKnobMode, 0, knobMode);
    // The answer after opening decides: a null rectangle here counts as failure, just as an
    // exception does.
    rect = EditorRect(effect);
    opened = rect != nullptr;
  } catch (...) {
    opened = false;
  }
  if (!opened) {
    if (DiagnosticsSwitches().qbx)
      Trace(kTraceError, "effEditOpen fails %s", qUtf8Printable(m_identity.GetName()));
    // On failure the caller's size and m_editorSize stay unchanged, and the display is not
    // subscribed to.
    ReportEditorFailure(__LINE__, Q_FUNC_INFO);
    return;
  }
  m_editorSize = QSize(rect->right, rect->bottom);
  if (size)
    *size = m_editorSize;
  SubscribeToDisplay();
}

void TQbxPluginUi::DestroyPluginView()
{
  TPluginEditorHost::DestroyPluginView();
  if (m_qbx3) {
    m_qbx3->ReleaseView();
    return;
  }
  AEffect* effect = GetQbx2Effect();
  if (!effect || !m_shell.HasEditor())
    return;
  // An exception from the effect is reported and goes no further, so the caller can finish its
  // clean-up.
  try {
    Call(effect, QbxOpcode::kEditorClose);
  } catch (...) {
    ReportEditorFailure(__LINE__, Q_FUNC_INFO);
  }
}

QSize TQbxPluginUi::GetViewSize()
{
  if (m_qbx3)
    return m_qbx3->GetViewSize();
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return m_editorSize;
  const QSize previous = m_editorSize;
  QSize now(0, 0);
  QWidget* view = GetViewWidget();
  // The embedded widget's real size is preferred, and the effect's rectangle is asked only when
  // there is no such widget.
  if (QWidget* container = view ? view->findChild<QWidget*>() : nullptr) {
    now = container->size();
  } else if (QbxEditorRect* rect = EditorRect(effect)) {
    now = QSize(rect->right, rect->bottom);
  }
  m_editorSize = now;
  // An empty measurement does not replace a usable size: after 400 by 300, a reading of 0 by 0
  // still returns 400 by 300.
  if ((now.width() <= 0 || now.height() <= 0) && previous.width() > 0 && previous.height() > 0)
    m_editorSize = previous;
  return m_editorSize;
}

QSize TQbxPluginUi::FilterViewSize(const QSize& size)
{
  // Version 2 gets its requested size back unchanged, so TPluginWindow::MoveResize sets no limit
  // for it.
  return m_qbx3 ? m_qbx3->OnViewResize(size) : size;
}

// The window's events: old version 2 editors and version 3 views.

void TQbxPluginUi::OnWindowPaint()
{
  if (!GetsOldEditorCalls())
    return;
  // GetsOldEditorCalls() has already made sure that the effect is not null.
  AEffect* effect = GetQbx2Effect();
  QbxEditorRect* rect = EditorRect(effect);
  Call(effect, QbxOpcode::kEditorDraw, 0, 0, rect);
}

void TQbxPluginUi::OnWindowMousePress(int x, int y)
{
  // The position travels as x in the index and y in the value argument.
  if (GetsOldEditorCalls())
    Call(GetQbx2Effect(), QbxOpcode::kEditorMouse, x, y);
}

int TQbxPluginUi::OnWheel(float distance)
{
  return m_qbx3 && m_qbx3->OnViewWheel(distance) ? 1 : 0;
}

void TQbxPluginUi::OnWindowChange(QWidget* window, QEvent* event)
{
  if (event->type() != QEvent::ActivationChange)
    return;
  // The state is read from the window, since the event does not say which way it changed. A null
  // window counts as inactive.
  const bool active = window && window->isActiveWindow();
  if (m_qbx3)
    m_qbx3->SetViewFocus(active);
  else if (GetsOldEditorCalls())
    Call(GetQbx2Effect(), active ? QbxOpcode::kEditorToFront : QbxOpcode::kEditorToBack);
}

void TQbxPluginUi::OnWindowKeyPress(QKeyEvent* event)
{
  if (m_qbx3) {
    m_qbx3->OnKeyDown(event);
    return;
  }
  // An ignored event goes on to the parent widget, so the key reaches the host's own handling even
  // when the old editor is sent it too.
  event->ignore();
  if (GetsOldEditorCalls())
    Call(GetQbx2Effect(), QbxOpcode::kEditorKey, 0, QbxIntPtr(event->nativeScanCode()));
}

void TQbxPluginUi::OnWindowKeyRelease(QKeyEvent* event)
{
  if (m_qbx3)
    m_qbx3->OnKeyUp(event);
  else
    event->ignore();
}

// Programs and presets.

QString TQbxPluginUi::CurrentProgramName()
{
  if (m_qbx3)
    return m_qbx3->GetProgramName(0);
  return GetQbx2ProgramName(GetQbx2Effect(), -1);
}

QString TQbxPluginUi::GetPresetName()
{
  const QString name = CurrentProgramName();
  // An effect without a program name falls back to the name kept by the base class.
  return name.isEmpty() ? TPluginUi::GetPresetName() : name;
}

void TQbxPluginUi::RefreshNames(int slotIndex)
{
  const QString name = CurrentProgramName();
  if (!name.isEmpty())
    StorePresetName(name);
  TPluginWindow::UpdateMasterSectionTitle(GetHandleLink(), slotIndex);
}

void TQbxPluginUi::SelectQbx2Program(int slotIndex, int program)
{
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return;
  // The mutex is recursive, so code reached through RefreshNames may take it again on this thread.
  // The effect test above also covers the instance used here.
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  Call(effect, QbxOpcode::kSetProgram, 0, program);
  RefreshNames(slotIndex);
}

void TQbxPluginUi::SyncOwnOpcodes()
{
  // The host's lock is held over both steps, so the captured state and the program name are stored
  // together.
  std::lock_guard<std::recursive_mutex> hostGuard(Lock());
  if (TQbxOpcodes* own = OwnSet()) {
    CaptureInto(*own);
    own->SetProgramName(CurrentProgramName());
  }
}

bool TQbxPluginUi::ExecPresetMenu(int slotIndex, QWidget* parent, const QRect* buttonRect)
{
  AEffect* effect = GetQbx2Effect();
  if (!effect)
    return false;
  IPluginWindowNeighbours& neighbours = PluginWindowNeighbours();
  const int answer = neighbours.ExecQbx2PresetMenu(parent, buttonRect, m_shell.Instance()->Path(), OwnSet(),
                                                   effect, &m_shell.Instance()->Lock());
  // The answer drives the rest: 0 or more is a program to select, -1 only captures the state, -2
  // renames the current program, and -3 ends here without a refresh. An answer of 5 sends
  // kSetProgram with 5 and then captures the new state.
  if (answer == -3)
    return true;
  if (answer >= 0) {
    SelectQbx2Program(slotIndex, answer);
    SyncOwnOpcodes();
  } else if (answer == -1) {
    SyncOwnOpcodes();
  } else if (answer == -2) {
    // A rename that did not take place leaves the names and the cache alone. The result is still
    // true, since false means only that there is no version 2 effect.
    if (!neighbours.RenameQbx2Program(parent ? parent->window() : nullptr, effect))
      return true;
    if (TQbxOpcodes* own = OwnSet())
      own->SetProgramName(GetQbx2ProgramName(effect, -1));
    neighbours.RefreshQbx2ProgramNameCache(m_shell.Instance());
  }
  RefreshNames(slotIndex);
  return true;
}

// State.

void TQbxPluginUi::CaptureInto(TQbxOpcodes& set)
{
  AEffect* effect = GetQbx2Effect();
  if (!effect && !m_qbx3)
    return;
  if (m_qbx3 || m_shell.UsesChunks()) {
    QByteArray chunk;
    QByteArray controller;
    int bankCode = 0;
    if (m_qbx3) {
      // Parameter changes still waiting are passed on first, so that the state read next includes
      // them.
      m_qbx3->FlushInputParameterChanges();
      chunk = m_qbx3->GetState(false);
      controller = m_qbx3->GetState(true);
    } else {
      std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
      void* data = nullptr;
      const QbxIntPtr size = Call(effect, QbxOpcode::kGetChunk, UadPlugins::GetChunkIndex(effect), 0, &data);
      // The bytes belong to the effect, so they are copied while the lock is still held.
      if (size > 0 && data)
        chunk = QByteArray(static_cast<const char*>(data), int(size));
      if (DiagnosticsSwitches().qbx)
        Trace(kTraceInfo, "plugin effGetChunk -> %d bytes received (checksum: %08X)", int(size),
              unsigned(ComputeCrc32(chunk)));
      bankCode = UadPlugins::GetBankCode(effect);
    }
    // An empty chunk leaves the set as it was, so a failed read does not wipe an earlier state.
    if (!chunk.isEmpty()) {
      set.SetChunk(chunk, bankCode);
      if (m_qbx3)
        set.SetData(TQbxOpcodes::kGui, controller.constData(), controller.size());
    }
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  QVector<float> values(std::max(effect->parameterCount, 0));
  // An effect without chunks is stored as one float per parameter, in index order. RestoreState
  // relies on that order.
  for (int i = 0; i < values.size(); ++i)
    values[i] = effect->getParameter ? effect->getParameter(effect, i) : 0.0f;
  set.SetParameterValues(values);
}

void TQbxPluginUi::SaveState(TRefOpcodes* parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(parameters));
  if (!set || (!GetQbx2Effect() && !m_qbx3))
    return;
  std::lock_guard<std::recursive_mutex> hostGuard(Lock());
  CaptureInto(*set);
  // The own set follows each save, unless it is the very set that was just filled.
  if (TQbxOpcodes* own = OwnSet(); own && own != set)
    own->CopyFrom(*parameters);
}

void TQbxPluginUi::RestoreState(TRefOpcodes* parameters)
{
  auto* set = dynamic_cast<TQbxOpcodes*>(TOpcodes::From(parameters));
  AEffect* effect = GetQbx2Effect();
  if (!set || (!effect && !m_qbx3))
    return;
  std::lock_guard<std::recursive_mutex> hostGuard(Lock());
  // The same bytes serve as a version 3 state, a version 2 chunk or an array of floats, depending
  // on the plug-in.
  QByteArray data = set->SaveParameters(TQbxOpcodes::kArray);
  if (m_qbx3) {
    m_qbx3->SetState(data, false);
    m_qbx3->SetState(set->SaveParameters(TQbxOpcodes::kGui), true);
    return;
  }
  std::lock_guard<std::recursive_mutex> guard(m_shell.Instance()->Lock());
  if (!m_shell.UsesChunks()) {
    // The shorter side sets the count. With 40 bytes and 12 parameters, ten values are set and the
    // last two parameters keep theirs.
    const int count = std::min<int>(effect->parameterCount, int(data.size() / sizeof(float)));
    const auto* values = reinterpret_cast<const float*>(data.constData());
    for (int i = 0; i < count && effect->setParameter; ++i)
      effect->setParameter(effect, i, values[i]);
    return;
  }
  if (DiagnosticsSwitches().qbx)
    Trace(kTraceInfo, "will call plugin effSetChunk with size: %d (checksum: %08X)", int(data.size()),
          unsigned(ComputeCrc32(data)));
  // CaptureInto hands the bank code to the set together with the chunk. Here it helps to choose
  // the index for kSetChunk, and it is applied only after the chunk has been sent.
  const int bankCode = int(set->GetValue(TQbxOpcodes::kBankCode));
  Call(effect, QbxOpcode::kSetChunk, UadPlugins::SetChunkIndex(effect, bankCode == 0), data.size(),
       data.data());
  UadPlugins::ApplyBankCode(effect, bankCode);
}

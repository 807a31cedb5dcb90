/*
 * Keeps what a plug-in editor shares with its element: the stream format, the preset name, the
 * link to the element's handle and the closing. Work that touches the view is moved to the
 * editor's own thread, by a queued call when the caller runs on another. State transfers put a
 * selection into the parameter set first and then call the virtual hook that subclasses override.
 */
#include "engine/processing/TPluginUi.h"

#include "engine/processing/ElementCodes.h"
#include "engine/processing/TOpcodes.h"
#include "engine/processing/TPlugin.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

TPluginUi::TPluginUi(QObject* parent) : QObject(parent), m_lock(std::make_unique<std::recursive_mutex>()) {}

TPluginUi::TPluginUi(const TPluginRef& ref, int resizeMode, bool buildsIntoParent)
    : m_lock(std::make_unique<std::recursive_mutex>()), m_resizeMode(resizeMode), m_pluginRef(ref),
      m_buildsIntoParent(buildsIntoParent)
{
}

TPluginUi::~TPluginUi()
{
  // An element that stays tells nobody any more; one that is closing is
  // about to drop its link anyway.
  if (TPlugin* handle = m_handleLink; handle && !handle->IsClosing() && handle->GetEditor() == this)
    handle->Dispatch(kOpAttachEditor, nullptr);
}

void TPluginUi::KeepHandle(std::unique_ptr<TPlugin> handle)
{
  // The handle learns of its editor before it is stored. A null handle only drops the copy kept so
  // far.
  if (handle)
    handle->SetEditor(this);
  m_ownHandle = std::move(handle);
}

QObject* TPluginUi::_DestroyUi(bool canSaveParams, bool canDeletePluginWindow)
{
  if (QThread::currentThread() != thread()) {
    // The guarded pointer turns null if the editor is destroyed before the queued call runs.
    QPointer<TPluginUi> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, canSaveParams, canDeletePluginWindow] {
          if (self)
            self->_DestroyUi(canSaveParams, canDeletePluginWindow);
        },
        Qt::QueuedConnection);
    return nullptr;
  }
  m_closing = true;
  // Held in a guarded local because the delete below may take the window with it; the caller then
  // gets null instead of a dangling pointer.
  QPointer<QObject> window = DestroyEditor(canSaveParams, canDeletePluginWindow);
  delete this;
  return window.data();
}

void TPluginUi::SetPresetName(const QString& name)
{
  StorePresetName(name);
}

QString TPluginUi::GetPresetName()
{
  // A linked handle's text wins, so a name changed there is seen here.
  return m_handleLink ? m_handleLink->text : m_presetName;
}

void TPluginUi::StorePresetName(const QString& name)
{
  m_presetName = name;
  if (m_handleLink)
    m_handleLink->text = name;
}

void TPluginUi::SetStreamFormat(int sampleRate, int channelCount, int channelLayout)
{
  // Compared before the fields are overwritten. Going from 2 to 6 channels runs the notice, while
  // a new sample rate with 2 channels is only stored.
  const bool channelsChanged = channelCount != m_channelCount;
  m_sampleRate = sampleRate;
  m_channelCount = channelCount;
  m_channelLayout = channelLayout;
  if (!channelsChanged)
    return;
  if (QThread::currentThread() == thread())
    _OnChannelChange();
  else
    QMetaObject::invokeMethod(this, "_OnChannelChange", Qt::QueuedConnection);
}

void TPluginUi::ApplyState(TRefOpcodes* parameters)
{
  // A record without a set skips the selection, but RestoreState still runs.
  if (TOpcodes* set = TOpcodes::From(parameters))
    set->SetSelection(-2);
  RestoreState(parameters);
}

void TPluginUi::CaptureState(TRefOpcodes* parameters, int selection)
{
  if (TOpcodes* set = TOpcodes::From(parameters))
    set->SetSelection(selection);
  SaveState(parameters);
}

int TPluginUi::NotifyChannelRoutingChanged()
{
  _OnChannelChange();
  return 0;
}

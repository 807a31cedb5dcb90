/*
 * Presents the plug-in slots of one chain, that of a clip, a track or the montage's output, as
 * table rows. The chain is stored as a location and looked up again on each access, so no slot
 * pointer outlives a call. Edits of tail and bypass take an image of the slot first, change it,
 * then submit the change. Changes in the montage arrive through FollowMontageChange and
 * FollowChainChange, which refresh rows or choose another chain through SetDspUnit, at once or by
 * a queued call.
 */
#include "gui/montage/TDspUnitModel.h"

#include "engine/master/TMasterSection.h"
#include "engine/montage/MontagePlayCommands.h"
#include "engine/plugins/montage/MontagePluginIdentities.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TTableModel.h"
#include "gui/montage/MasterSectionSlotImport.h"
#include "gui/montage/TAddingPluginDialog.h"
#include "gui/montage/TMontageView.h"
#include "gui/montage/TMontageViewBus.h"
#include "gui/pluginwindow/PluginWindowModes.h"
#include "model/montage/EffectOperations.h"
#include "model/montage/MontageQueries.h"
#include "model/montage/TAudioTrack.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QWidget>

#include <vector>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

const char kTailHelp[] =
    "This setting allows you to compensate for the fact that some effects (e.g. reverb and delay) produce "
    "audio tails, i.e. the effect sound continues after the Clip sound ends.\n\nFor example, if you add echo "
    "to a Clip without specifying a Tail value, the echo effect is muted as soon as the Clip ends, which is "
    "unwanted in most cases.\n\nSet the tail length so that the effect is allowed to decay naturally.\n\nIf "
    "you add another plug-in to the Clip, also producing a tail, a separate Tail value does not have to be "
    "set for this plug-in unless the new effect has a longer natural decay tail than the first. The overall "
    "tail length for the Clip is the sum of each plug-in's tail. The maximum Tail setting is 30 seconds.";

// The format that marks a drag as coming from this very model: a slot moves
// only inside the table it was dragged from.
QString OwnModelFormat(const TDspUnitModel* model)
{
  // The model's address, in hexadecimal, tells apart the models that exist at the same time in
  // this process.
  return QStringLiteral("application/x-sonmira-model-%1").arg(quintptr(model), 0, 16);
}

} // namespace

TDspUnitModel& DspUnitModelOf(TMontage& montage)
{
  if (auto* model = montage.findChild<TDspUnitModel*>(QString(), Qt::FindDirectChildrenOnly))
    return *model;
  // The constructor hands the montage to the base class as the parent, which is how the next call
  // finds this model among the montage's children.
  return *new TDspUnitModel(montage);
}

TDspUnitModel::TDspUnitModel(TMontage& montage)
    : TTableModel(&montage), m_montage(montage), m_selection(new QItemSelectionModel(this, this))
{
  TMontageChanges& changes = m_montage.Changes();
  connect(&changes, &TMontageChanges::SignalChanged, this, &TDspUnitModel::FollowMontageChange);
  connect(&changes, &TMontageChanges::SignalChainChanged, this, &TDspUnitModel::FollowChainChange);
  // A move of the current row goes to the base class, while the selection change below goes to the
  // montage's view bus.
  connect(m_selection, &QItemSelectionModel::currentChanged, this, &TTableModel::_CurrentChanged);
  // The montage's views and the plug-in windows show the current slot.
  connect(m_selection, &QItemSelectionModel::selectionChanged, this,
          [this] { emit MontageViewBusOf(m_montage).SignalEffectsWindowSlot(); });
}

TDspUnitModel::~TDspUnitModel() = default;

TDspUnit* TDspUnitModel::ShownChain() const
{
  TDspUnit* chain = m_location.Find(m_montage);
  // Null stands both for a location that leads nowhere and for a chain that is no longer live, so
  // callers must check before they touch slots.
  return chain && chain->IsLive() ? chain : nullptr;
}

TPluginSlot* TDspUnitModel::SlotAt(int row) const
{
  TDspUnit* chain = ShownChain();
  return chain ? chain->Slots().At(row) : nullptr;
}

int TDspUnitModel::rowCount(const QModelIndex& parent) const
{
  // The table is flat: a row has no children.
  if (parent.isValid())
    return 0;
  TDspUnit* chain = ShownChain();
  return chain ? chain->Slots().Count() : 0;
}

int TDspUnitModel::columnCount(const QModelIndex&) const
{
  return kColumnCount;
}

Qt::ItemFlags TDspUnitModel::flags(const QModelIndex& index) const
{
  const TPluginSlot* slot = index.isValid() ? SlotAt(index.row()) : nullptr;
  // An index without a slot, such as the root, accepts drops, which Qt needs for a drop between
  // rows or on the empty space.
  if (!slot)
    return Qt::ItemIsDropEnabled;
  const bool occupied = slot->IsOccupied();
  switch (index.column()) {
  case kNameColumn:
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled |
           (occupied ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
  case kPresetColumn:
    return occupied ? Qt::ItemIsEnabled | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
  case kLatencyColumn:
    return occupied ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  case kTailColumn:
    // A tail belongs to clip chains; for a track or the output the column is blank and cannot be
    // edited.
    return occupied && IsClipChainShown() ? Qt::ItemIsEnabled | Qt::ItemIsEditable : Qt::NoItemFlags;
  default:
    return Qt::NoItemFlags;
  }
}

QVariant TDspUnitModel::data(const QModelIndex& index, int role) const
{
  TDspUnit* chain = ShownChain();
  const TPluginSlot* slot = chain && index.isValid() ? chain->Slots().At(index.row()) : nullptr;
  if (!slot)
    return {};
  const int column = index.column();
  const bool occupied = slot->IsOccupied();
  switch (role) {
  case Qt::DisplayRole:
    if (column == kNameColumn)
      return occupied ? MontagePluginDisplayName(slot->GetIdentity()) : Tr("free slot");
    if (column == kPresetColumn)
      return occupied ? slot->GetPresetState().name : QString();
    if (column == kLatencyColumn) {
      const IMontageSlotPlugin* plugin = slot->GetHostedPlugin();
      const int latency = plugin ? plugin->GetLatency() : 0;
      // No latency, or no hosted plug-in to ask, leaves the cell blank rather than showing a zero
      // duration.
      return latency ? MontageQueries::FormatDuration(m_montage, latency) : QString();
    }
    if (column == kTailColumn && IsClipChainShown())
      return MontageQueries::FormatDuration(m_montage, slot->GetTail());
    return {};
  case Qt::EditRole:
    if (column == kTailColumn && IsClipChainShown()) {
      // The edit that follows is recorded against the slot as it is now.
      const_cast<TDspUnitModel*>(this)->TakeBeforeImage(index.row());
      // The editor works on the plain number of samples, the same unit as the limits given below,
      // not on the formatted text.
      return double(slot->GetTail());
    }
    return {};
  case Qt::TextAlignmentRole:
    return column == kLatencyColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
  case Qt::ForegroundRole:
    if (column != kNameColumn)
      return {};
    // The order sets the priority: a failed slot is red even when it is also disconnected.
    if (slot->HasFailed())
      return QColor(Qt::red);
    if (occupied && slot->IsDisconnected())
      return QColor(Qt::darkYellow);
    if (!occupied)
      return QColor(Qt::gray);
    return {};
  case Qt::CheckStateRole:
    if (column != kNameColumn)
      return {};
    // A check mark means the effect is active. Bypassing the whole chain unchecks each row without
    // touching the slots' own bypass, so their marks return when it is lifted.
    return occupied && !slot->IsBypassed() && !slot->IsDisconnected() && !chain->IsBypassAll()
               ? Qt::Checked
               : Qt::Unchecked;
  case kEditorMinimumRole:
    return column == kTailColumn ? QVariant(0.0) : QVariant();
  case kEditorMaximumRole:
    // Thirty seconds in samples, for example 1,323,000 at 44,100 Hz; setData clamps to the same
    // limit.
    return column == kTailColumn ? QVariant(m_montage.GetSampleRate() * 30.0) : QVariant();
  case kCopyRole:
    // Copying is not a const operation, though Qt asks for it through the const data().
    if (column == kNameColumn)
      return const_cast<TDspUnitModel*>(this)->CopySelected();
    return {};
  default:
    return {};
  }
}

bool TDspUnitModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  TDspUnit* chain = ShownChain();
  TPluginSlot* slot = chain && index.isValid() ? chain->Slots().At(index.row()) : nullptr;
  if (!slot)
    return false;
  const int column = index.column();
  // The value must be a double, as data() supplies it. Anything else, even an int, falls through
  // to the column test below and is refused.
  if (role == Qt::EditRole && column == kTailColumn && value.userType() == QMetaType::Double &&
      IsClipChainShown()) {
    // The slot as it is now is what the step gives back, whatever an earlier
    // editor saw.
    TakeBeforeImage(index.row());
    const double maximum = m_montage.GetSampleRate() * 30.0;
    // At 48,000 Hz the limit is 1,440,000, so an entry of 2,000,000 is stored as 1,440,000 and one
    // of -5 as 0.
    slot->SetTail(int(qBound(0.0, value.toDouble(), maximum)));
    SubmitSlotChange(*slot);
    return true;
  }
  if (column != kNameColumn)
    return false;
  switch (role) {
  case Qt::CheckStateRole:
    // While the chain is bypassed as a whole the box is unchecked whatever the slot's own state,
    // so a click could not be read as a change of that slot.
    if (!slot->IsOccupied() || slot->IsDisconnected() || chain->IsBypassAll())
      return false;
    // The image must be taken before SetBypass, or the step would hold the new state as the old
    // one.
    TakeBeforeImage(index.row());
    // The box is the inverse of the bypass: checking it clears the bypass.
    slot->SetBypass(value.toInt() != Qt::Checked);
    SubmitSlotChange(*slot);
    return true;
  case kCutRole:
    // The plug-in is removed only after the copy succeeded, so a failed copy does not lose it.
    if (CopySelected())
      RemovePlugin(-1);
    return true;
  case kPasteRole:
    Paste(false);
    return true;
  case kDeleteRole:
    RemovePlugin(-1);
    return true;
  default:
    return false;
  }
}

QVariant TDspUnitModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  // The section is used as an array index below, so the range test has to come first.
  if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
    return TTableModel::headerData(section, orientation, role);
  // Both arrays are indexed by column number and need one entry per column, in column order.
  static const char* const kHeaders[] = {"Effect Name", "Preset", "Latency", "Tail"};
  static const char* const kTips[] = {
      "Effect name (double-click to open)", "Last preset loaded for the plug-in",
      "Compensated latency (not editable)", "Length of audio tail after the clip (editable)"};
  switch (role) {
  case Qt::DisplayRole:
    return Tr(kHeaders[section]);
  case Qt::ToolTipRole:
    return Tr(kTips[section]);
  case Qt::WhatsThisRole:
    if (section == kLatencyColumn)
      return Tr(
          "Some plug-ins analyze the sound before passing it on, and introduce a latency in the audio path. "
          "$APP_NAME$ compensates for this to keep the tracks in sync.");
    return section == kTailColumn ? Tr(kTailHelp) : Tr(kTips[section]);
  case Qt::TextAlignmentRole:
    return section == kTailColumn ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant();
  default:
    return TTableModel::headerData(section, orientation, role);
  }
}

QStringList TDspUnitModel::mimeTypes() const
{
  // Another model's drag carries the first format too; dropMimeData turns it away because the mark
  // of this model is absent.
  return {QString::fromLatin1(kSlotMimeType), QString::fromLatin1(kMasterSlotMimeType)};
}

Qt::DropActions TDspUnitModel::supportedDropActions() const
{
  return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions TDspUnitModel::supportedDragActions() const
{
  return Qt::CopyAction | Qt::MoveAction;
}

QMimeData* TDspUnitModel::mimeData(const QModelIndexList& indexes) const
{
  // Exactly one index can be dragged; for null, Qt's views start no drag.
  if (indexes.size() != 1 || !SlotAt(indexes.first().row()))
    return nullptr;
  QByteArray row;
  // Written as a qint32 because dropMimeData reads it back as one; both ends must change together.
  QDataStream(&row, QIODevice::WriteOnly) << qint32(indexes.first().row());
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kSlotMimeType), row);
  // Only the presence of this format is tested, so it carries no bytes.
  data->setData(OwnModelFormat(this), QByteArray());
  return data;
}

bool TDspUnitModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                 const QModelIndex& parent)
{
  TDspUnit* chain = ShownChain();
  // Master section slots are tested first, since they do not carry this model's mark and the check
  // below would refuse them.
  if (data && chain && data->hasFormat(QString::fromLatin1(kMasterSlotMimeType))) {
    DropMasterSectionSlot(*chain, data->data(QString::fromLatin1(kMasterSlotMimeType)));
    // The master section keeps its plug-in: nothing is moved.
    return false;
  }
  if (!data || !chain || !data->hasFormat(QString::fromLatin1(kSlotMimeType)) ||
      !data->hasFormat(OwnModelFormat(this)))
    return false;
  qint32 source = -1;
  QDataStream(data->data(QString::fromLatin1(kSlotMimeType))) >> source;
  const int count = chain->Slots().Count();
  // The row was recorded when the drag began, and the chain may have fewer slots by now.
  if (source < 0 || source >= count)
    return false;
  // A drop onto a row takes that row's place; between rows, the gap's. A
  // slot dropped below its own place lands before the row it was dropped on.
  int target = parent.isValid() ? parent.row() : row;
  // Taking the slot out shifts the rows below it up by one: row 0 dropped in the gap before row 3
  // goes to 2, while row 3 dropped in the gap before row 1 goes to 1.
  if (!parent.isValid() && target > source)
    --target;
  // A drop on the empty space arrives as row -1 without a parent and goes to the last slot.
  if (target < 0 || target >= count)
    target = count - 1;
  // A slot dropped on its own place submits nothing, so no empty undo step arises.
  if (target != source && DoneElseShown(TOp_SwapClipEffects::Submit(*chain, source, target)))
    SelectRow(target, false);
  return true;
}

void TDspUnitModel::DropMasterSectionSlot(TDspUnit& chain, const QByteArray& slotText)
{
  bool ok = false;
  // The slot number travels as decimal text, unlike the binary row of this model's own drags.
  const int masterSlot = slotText.toInt(&ok);
  TMasterSection* master = TMasterSection::Global();
  if (!ok || !master)
    return;
  std::vector<TPluginSlot> imported;
  // The tests run in this order so that a free slot is asked for only once there is a plug-in to
  // put into it.
  if (!ImportMasterSectionSlots(*master, m_montage, chain, imported, masterSlot) || imported.empty() ||
      !EnsureFreeSlot(true, -1))
    return;
  // Read after EnsureFreeSlot, so that a row made current there is the one that gets filled.
  const int target = GetCurrentRow();
  // The new plug-in starts with the playback, which goes on where it was.
  const TPlaybackPause pause(m_montage);
  PutSlot(chain, imported.front(), target);
}

int TDspUnitModel::GetCurrentRow() const
{
  const QModelIndex current = m_selection->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TDspUnitModel::SelectRow(int row, bool blockSignals)
{
  if (row < 0 || row >= rowCount())
    return;
  // Blocking silences the whole selection model: views that share it hear nothing either, not just
  // the handlers connected here. The former state is put back, so nested blocking survives.
  const bool wasBlocked = blockSignals ? m_selection->blockSignals(true) : false;
  m_selection->setCurrentIndex(index(row, kNameColumn), QItemSelectionModel::ClearAndSelect);
  if (blockSignals)
    m_selection->blockSignals(wasBlocked);
}

TDspUnit* TDspUnitModel::FallbackChain() const
{
  // Tries the kind of chain shown last, then the output track when nothing of that kind is
  // focused. The result is never null, so SetDspUnit ends up without a chain only while the
  // plug-ins are not instantiated.
  switch (m_montage.GetOptions().lastEffectsWindowClip) {
  case TDspUnit::kClipChain:
    if (TClip* clip = m_montage.GetFocusedClip())
      return clip;
    break;
  case TDspUnit::kTrackChain:
    if (TAudioTrack* track = m_montage.GetTrack(m_montage.GetFocusedTrack()))
      return track;
    break;
  default:
    break;
  }
  return &m_montage.OutputTrack();
}

void TDspUnitModel::SetDspUnit(const TDspUnitLocation& location, bool force)
{
  // The signals sent below can lead back here; such a nested call is dropped, not queued.
  if (m_setDspUnitDepth > 0)
    return;
  ++m_setDspUnitDepth;
  TDspUnit* current = ShownChain();
  TDspUnit* next = location.Find(m_montage);
  if (!next && m_montage.GetFlags().pluginsInstantiated)
    next = FallbackChain();
  // Cleared even when the chain stays the same, so that later changes of the focused track are
  // followed again.
  m_resetPending = false;
  // A chain that is being destroyed is never shown; the previous one stays.
  if ((next != current || force) && !(next && !next->IsLive())) {
    // What the editor of the chain left behind shows is kept before its
    // window may go to the next chain.
    if (current && GetCurrentRow() >= 0)
      CommitOpenEditorState(m_montage, *current, GetCurrentRow());
    // rowCount() reads the chain through m_location, so the location may change only between the
    // begin and the end of the reset.
    BeginResetModel();
    m_location.Set(next);
    if (next) {
      m_montage.Options().lastEffectsWindowClip = next->GetKind();
      m_montage.Flags().effectsWindowTargetChanged = true;
    }
    EndResetModel();
    // The old selection is dropped silently, so that listeners do not react to a moment without a
    // current slot; SelectRow announces the new one.
    const bool wasBlocked = m_selection->blockSignals(true);
    m_selection->clear();
    m_selection->blockSignals(wasBlocked);
    emit MontageViewBusOf(m_montage).SignalEffectsWindowChain();
    if (next && !next->Slots().IsEmpty()) {
      // The chain remembers its current slot by id, which still finds the slot after a reorder. An
      // id that is not found selects row 0.
      const int row = next->Slots().IndexOfSlotId(next->GetCurrentSlotId());
      SelectRow(row < 0 ? 0 : row, false);
    } else {
      // No slot to make current: the chain window (when there is one to
      // use) shows the chain, so that it offers its plug-ins.
      ShowChainWindow();
    }
    // Sent while the depth is still raised, so a listener cannot switch the chain from inside this
    // signal.
    emit SignalChainChanged();
  }
  --m_setDspUnitDepth;
}

bool TDspUnitModel::FollowsEveryFocus() const
{
  const auto* view = qobject_cast<const TMontageView*>(m_montage.GetAttachedView());
  // Without an attached montage view the mode alone decides. While a view applies a snapshot,
  // focus changes are not followed, as they come from the restoring and not from the user.
  return PluginWindowModes().asw && !(view && view->IsApplyingSnapshot());
}

void TDspUnitModel::_EditActiveClipPlugins()
{
  auto* view = qobject_cast<QWidget*>(m_montage.GetAttachedView());
  // Without a focused clip there is nothing to edit.
  (void)EditActiveClipPlugins(*this, view ? view->window() : nullptr);
}

void TDspUnitModel::_ResetDspUnit(bool clip)
{
  // The focus is read when this call runs, which for a queued call is after the change that caused
  // it, so the latest focus counts.
  TDspUnit* chain = nullptr;
  if (clip)
    chain = m_montage.GetFocusedClip();
  else
    chain = m_montage.GetTrack(m_montage.GetFocusedTrack());
  SetDspUnit(TDspUnitLocation(chain), false);
}

void TDspUnitModel::FollowMontageChange(EMontageChange change)
{
  switch (change) {
  case EMontageChange::kClipsRemoved:
    // A clip that is still there keeps its chain shown; one that is gone
    // gives way to the kind shown last.
    SetDspUnit(m_location.kind == TDspUnit::kClipChain ? m_location : TDspUnitLocation(), true);
    break;
  case EMontageChange::kTrackInserted:
  case EMontageChange::kTrackDeleted:
    // The output chain stays shown when tracks come or go. Any other location is given up, and the
    // empty one makes SetDspUnit turn to FallbackChain.
    SetDspUnit(m_location.kind == TDspUnit::kOutputChain ? m_location : TDspUnitLocation(), true);
    break;
  case EMontageChange::kViewOption:
    // Latency and tail texts are formatted with the montage at hand, so a view option can alter
    // them in any row.
    NotifyAllDataChanged();
    break;
  case EMontageChange::kActiveClip:
    if ((m_location.kind == TDspUnit::kClipChain || FollowsEveryFocus() || m_location.IsEmpty()) &&
        m_montage.GetFlags().effectsWindowTargetChanged) {
      // Makes a following change of the focused track stand back, so that the clip's chain wins
      // when one action changes both. If the track's change comes first, its queued call runs
      // first and the clip's still has the last word.
      m_resetPending = true;
      // The slot is called by its name as text, so renaming it has to be done here as well; the
      // compiler does not notice a mismatch.
      QMetaObject::invokeMethod(this, "_ResetDspUnit", Qt::QueuedConnection, Q_ARG(bool, true));
    }
    break;
  case EMontageChange::kFocusedTrack:
    // Followed only when a track's chain or nothing is shown; a clip's or the output's chain stays
    // when the focus moves to another track.
    if (!m_resetPending && (m_location.kind == TDspUnit::kTrackChain || m_location.IsEmpty()) &&
        m_montage.GetFlags().effectsWindowTargetChanged)
      QMetaObject::invokeMethod(this, "_ResetDspUnit", Qt::QueuedConnection, Q_ARG(bool, false));
    break;
  case EMontageChange::kOpenPluginStatesWanted:
    SaveOpenPluginPresets(m_montage);
    break;
  case EMontageChange::kSlotsReordered:
    // The chain is the same, so without force nothing would happen. Forcing it rebuilds the rows
    // and selects the current slot again by its id.
    SetDspUnit(m_location, true);
    RefreshChainWindows();
    break;
  default:
    break;
  }
}

void TDspUnitModel::FollowChainChange(EMontageChange change, TDspUnit* chain, int slot)
{
  // Other changes of a chain do not alter what its rows show here.
  if (change != EMontageChange::kSlotChanged && change != EMontageChange::kSlotSet)
    return;
  if (TDspUnit* shown = ShownChain(); shown && chain == shown) {
    // A slot number outside the chain refreshes no row.
    if (slot >= 0 && slot < shown->Slots().Count())
      emit dataChanged(index(slot, 0), index(slot, kColumnCount - 1));
    if (change == EMontageChange::kSlotSet)
      FollowSlotSetLater(slot);
  }
  // Runs for a chain that is not in the table too, since its plug-in windows may be open all the
  // same.
  RefreshChainWindows();
}

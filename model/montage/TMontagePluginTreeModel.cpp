/*
 * Groups the occupied plug-in slots of a montage's chains into a two-level Qt tree. Fill hands the
 * chains to AddChain, which files each slot under its plug-in's name, and then sorts both levels.
 * Model indexes carry raw pointers to elements owned through m_references, so an index must not be
 * used after the next Fill. The users hold raw chain pointers that data follows, so the chains
 * have to outlive the filled map.
 */
#include "model/montage/TMontagePluginTreeModel.h"

#include "model/montage/TMontage.h"
#include "model/montage/TPluginSlot.h"

#include <algorithm>

namespace {

// How a user row names its chain's owner (a track with the word "Track").
constexpr int kOwnerTextFlags = 0x2;

// Compares the objects, not their addresses. Only the unique_ptrs move, so the raw pointers in
// m_byName and in the users stay valid; equal items keep the order they were added in.
template <class T> void SortByValue(std::vector<std::unique_ptr<T>>& list)
{
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return *a < *b; });
}

} // namespace

bool TPluginUser::operator<(const TPluginUser& other) const
{
  if (m_chain != other.m_chain) {
    const int byName = m_chain->CompareByName(*other.m_chain);
    if (byName != 0)
      return byName < 0;
  }
  return m_slotIndex < other.m_slotIndex;
}

bool TPluginReference::operator<(const TPluginReference& other) const
{
  if (m_users.empty() != other.m_users.empty())
    return !m_users.empty();
  return m_name.compare(other.m_name, Qt::CaseInsensitive) < 0;
}

TMontagePluginTreeModel::TMontagePluginTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TMontagePluginTreeModel::~TMontagePluginTreeModel() = default;

void TMontagePluginTreeModel::AddChain(TDspUnit& chain)
{
  const TPluginSlotList& chainSlots = chain.Slots();
  for (int i = 0; i < chainSlots.Count(); ++i) {
    const TPluginSlot* slot = chainSlots.At(i);
    if (!slot || !slot->IsOccupied())
      continue;
    const QString name = slot->GetIdentity().GetName();
    // A new name gets a null pointer here, and the assignment below writes through this reference
    // into the hash. "Reverb" and "REVERB" share one entry, shown in the spelling met first.
    TPluginReference*& reference = m_byName[name.toLower()];
    if (!reference) {
      m_references.push_back(std::make_unique<TPluginReference>(name));
      reference = m_references.back().get();
    }
    // The index counts empty slots too: with slots 0 and 2 occupied, the users get 0 and 2.
    reference->Users().push_back(std::make_unique<TPluginUser>(chain, *reference, i));
  }
}

void TMontagePluginTreeModel::Fill(TMontage& montage)
{
  beginResetModel();
  // Both containers are cleared together: a name left here would lead AddChain to a deleted
  // reference.
  m_byName.clear();
  m_references.clear();
  for (TClip* clip : montage.Clips())
    if (clip->GetMediaReference().GetMediaType() == EMediaType::kAudio)
      AddChain(*clip);
  for (int i = 0; i < montage.GetTrackCount(); ++i)
    if (TAudioTrack* track = montage.GetTrack(i); track && track->GetMediaType() == EMediaType::kAudio)
      AddChain(*track);
  AddChain(montage.OutputTrack());
  for (auto& reference : m_references)
    SortByValue(reference->Users());
  SortByValue(m_references);
  endResetModel();
}

TPluginMapElement* TMontagePluginTreeModel::ElementOf(const QModelIndex& index)
{
  // index() and parent() stored a derived pointer as void*, so this cast relies on
  // TPluginMapElement staying the sole base of both row types.
  return index.isValid() ? static_cast<TPluginMapElement*>(index.internalPointer()) : nullptr;
}

int TMontagePluginTreeModel::RowOf(const TPluginReference& reference) const
{
  for (size_t i = 0; i < m_references.size(); ++i)
    if (m_references[i].get() == &reference)
      return int(i);
  return -1;
}

int TMontagePluginTreeModel::columnCount(const QModelIndex&) const
{
  return 1;
}

int TMontagePluginTreeModel::rowCount(const QModelIndex& parent) const
{
  if (!parent.isValid())
    return int(m_references.size());
  if (parent.column() != 0)
    return 0;
  // A user row fails the cast and so has no children.
  auto* reference = dynamic_cast<TPluginReference*>(ElementOf(parent));
  return reference ? int(reference->GetUsers().size()) : 0;
}

QModelIndex TMontagePluginTreeModel::index(int row, int column, const QModelIndex& parent) const
{
  if (column != 0 || row < 0)
    return QModelIndex();
  if (!parent.isValid())
    return row < int(m_references.size()) ? createIndex(row, 0, m_references[size_t(row)].get())
                                          : QModelIndex();
  auto* reference = dynamic_cast<TPluginReference*>(ElementOf(parent));
  if (!reference || row >= int(reference->GetUsers().size()))
    return QModelIndex();
  return createIndex(row, 0, reference->GetUsers()[size_t(row)].get());
}

QModelIndex TMontagePluginTreeModel::parent(const QModelIndex& index) const
{
  auto* user = dynamic_cast<TPluginUser*>(ElementOf(index));
  if (!user)
    return QModelIndex();
  const int row = RowOf(user->GetReference());
  // This must be the same pointer that index() stores for the row, because Qt compares it when it
  // compares indexes.
  return row >= 0 ? createIndex(row, 0, &user->GetReference()) : QModelIndex();
}

Qt::ItemFlags TMontagePluginTreeModel::flags(const QModelIndex& index) const
{
  // Rows are looked at and double-clicked, never selected or edited.
  return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

QVariant TMontagePluginTreeModel::data(const QModelIndex& index, int role) const
{
  if (role != Qt::DisplayRole)
    return QVariant();
  TPluginMapElement* element = ElementOf(index);
  if (auto* user = dynamic_cast<TPluginUser*>(element))
    return user->GetChain().GetDisplayName(kOwnerTextFlags);
  if (auto* reference = dynamic_cast<TPluginReference*>(element))
    return reference->GetName();
  return QVariant();
}

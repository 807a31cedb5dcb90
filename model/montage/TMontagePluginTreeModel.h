#pragma once

// The plug-in map of a montage: which plug-ins it uses and where. The top
// rows are the plug-ins by name, their child rows the chains (a clip's, a
// track's, the output's) and slots that use each one. The map is a
// snapshot taken by Fill; a dialog shows it while it runs.

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TDspUnit;
class TMontage;
class TPluginReference;

// What a row of the map stands for.
class TPluginMapElement
{
public:
  virtual ~TPluginMapElement() = default;
};

// One use of a plug-in: a slot of a chain.
class TPluginUser : public TPluginMapElement
{
public:
  TPluginUser(TDspUnit& chain, TPluginReference& reference, int slotIndex)
      : m_chain(&chain), m_reference(&reference), m_slotIndex(slotIndex)
  {
  }
  TDspUnit& GetChain() const { return *m_chain; }
  TPluginReference& GetReference() const { return *m_reference; }
  int GetSlotIndex() const { return m_slotIndex; }
  // By the owners' names (without regard to case, then the chains' serials),
  // then by slot.
  bool operator<(const TPluginUser& other) const;

private:
  TDspUnit* m_chain;
  TPluginReference* m_reference;
  int m_slotIndex;
};

// One plug-in of the map with the places that use it.
class TPluginReference : public TPluginMapElement
{
public:
  explicit TPluginReference(const QString& name) : m_name(name) {}
  const QString& GetName() const { return m_name; }
  std::vector<std::unique_ptr<TPluginUser>>& Users() { return m_users; }
  const std::vector<std::unique_ptr<TPluginUser>>& GetUsers() const { return m_users; }
  // Used ones first, then by name without regard to case.
  bool operator<(const TPluginReference& other) const;

private:
  QString m_name;
  std::vector<std::unique_ptr<TPluginUser>> m_users;
};

class TMontagePluginTreeModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  explicit TMontagePluginTreeModel(QObject* parent = nullptr);
  ~TMontagePluginTreeModel() override;

  // The audio clips' chains in clip order, the audio tracks' in track order,
  // then the output's.
  void Fill(TMontage& montage);
  // The element of a row: a TPluginReference or a TPluginUser; null for an
  // invalid index.
  static TPluginMapElement* ElementOf(const QModelIndex& index);

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
  void AddChain(TDspUnit& chain);
  int RowOf(const TPluginReference& reference) const;

  std::vector<std::unique_ptr<TPluginReference>> m_references;
  QHash<QString, TPluginReference*> m_byName; // by the name in lower case
};

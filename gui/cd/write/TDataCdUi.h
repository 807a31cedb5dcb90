#pragma once
// The panel of the data disc window: the medium (which sets the capacity),
// the volume name, the project's tree with its New Folder, Remove and
// Reveal buttons, the space used on the medium and the button that writes
// the disc. The project outlives the panel. Main thread.
#include <QWidget>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QTreeView;
class TDataCdItem;
class TDataCdProject;

class TDataCdUi : public QWidget
{
  Q_OBJECT
public:
  // The media offered, with their capacities in bytes.
  struct TMedium
  {
    const char* text;
    qint64 bytes;
  };
  static const TMedium kMedia[13];

  explicit TDataCdUi(QWidget* parent = nullptr);
  ~TDataCdUi() override;

  QComboBox* DiscCapacity() const { return m_discCapacity; }
  QLineEdit* VolumeName() const { return m_volumeName; }
  QTreeView* Tree() const { return m_tree; }
  QToolButton* BurnButton() const { return m_burn; }
  QToolButton* AddButton() const { return m_add; }
  QToolButton* DeleteButton() const { return m_delete; }
  QToolButton* ExploreButton() const { return m_explore; }
  QProgressBar* ProgressBar() const { return m_progressBar; }
  QLabel* InfoLine() const { return m_infoLine; }
  QLabel* TotalSize() const { return m_totSize; }
  QDialogButtonBox* ButtonBox() const { return m_buttonBox; }

public slots:
  void _EnableControls();
  void _Delete();
  void _Explore();
  void _AddFolder();
  void _Burn();
  void _OpenItem(const QModelIndex& index);
  void _SizeChange();
  void _ResetAll();

signals:
  void SignalClose();

private:
  TDataCdItem* CurrentItem() const;
  qint64 ChosenCapacity() const;

  TDataCdProject& m_project;
  QComboBox* m_discCapacity;
  QLineEdit* m_volumeName;
  QToolButton* m_explore;
  QToolButton* m_delete;
  QToolButton* m_add;
  QToolButton* m_burn;
  QProgressBar* m_progressBar;
  QTreeView* m_tree;
  QLabel* m_infoLine;
  QLabel* m_totSize;
  QDialogButtonBox* m_buttonBox;
};

#pragma once
// The table through which the format dialog edits a multi-format list: one
// row per output, the columns preset (with the active check box), subfolder
// and suffix. It holds its own copy of the list.
#include "framework/appkit/TTableModel.h"
#include "model/formats/TMultiAudioFileFormatConfig.h"

class TMultiAudioFileFormatModel : public TTableModel, public TMultiAudioFileFormatConfig
{
  Q_OBJECT
public:
  enum EColumn
  {
    kPresetColumn = 0,
    kSubfolderColumn = 1,
    kSuffixColumn = 2,
    kColumnCount = 3,
  };

  TMultiAudioFileFormatModel(QObject* parent, const TMultiAudioFileFormatConfig& preset);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Appends a copy; answers the new row's first cell.
  QModelIndex AddEntry(const TMultiFormatEntry& entry);
  // Answers the cell to select next (invalid when the list became empty).
  QModelIndex RemoveEntry(int row);

  // The list as a preset of its own (the model's copy).
  TMultiAudioFileFormatConfig& Preset() { return *this; }
  // Replaces the rows by the preset's, inside a reset.
  void SetPreset(const TMultiAudioFileFormatConfig& preset);

  // The text of a preset name the table shows: without the factory prefix
  // and without the preset file's extension.
  static QString DisplayedPresetName(const QString& presetName);
};

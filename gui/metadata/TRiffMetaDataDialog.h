#pragma once
// The metadata dialog: edits one metadata blob (RIFF INFO texts, the
// broadcast extension with its USID, UMID and loudness values, iXML and aXML
// texts, the CART record, the MD5 checksum, the ID3 tags with pictures)
// and the seven metadata-processing options that go with it. The pages of
// the caller's mask are enabled; for MP3 and AAC formats only the ID3 page.
// While it runs, a working preset of its preset box holds the current bytes,
// so that they can be stored and loaded as named metadata presets. Main
// thread.
#include "gui/appkit/TDialog.h"
#include "gui/metadata/WaveAttributesForm.h"
#include "model/file/TFileTypeInfo.h"
#include "model/formats/BextChunk.h"
#include "model/formats/CartChunk.h"
#include "model/metadata/tags/TId3Tag.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QPixmap>
#include <QSharedPointer>

#include <memory>

class QAbstractItemView;
class QModelIndex;
class TAudioFileFormatConfig;
class TContextualVariableSet;
class TPictureLabel;
class TPseudoConfig;

class TRiffMetaDataDialog : public TDialog, public Ui::WaveAttributes
{
  Q_OBJECT
public:
  TRiffMetaDataDialog(QWidget* parent, const TAudioFileFormatConfig& preset, QByteArray& blob, quint32 pages,
                      bool id3Only, TMetaDataProcessOptions& options, int sampleRate,
                      const QSharedPointer<TContextualVariableSet>& variables);
  ~TRiffMetaDataDialog() override;

  // Splits the edited blob into the working state, its "$mp$" options into
  // the caller's options; does not touch the controls.
  void LoadMetaData();
  // Puts the working state of every enabled page into its controls.
  void FillPages(bool resizeInfoColumns);
  // The dialog's current bytes, built from the enabled pages and the working
  // state; writes the options of the enabled pages into the caller's record.
  QByteArray CollectMetaData();
  // Clears every page, enabled or not (Reset's "All Tabs", before a preset loads).
  void ClearAllPages();

  // Field rules of the broadcast and CART pages.
  void ShowUsid(const QString& text);
  QString UsidText(bool regenerate, bool withDashes) const;
  void ShowUmid(const QByteArray& umid);
  void StoreUmidSettings();
  void ClearCartFields();
  void ClearInfoValues();

  // The ID3 page.
  void FillId3Page(bool resizeColumns);
  void FillId3Row(int row, const QByteArray& id, const QByteArray& payload);
  QByteArray Id3RowFrameId(int row) const;
  void KeepEmptyUserTextRow();
  void UpdatePictureControls();
  void LoadPictureFile(bool insert);
  void ClearId3Data();
  TPictureLabel* PictureLabel() const { return m_pictureLabel; }
  const TId3Tag& Id3v2Tag() const { return m_id3v2Tag; }
  int SampleRate() const { return m_sampleRate; }
  bool Id3Only() const { return m_id3Only; }
  quint32 Pages() const { return m_pages; }

  // The process-wide choice of the Fit to Window button.
  static bool FitPictureToWindow;

public slots:
  void _ObjectName(QAbstractItemView* itemView, const QModelIndex& index, QString& objectName);
  void _LoadedPreset();
  void _AboutToSavePseudoConfig(TPseudoConfig* config);
  void _AboutToLoadPreset();
  void _EditListInfo(const QModelIndex& index);
  void _EditId3Text(const QModelIndex& index);
  void _Id3TextChanged(int row, int column);
  void _UpdatePixmap();
  void _SwapPicture();
  void _AddPicture();
  void _RemovePicture();
  void _NewPicture(int index);
  void _NewPicture() { _NewPicture(0); }
  void _FitToWindow(bool on);
  void _NewPictureInfo();
  void _Id3v2Changed() { m_id3v2Changed = true; }
  void _Id3v1Changed() { m_id3v1Changed = true; }
  void _AutoEbuDateTime();
  void _ClearAll();
  void _Md5Checksum(bool on);
  void _ComputeLoudness(bool on);
  void _GenerateUsid();
  void _USID(bool on);
  void _LoadUmid();
  void _SetCartProducerApp();
  void _GenerateUmid();
  void _UseAsDefault();
  void _LoadDefault();
  void _iXmlUserTextChange() { m_ixmlChanged = true; }
  void _iXmlOriginalTextChange() { m_ixmlChanged = true; }

protected:
  void timerEvent(QTimerEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The confirmation: the current bytes replace the caller's blob when they
  // differ from the opening bytes (an emptied dialog leaves it empty).
  void SaveData() override;
  // Refilled after the dialog framework loaded a preset.
  void AfterLoadPreset() override { FillPages(false); }

private:
  void PrepareInfoTable();
  void PrepareBroadcastPages();
  void PrepareId3Page();
  void PrepareId3Lists();
  void ClearPage(int tab);
  void CollectBroadcastRecord(QByteArray& result);
  void CollectIxml(QByteArray& result);
  void CollectCart(QByteArray& result);
  void CollectId3(QByteArray& result);
  void FillBroadcastPages();
  void FillCartPage();
  void CommitOpenEditors();
  void ShowCurrentPicture(int index);
  int CurrentPicture() const;
  // Whether a cell editor of the view has the focus.
  static bool IsEditing(const QAbstractItemView* view);
  bool PageEnabled(quint32 page) const { return (m_pages & page) != 0; }

  QByteArray* m_blob;
  bool m_id3Only;
  QMap<QByteArray, QByteArray> m_infoMap;
  std::unique_ptr<TAudioFileFormatConfig> m_format;
  std::unique_ptr<TPseudoConfig> m_preset;
  // The caller's variables, for the text-variable menus of the fields.
  QSharedPointer<TContextualVariableSet> m_variables;
  QByteArray m_bextPayload;
  QByteArray m_md5Payload;
  QByteArray m_cartPayload;
  QByteArray m_axmlPayload;
  QByteArray m_ixmlPayload;
  QString m_ixmlText;
  QString m_ixmlUserText;
  QByteArray m_id3v1Payload;
  QByteArray m_id3v2Payload;
  TId3Tag m_id3v2Tag;
  QFont m_boldFont;
  int m_id3TableUpdating = 0;
  int m_refreshTimer = 0;
  int m_sampleRate;
  QByteArray m_openingBytes;
  // The bytes the dialog collected right after it was filled: an accept
  // without any edit leaves the caller's blob as it was, even where the
  // dialog would lay out a stored record anew.
  QByteArray m_filledBytes;
  QByteArray m_clearedBytes;
  TMetaDataProcessOptions* m_options;
  CartChunk m_cartRecord;
  QDate m_bextDateAtLoad;
  QDate m_cartStartDateAtLoad;
  QDate m_cartEndDateAtLoad;
  BextChunk m_bextRecord;
  quint32 m_pages;
  TPictureLabel* m_pictureLabel = nullptr;
  QPixmap m_picture;
  bool m_id3v2Changed = false;
  bool m_id3v1Changed = false;
  bool m_ixmlChanged = false;
};

#pragma once
// The controls of a rendering of the active audio file or montage, wherever
// they are shown: a working copy of the document's render options (each
// kind keeps its own) that the controls edit, written back into the options
// of its kind, and the start of the rendering with its result told to the
// user. Main thread only.
//
// The host makes the widgets and hands them over; any of them may be
// missing. The options menu, the format box and the hint menus of the name
// and folder fields are rebuilt from the working copy whenever they show.
#include "engine/render/TRenderBatch.h"
#include "engine/render/TRenderOptions.h"
#include "engine/render/TRenderingOpcodes.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TPresetBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

class TRenderUiHelper : public QObject
{
  Q_OBJECT
public:
  // The output formats the format box offers without the format dialog.
  struct TFormatChoice
  {
    QString title;
    int type;
    int bits; // 0: the format's own
  };
  static const std::vector<TFormatChoice>& FormatChoices();
  // The format of the type, at the bits when given (else the source's).
  static TAudioFileFormatConfig FormatOfChoice(int type, int bits);

  // How the format dialog opens.
  enum ESingleMultiFormat
  {
    kFormatAsStored = 0,
    kFormatSingle = 1, // the dialog starts on the single format; it may switch to a list
    kFormatMulti = 2,
  };

  // A helper in a page (the backstage Export page) rather than in the
  // ribbon: its naming panel is disabled instead of hidden, and it leaves
  // the "ActStartRender" command to the ribbon's helper.
  explicit TRenderUiHelper(QObject* parent = nullptr, bool inPage = false);
  ~TRenderUiHelper() override;

  // The helper that runs the "ActStartRender" command; the last one made
  // outside a page.
  static TRenderUiHelper* Instance();

  // The page's two source-kind buttons (this document, or a list of
  // files): kept, and the first checked.
  void SetSourceKindButtons(QAbstractButton* single, QAbstractButton* several);
  void SetSourceControls(QComboBox* source, QComboBox* regions, QAction* regionAction = nullptr);
  void SetInPlaceButton(QRadioButton* button, QAction* action = nullptr);
  void SetUnnamedFileButton(QRadioButton* unnamed);
  void SetNamedFileButton(QRadioButton* named);
  void SetNamingPanel(QWidget* panel) { m_namingPanel = panel; }
  void SetOptionsPanel(QWidget* panel) { m_optionsPanel = panel; }
  void SetFileTitleControl(TLineEdit* title);
  void SetFolderControl(TFolderNameControl* folder);
  void SetFormatBox(TPresetBox* formats);
  // The options menu; the popup form is rebuilt before it shows and stays
  // open while entries are toggled, the embedded form follows the controls.
  void SetOptionsMenu(TMenu* menu, bool embedded);
  void SetStartButton(QAbstractButton* start);
  // The ribbon's Start carries an action, whose text the button shows.
  void SetStartAction(QAction* start);

  // Fills the controls from the document's render options (a document of
  // another kind leaves them as they are).
  void LoadContext(QObject* document);
  // Writes the controls into the working copy and the copy into the options
  // of its kind, which the other helpers then show.
  void ReadOptions();
  // Renders the active document as the controls say; while a rendering runs
  // it stops it instead. False when nothing started.
  bool Start();
  // Renders each document whole as the controls say, one after the other,
  // each named after its own title (made distinct among the outputs of a
  // folder), in the controls' folder or, with ownFolders, in each file's
  // own; one report tells what each became. While they run it stops them
  // instead. False when nothing started.
  bool StartSeveral(const QList<TAudioObject*>& documents, bool ownFolders);
  const TRenderBatch* RunningBatch() const { return m_batch.data(); }

  // The format dialog on a copy of the working formats; true when accepted
  // (the copy then becomes the working formats).
  bool EditFormats(ESingleMultiFormat mode);
  // A format of FormatChoices as the single output format.
  void ChooseFormat(const TFormatChoice& choice);
  // What the format box shows for the working formats.
  QString FormatTitle() const;

  // The hint menus of the name and folder fields, filled for the active
  // document (the caller shows and owns them).
  void FillTitleHintMenu(TMenu& menu);
  void FillFolderHintMenu(TMenu& menu);

  TAudioObject* Document() const { return m_document.data(); }
  // The kind of the options the controls show (ERenderContext), 0 before
  // any document: what the document's rendering offers decides which
  // controls show.
  int Context() const { return m_context; }
  bool RendersMontage() const { return m_context == kRenderContextMontage; }
  bool RendersAudioFile() const { return m_context == kRenderContextWave; }
  const TRenderOptions& WorkingCopy() const { return m_options; }
  TRenderJob RunningJob() const { return m_job; }
  TMenu* OptionsMenu() const { return m_optionsMenu.data(); }

  // Automatic naming of the output title (process-wide).
  static bool& AutoTitle();

  // Every control from the options: the source and region lists, the
  // result, the naming panel and the start button.
  void RefreshControls();

  // Every second while the start button shows: marker edits reach the
  // region list, and changes of document and selection the proposed title.
  void RefreshTick();
  bool IsRefreshing() const;
  bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
  void _AutoTitle();
  void _NameAsSource();
  void _NameAsRegion();
  void _NameAsClipName();
  void _UpdateOptionsMenu();
  void _SetupTimer();

signals:
  // The rendering ended: the written files, or why it failed.
  void RenderFinished(bool success, const QString& text);

private:
  // Writes the controls into the options of its kind, without telling the others.
  void WriteBack();
  // Another helper wrote the options back: the controls show them, with this
  // host's own title.
  void FollowStoredOptions();
  void FillSourceList();
  // The regions of the document in the region list, the one of the
  // options' bounds chosen.
  void UpdateRegionList();
  void OnSourceChanged();
  void OnRegionChanged();
  void OnResultChosen(bool inPlace, bool named);
  void UpdateInPlaceButton();
  void UpdateResultChoice();
  void UpdateNamingPanel();
  void UpdateOptionsPanel();
  void UpdateFileTitle();
  // The document's title, empty for a file never saved.
  QString ProposeAudioFileTitle() const;
  // The montage's title; an unsaved one proposes its single clip's name, or
  // its first track's when the user named it.
  QString ProposeMontageTitle() const;
  // A position of the document in its own time format.
  QString PositionText(frame_t position) const;
  // Keeps the started job and tells the controls that it runs.
  void FollowJob(const TRenderJob& job);
  // The document's folder when the options have none and it exists, else
  // the music folder; the folder field shows it.
  void SetDefaultFolder();
  void ShowTitle(const QString& title);
  void ShowFormats();
  // The name (unless several files take their own) and the folder (unless
  // each file's own) the options give are usable.
  bool ValidateOptions(bool severalFiles = false, bool ownFolders = false);
  void OnFinished(bool success);
  void OnBatchFinished();
  // What happens to the files of a rendering once it has ended.
  struct TDelivery
  {
    bool open = false;          // they open as documents
    TFilePlacement placement;   // and go there
    bool upload = false;        // they go to the sound-sharing service
    bool reopenCdImage = false; // its CD image opens as a montage of its cue sheet instead
  };
  static TDelivery DeliveryOf(const TRenderOptions& options, const TRenderingOpcodes& job);
  static void Deliver(const TDelivery& delivery, const TRenderingOpcodes& job);
  void RefreshStartButton();
  void AddBypassOptions(TMenu& menu);
  // The marker type of the chosen region, -1 without one.
  int ChosenRegionType() const;

  const bool m_inPage;
  QPointer<TAudioObject> m_document;
  int m_context = 0;
  TRenderOptions m_options;
  TRenderJob m_job;
  TDelivery m_delivery; // of the running rendering's files
  QPointer<TRenderBatch> m_batch;
  bool m_titleLocked = false;
  int m_titleWrites = 0; // above 0 while the helper writes the title itself
  std::vector<TAudioRegion> m_regionList;
  QPointer<QComboBox> m_source;
  QPointer<QComboBox> m_regions;
  QPointer<QAction> m_regionAction;
  QPointer<QAbstractButton> m_singleSource;
  QPointer<QAbstractButton> m_severalFiles;
  QPointer<QRadioButton> m_inPlace;
  QPointer<QAction> m_inPlaceAction;
  QPointer<QRadioButton> m_unnamed;
  QPointer<QRadioButton> m_named;
  QPointer<QWidget> m_namingPanel;
  QPointer<QWidget> m_optionsPanel;
  QPointer<TLineEdit> m_title;
  QPointer<TFolderNameControl> m_folder;
  QPointer<TPresetBox> m_formats;
  QPointer<TMenu> m_optionsMenu;
  bool m_menuEmbedded = false;
  QPointer<QAbstractButton> m_start;
  QTimer* m_refresh = nullptr;
  QPointer<QAction> m_startAction;
};

// Runs the "ActStartRender" command through the current helper.
void StartActiveRender();

#pragma once
// The controls of a rendering of the active audio file, wherever they are
// shown: a working copy of the document's render options that the controls
// edit, written back into the options of its kind, and the start of the
// rendering with its result told to the user. Main thread only.
#include "engine/render/TRenderOptions.h"
#include "engine/render/TRenderingOpcodes.h"
#include "model/document/TWave.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;

class TRenderUiHelper : public QObject
{
  Q_OBJECT
public:
  // The entries of the source list, with the scope each renders.
  enum ESourceEntry
  {
    kSourceWholeFile = 0,
    kSourceSelection = 1,
    kSourceRegion = 2,
    kSourceEachRegion = 3,
  };
  // The output formats the format list offers.
  struct TFormatChoice
  {
    QString title;
    int type;
    int bits; // 0: the format's own
  };
  static const std::vector<TFormatChoice>& FormatChoices();

  explicit TRenderUiHelper(QObject* parent = nullptr);
  ~TRenderUiHelper() override;

  // The helper that runs the "ActStartRender" command; the last one made.
  static TRenderUiHelper* Instance();

  void SetSourceControls(QComboBox* source, QComboBox* regions);
  void SetResultButtons(QRadioButton* unnamed, QRadioButton* named);
  void SetFileTitleControl(QLineEdit* title);
  void SetFolderControl(QLineEdit* folder);
  void SetFormatBox(QComboBox* formats);
  void SetStartButton(QAbstractButton* start);
  // The ribbon's Start carries an action, whose text the button shows.
  void SetStartAction(QAction* start);

  // Fills the controls from the document's render options (a document of
  // another kind leaves them as they are).
  void LoadContext(QObject* document);
  // Writes the controls into the working copy and the copy into the options
  // of its kind.
  void ReadOptions();
  // Renders the active document as the controls say; while a rendering runs
  // it stops it instead. False when nothing started.
  bool Start();

  TWave* Document() const { return m_document.data(); }
  const TRenderOptions& WorkingCopy() const { return m_options; }
  TRenderJob RunningJob() const { return m_job; }

signals:
  // The rendering ended: the written files, or why it failed.
  void RenderFinished(bool success, const QString& text);

private:
  void FillRegions();
  void OnSourceChanged();
  void OnFinished(bool success);
  void RefreshStartButton();

  QPointer<TWave> m_document;
  TRenderOptions m_options;
  TRenderJob m_job;
  bool m_openResult = false; // the running rendering's files open when it ends
  QPointer<QComboBox> m_source;
  QPointer<QComboBox> m_regions;
  QPointer<QRadioButton> m_unnamed;
  QPointer<QRadioButton> m_named;
  QPointer<QLineEdit> m_title;
  QPointer<QLineEdit> m_folder;
  QPointer<QComboBox> m_formats;
  QPointer<QAbstractButton> m_start;
  QPointer<QAction> m_startAction;
};

// Runs the "ActStartRender" command through the current helper.
void StartActiveRender();

/*
 * Lets the user move the two loop points, by samples, by search or from five memories, and
 * crossfade the loop end or the audio after the loop. The loop itself lives in m_host: the methods
 * read and set its points by HostRequest and then refresh the tuning window and the match label.
 * The controls of the two crossfade tabs sit in arrays, index 0 for the loop end and 1 for the
 * audio after it. Apply works from m_preset, which SaveData fills from the controls. Reactions to
 * changes of the document are held back while m_busy is non-zero.
 */
#include "gui/loops/TXFadeLooperDialog.h"

#include "engine/loops/LoopCopies.h"
#include "engine/loops/LoopMatch.h"
#include "engine/loops/LoopPointSearch.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/shell/TGlobalNotifier.h"
#include "gui/appkit/InputDialogs.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/loops/LoopDialogSupport.h"
#include "gui/loops/LoopTunerSettings.h"
#include "gui/loops/TXFadeEnvelope.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSignaler.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a tool button whose object name is copied from name, so a temporary string may be passed.
QToolButton* Button(QWidget* parent, const char* name, const QString& text)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  return button;
}

} // namespace

TXFadeLooperDialog::TXFadeLooperDialog(QWidget* parent)
    : TLoopDialog(parent, QStringLiteral("XFadeLooper"), QCoreApplication::translate("Audio", "Loop Tweaker"),
                  ELoopToolOwner::kTweaker)
{
  // A negative start marks a memory as empty; UseMemory and _MemorySaveMode test for it.
  m_memories.fill({-1, -1});
  const TLoopTunerSettings& settings = LoopTunerSettings();
  // Accepts just the factors that have a button, so a stored 3 becomes 1. Exactly one zoom button
  // can then match when the points tab is built.
  m_options.zoom = settings.xZoom == 2 || settings.xZoom == 4 || settings.xZoom == 8 ? settings.xZoom : 1;
  m_options.autoZoom = settings.yAutoZoom;
  m_options.overlap = settings.overlap;
  m_options.merge = settings.merge;

  auto* layout = new QVBoxLayout;
  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("m_tabs"));
  // The order of the tabs is fixed by the indices 1 and 2, used for the object names below and by
  // the two icon methods.
  m_tabs->addTab(BuildPointsTab(), tr("Loop Points Adjustment"));
  m_tabs->addTab(BuildCrossfadeTab(false), tr("Crossfade"));
  m_tabs->addTab(BuildCrossfadeTab(true), tr("Post-Crossfade"));
  m_tabs->widget(1)->setObjectName(QStringLiteral("m_xfadeTab"));
  m_tabs->widget(2)->setObjectName(QStringLiteral("m_postXFadeTab"));
  layout->addWidget(m_tabs);
  BuildFrame(layout, m_preset);
  // The button box is looked up by name after BuildFrame. If it is not found no Copy button is
  // made, which is why ShowDocument tests m_copy before using it.
  if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("m_buttonBox"))) {
    m_copy = buttons->addButton(tr("Copy"), QDialogButtonBox::ActionRole);
    m_copy->setObjectName(QStringLiteral("m_copy"));
    // Push buttons in a dialog are auto-default buttons, which the Enter key can press; Copy
    // inserts audio and should need a click of its own.
    m_copy->setAutoDefault(false);
    m_copy->setWhatsThis(tr("Insert copies of the loop, right after the loop."));
    connect(m_copy, &QPushButton::clicked, this, &TXFadeLooperDialog::_Copy);
  }

  // The three tabs have to exist by now: a change of the search accuracy runs UpdateMatchLabel,
  // which also touches the controls of both crossfade tabs.
  LoadData();
  // The common QObject pointer type lets controls of different classes stand in one braced list.
  for (QObject* control :
       {static_cast<QObject*>(m_desiredLoopMatch), static_cast<QObject*>(m_matchSearchAccuracy),
        static_cast<QObject*>(m_xfadeLength[0]), static_cast<QObject*>(m_xfadeLength[1]),
        static_cast<QObject*>(m_xfadeShape[0]), static_cast<QObject*>(m_xfadeShape[1])})
    WatchPresetChange(control);
  WatchPresetChangeG(m_xfadeGroupBox[0]);
  WatchPresetChangeG(m_xfadeGroupBox[1]);

  TWaveSignaler& signaler = TWaveSignaler::Instance();
  connect(&signaler, &TWaveSignaler::SignalUpdatedWave, this, &TXFadeLooperDialog::_StrongTuningWindowUpdate);
  connect(&signaler, &TWaveSignaler::SignalWaveSelectionChanged, this,
          &TXFadeLooperDialog::_StrongTuningWindowUpdate);
  // Another tool's step, and an undo or redo, change the audio of the loop
  // without a data notice of the document: what the window shows of it is
  // computed again once the step is in place.
  if (TGlobalNotifier* notifier = TGlobalNotifier::Instance())
    connect(notifier, &TGlobalNotifier::SignalAudioFileContentChanged, this, [this](TDocument* document) {
      // Changes to other documents are ignored, and so are those during an Apply, which refreshes
      // the window and the label itself when it has finished. The buffers go first, so that the
      // repaint cannot show audio from before the change.
      if (m_busy == 0 && document && document == m_host.GetDocument()) {
        m_loopTuningWindow->DropBuffers();
        UpdateMatchLabel();
        m_loopTuningWindow->update();
      }
    });
  m_tabs->setCurrentIndex(0);
  // Called last, since it fills the label, the indicators and the memory buttons from the current
  // loop and needs the widgets built above.
  OnTargetChanged();
  CheckCanApply();
}

TXFadeLooperDialog::~TXFadeLooperDialog() = default;

QWidget* TXFadeLooperDialog::BuildPointsTab()
{
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  auto* labels = new QHBoxLayout;
  labels->addWidget(new QLabel(tr("Loop End"), tab), 1, Qt::AlignCenter);
  labels->addWidget(new QLabel(tr("Loop Start"), tab), 1, Qt::AlignCenter);
  layout->addLayout(labels);
  m_loopTuningWindow = new TLoopPointWidget(tab);
  m_loopTuningWindow->setObjectName(QStringLiteral("m_loopTuningWindow"));
  // The window works on the dialog's host and options through pointers, so a changed option needs
  // just an update call. The second lambda lets it have the match label computed again.
  m_loopTuningWindow->SetHost(
      &m_host, &m_options, [this] { return m_host.HasCurrentLoop(); }, [this] { UpdateMatchLabel(); });
  layout->addWidget(m_loopTuningWindow, 1);

  // The position in this table is the value of EPointAction passed to MoveLoopPoint: 0 to 3 are
  // the sample steps and 4 to 7 the searches, end before start and previous before next. The
  // names, the texts and the enumeration must keep the same order.
  static const char* const kNames[8] = {
      "m_loopEndPrevSample", "m_loopEndNextSample", "m_loopStartPrevSample", "m_loopStartNextSample",
      "m_loopEndPrevMagic",  "m_loopEndNextMagic",  "m_loopStartPrevMagic",  "m_loopStartNextMagic"};
  const QString texts[8] = {QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<"),
                            QStringLiteral(">"),  QStringLiteral("<<"), QStringLiteral(">>"),
                            QStringLiteral("<<"), QStringLiteral(">>")};
  for (int i = 0; i < 8; ++i) {
    m_pointButtons[i] = Button(tab, kNames[i], texts[i]);
    connect(m_pointButtons[i], &QToolButton::clicked, this, [this, i] { MoveLoopPoint(EPointAction(i)); });
  }
  m_pointButtons[4]->setToolTip(tr("Search the previous loop end"));
  m_pointButtons[5]->setToolTip(tr("Search the next loop end"));
  m_pointButtons[6]->setToolTip(tr("Search the previous loop start"));
  m_pointButtons[7]->setToolTip(tr("Search the next loop start"));
  auto* rows = new QHBoxLayout;
  // Screen order differs from table order: the searches stand between the two sample steps, giving
  // < << >> > for the loop end on the left, and the same for the loop start on the right.
  for (int i : {0, 4, 5, 1})
    rows->addWidget(m_pointButtons[i]);
  rows->addStretch();
  for (int i : {2, 6, 7, 3})
    rows->addWidget(m_pointButtons[i]);
  layout->addLayout(rows);

  auto* lower = new QHBoxLayout;
  auto* display = new QGroupBox(tr("Display Options"), tab);
  auto* displayLayout = new QGridLayout(display);
  m_stereoMerge = new QCheckBox(tr("Stereo Merge"), display);
  m_stereoMerge->setObjectName(QStringLiteral("m_stereoMerge"));
  m_overlap = new QCheckBox(tr("Overlap"), display);
  m_overlap->setObjectName(QStringLiteral("m_overlap"));
  m_autoVertZoom = new QCheckBox(tr("Automatic Vertical Zooming"), display);
  m_autoVertZoom->setObjectName(QStringLiteral("m_autoVertZoom"));
  m_displayProcessed = new QCheckBox(tr("Display Processed Audio"), display);
  m_displayProcessed->setObjectName(QStringLiteral("m_displayProcessed"));
  // The states are set before the boxes are connected, so that this does not run the handler
  // below.
  m_stereoMerge->setChecked(m_options.merge);
  m_overlap->setChecked(m_options.overlap);
  m_autoVertZoom->setChecked(m_options.autoZoom);
  // One handler serves the four boxes and copies them all, whichever was toggled. Displaying the
  // processed audio is not among the settings that done stores, so that box starts unchecked in a
  // new dialog.
  for (QCheckBox* box : {m_stereoMerge, m_overlap, m_autoVertZoom, m_displayProcessed}) {
    connect(box, &QCheckBox::toggled, this, [this] {
      m_options.merge = m_stereoMerge->isChecked();
      m_options.overlap = m_overlap->isChecked();
      m_options.autoZoom = m_autoVertZoom->isChecked();
      m_options.processed = m_displayProcessed->isChecked();
      m_loopTuningWindow->update();
    });
  }
  displayLayout->addWidget(m_stereoMerge, 0, 0);
  displayLayout->addWidget(m_overlap, 1, 0);
  displayLayout->addWidget(m_autoVertZoom, 2, 0);
  displayLayout->addWidget(m_displayProcessed, 3, 0);
  auto* zoomRow = new QHBoxLayout;
  zoomRow->addWidget(new QLabel(tr("Zoom"), display));
  // A button group is exclusive by default, so one zoom button stays checked at a time; _NewZoom
  // relies on it.
  auto* zoomGroup = new QButtonGroup(display);
  static const char* const kZoomNames[4] = {"m_zoom1x", "m_zoom2x", "m_zoom4x", "m_zoom8x"};
  for (int i = 0; i < 4; ++i) {
    // Gives 1, 2, 4 and 8, the same factors the constructor accepts from the settings.
    const int factor = 1 << i;
    m_zoomButtons[i] = Button(display, kZoomNames[i], tr("%1 x").arg(factor));
    m_zoomButtons[i]->setCheckable(true);
    m_zoomButtons[i]->setToolTip(factor == 1 ? tr("1 screen point represents 1 audio sample.")
                                             : tr("1 screen point represents %1 audio samples.").arg(factor));
    m_zoomButtons[i]->setChecked(m_options.zoom == factor);
    zoomGroup->addButton(m_zoomButtons[i]);
    connect(m_zoomButtons[i], &QToolButton::clicked, this, &TXFadeLooperDialog::_NewZoom);
    zoomRow->addWidget(m_zoomButtons[i]);
  }
  displayLayout->addLayout(zoomRow, 4, 0);
  lower->addWidget(display);

  auto* right = new QVBoxLayout;
  auto* search = new QGroupBox(tr("Automatic Search"), tab);
  auto* searchLayout = new QFormLayout(search);
  m_labelCurrentLoopMatch = new QLabel(search);
  m_labelCurrentLoopMatch->setObjectName(QStringLiteral("m_labelCurrentLoopMatch"));
  // Reserves room for a wide text, so that the layout does not shift while the numbers change
  // during a search.
  m_labelCurrentLoopMatch->setMinimumWidth(
      m_labelCurrentLoopMatch->fontMetrics().horizontalAdvance(QStringLiteral("-0000 / -0000")));
  searchLayout->addRow(tr("Current Correspondence:"), m_labelCurrentLoopMatch);
  m_desiredLoopMatch = LoopNumberControl(search, "m_desiredLoopMatch", 0, 1000, 0);
  searchLayout->addRow(tr("Aimed Correspondence (0-1000)"), m_desiredLoopMatch);
  m_matchSearchAccuracy = LoopNumberControl(search, "m_matchSearchAccuracy", 1, 9, 0);
  searchLayout->addRow(tr("Search Accuracy (1-9)"), m_matchSearchAccuracy);
  // The correspondence is computed with this accuracy, so the number shown would be out of date
  // after a change.
  connect(m_matchSearchAccuracy, &TNumericEditControl::SignalValueChanged, this,
          [this] { UpdateMatchLabel(); });
  right->addWidget(search);

  auto* memories = new QGroupBox(tr("Temporary Memories"), tab);
  auto* memoryRow = new QHBoxLayout(memories);
  m_memorize = Button(memories, "m_memorize", tr("M"));
  m_memorize->setCheckable(true);
  connect(m_memorize, &QToolButton::toggled, this, &TXFadeLooperDialog::_MemorySaveMode);
  memoryRow->addWidget(m_memorize);
  for (int i = 0; i < 5; ++i) {
    // The temporary byte array lives until the end of the statement, long enough for Button to
    // copy the name.
    m_mem[i] =
        Button(memories, QStringLiteral("m_mem%1").arg(i + 1).toLatin1().constData(), QString::number(i + 1));
    // Disabled until ShowDocument finds out, through _MemorySaveMode, whether there is a loop.
    m_mem[i]->setEnabled(false);
    connect(m_mem[i], &QToolButton::clicked, this, [this, i] { UseMemory(i); });
    memoryRow->addWidget(m_mem[i]);
  }
  right->addWidget(memories);
  m_loopPointLink = new QCheckBox(tr("Link Start and End Points"), tab);
  m_loopPointLink->setObjectName(QStringLiteral("m_loopPointLink"));
  // A search moves one point alone, so linking the points disables the four search buttons. The
  // sample steps stay enabled, as MoveLoopPoint can apply them to both points.
  connect(m_loopPointLink, &QCheckBox::toggled, this, [this](bool linked) {
    m_options.linked = linked;
    for (int i = 4; i < 8; ++i)
      m_pointButtons[i]->setDisabled(linked);
  });
  right->addWidget(m_loopPointLink);
  lower->addLayout(right);
  layout->addLayout(lower);
  return tab;
}

// Builds either crossfade tab: post selects array index 1, object names that end in 2, the kind of
// picture and the slots. It has to run once for each value, because LoadData and UpdateMatchLabel
// use both entries of the arrays.
QWidget* TXFadeLooperDialog::BuildCrossfadeTab(bool post)
{
  const int k = post ? 1 : 0;
  auto* tab = new QWidget(this);
  auto* layout = new QVBoxLayout(tab);
  m_xfadeWindow[k] = new TXFadeEnvelope(tab);
  m_xfadeWindow[k]->setObjectName(post ? QStringLiteral("m_xfadeWindow2") : QStringLiteral("m_xfadeWindow"));
  layout->addWidget(m_xfadeWindow[k], 1);
  m_xfadeGroupBox[k] = new QGroupBox(post ? tr("Crossfade Audio after Loop with Audio of Loop Start")
                                          : tr("Crossfade Audio at End of Loop with Audio before Loop"),
                                     tab);
  m_xfadeGroupBox[k]->setObjectName(post ? QStringLiteral("m_xfadeGroupBox2")
                                         : QStringLiteral("m_xfadeGroupBox"));
  m_xfadeGroupBox[k]->setCheckable(true);
  // Becoming checkable also checks a group box, so it is cleared here until LoadData sets the
  // stored state.
  m_xfadeGroupBox[k]->setChecked(false);
  auto* form = new QFormLayout(m_xfadeGroupBox[k]);
  m_xfadeLength[k] = LoopNumberControl(m_xfadeGroupBox[k], post ? "m_xfadeLength2" : "m_xfadeLength", 0, 100,
                                       3, QStringLiteral("%"));
  m_xfadeShape[k] = LoopNumberControl(m_xfadeGroupBox[k], post ? "m_xfadeShape2" : "m_xfadeShape", 0, 100, 0);
  form->addRow(tr("Length"), m_xfadeLength[k]);
  form->addRow(tr("Shape (from Equal Gain to Equal Power)"), m_xfadeShape[k]);
  m_labelXFadeMs[k] = new QLabel(tab);
  m_labelXFadeMs[k]->setObjectName(post ? QStringLiteral("m_labelXFadeMs2")
                                        : QStringLiteral("m_labelXFadeMs"));
  layout->addWidget(m_xfadeGroupBox[k]);
  layout->addWidget(m_labelXFadeMs[k], 0, Qt::AlignRight);

  TXFadeEnvelope* envelope = m_xfadeWindow[k];
  envelope->Setup(
      &m_host, [this] { return m_host.HasCurrentLoop(); }, m_xfadeGroupBox[k], m_xfadeLength[k],
      m_xfadeShape[k], post ? ELoopCrossfadeMode::kAfterLoop : ELoopCrossfadeMode::kLoopEnd);
  // Captures the pointer by value, since the lambda outlives this method. The envelope is also the
  // receiver of the connections, which therefore end with it.
  auto repaint = [envelope] { envelope->update(); };
  connect(m_xfadeGroupBox[k], &QGroupBox::toggled, envelope, repaint);
  connect(m_xfadeLength[k], &TNumericEditControl::SignalValueChanged, envelope, repaint);
  connect(m_xfadeShape[k], &TNumericEditControl::SignalValueChanged, envelope, repaint);
  if (post) {
    connect(m_xfadeGroupBox[1], &QGroupBox::toggled, this, &TXFadeLooperDialog::_UpdatePostXFadeIndicator);
    connect(m_xfadeGroupBox[1], &QGroupBox::toggled, this, &TXFadeLooperDialog::_UpdatePostXfadeIcon);
    connect(m_xfadeLength[1], &TNumericEditControl::SignalValueChanged, this,
            &TXFadeLooperDialog::_UpdatePostXFadeIndicator);
    connect(envelope, &TXFadeEnvelope::SignalNewXFadeLenFromMouse, this,
            &TXFadeLooperDialog::_NewPostXFadeLenFromMouse);
    connect(envelope, &TXFadeEnvelope::SignalNewXFadeShapeFromMouse, this,
            &TXFadeLooperDialog::_NewPostXFadeShapeFromMouse);
  } else {
    connect(m_xfadeGroupBox[0], &QGroupBox::toggled, this, &TXFadeLooperDialog::_UpdateXFadeIndicator);
    connect(m_xfadeGroupBox[0], &QGroupBox::toggled, this, &TXFadeLooperDialog::_UpdateXfadeIcon);
    connect(m_xfadeLength[0], &TNumericEditControl::SignalValueChanged, this,
            &TXFadeLooperDialog::_UpdateXFadeIndicator);
    connect(envelope, &TXFadeEnvelope::SignalNewXFadeLenFromMouse, this,
            &TXFadeLooperDialog::_NewXFadeLenFromMouse);
    connect(envelope, &TXFadeEnvelope::SignalNewXFadeShapeFromMouse, this,
            &TXFadeLooperDialog::_NewXFadeShapeFromMouse);
  }
  return tab;
}

// Carries the preset into the controls. The two icons are updated explicitly, because a group box
// that already has the wanted state emits no toggled signal.
void TXFadeLooperDialog::LoadData()
{
  m_desiredLoopMatch->SetInitValueInt(m_preset.m_desiredMatch);
  m_matchSearchAccuracy->SetInitValueInt(m_preset.m_searchAccuracy);
  const TLoopTweakerSettings& c = m_preset.m_crossfades;
  m_xfadeGroupBox[0]->setChecked(c.loopCrossfade);
  m_xfadeGroupBox[1]->setChecked(c.postLoopCrossfade);
  m_xfadeLength[0]->SetInitValue(c.loopLength);
  m_xfadeLength[1]->SetInitValue(c.postLoopLength);
  m_xfadeShape[0]->SetInitValueInt(c.loopShape);
  m_xfadeShape[1]->SetInitValueInt(c.postLoopShape);
  _UpdateXfadeIcon();
  _UpdatePostXfadeIcon();
}

void TXFadeLooperDialog::SaveData()
{
  // Has to precede the reads below, which take the values the controls hold after it.
  CommitData();
  m_preset.m_desiredMatch = m_desiredLoopMatch->GetSafeValueInt();
  m_preset.m_searchAccuracy = m_matchSearchAccuracy->GetSafeValueInt();
  TLoopTweakerSettings& c = m_preset.m_crossfades;
  c.loopCrossfade = m_xfadeGroupBox[0]->isChecked();
  c.postLoopCrossfade = m_xfadeGroupBox[1]->isChecked();
  c.loopLength = m_xfadeLength[0]->GetSafeValue();
  c.postLoopLength = m_xfadeLength[1]->GetSafeValue();
  c.loopShape = m_xfadeShape[0]->GetSafeValueInt();
  c.postLoopShape = m_xfadeShape[1]->GetSafeValueInt();
}

// One of the two crossfades is enough, but there must be an active file and a current loop.
bool TXFadeLooperDialog::CanApply() const
{
  return ActiveWave() && m_host.HasCurrentLoop() &&
         (m_xfadeGroupBox[0]->isChecked() || m_xfadeGroupBox[1]->isChecked());
}

void TXFadeLooperDialog::Apply()
{
  if (!BeginApply())
    return;
  // While m_busy is non-zero, OnTargetChanged returns at once and the slots for document changes
  // keep the buffers, so the notifications of the processing do not disturb it. The refresh they
  // would have done follows here.
  ApplyLoopTweaker(m_host, m_preset.m_crossfades, &m_busy);
  m_loopTuningWindow->update();
  UpdateMatchLabel();
}

void TXFadeLooperDialog::OnTargetChanged()
{
  // The host must keep its document and loop while an Apply is working with them.
  if (m_busy)
    return;
  FindCurrentLoop();
  ShowDocument(m_host.GetDocument());
}

// Accepting and rejecting a dialog both end in done, so the display options are stored whichever
// way it is closed, and the next dialog's constructor reads them. The crossfade values are not
// stored here; they belong to the preset.
void TXFadeLooperDialog::done(int result)
{
  TLoopTunerSettings& settings = LoopTunerSettings();
  settings.merge = m_stereoMerge->isChecked();
  settings.overlap = m_overlap->isChecked();
  settings.yAutoZoom = m_autoVertZoom->isChecked();
  settings.xZoom = m_options.zoom;
  TWaveBaseDialog::done(result);
}

// Brings the dialog in line with a document and its current loop. Another document than the host's
// is set there, while for the same one just the loop is looked up again; OnTargetChanged takes the
// second way, as it passes the host's own document. The host has to be up to date before the rest,
// which asks it for the loop.
void TXFadeLooperDialog::ShowDocument(TWave* document)
{
  if (document != m_host.GetDocument())
    m_host.SetDocument(document, 0);
  else
    m_host.FindCurrentLoop();
  _UpdateXFadeIndicator();
  _UpdatePostXFadeIndicator();
  UpdateMatchLabel();
  if (m_copy)
    m_copy->setEnabled(m_host.HasCurrentLoop());
  // Passes the present state of the button, so that the memories are enabled or disabled for the
  // new loop without leaving the save mode.
  _MemorySaveMode(m_memorize->isChecked());
  m_loopTuningWindow->update();
  for (TXFadeEnvelope* envelope : m_xfadeWindow)
    envelope->update();
}

// Asks for a number of copies and inserts them behind the loop. Nothing changes if there is no
// loop or the question is cancelled.
void TXFadeLooperDialog::_Copy()
{
  TWave* wave = m_host.GetDocument();
  if (!wave || !m_host.HasCurrentLoop())
    return;
  TLoopTunerSettings& settings = LoopTunerSettings();
  const std::optional<int> count =
      AskForInt(this, tr("Multi-Copy"), tr("Number of copies"), settings.numCopies, 1, kMaximumLoopCopies);
  if (!count)
    return;
  // Stored before the insertion, so the number is offered again next time even if the insertion
  // fails.
  settings.numCopies = *count;
  // The points are read after the question has been answered, directly before they are used.
  const frame_t start = m_host.HostRequest(ELoopTunerRequest::ltrLoopStart, 0);
  const frame_t end = m_host.HostRequest(ELoopTunerRequest::ltrLoopEnd, 0);
  // A silent error is not shown to the user. The dialog closes after a failure as well as after a
  // success.
  const TStatus inserted = InsertLoopCopies(*wave, start, end, *count);
  if (!inserted && !inserted.Error().IsSilent())
    ShowError(inserted.Error());
  close();
}

QString TXFadeLooperDialog::MatchText() const
{
  return m_labelCurrentLoopMatch->text();
}

// Computes the correspondence of the current loop points at the chosen accuracy and shows the text
// that ComputeLoopMatch writes. Without a loop, or when the computation fails, the label becomes
// empty and does not keep the number of an earlier loop.
void TXFadeLooperDialog::UpdateMatchLabel()
{
  // The loop may have changed its length: the crossfades' indicators follow.
  _UpdateXFadeIndicator();
  _UpdatePostXFadeIndicator();
  QString text;
  if (m_host.HasCurrentLoop()) {
    const frame_t start = m_host.HostRequest(ELoopTunerRequest::ltrLoopStart, 0);
    const frame_t end = m_host.HostRequest(ELoopTunerRequest::ltrLoopEnd, 0);
    if (ComputeLoopMatch(m_host, start, end, ELoopMatchMode::kBoth, m_matchSearchAccuracy->GetSafeValueInt(),
                         &text) == kLoopMatchFailed)
      text.clear();
  }
  m_labelCurrentLoopMatch->setText(text);
}

// Carries out one of the eight point buttons. The searches go to SmartFind, and the sample steps
// are done here, for both points if they are linked.
void TXFadeLooperDialog::MoveLoopPoint(EPointAction action)
{
  if (!m_host.HasCurrentLoop())
    return;
  const int index = int(action);
  if (index >= 4) {
    SmartFind(action == EPointAction::kEndPrevMagic || action == EPointAction::kEndNextMagic,
              action == EPointAction::kEndNextMagic || action == EPointAction::kStartNextMagic);
    return;
  }
  const bool isEnd = action == EPointAction::kEndPrevSample || action == EPointAction::kEndNextSample;
  // A step covers as many samples as one screen point shows, so the picture moves by one point: at
  // zoom 4 a click moves by 4 samples.
  const int step =
      (action == EPointAction::kEndPrevSample || action == EPointAction::kStartPrevSample ? -1 : 1) *
      m_options.zoom;
  bool moved = false;
  const int runs = m_loopPointLink->isChecked() ? 2 : 1;
  // The first run moves the point that was clicked and the second the other one by the same step.
  // A loop from 1000 to 5000, linked, at zoom 4 and with the end moved back, becomes 996 to 4996
  // and keeps its length of 4000.
  for (int run = 0; run < runs; ++run) {
    const bool moveEnd = run == 0 ? isEnd : !isEnd;
    // Read again in each run, so that the second one starts from what the host holds after the
    // first.
    const frame_t start = m_host.HostRequest(ELoopTunerRequest::ltrLoopStart, 0);
    const frame_t end = m_host.HostRequest(ELoopTunerRequest::ltrLoopEnd, 0);
    if (moveEnd)
      moved |= m_host.HostRequest(ELoopTunerRequest::ltrSetLoopEnd, qintptr(end + step)) != 0;
    else
      moved |= m_host.HostRequest(ELoopTunerRequest::ltrSetLoopStart, qintptr(start + step)) != 0;
  }
  // The host answers 0 when it has not moved a point; if neither moved, there is nothing to draw
  // or compute again.
  if (moved) {
    m_loopTuningWindow->update();
    UpdateMatchLabel();
  }
}

// Runs the automatic search for one loop point, towards the end of the file or its beginning, with
// the accuracy and the aimed correspondence of the points tab. It returns when the search is over.
void TXFadeLooperDialog::SmartFind(bool isEnd, bool forward)
{
  TLoopPointSearch search;
  search.isEnd = isEnd;
  search.forward = forward;
  search.accuracy = m_matchSearchAccuracy->GetSafeValueInt();
  search.desiredMatch = m_desiredLoopMatch->GetSafeValueInt();
  // repaint draws at once, while update would just queue a paint event for later. The lambda may
  // capture this, as the search object is local to this call.
  search.repaint = [this] { m_loopTuningWindow->repaint(); };
  // The long search keeps the window painted; user input waits, so the
  // search cannot be started again from inside itself.
  search.processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  // The search moves the point itself through the host; the window is updated either way.
  (void)::SmartFind(m_host, search);
  m_loopTuningWindow->update();
  UpdateMatchLabel();
}

// A memory button stores or recalls the loop points, depending on whether the M button is down.
void TXFadeLooperDialog::UseMemory(int index)
{
  if (!m_host.HasCurrentLoop() || index < 0 || index >= int(m_memories.size()))
    return;
  if (m_memorize->isChecked()) {
    m_memories[index] = {m_host.HostRequest(ELoopTunerRequest::ltrLoopStart, 0),
                         m_host.HostRequest(ELoopTunerRequest::ltrLoopEnd, 0)};
    // Leaving the save mode triggers _MemorySaveMode, which enables the buttons of filled
    // memories. The points therefore have to be stored before this line, or the button just used
    // would be disabled as empty.
    m_memorize->setChecked(false);
    return;
  }
  if (m_memories[index].first < 0)
    return;
  // Recalling sets both points in the host and then asks it to refresh the playback, before the
  // window and the label are drawn from the new loop.
  m_host.HostRequest(ELoopTunerRequest::ltrSetLoopStart, qintptr(m_memories[index].first));
  m_host.HostRequest(ELoopTunerRequest::ltrSetLoopEnd, qintptr(m_memories[index].second));
  m_host.HostRequest(ELoopTunerRequest::ltrRefreshPlayback, 0);
  m_loopTuningWindow->update();
  UpdateMatchLabel();
}

// Answers the wave signals. The window is repainted in any case, but the copy of the unprocessed
// audio and the window's buffers go just when the file's undo stamp differs from the one kept for
// the loop tools, so the late notifications of an Apply leave both in place. Without an active
// file the buffers are dropped too.
void TXFadeLooperDialog::_StrongTuningWindowUpdate()
{
  if (m_busy == 0) {
    if (TWave* wave = ActiveWave()) {
      const quintptr stamp = GetLoopToolStamp(*wave);
      if (stamp != CurrentUndoStamp(*wave)) {
        ReleaseUnprocessedCopy(*wave, ELoopToolOwner::kTweaker);
        m_loopTuningWindow->DropBuffers();
      }
    } else {
      m_loopTuningWindow->DropBuffers();
    }
  }
  m_loopTuningWindow->update();
}

void TXFadeLooperDialog::_UpdateXfadeIcon()
{
  // Index 1 is the loop end crossfade, the second tab added by the constructor; an empty QIcon
  // takes the icon away.
  m_tabs->setTabIcon(1, m_xfadeGroupBox[0]->isChecked()
                            ? QIcon(QStringLiteral(":/icons/crossfade_sinus_right 16.png"))
                            : QIcon());
}

void TXFadeLooperDialog::_UpdatePostXfadeIcon()
{
  m_tabs->setTabIcon(2, m_xfadeGroupBox[1]->isChecked()
                            ? QIcon(QStringLiteral(":/icons/crossfade_sinus_left 16.png"))
                            : QIcon());
}

void TXFadeLooperDialog::_UpdateXFadeIndicator()
{
  // The label depends on the group box and the length, not on the shape, so it is not refreshed
  // when the shape changes.
  UpdateXFadeIndicator(*m_xfadeGroupBox[0], *m_xfadeLength[0], *m_labelXFadeMs[0]);
}

void TXFadeLooperDialog::_UpdatePostXFadeIndicator()
{
  UpdateXFadeIndicator(*m_xfadeGroupBox[1], *m_xfadeLength[1], *m_labelXFadeMs[1]);
}

// Completes a drag of the length handle: the envelope has just reported the value, and the control
// must hold it before the next paint, which reads it from there. The label is refreshed here as
// well, so that it follows the mouse during the drag.
void TXFadeLooperDialog::_NewXFadeLenFromMouse(double v)
{
  m_xfadeLength[0]->SetInitValue(v);
  _UpdateXFadeIndicator();
  m_xfadeWindow[0]->update();
}

void TXFadeLooperDialog::_NewXFadeShapeFromMouse(int v)
{
  m_xfadeShape[0]->SetInitValueInt(v);
  m_xfadeWindow[0]->update();
}

void TXFadeLooperDialog::_NewPostXFadeLenFromMouse(double v)
{
  m_xfadeLength[1]->SetInitValue(v);
  _UpdatePostXFadeIndicator();
  m_xfadeWindow[1]->update();
}

void TXFadeLooperDialog::_NewPostXFadeShapeFromMouse(int v)
{
  m_xfadeShape[1]->SetInitValueInt(v);
  m_xfadeWindow[1]->update();
}

void TXFadeLooperDialog::_NewZoom()
{
  // The buttons exclude each other, so if none of the first three is checked it must be the
  // fourth.
  m_options.zoom = m_zoomButtons[0]->isChecked()   ? 1
                   : m_zoomButtons[1]->isChecked() ? 2
                   : m_zoomButtons[2]->isChecked() ? 4
                                                   : 8;
  m_loopTuningWindow->update();
}

// Sets which memory buttons can be used. In save mode all five are open, otherwise just the filled
// ones: with memory 2 alone filled, button 2 is the one enabled. Without a loop there is nothing
// to store or to set, and the M button is disabled too.
void TXFadeLooperDialog::_MemorySaveMode(bool on)
{
  const bool loop = m_host.HasCurrentLoop();
  m_memorize->setEnabled(loop);
  for (int i = 0; i < 5; ++i)
    m_mem[i]->setEnabled(loop && (on || m_memories[i].first >= 0));
}

// Tells the user that the loop tools need a loop; the uniformizer's window uses it too. It says
// nothing when no file is active, and it returns no result, so the caller goes on either way.
void WarnIfNoLoop()
{
  TWave* wave = TWaveBaseDialog::ActiveWave();
  if (wave && wave->GetMarkerSequence()->GetLoopCount() == 0)
    InfoMessage(QCoreApplication::translate("Audio",
                                            "This function is only usable when there is at least one loop "
                                            "in the active Audio File (loops are defined with green "
                                            "markers)."));
}

void ShowXFadeLooperDialog(QWidget* mainWindow)
{
  // Comes before the window opens. The dialog appears even without a loop, with Copy and the
  // memories disabled.
  WarnIfNoLoop();
  ShowToolDialog<TXFadeLooperDialog>(mainWindow, QStringLiteral("XFadeLooper"));
}

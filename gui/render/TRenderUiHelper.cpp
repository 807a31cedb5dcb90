/*
 * Ties the render widgets to a working copy of the render options and runs the renderings started
 * from them. LoadContext copies the stored options of the document's kind, the widgets edit that
 * copy, and ReadOptions stores it and lets the other helpers of the same kind follow. Start checks
 * the copy, asks the user and follows one job to OnFinished, while StartSeveral does the same for
 * a batch up to OnBatchFinished. While a job or a batch is held, another start stops it.
 */
#include "gui/render/TRenderUiHelper.h"

#include "gui/render/RenderedFileUpload.h"

#include "engine/master/TMasterSection.h"

#include "engine/montage/MontageRenderStart.h"
#include "engine/render/DocumentRenderings.h"
#include "engine/render/RenderQueueMessages.h"
#include "engine/render/RenderStart.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocManager.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TProject.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TMenu.h"
#include "gui/appkit/TRibbonPanel.h"
#include "gui/render/RenderActiveDocument.h"
#include "gui/render/RenderConfirmations.h"
#include "gui/render/RenderControlHelpers.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TTimeFormat.h"
#include "model/cd/MontageCueSheet.h"
#include "model/document/TWave.h"
#include "model/montage/TMontage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

// The latest helper made outside a page. The guarded pointer becomes null when that helper is
// deleted.
QPointer<TRenderUiHelper> g_instance;

// Every helper that lives. The options of a kind are shared: what one helper
// writes back the others show at once, so that none of them later writes
// back a copy older than what the user chose elsewhere.
std::vector<TRenderUiHelper*>& Helpers()
{
  static std::vector<TRenderUiHelper*> helpers;
  return helpers;
}

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRenderUiHelper", text);
}

// A ribbon panel keeps its own visibility rule; another widget is shown or
// hidden, or in a page, where the controls keep their places, enabled or
// disabled.
void AllowPanel(QWidget* panel, bool allowed, bool inPage)
{
  if (!panel)
    return;
  if (inPage)
    panel->setEnabled(allowed);
  else if (auto* ribbonPanel = qobject_cast<TRibbonPanel*>(panel))
    ribbonPanel->SetAllowedVisibility(allowed);
  else
    panel->setVisible(allowed);
}

} // namespace

TRenderUiHelper::TRenderUiHelper(QObject* parent, bool inPage) : QObject(parent), m_inPage(inPage)
{
  if (!inPage)
    g_instance = this;
  Helpers().push_back(this);
}

TRenderUiHelper::~TRenderUiHelper()
{
  // The helper leaves the list first, so no other helper calls it any more. Its job is only asked
  // to cancel; nothing here waits for the job to end.
  std::erase(Helpers(), this);
  if (m_job)
    m_job->cancelled.store(true);
}

TRenderUiHelper* TRenderUiHelper::Instance()
{
  return g_instance.data();
}

void TRenderUiHelper::SetSourceKindButtons(QAbstractButton* single, QAbstractButton* several)
{
  m_singleSource = single;
  m_severalFiles = several;
  single->setChecked(true);
}

void TRenderUiHelper::SetSourceControls(QComboBox* source, QComboBox* regions, QAction* regionAction)
{
  m_source = source;
  m_regions = regions;
  m_regionAction = regionAction;
  source->setWhatsThis(Tr("Select which part of the audio file is to be processed."));
  regions->setWhatsThis(Tr("Select which marked region to process."));
  // Both handlers read the current item themselves, so the index in the signal is not needed.
  connect(source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnSourceChanged(); });
  connect(regions, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { OnRegionChanged(); });
  // A disabled region list means "no region" to the methods that read it. UpdateRegionList enables
  // it once there are named regions.
  regions->setEnabled(false);
}

void TRenderUiHelper::SetInPlaceButton(QRadioButton* button, QAction* action)
{
  m_inPlace = button;
  m_inPlaceAction = action;
  button->setText(Tr("In Place"));
  // A change between radio buttons toggles two of them. Acting only on the one switched on applies
  // the new result once.
  connect(button, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      OnResultChosen(true, false);
  });
}

void TRenderUiHelper::SetUnnamedFileButton(QRadioButton* unnamed)
{
  m_unnamed = unnamed;
  unnamed->setText(Tr("Unnamed File"));
  unnamed->setWhatsThis(
      Tr("If this option is checked, a temporary file will be created. Later you can save it "
         "under a specific name, or discard it."));
  connect(unnamed, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      OnResultChosen(false, false);
  });
}

void TRenderUiHelper::SetNamedFileButton(QRadioButton* named)
{
  m_named = named;
  named->setText(Tr("Named File"));
  named->setWhatsThis(Tr("Use the fields at the right side, to specify the location and name."));
  // The button is checked before the connection is made, so this first state does not count as a
  // choice.
  named->setChecked(true);
  connect(named, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      OnResultChosen(false, true);
  });
}

void TRenderUiHelper::SetFileTitleControl(TLineEdit* title)
{
  m_title = title;
  title->setPlaceholderText(Tr("Name of the file"));
  title->setHasHintButton(true);
  // Return does what the start button does, which includes stopping a running job.
  connect(title, &QLineEdit::returnPressed, this, [this] { Start(); });
  connect(title, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Only the user's edits lock the title; the helper's own writes do not.
    if (m_titleWrites > 0)
      return;
    m_titleLocked = true;
    m_options.fileTitle = text;
  });
  connect(title, &TLineEdit::SignalWantHintMenu, this, [this](QPoint at) {
    TMenu menu;
    FillTitleHintMenu(menu);
    RunHintMenu(menu, at);
  });
}

void TRenderUiHelper::SetFolderControl(TFolderNameControl* folder)
{
  m_folder = folder;
  folder->LineEdit()->setPlaceholderText(Tr("Folder"));
  connect(folder->LineEdit(), &QLineEdit::returnPressed, this, [this] { Start(); });
  connect(folder, &TFolderNameControl::SignalTextChanged, this,
          [this, folder] { m_options.folder = TFileName(folder->GetFolder()); });
  // The folder's hint button sits at the end of its line.
  QAction* hint = folder->LineEdit()->addAction(HintIcon(), QLineEdit::TrailingPosition);
  hint->setObjectName(QStringLiteral("FolderHint"));
  hint->setToolTip(Tr("Folder hints"));
  connect(hint, &QAction::triggered, this, [this, folder] {
    TMenu menu;
    FillFolderHintMenu(menu);
    QLineEdit* edit = folder->LineEdit();
    // The menu opens below the line, near its right end: in a field 200 wide and 24 high, at (180,
    // 24).
    RunHintMenu(menu, edit->mapToGlobal(QPoint(edit->width() - 20, edit->height())));
  });
}

void TRenderUiHelper::SetStartButton(QAbstractButton* start)
{
  // The first button stays: a second call would install the filter and the timer again.
  if (m_start)
    return;
  m_start = start;
  start->installEventFilter(this);
  CallSlotAsync(this, "_SetupTimer");
  RefreshStartButton();
}

// Makes the timer once, with a tick each second, and starts it only if the start button is
// visible. Later shows and hides are handled in eventFilter.
void TRenderUiHelper::_SetupTimer()
{
  if (!m_refresh) {
    m_refresh = new QTimer(this);
    m_refresh->setInterval(1000);
    connect(m_refresh, &QTimer::timeout, this, &TRenderUiHelper::RefreshTick);
  }
  if (m_start && m_start->isVisible())
    m_refresh->start();
}

bool TRenderUiHelper::IsRefreshing() const
{
  return m_refresh && m_refresh->isActive();
}

bool TRenderUiHelper::eventFilter(QObject* watched, QEvent* event)
{
  // Refreshing runs only while the start button is in sight. The direct call of RefreshTick brings
  // the controls up to date at once instead of a second later.
  if (watched == m_start && event->type() == QEvent::Show) {
    _SetupTimer();
    m_refresh->start();
    RefreshTick();
  } else if (watched == m_start && event->type() == QEvent::Hide && m_refresh) {
    m_refresh->stop();
  }
  // The event is only watched, so the button still receives it.
  return QObject::eventFilter(watched, event);
}

void TRenderUiHelper::RefreshTick()
{
  // Nothing changes under an open menu or list.
  if (QApplication::activePopupWidget() || (m_optionsMenu && !m_menuEmbedded && m_optionsMenu->isVisible()))
    return;
  if (m_options.scope == kRenderRange && m_regions && !m_regions->view()->isVisible()) {
    // Refilling the list blocks its signals, so the bounds and the title must be brought up to
    // date by hand afterwards.
    UpdateRegionList();
    OnRegionChanged();
  }
  // A locked title survives this, because UpdateFileTitle then shows the title in the options.
  if (AutoTitle() && !m_options.inPlace && m_options.useSpecifiedFile)
    UpdateFileTitle();
}

void TRenderUiHelper::SetStartAction(QAction* start)
{
  m_startAction = start;
  connect(start, &QAction::triggered, this, [this] { Start(); });
  RefreshStartButton();
}

// Turns the controls to a document. One that cannot be rendered leaves document, options and
// controls as they are.
void TRenderUiHelper::LoadContext(QObject* document)
{
  auto* audio = qobject_cast<TAudioObject*>(document);
  const IDocumentRendering* rendering = audio ? DocumentRenderingOf(*audio) : nullptr;
  if (!rendering)
    return;
  const int context = rendering->Context();
  TAudioObject* previous = m_document.data();
  // The choices made for the previous document are stored while m_context still names its kind;
  // after the change below they would go to the wrong record.
  if (previous && previous != audio)
    ReadOptions();
  // The choices another host holds and has not written back yet are the
  // latest; they come first.
  for (TRenderUiHelper* other : Helpers())
    if (other != this && other->m_document)
      other->WriteBack();
  m_document = audio;
  m_context = context;
  // From here on the controls edit a copy. The stored record changes only in WriteBack and in the
  // two start methods.
  m_options = GetRenderOptions(context);
  // A stored title is never shown again: the document proposes its own.
  m_options.fileTitle.clear();
  m_titleLocked = false;
  RefreshControls();
}

// Called from another helper's ReadOptions. It reads the stored record and never writes it, so
// helpers do not keep answering each other.
void TRenderUiHelper::FollowStoredOptions()
{
  // The title stays this host's own, as it was proposed or typed here.
  const QString title = m_options.fileTitle;
  m_options = GetRenderOptions(m_context);
  m_options.fileTitle = title;
  RefreshControls();
}

void TRenderUiHelper::RefreshControls()
{
  // The order matters: OnSourceChanged takes the scope from the source list, so that list must be
  // filled first. It is filled with signals blocked, hence the direct call.
  FillSourceList();
  UpdateRegionList();
  OnSourceChanged();
  UpdateResultChoice();
  UpdateNamingPanel();
  RefreshStartButton();
}

void TRenderUiHelper::FillSourceList()
{
  if (m_source) {
    // Clearing and filling would otherwise report passing indexes as choices and overwrite the
    // stored scope.
    const QSignalBlocker blocker(m_source);
    m_source->clear();
    if (RendersMontage()) {
      m_source->addItem(Tr("Whole Montage"), int(kRenderWhole));
      m_source->setItemData(0, Tr("The whole audio montage will be rendered"), Qt::ToolTipRole);
      m_source->addItem(Tr("Specific Region"), int(kRenderRange));
      m_source->setItemData(1, Tr("Only one region, defined by markers, will be rendered"), Qt::ToolTipRole);
      const int index = m_source->findData(m_options.scope);
      // A montage offers no selection, so a stored selection scope is not found and the whole
      // montage is chosen.
      m_source->setCurrentIndex(index < 0 ? 0 : index);
      return;
    }
    m_source->addItem(Tr("Whole File"), int(kRenderWhole));
    m_source->setItemData(0, Tr("The whole audio file will be rendered"), Qt::ToolTipRole);
    m_source->addItem(Tr("Selected Audio Range"), int(kRenderSelection));
    m_source->setItemData(1, Tr("Only the selected audio range will be rendered"), Qt::ToolTipRole);
    m_source->addItem(Tr("Specific Region"), int(kRenderRange));
    m_source->setItemData(2, Tr("Only one region, defined by markers, will be rendered"), Qt::ToolTipRole);
    // A stored scope the list does not offer renders the whole file.
    const int index = m_source->findData(m_options.scope);
    m_source->setCurrentIndex(index < 0 ? 0 : index);
  }
}

void TRenderUiHelper::UpdateRegionList()
{
  if (!m_regions)
    return;
  // The blocker keeps the refill from reaching OnRegionChanged; callers that need the new bounds
  // call it themselves.
  const QSignalBlocker blocker(m_regions);
  m_regions->clear();
  m_regionList.clear();
  TAudioObject* document = m_document.data();
  TMarkerSequence* markers = document ? document->GetMarkers() : nullptr;
  if (markers) {
    m_regionList = markers->GetAudioRegions(markers->GetRegionTypeMask(), qint64(document->GetChannelMask()),
                                            document->GetLength(), -1);
    // Unnamed regions go before the combo box is filled. That keeps m_regionList and the items in
    // the same order, which UpdateFileTitle needs to use one index for both.
    std::erase_if(m_regionList, [](const TAudioRegion& region) { return region.name.isEmpty(); });
  }
  const bool any = !m_regionList.empty();
  // The choice is restored by its bounds, not its index, so it survives regions added before it.
  // If no region has these bounds any more, the first one is chosen.
  const int index = document ? FillRegionCombo(
                                   *m_regions, m_regionList, [this](frame_t at) { return PositionText(at); },
                                   m_options.leftBound, m_options.rightBound)
                             : -1;
  // The placeholder carries no key and the list is disabled with it, so it is not read as a
  // region.
  if (!any)
    m_regions->addItem(Tr("No Region"));
  m_regions->setCurrentIndex(index < 0 ? 0 : index);
  m_regions->setEnabled(any);
}

void TRenderUiHelper::OnSourceChanged()
{
  if (!m_source)
    return;
  const QVariant data = m_source->currentData();
  m_options.scope = data.isValid() ? data.toInt() : int(kRenderWhole);
  // The regions are listed as they are now: a region named since the last
  // filling is offered as soon as the user picks a region source.
  UpdateRegionList();
  const bool region = m_options.scope == kRenderRange;
  // Where the list is placed through an action, its visibility is set on the action and not on the
  // widget.
  if (m_regionAction)
    m_regionAction->setVisible(region);
  else if (m_regions)
    m_regions->setVisible(region);
  if (region) {
    // The region's name may be proposed in place of a typed title.
    m_titleLocked = false;
    m_options.fileTitle.clear();
    // The new bounds and the title come before the result and naming panels are updated.
    OnRegionChanged();
  }
  UpdateResultChoice();
  UpdateNamingPanel();
  if (m_menuEmbedded)
    _UpdateOptionsMenu();
}

void TRenderUiHelper::OnRegionChanged()
{
  if (!m_regions || !m_regions->isEnabled()) {
    // The same pair ParseRegionKey gives for an unreadable key: a start after its end stands for
    // no region.
    m_options.leftBound = 1;
    m_options.rightBound = 0;
  } else {
    ParseRegionKey(m_regions->currentData().toString(), m_options.leftBound, m_options.rightBound);
  }
  UpdateFileTitle();
  if (m_menuEmbedded)
    _UpdateOptionsMenu();
}

int TRenderUiHelper::ChosenRegionType() const
{
  if (!m_regions || !m_regions->isEnabled())
    return -1;
  // FillRegionCombo stores the marker type in this role. Without a usable region the answer is -1.
  const QVariant type = m_regions->currentData(Qt::UserRole + 1);
  return type.isValid() ? type.toInt() : -1;
}

void TRenderUiHelper::OnResultChosen(bool inPlace, bool named)
{
  // Two flags hold three results: in place is true and false, a named file false and true, and an
  // unnamed file false for both.
  m_options.inPlace = inPlace;
  m_options.useSpecifiedFile = named;
  UpdateNamingPanel();
  // The popup menu is rebuilt before it shows; the one in a page shows all
  // the time, and the entries of a named file come and go with the result.
  if (m_menuEmbedded)
    _UpdateOptionsMenu();
}

void TRenderUiHelper::UpdateInPlaceButton()
{
  if (RendersMontage()) {
    // A montage goes to an audio CD instead, from the whole montage only.
    const bool whole = m_options.scope == kRenderWhole;
    // With a region chosen the CD button is disabled, so a montage set to go to CD falls back to a
    // named file. Otherwise the result would be one the user can no longer see as a valid choice.
    if (!whole && m_options.inPlace) {
      m_options.inPlace = false;
      m_options.useSpecifiedFile = true;
    }
    // The parameter is generic because the button and the action share these methods but no useful
    // base class.
    const auto showCd = [whole](auto* control) {
      if (!control)
        return;
      control->setText(Tr("CD"));
      control->setWhatsThis(Tr("Burn a CD from the Audio Montage"));
      control->setEnabled(whole);
    };
    showCd(m_inPlace.data());
    showCd(m_inPlaceAction.data());
    if (m_inPlaceAction)
      m_inPlaceAction->setVisible(true);
    else if (m_inPlace)
      m_inPlace->setVisible(true);
    return;
  }
  // The same button may have served a montage before, so its text and state are set back for an
  // audio file.
  if (m_inPlaceAction) {
    m_inPlaceAction->setText(Tr("In Place"));
    m_inPlaceAction->setEnabled(true);
  }
  if (m_inPlace) {
    m_inPlace->setText(Tr("In Place"));
    m_inPlace->setWhatsThis(
        Tr("The audio content is going to be updated. The actual file is not modified until "
           "you save it later."));
    m_inPlace->setEnabled(true);
  }
  if (m_inPlaceAction)
    m_inPlaceAction->setVisible(m_document != nullptr);
  else if (m_inPlace)
    m_inPlace->setVisible(m_document != nullptr);
}

void TRenderUiHelper::UpdateResultChoice()
{
  // This comes first because it may change the result flags that the buttons show below.
  UpdateInPlaceButton();
  if (m_unnamed)
    m_unnamed->setEnabled(true);
  const auto check = [](QRadioButton* button, bool on) {
    if (!button)
      return;
    // Showing the stored result must not run OnResultChosen as if the user had clicked.
    const QSignalBlocker blocker(button);
    button->setChecked(on);
  };
  check(m_inPlace, m_options.inPlace);
  check(m_unnamed, !m_options.inPlace && !m_options.useSpecifiedFile);
  check(m_named, m_options.useSpecifiedFile);
}

void TRenderUiHelper::UpdateOptionsPanel()
{
  // Only a montage going to CD hides the options; audio files always show them.
  AllowPanel(m_optionsPanel, !(RendersMontage() && m_options.inPlace), false);
}

void TRenderUiHelper::UpdateNamingPanel()
{
  UpdateOptionsPanel();
  const bool named = !m_options.inPlace && m_options.useSpecifiedFile;
  AllowPanel(m_namingPanel, named, m_inPage);
  // Title, folder and formats matter only for a named file, so they are left alone for the other
  // results.
  if (!named)
    return;
  UpdateFileTitle();
  SetDefaultFolder();
  ShowFormats();
}

void TRenderUiHelper::SetDefaultFolder()
{
  // A folder already in the options is kept. Otherwise the document's own folder is used if it
  // exists on disk.
  if (m_options.folder.IsEmpty() && m_document) {
    // The music folder, where a user's renderings are looked for, rather
    // than a temporary one that the system may empty.
    const QString own = m_document->GetFileName().GetPath();
    m_options.folder = TFileName(!own.isEmpty() && QDir(own).exists()
                                     ? own
                                     : QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
  }
  if (m_folder) {
    // With its signals blocked, the folder control does not hand the shown folder back as an edit.
    const QSignalBlocker blocker(m_folder);
    m_folder->SetFolder(m_options.folder.qString());
  }
}

QString TRenderUiHelper::ProposeAudioFileTitle() const
{
  const TWave* wave = AudioFileOf(Document());
  // A file the user has not named yet proposes nothing, so the title field is emptied.
  return wave && wave->HasUserFileName() ? wave->GetTitle() : QString();
}

QString TRenderUiHelper::ProposeMontageTitle() const
{
  const TMontage* montage = MontageOf(Document());
  if (!montage)
    return {};
  // The first that fits is proposed: the title of a montage with a file name, the name of its only
  // clip, the first track's name if it is not the default, and last the montage's title. An
  // unsaved montage with the single clip "Intro" proposes "Intro".
  const QString title = montage->GetTitle();
  if (montage->HasUserFileName())
    return title;
  QString candidate;
  if (montage->Clips().Count() == 1) {
    candidate = montage->Clips().At(0)->GetDisplayName(0);
    // A clip name that contains the program's name is passed over, whatever its case.
    if (candidate.contains(QCoreApplication::applicationName(), Qt::CaseInsensitive))
      candidate.clear();
  }
  if (candidate.isEmpty() && montage->GetTrackCount() > 0 && !montage->HasDefaultTrackName(0))
    candidate = montage->GetTrack(0)->GetName();
  return candidate.isEmpty() ? title : candidate;
}

QString TRenderUiHelper::PositionText(frame_t position) const
{
  if (const TWave* wave = AudioFileOf(Document()))
    return wave->Media().FormatTime(position);
  // Without a time format the position is shown as a plain number.
  TTimeFormat format;
  if (m_document && m_document->GetTimeFormat(format))
    return format.FormatPosition(position, true);
  return QString::number(position);
}

void TRenderUiHelper::ShowTitle(const QString& title)
{
  // Writing the same text again would drop the user's selection and move
  // the cursor to the end, under the typing of a user at each refresh.
  if (!m_title || m_title->text() == title)
    return;
  // setText emits textChanged before it returns, so the counter is above zero exactly while the
  // handler sees this write.
  ++m_titleWrites;
  m_title->setText(title);
  --m_titleWrites;
}

void TRenderUiHelper::UpdateFileTitle()
{
  // A proposal is made only with automatic naming on and no lock. It goes to the field alone;
  // WriteBack copies it to the options later.
  if (!m_titleLocked && AutoTitle() && m_document) {
    if (m_options.scope == kRenderRange) {
      const int index = m_regions ? m_regions->currentIndex() : -1;
      // Without a region nothing is proposed, and the title of another
      // document does not stay either.
      const bool region =
          m_regions && m_regions->isEnabled() && index >= 0 && index < int(m_regionList.size());
      ShowTitle(region ? m_regionList[size_t(index)].name : m_options.fileTitle);
      return;
    }
    ShowTitle(RendersMontage() ? ProposeMontageTitle() : ProposeAudioFileTitle());
    return;
  }
  ShowTitle(m_options.fileTitle);
}

// Stores the copy and makes every other helper with a document of this kind show it. Helpers on
// another kind are not touched.
void TRenderUiHelper::ReadOptions()
{
  WriteBack();
  for (TRenderUiHelper* other : Helpers())
    if (other != this && other->m_document && other->m_context == m_context)
      other->FollowStoredOptions();
}

void TRenderUiHelper::WriteBack()
{
  // The fields are read only for a named file, since otherwise they may show values that are out
  // of date.
  if (m_options.useSpecifiedFile && m_title && m_folder) {
    m_options.fileTitle = m_title->text();
    m_options.folder = TFileName(m_folder->GetFolder());
  }
  // Context 0 means no document has been loaded yet, so there is no record to write to.
  if (m_context != 0)
    GetRenderOptions(m_context) = m_options;
}

// Answers false when the user declines or a field is unusable. With several files the title is not
// checked, as each takes its document's, and with own folders the common folder is not checked
// either.
bool TRenderUiHelper::ValidateOptions(bool severalFiles, bool ownFolders)
{
  const TMasterSection* master = TMasterSection::Global();
  if (!m_options.skipMasterSection && master && master->NeedsFreezeWarning() &&
      !OkCancel(
          Tr("The <b>Zumbrel</b> plug-in is being used in \"Auto\" mode. If you render like this, the "
             "start of the file might not be processed optimally (adaptation time). It is recommended to "
             "switch to \"Freeze\" mode.\n\nDo you want to continue anyway?")))
    return false;
  // In place and unnamed results need neither a title nor a folder.
  if (!m_options.useSpecifiedFile)
    return true;
  // The trimmed values stay in the options, so they are what the rendering uses.
  m_options.fileTitle = m_options.fileTitle.trimmed();
  m_options.folder = TFileName(m_options.folder.qString().trimmed());
  if (!ownFolders && (m_options.folder.IsEmpty() || !m_options.folder.HasGoodFormat())) {
    ExclamMessage(Tr("The output folder is not valid.\nPlease select a valid folder."));
    return false;
  }
  if (!severalFiles && !TFileName::IsGoodElement(m_options.fileTitle)) {
    ExclamMessage(Tr("The output file name is not valid."));
    return false;
  }
  // The fields remember what was rendered with, for the next time.
  if (!severalFiles && m_title && m_title->isEnabled() && m_title->isVisible())
    RememberText(*m_title, m_options.fileTitle);
  if (ownFolders)
    return true;
  // The folder is made only once both the folder and the title have passed.
  QDir().mkpath(m_options.folder.qString());
  if (m_folder)
    RememberText(*m_folder->LineEdit(), m_options.folder.qString());
  return true;
}

// Answers true only when a new job has started. Stopping a running one answers false, as do a
// refusal, an error and the way to the audio CD.
bool TRenderUiHelper::Start()
{
  if (m_job) {
    // The job is only asked to stop. m_job stays set until OnFinished, so the button keeps reading
    // "Stop" meanwhile.
    m_job->cancelled.store(true);
    return false;
  }
  if (m_batch) {
    m_batch->Stop();
    return false;
  }
  // Another kind of document active renders nothing; without any, the
  // controls' own document (a closed one is gone) is rendered.
  TDocument* active = TDocManager::Instance().ActiveDoc();
  auto* document = active ? qobject_cast<TAudioObject*>(active) : m_document.data();
  IDocumentRendering* rendering = document ? DocumentRenderingOf(*document) : nullptr;
  if (!rendering)
    return false;
  // If another document has become active, its options are loaded before anything is read or
  // checked.
  if (document != m_document)
    LoadContext(document);
  // The typed title and folder reach the options here, before they are checked.
  ReadOptions();
  if (!ValidateOptions())
    return false;
  ApplyResultPlacement(m_options);
  // The options are stored a second time because the check trims texts after ReadOptions has
  // stored them.
  GetRenderOptions(m_context) = m_options;
  if (!ConfirmRenderAgain(*document))
    return false;
  // For a montage the in-place flag means the audio CD, so no rendering job is made.
  if (m_context == kRenderContextMontage && m_options.inPlace) {
    // "CD": the montage is written to an audio CD by its own command.
    emit TRenderPageRequests::Instance().SignalAudioCdWritingRequested();
    return false;
  }
  TRenderRequest request;
  TOverwritePolicy policy;
  // The policy is a local variable: the pointer is good only until this method returns.
  request.overwritePolicy = &policy;
  // The questions are handed over with the request instead of being asked here. For an audio file
  // the montage is null, which ConfirmMontageBypass answers with true.
  request.confirm = [montage = MontageOf(document)](const TRenderOptions& options) {
    return ConfirmMontageBypass(montage) && ConfirmBypassedPluginsOption(options);
  };
  TResult<TRenderJob> started = rendering->Render(request, *document, m_options);
  if (!started) {
    // A silent error ends the start without a message.
    if (!started.Error().IsSilent())
      StopMessage(started.Error().text);
    return false;
  }
  FollowJob(started.Value());
  return true;
}

namespace {

// The rendered CD image opens as the montage its cue sheet describes; a
// sheet that cannot be read is told.
void ReopenCdImage(const TFileName& image, const TFilePlacement& placement)
{
  const QFileInfo info(image.qString());
  // Only the last suffix is replaced: "my.disc.wav" looks for "my.disc.cue" in the same folder.
  const TFileName sheet(info.dir().filePath(info.completeBaseName() + QStringLiteral(".cue")));
  // A missing sheet ends this without a message, unlike one that cannot be read.
  if (!QFileInfo::exists(sheet.qString()))
    return;
  TResult<std::unique_ptr<TMontage>> montage = MontageFromCueSheet(sheet, ECdImportMode::kStandard);
  if (!montage) {
    if (!montage.Error().IsSilent())
      StopMessage(montage.Error().text);
    return;
  }
  // On success the project owns the montage and the pointer lets go of it. If the insertion fails,
  // the pointer still owns the montage and deletes it.
  if (TProject::Instance().InsertDoc(montage.Value().get(), TDocManager::kVisible,
                                     placement.IsValidForView() ? placement : TFilePlacement::DefaultValid(),
                                     1))
    (void)montage.Value().release(); // the project's now
}

} // namespace

void TRenderUiHelper::FollowJob(const TRenderJob& job)
{
  job->runSettings.announceCompletion = true;
  // The end is queued to this thread: connected now, it is not missed.
  connect(job.data(), &TRenderingOpcodes::Finished, this, &TRenderUiHelper::OnFinished);
  m_job = job;
  // What happens to the result is settled now, so changes to the controls during the rendering do
  // not affect it.
  m_delivery = DeliveryOf(m_options, *job);
  RefreshStartButton();
}

TRenderUiHelper::TDelivery TRenderUiHelper::DeliveryOf(const TRenderOptions& options,
                                                       const TRenderingOpcodes& job)
{
  TDelivery delivery;
  // An unnamed result is only of use opened: the user saves or discards it there.
  delivery.open = options.openResult || !options.useSpecifiedFile;
  delivery.placement = options.placement;
  // Only a named file can be uploaded: the menu offers the option for those alone.
  delivery.upload = options.uploadToSoundCloud && options.useSpecifiedFile && !options.inPlace;
  // All four conditions must hold; the last one comes from the job itself and not from the
  // options.
  delivery.reopenCdImage = options.writeCueSheet && options.reopenCueSheet && options.scope == kRenderWhole &&
                           job.writeCdImageSheet;
  return delivery;
}

void TRenderUiHelper::Deliver(const TDelivery& delivery, const TRenderingOpcodes& job)
{
  // Reopening the CD image as a montage takes the place of opening the audio file. The upload
  // below does not depend on either.
  if (delivery.reopenCdImage) {
    for (const TFileName& name : job.WrittenNames())
      ReopenCdImage(name, delivery.placement);
  } else if (delivery.open && delivery.placement.IsValidForView()) {
    // Each written file opens as a document when the options ask for it.
    for (const TFileName& name : job.WrittenNames())
      TMainThreadVitalMessageManager::PostOrExecute(new TMessOpenWaveFile(
          name, !job.resultUsesMasterSection,
          [](const TError& error) {
            if (!error.IsSilent())
              StopMessage(error.text);
          },
          delivery.placement));
  }
  // The upload function may be unset, and calling an empty one would throw.
  if (delivery.upload && RenderedFileUpload())
    for (const TFileName& name : job.WrittenNames())
      RenderedFileUpload()(name.qString());
}

void TRenderUiHelper::OnFinished(bool success)
{
  // This copy keeps the job alive to the end of the method. m_job is cleared first, because the
  // message boxes below run an event loop in which a new start must not be taken for a stop.
  TRenderJob job = m_job;
  m_job.reset();
  RefreshStartButton();
  if (!job)
    return;
  const TStatus result = job->Result();
  QString text;
  if (success) {
    text = Tr("Processing is complete for %1.").arg(job->title);
    for (const TFileName& name : job->WrittenNames())
      text += QStringLiteral("\n") + name.qString();
  } else {
    text = result.Error().text;
  }
  // Listeners hear of the end before the files are opened and before a message box waits for the
  // user.
  emit RenderFinished(success, text);
  if (success)
    Deliver(m_delivery, *job);
  if (success && job->runSettings.announceCompletion)
    InfoMessage(text);
  else if (!success && !result.Error().IsSilent())
    StopMessage(text);
}

namespace {

// The folder each document's output goes to.
TFileName OutputFolderOf(const TAudioObject& document, const TRenderOptions& options, bool ownFolder)
{
  if (!ownFolder)
    return options.folder;
  const QString file = document.GetFileName().qString();
  // A document without a file has no folder of its own, so the result is empty.
  return file.isEmpty() ? TFileName() : TFileName(QFileInfo(file).absolutePath());
}

// The report of a batch: the files written, then each document that was
// not rendered with its reason.
QString BatchReport(const TRenderBatch& batch)
{
  QString text = batch.WasStopped() ? Tr("The rendering was stopped.") + QStringLiteral("\n") : QString();
  text += Tr("Processing is complete for %1 of %2 files.").arg(batch.SucceededCount()).arg(batch.Count());
  for (const TRenderBatch::TOutcome& outcome : batch.Outcomes())
    for (const TFileName& name : outcome.written)
      text += QStringLiteral("\n") + name.qString();
  QString failures;
  // Each failure gets one line. "Not started." comes before the error's own text, and an error
  // without text reads as cancelled or as failed.
  for (const TRenderBatch::TOutcome& outcome : batch.Outcomes()) {
    if (outcome.succeeded)
      continue;
    QString reason = outcome.error.text;
    if (!outcome.done)
      reason = Tr("Not started.");
    else if (reason.isEmpty())
      reason = outcome.error.cancelled ? Tr("Cancelled.") : Tr("The rendering failed.");
    failures += QStringLiteral("\n\"%1\": %2").arg(outcome.name, reason);
  }
  if (!failures.isEmpty())
    text += QStringLiteral("\n\n") + Tr("Not rendered:") + failures;
  return text;
}

} // namespace

// Renders each document whole, as one batch. All items are prepared first, so a refusal on the way
// starts nothing.
bool TRenderUiHelper::StartSeveral(const QList<TAudioObject*>& documents, bool ownFolders)
{
  // While anything renders, a start stops it.
  if (m_job || m_batch)
    return Start();
  if (documents.isEmpty())
    return false;
  ReadOptions();
  if (!ValidateOptions(true, ownFolders))
    return false;
  ApplyResultPlacement(m_options);
  GetRenderOptions(m_context) = m_options;
  std::vector<TRenderBatch::TItem> items;
  QMap<QString, QList<int>> byFolder;
  for (TAudioObject* document : documents) {
    const IDocumentRendering* rendering = document ? DocumentRenderingOf(*document) : nullptr;
    // An entry without a rendering stays in the batch under the present kind, so the report can
    // count it.
    const ERenderContext context = rendering ? rendering->Context() : ERenderContext(m_context);
    // Each kind renders with its own options; the result and the folder
    // are the ones chosen here.
    TRenderOptions options = context == m_context ? m_options : GetRenderOptions(context);
    if (context != m_context) {
      options.inPlace = m_options.inPlace;
      options.useSpecifiedFile = m_options.useSpecifiedFile;
      options.placement = m_options.placement;
    }
    // One montage set to go to CD refuses the whole batch, not just its own item.
    if (context == kRenderContextMontage && options.inPlace) {
      ExclamMessage(Tr("An audio montage goes to a CD on its own: render several montages to files."));
      return false;
    }
    // Each file whole: a selection or a region is the active file's alone.
    options.scope = kRenderWhole;
    options.fileTitle = document ? document->GetTitle() : QString();
    options.folder = document ? OutputFolderOf(*document, m_options, ownFolders) : TFileName();
    // The index is the place the item is about to take. The cleaned path brings different
    // spellings of one folder together.
    byFolder[QDir::cleanPath(options.folder.qString())].append(int(items.size()));
    items.push_back({document, options});
  }
  // No two outputs under one name in one folder.
  for (const QList<int>& sharing : byFolder) {
    QStringList titles;
    for (int i : sharing)
      titles << items[size_t(i)].options.fileTitle;
    // The new titles are matched by position. Two documents called "Take" get different titles in
    // one folder, while in two folders both keep theirs.
    titles = DistinctTitles(titles);
    for (int n = 0; n < sharing.size(); ++n)
      items[size_t(sharing[n])].options.fileTitle = titles[n];
  }
  // The questions are asked for each document by this callback. The helper is the parent, so the
  // batch is deleted with it at the latest.
  auto* batch = new TRenderBatch(
      std::move(items),
      [](TAudioObject& document, const TRenderOptions& options) {
        return ConfirmRenderAgain(document) && ConfirmMontageBypass(MontageOf(&document)) &&
               ConfirmBypassedPluginsOption(options);
      },
      this);
  m_batch = batch;
  connect(batch, &TRenderBatch::DocumentStarted, this, [this, batch](int index, const TRenderJob& job) {
    // Each file is delivered as its rendering ends; the batch reports once.
    const TDelivery delivery = DeliveryOf(batch->Item(index).options, *job);
    // The connection lives in the job: it holds no reference to it.
    QPointer<TRenderingOpcodes> finished = job.data();
    connect(job.data(), &TRenderingOpcodes::Finished, this, [delivery, finished](bool success) {
      if (success && finished)
        Deliver(delivery, *finished);
    });
  });
  // The queued connection runs OnBatchFinished from the event loop, after the batch's own code has
  // returned, even if the batch ends within Start.
  connect(batch, &TRenderBatch::Finished, this, &TRenderUiHelper::OnBatchFinished, Qt::QueuedConnection);
  batch->Start();
  RefreshStartButton();
  return true;
}

void TRenderUiHelper::OnBatchFinished()
{
  TRenderBatch* batch = m_batch.data();
  // The batch is let go before the report, so the button reads "Start" again and a new start is
  // possible while the message is open.
  m_batch.clear();
  RefreshStartButton();
  if (!batch)
    return;
  // The deletion waits for the event loop, so the counts and the report can still be read below.
  batch->deleteLater();
  // One failure is enough for the batch to be reported as not successful: 3 of 4 files written
  // gives the stop message, with the reason for the fourth.
  const bool success = batch->SucceededCount() == batch->Count();
  const QString text = BatchReport(*batch);
  emit RenderFinished(success, text);
  if (success)
    InfoMessage(text);
  else
    StopMessage(text);
}

void TRenderUiHelper::RefreshStartButton()
{
  const QString text = m_job || m_batch ? Tr("Stop") : Tr("Start");
  // The action, where there is one, carries the text; otherwise the button itself does.
  if (m_startAction)
    m_startAction->setText(text);
  else if (m_start)
    m_start->setText(text);
}

void StartActiveRender()
{
  // Without a living helper outside a page this does nothing. During a rendering it stops that
  // rendering, as Start does.
  if (TRenderUiHelper* helper = TRenderUiHelper::Instance())
    helper->Start();
}

/*
 * Carries out a save under another name for one document, with the application's shared file
 * browser as the folder view. Each show attaches the browser, rebuilds the actions of its Save
 * button and then sets the fields up for the document; hiding detaches it again. m_waveData serves
 * audio files and m_genericData the other kinds, m_active points at the one in use, and both work
 * on the same m_widgets, m_selector and m_mode. A click on the button, Return in the name field
 * and the browser's own Save end in SaveNow, which lets the document do the writing.
 */
#include "gui/backstage/TBackstageSaveAsPage.h"

#include "framework/appkit/CallSlotAsync.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/filebrowser/TFileBrowser.h"
#include "model/document/TWave.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_SaveAs", text);
}

TFileBrowser* Browser()
{
  return TFileBrowser::Instance();
}

} // namespace

// The shared file browser as the save-as data sees it.
class TBackstageSaveAsPage::TBrowserLink : public ISaveAsBrowser
{
public:
  QString CurrentPath() const override { return Browser()->CurrentPath(); }
  void ShowFolder(const QString& folder) override { Browser()->ShowFolder(folder); }
  void SelectFile(const TFileName& name) override { Browser()->SelectPath(name.qString()); }
};

TBackstageSaveAsPage::TBackstageSaveAsPage(TBackstageView* view)
    : TBackstagePage(view, false), m_browser(std::make_unique<TBrowserLink>()),
      m_waveData(&m_widgets, &m_selector, &m_mode, QString(), true),
      m_genericData(&m_widgets, &m_selector, &m_mode, QString(), true)
{
  BuildForm();
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Save As"));
  SetPageIcon(Icon("save_as 16"));
  connect(m_fileTitle, &TLineEdit::SignalTextChanged, this, &TBackstageSaveAsPage::_EnableSaveButton);
  // Return and Enter in the name field are the field's own: they save as
  // the browser's Save does, and neither the window's command bound to the
  // key (playback) nor the backstage's default action runs as well.
  m_fileTitle->SetReportedKeys(TLineEdit::kReportReturnKey | TLineEdit::kReportEnterKey);
  m_menuParentWidget->hide();
  // This box stays hidden. It carries the copy choice to the save-as data, and PrepareForDocument
  // and SaveNow set it.
  m_copyBox = new QCheckBox(this);
  m_copyBox->setObjectName("m_saveCopy");
  m_copyBox->hide();
  // The page offers the copy through its own command, not a check box.
  m_waveData.SetCopyBoxOffered(false);
  m_genericData.SetCopyBoxOffered(false);
  connect(m_audioFormatSelector, &TPresetBox::SignalLoadedPreset, this, &TBackstageSaveAsPage::_LoadedPreset);
  connect(m_audioFormatSelector, &TPresetBox::SignalEditedPreset, this,
          &TBackstageSaveAsPage::RefreshForFormat);

  // Both save-as data objects hold the address of m_widgets, so filling it once here, after the
  // controls exist, serves the two.
  m_widgets.owner = this;
  m_widgets.saveCopy = m_copyBox;
  m_widgets.fileTitle = m_fileTitle;
  m_widgets.browser = m_browser.get();
  m_widgets.copyOptionListener = this;
}

TBackstageSaveAsPage::~TBackstageSaveAsPage()
{
  // The shared browser outlives the page: it must not call back into it.
  if (TFileBrowser::HasInstance()) {
    disconnect(Browser(), nullptr, this, nullptr);
    disconnect(Browser()->ExtraSaveButton(), nullptr, this, nullptr);
  }
  // Destroying an action also takes it off the shared button.
  delete m_saveAction;
  delete m_saveCopyAction;
}

void TBackstageSaveAsPage::BuildForm()
{
  setObjectName("Backstage_SaveAs");
  resize(894, 622);
  setMinimumSize(637, 445);
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName("horizontalLayout_3");
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* placeHolder = nullptr;
  m_menuParentWidget = CreateMenuParentWidget(&placeHolder);
  layout->addWidget(m_menuParentWidget);

  auto* right = new QWidget(this);
  right->setObjectName("widget_2");
  auto* column = new QVBoxLayout(right);
  column->setObjectName("verticalLayout");
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetMinimumSize);
  m_frame = new QFrame(right);
  m_frame->setObjectName("frame");
  m_grid = new QGridLayout(m_frame);
  m_grid->setObjectName("gridLayout");
  m_grid->setSpacing(4);
  m_grid->setContentsMargins(0, 0, 0, 4);
  m_grid->setColumnMinimumWidth(0, 90);

  m_labFileTitle = new QLabel(PageText("<b>Name</b>"), m_frame);
  m_labFileTitle->setObjectName("m_labFileTitle");
  m_labFileTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_fileTitle = new TFileTitleControl(m_frame);
  m_fileTitle->setObjectName("m_fileTitle");
  m_labFileTitle->setBuddy(m_fileTitle);
  m_includeFileList = new QCheckBox(PageText("Include File List"), m_frame);
  m_includeFileList->setObjectName("m_includeFileList");
  m_labFileFormat = new QLabel(PageText("<b>Format</b>"), m_frame);
  m_labFileFormat->setObjectName("m_labFileFormat");
  m_labFileFormat->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_audioFormatSelector = new TPresetBox(m_frame);
  m_audioFormatSelector->setObjectName("m_audioFormatSelector");
  m_audioFormatSelector->setMinimumWidth(150);
  m_audioFormatSelector->SetRightIcon(QIcon(":/icons/cabinet 16.png"));
  m_audioFormatSelector->setProperty("ReadPresetOnly", true);
  m_audioFormatSelector->setProperty("CanRestoreFactorySettings", false);
  m_audioFormatSelector->setProperty("CanExplorePreset", false);
  m_audioFormatSelector->setWhatsThis(PageText(
      "Here you can select an existing audio file configuration, or create a new one.\n\nSee also <a "
      "href=\"preset_system.html\">Preset System</a>"));
  m_labFileFormat->setBuddy(m_audioFormatSelector);
  m_keepSettings = new QCheckBox(PageText("Keep This Format for next Time"), m_frame);
  m_keepSettings->setObjectName("m_keepSettings");

  m_grid->addWidget(m_labFileTitle, 0, 0);
  m_grid->addWidget(m_fileTitle, 0, 1);
  m_grid->addWidget(m_includeFileList, 0, 2);
  m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
  m_grid->addWidget(m_labFileFormat, 1, 0);
  m_grid->addWidget(m_audioFormatSelector, 1, 1);
  m_grid->addWidget(m_keepSettings, 1, 2);
  column->addWidget(m_frame);

  m_subPages = new QStackedWidget(right);
  m_subPages->setObjectName("m_subPages");
  column->addWidget(m_subPages, 1);
  layout->addWidget(right, 1);
  setTabOrder(m_keepSettings, m_includeFileList);
}

QToolButton* TBackstageSaveAsPage::SaveButton() const
{
  return TFileBrowser::HasInstance() ? Browser()->ExtraSaveButton() : nullptr;
}

void TBackstageSaveAsPage::ConfigureForDocType(int docType)
{
  m_docType = docType;
  const bool wave = docType == kDocTypeWave;
  m_labFileFormat->setVisible(wave);
  m_audioFormatSelector->setVisible(wave);
  m_keepSettings->setVisible(wave);
  m_includeFileList->setVisible(docType == kDocTypeBatch);

  // For other kinds these entries go back to null. The two data objects share m_widgets, which
  // would otherwise keep pointing at the controls of the last audio file, hidden by now.
  m_widgets.keepFormat = wave ? m_keepSettings : nullptr;
  m_widgets.formatBox = wave ? m_audioFormatSelector : nullptr;
  m_widgets.info = wave && TFileBrowser::HasInstance() ? Browser()->CommentLabel() : nullptr;
  // The cast gives both branches one pointer type. PrepareForDocument uses m_active soon after, so
  // it has to call this method first.
  m_active = wave ? static_cast<TSaveAsData*>(&m_waveData) : &m_genericData;
  // The browser is shared, so it is touched only while this page shows; a hidden page catches up
  // when showEvent runs PrepareForDocument. A type of 0 stands for no document and leaves the
  // browser's type alone.
  if (TFileBrowser::HasInstance() && isVisible()) {
    Browser()->CommentLabel()->setVisible(wave);
    if (docType)
      Browser()->SetDocType(unsigned(docType));
  }
}

void TBackstageSaveAsPage::ConfigureForDocument(TDocument* document)
{
  // A hidden page just remembers the document. showEvent does the preparing, and prefers the
  // active document if there is one.
  m_document = document;
  if (isVisible())
    PrepareForDocument();
}

void TBackstageSaveAsPage::PrepareForDocument()
{
  TDocument* document = m_document;
  {
    const QSignalBlocker blocker(m_copyBox);
    m_copyBox->setChecked(false);
  }
  m_mode = TSaveMode(TSaveMode::kSaveAs);
  ConfigureForDocType(document ? document->GetDocType() : 0);
  if (!document) {
    m_fileTitle->clear();
    return;
  }
  // The document names the extension it needs, and m_active has to know it before Begin.
  const QString required = document->PrepareSaveAs(m_selector, m_mode, nullptr, nullptr);
  m_active->SetRequiredExtension(required);
  m_waveData.SetUserWantsCopy(false);
  if (AudioFileOf(document)) {
    m_waveData.InitForWave(document, nullptr);
    m_audioFormatSelector->SetEditCallback([this] { return m_waveData.EditFormat(); });
  } else {
    m_genericData.UpdateCopyBoxVisibility();
  }
  m_active->Begin(document);
  // Follows Begin, since it works on the name in the field and on the chosen format.
  RefreshForFormat();
  _EnableSaveButton();
}

void TBackstageSaveAsPage::RefreshForFormat()
{
  if (!IsWaveDocument() || !m_document || !TFileBrowser::HasInstance())
    return;
  // The extension goes into the name first, since the title read at the end of this method selects
  // the file in the browser.
  m_waveData.ApplyExtensionToName();
  m_waveData.ShowFormatTitle();
  m_waveData.UpdateCopyOption();
  const QByteArray extension = m_waveData.ChosenFormat().Extension().toLower();
  if (!extension.isEmpty())
    Browser()->SetFilterState(extension);
  QString folder = Browser()->CurrentPath();
  // The folder "/music" and the title "take.wav" give "/music/take.wav". With "/music/" no second
  // slash is added, and an empty folder leaves the title on its own.
  if (!folder.isEmpty() && !folder.endsWith('/'))
    folder += '/';
  Browser()->SelectPath(folder + m_fileTitle->GetFileTitle());
}

void TBackstageSaveAsPage::_LoadedPreset(TAbstractPreset::EType, int)
{
  RefreshForFormat();
}

void TBackstageSaveAsPage::_SaveNow(bool saveCopy)
{
  SaveNow(saveCopy);
}

void TBackstageSaveAsPage::_SaveNow()
{
  SaveNow(false);
}

void TBackstageSaveAsPage::_SaveCopy()
{
  SaveNow(true);
}

void TBackstageSaveAsPage::_SaveAsContext()
{
  // Save comes first. Once _OnNewSaveCopyOption has left just the copy, Save is disabled and the
  // same click or key makes a copy. Nothing happens before the actions exist.
  if (m_saveAction && m_saveAction->isEnabled())
    m_saveAction->trigger();
  else if (m_saveCopyAction && m_saveCopyAction->isEnabled())
    m_saveCopyAction->trigger();
}

void TBackstageSaveAsPage::_EnableSaveButton()
{
  // A name made of blanks counts as empty. The shared button is left alone while this page is
  // hidden.
  if (TFileBrowser::HasInstance() && isVisible())
    Browser()->EnableSaveButton(!m_fileTitle->text().trimmed().isEmpty());
}

void TBackstageSaveAsPage::_FileNameSelected(const QString& path)
{
  // An empty path keeps the name typed so far. A path such as "/music/take.wav" puts "take.wav"
  // into the field.
  if (!path.isEmpty())
    m_fileTitle->SetFileTitle(QFileInfo(path).fileName());
}

void TBackstageSaveAsPage::_OnNewSaveCopyOption(bool copyMode, bool copyChoice)
{
  QToolButton* button = SaveButton();
  if (!button || !m_saveAction || !m_saveCopyAction)
    return;
  // copyMode true with copyChoice false leaves just the copy: Save is disabled and the button
  // reads "Save Copy". With both true, or with copyMode false, both actions are enabled and the
  // button reads "Save".
  const bool onlyCopy = copyMode && !copyChoice;
  m_saveAction->setEnabled(!onlyCopy);
  m_saveCopyAction->setEnabled(true);
  button->setText(onlyCopy ? PageText("Save Copy") : PageText("Save"));
}

void TBackstageSaveAsPage::SaveNow(bool saveCopy)
{
  TDocument* document = m_document;
  if (!document)
    return;
  {
    // The hidden box has to agree with the command before m_active works out the path.
    const QSignalBlocker blocker(m_copyBox);
    m_copyBox->setChecked(saveCopy);
  }
  // The control explains what is wrong with a title itself.
  if (!m_fileTitle->CheckWarnValidFileTitle(true))
    return;
  const TFileName chosen = m_active->ChosenPath();
  if (chosen.IsEmpty())
    return;
  // Tells hideEvent that ChosenPath has already run during this visit, so it is not run again
  // there. showEvent resets the flag.
  m_saving = true;
  m_selector.SetFileNames({chosen});
  m_mode.kind = saveCopy ? TSaveMode::kSaveCopy : TSaveMode::kSaveAs;
  const TStatus saved = document->DoWhenSaveAsConfirmed(m_selector, m_mode, nullptr);
  // The document may have turned the save into a copy; the next one starts afresh.
  m_mode.kind = TSaveMode::kSaveAs;
  if (saved) {
    CloseBackstageView();
    return;
  }
  // A refused or failed save keeps the page as it was, for another try.
  ShowError(saved.Error());
}

void TBackstageSaveAsPage::AttachFileBrowser()
{
  TFileBrowser* browser = Browser();
  // Set at each show, because another user of the shared browser may have left it in a different
  // mode.
  browser->SetFileAction(kFileActionSaveWithBrowserButton);
  SetupBrowserSaveButton();
  connect(browser, &TFileBrowser::SignalFileNameSelected, this, &TBackstageSaveAsPage::_FileNameSelected,
          Qt::UniqueConnection);
  // The browser's own Save (Return in its list or in the name field)
  // respects a forced copy too: a format that can only be written as a
  // copy is never taken over by the document through the keyboard.
  connect(browser, &TFileBrowser::SignalUserHasPressedSave, this, &TBackstageSaveAsPage::_SaveAsContext,
          Qt::UniqueConnection);
  // hideEvent cuts the connections from the browser to the page but not these two, which run from
  // the field to the browser. The unique flag keeps a second show from adding them again, which
  // would call accept twice for one key press.
  connect(m_fileTitle, &TLineEdit::SignalReturnKey, browser, &QDialog::accept, Qt::UniqueConnection);
  connect(m_fileTitle, &TLineEdit::SignalEnterKey, browser, &QDialog::accept, Qt::UniqueConnection);
  // The index is negative on the first show, and again if the browser was moved to another parent
  // meanwhile.
  if (m_subPages->indexOf(browser) < 0)
    m_subPages->addWidget(browser);
  m_subPages->setCurrentWidget(browser);
}

void TBackstageSaveAsPage::SetupBrowserSaveButton()
{
  QToolButton* button = SaveButton();
  // The connect at the end has no unique flag, so a connection left over from an earlier call
  // would run the save twice for one click.
  disconnect(button, nullptr, this, nullptr);
  delete m_saveAction;
  delete m_saveCopyAction;
  // Takes off what other users of the shared button have left on it. actions() returns a copy of
  // the list, so removing entries does not disturb the loop.
  for (QAction* action : button->actions())
    button->removeAction(action);
  m_saveAction = new QAction(PageText("Save"), this);
  m_saveAction->setObjectName("Save");
  m_saveCopyAction = new QAction(PageText("Save Copy"), this);
  m_saveCopyAction->setObjectName("SaveCopy");
  connect(m_saveAction, &QAction::triggered, this, qOverload<>(&TBackstageSaveAsPage::_SaveNow));
  connect(m_saveCopyAction, &QAction::triggered, this, &TBackstageSaveAsPage::_SaveCopy);
  button->addAction(m_saveAction);
  button->addAction(m_saveCopyAction);
  button->setText(PageText("Save"));
  connect(button, &QToolButton::clicked, this, &TBackstageSaveAsPage::_SaveAsContext);
}

void TBackstageSaveAsPage::FitNameColumnToBrowser()
{
  // Column 1 holds the name field and the format box, so both get at least the width of the
  // browser's combo.
  if (isVisible() && TFileBrowser::HasInstance())
    m_grid->setColumnMinimumWidth(1, Browser()->LookInComboWidth());
}

void TBackstageSaveAsPage::showEvent(QShowEvent* event)
{
  m_saving = false;
  // Without an active document the one given to ConfigureForDocument stays.
  if (TDocument* active = ActiveDocument())
    m_document = active;
  // The button's actions must exist before PrepareForDocument runs, since _OnNewSaveCopyOption
  // changes nothing without them. Qt already reports the page as visible during its show event, so
  // the isVisible tests in the methods called from here pass.
  AttachFileBrowser();
  TBackstagePage::showEvent(event);
  PrepareForDocument();
  CallSlotAsync(m_fileTitle, "setFocus");
  FitNameColumnToBrowser();
}

void TBackstageSaveAsPage::hideEvent(QHideEvent* event)
{
  // Leaving without saving still keeps the chosen format (and whether to
  // keep it) for the next save, as the dialog does.
  if (!m_saving && m_document && IsWaveDocument() &&
      CheckWarnValidFileTitle(m_fileTitle->text().trimmed(), false))
    // Only the remembered format matters here: the name itself is built again when saving.
    (void)m_waveData.ChosenPath();
  // Gives the shared browser back. With the connections kept, a file selected in it elsewhere
  // would overwrite the name on this hidden page.
  if (TFileBrowser::HasInstance()) {
    disconnect(Browser(), nullptr, this, nullptr);
    disconnect(Browser()->ExtraSaveButton(), nullptr, this, nullptr);
    Browser()->CommentLabel()->hide();
  }
  TBackstagePage::hideEvent(event);
}

void TBackstageSaveAsPage::resizeEvent(QResizeEvent* event)
{
  TBackstagePage::resizeEvent(event);
  FitNameColumnToBrowser();
}

/*
 * Describes the active document, or the window's audio file when none is active, and lets the user
 * rename it or change its audio attributes. ConfigureForDocType picks the panes that suit the kind
 * of document, ConfigureForDocument fills them, and showEvent runs both so that the values are
 * current whenever the page appears. Edits lead to slots that compare the fields with the document
 * and enable a button; that button's slot makes the change. A depth counter, raised while fields
 * are filled by code, keeps those slots from taking a fill for an edit.
 */
#include "gui/backstage/TBackstageInfoPage.h"

#include "foundation/core/NumberTexts.h"
#include "foundation/core/TMidiNoteDisplay.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ImageLookup.h"
#include "gui/appkit/TAction.h"
#include "gui/appkit/TActionRegistry.h"
#include "gui/appkit/TBackstageView.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TFolderNameControl.h"
#include "gui/backstage/IBackstageMainWindow.h"
#include "gui/backstage/InfoMetaDataPane.h"
#include "gui/backstage/MainWindowRequests.h"
#include "gui/backstage/TInfoMetaDataView.h"
#include "gui/widgets/AudioPropertyCombos.h"
#include "gui/widgets/SampleRateMenu.h"
#include "model/document/TWave.h"
#include "model/document/TWaveProcessRules.h"
#include "model/file/TSamplerInfo.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/montage/TMontage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

QString PageText(const char* text)
{
  return QCoreApplication::translate("Backstage_Info", text);
}

// An audio file counts as a wave without a look at its factory. No document, or one without a
// factory, gives 0, which ConfigureForDocType takes as no document.
int DocTypeOf(const TDocument* document)
{
  if (AudioFileOf(document))
    return kDocTypeWave;
  return document && document->GetFactory() ? document->GetFactory()->DocType() : 0;
}

// A file name may hold none of these on any of the systems files travel to.
QString GoodFileNameElement(const QString& name)
{
  QString good = name.trimmed();
  // Each forbidden or control character turns into one dash: "Mix 1/2: final" becomes "Mix 1-2-
  // final". As the path separators are among them, a typed title cannot lead into another folder.
  for (QChar& c : good)
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
      c = QLatin1Char('-');
  return good;
}

QStringList PossibleExtensions(const TDocument& document)
{
  QStringList extensions;
  if (auto* wave = AudioFileOf(&document))
    TAudioFileFormatConfig::GetPossibleExtensions(wave->GetFileType(), extensions, 3);
  const QString own = QFileInfo(document.GetFileName().qString()).suffix();
  // The file's own extension goes to the front if the format's list lacks it, so the combo has an
  // entry to select. Case is ignored: a file ending in "WAV" adds nothing to a list that has
  // "wav".
  if (!own.isEmpty() && !extensions.contains(own, Qt::CaseInsensitive))
    extensions.prepend(own);
  return extensions;
}

// The name with its extension: an extension the document may have is
// replaced, any other part after a dot is kept as part of the name.
QString WithExtension(const QString& name, const QString& extension, const QStringList& possible)
{
  QString base = name;
  const QString suffix = QFileInfo(name).suffix();
  // The one extra character chopped is the dot. With "wav" and "aif" possible and "aif" chosen,
  // "take.wav" becomes "take.aif", while "take.v2" keeps its ending and becomes "take.v2.aif".
  if (!suffix.isEmpty() && possible.contains(suffix, Qt::CaseInsensitive))
    base.chop(suffix.size() + 1);
  return extension.isEmpty() ? base : base + QLatin1Char('.') + extension;
}

// "Stereo 24 bit, 48 kHz".
QString AudioText(const TWave& wave)
{
  const TSamplePattern& pattern = wave.GetSamplePattern();
  return pattern.GetDescription(false) + QStringLiteral(", ") + pattern.GetSampleRateText(true);
}

// "2.500 s (120000 samples)".
QString LengthText(const TWave& wave)
{
  const frame_t frames = wave.GetLength();
  const int rate = wave.GetSampleRate();
  // A rate of 0 gives a length of 0 instead of a division by zero. At 48000, 120000 frames make
  // 2.5 seconds.
  const double seconds = rate > 0 ? double(frames) / rate : 0.0;
  return PageText("%1 s (%2 samples)").arg(QString::number(seconds, 'f', 3)).arg(frames);
}

// The document's files can be renamed from here: it has a file of its own,
// mounted, and is not an audio file kept as two mono files (whose pair of
// names the rename of one name cannot keep).
bool CanRenameQuietly(TDocument* document)
{
  // The null test has to come first. A document never saved, or one not mounted, is turned down
  // before the document itself is asked.
  if (!document || !document->HasUserFileName() || !document->IsMounted())
    return false;
  if (auto* wave = AudioFileOf(document))
    if (wave->GetFileCount() > 1)
      return false;
  return document->CanRenameFiles(false);
}

} // namespace

TBackstageInfoPage::TBackstageInfoPage(TBackstageView* view, const IBackstageMainWindow* mainWindow)
    : TBackstagePage(view, false), m_mainWindow(mainWindow)
{
  Setup(this);
  SetLabelsWhatsThis(this, false);
  setWindowTitle(PageText("Info"));
  SetPageIcon(Icon("info 16"));

  ConnectCommand(m_butDelete, "ActDeleteDoc");
  ConnectCommand(m_exploreTo, "ActOpenDocFolder");
  auto* copyMenu = new QMenu(this);
  copyMenu->setObjectName(QStringLiteral("m_copyMenu"));
  TActionRegistry* registry = m_mainWindow ? m_mainWindow->GetActionRegistry() : nullptr;
  // Commands the registry does not know are left out. If none is found, the menu stays empty and
  // its button is disabled below.
  for (const char* key : {"ActCopyPathAndName", "ActCopyPath", "ActCopyName", "ActCopyNameNoExt"})
    if (TAction* action = registry ? registry->Find(key) : nullptr)
      copyMenu->addAction(action);
  m_copyToClipboard->setMenu(copyMenu);
  m_copyToClipboard->setEnabled(!copyMenu->isEmpty());

  const TInfoMetaDataPane pane = MakeInfoMetaDataPane();
  m_metaDataPane = pane.widget;
  // The page knows the pane as a plain widget plus this function, which ConfigureForDocument calls
  // with the document to show.
  m_showMetaData = pane.showDocument;
  ReplaceWidgetInLayout(m_metaData, m_metaDataPane);
  // The placeholder has given up its place in the layout to the pane; the null pointer marks it as
  // no longer to be used.
  m_metaData = nullptr;

  // The two sample rate combos are missing from these connections because SetupSampleRateCombo is
  // handed their callback at each fill.
  connect(m_bits, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TBackstageInfoPage::_NewWaveProperties);
  connect(m_applyWaveProperties, &QPushButton::clicked, this, &TBackstageInfoPage::_ApplyWaveProperties);
  connect(m_applyMontageProperties, &QPushButton::clicked, this,
          &TBackstageInfoPage::_ApplyMontageProperties);
  connect(m_fileTitleControl, &QLineEdit::textChanged, this, &TBackstageInfoPage::_NameChanged);
  connect(m_pathControl, &TFolderNameControl::SignalTextChanged, this, &TBackstageInfoPage::_NameChanged);
  connect(m_fileExtensionControl, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &TBackstageInfoPage::_NameChanged);
  connect(m_rename, &QPushButton::clicked, this, &TBackstageInfoPage::_ApplyNameChanges);
  // Return in the name or the folder confirms, as the button does; the
  // fields take the key before any shortcut of the window does.
  connect(m_fileTitleControl, &QLineEdit::returnPressed, m_rename, &QPushButton::click);
  // A click on a disabled button does nothing, so Return has no effect until _NameChanged has
  // found a new name.
  connect(m_pathControl->LineEdit(), &QLineEdit::returnPressed, m_rename, &QPushButton::click);
  m_fileTitleControl->installEventFilter(this);
  m_pathControl->LineEdit()->installEventFilter(this);

  m_mediaMode->hide();
  m_labMediaMode->hide();
}

bool TBackstageInfoPage::eventFilter(QObject* watched, QEvent* event)
{
  // Qt sends ShortcutOverride before it matches a key with shortcuts. Accepting it makes the key
  // arrive as an ordinary key press, from which the line edit emits returnPressed. Other keys and
  // other widgets go to the base class.
  if (event->type() == QEvent::ShortcutOverride &&
      (watched == m_fileTitleControl || watched == m_pathControl->LineEdit())) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      event->accept();
      return true;
    }
  }
  return TBackstagePage::eventFilter(watched, event);
}

void TBackstageInfoPage::ConnectCommand(QPushButton* button, const char* key)
{
  TActionRegistry* registry = m_mainWindow ? m_mainWindow->GetActionRegistry() : nullptr;
  TAction* action = registry ? registry->Find(key) : nullptr;
  // With no main window, registry or command of that name, the button is disabled and stays
  // unconnected.
  button->setEnabled(action != nullptr);
  if (action)
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

// Decides which document the page is about. The slots ask for it on each call instead of keeping a
// pointer that could outlive its document.
TDocument* TBackstageInfoPage::Document() const
{
  TDocument* document = ActiveDocument();
  return document ? document : ActiveDocumentOfKind(m_mainWindow, "Wave");
}

TWave* TBackstageInfoPage::ActiveWave() const
{
  return AudioFileOf(ActiveDocumentOfKind(m_mainWindow, "Wave"));
}

TMontage* TBackstageInfoPage::ActiveMontage() const
{
  return MontageOf(Document());
}

void TBackstageInfoPage::ConfigureForDocType(int docType)
{
  // As ConfigureForDocument: the window's audio file when no document is active.
  if (docType == 0)
    docType = DocTypeOf(Document());
  // An audio file gets property pane 0 and a montage pane 1; for other kinds the group is hidden.
  // The right side shows its page 0 for audio files, montages and batches, and page 1 for the
  // rest, including no document at all.
  if (docType == kDocTypeWave || docType == kDocTypeAudioMontage) {
    m_audioPropertyStack->setCurrentIndex(docType == kDocTypeWave ? 0 : 1);
    m_audioProperties->show();
    m_rightSideStack->setCurrentIndex(0);
  } else {
    m_audioProperties->hide();
    m_rightSideStack->setCurrentIndex(docType == kDocTypeBatch ? 0 : 1);
  }
  m_sampleAttributes->setVisible(docType == kDocTypeWave);
}

void TBackstageInfoPage::ConfigureForDocument(TDocument* document)
{
  // The view names the active document; without one the window's audio
  // file, active or last active, is the one described.
  if (!document)
    document = Document();
  // The document can still be null here when the window has no audio file either. The four setup
  // routines take that and clear, disable or hide their fields.
  SetupNameFields(document);
  SetupFileProperties(document);
  SetupAudioProperties(document);
  SetupSampleAttributes(document);
  m_showMetaData(document);
}

TInfoMetaDataView* TBackstageInfoPage::MetaDataView() const
{
  // Gives null if the pane is of another class, so callers have to test the result.
  return qobject_cast<TInfoMetaDataView*>(m_metaDataPane);
}

void TBackstageInfoPage::showEvent(QShowEvent* event)
{
  TDocument* document = Document();
  ConfigureForDocType(DocTypeOf(document));
  ConfigureForDocument(document);
  // The fields have just been filled from the document, so no edit is pending. The slots that
  // normally set these buttons return early during a fill and would leave the state of the
  // previous showing.
  m_rename->setEnabled(false);
  m_applyWaveProperties->setEnabled(false);
  m_applyMontageProperties->setEnabled(false);
  TBackstagePage::showEvent(event);
}

void TBackstageInfoPage::SetupNameFields(TDocument* document)
{
  // Clearing and filling the fields sends the same signals as typing, and they end in
  // _NameChanged, which returns while this is above 0. As a counter it allows nested fills: the
  // end of an inner one leaves the outer one still guarded. Each way out of a fill must lower it
  // again.
  ++m_updateDepth;
  const bool renamable = CanRenameQuietly(document);
  m_fileTitleControl->setEnabled(renamable);
  m_pathControl->setEnabled(renamable);
  m_fileExtensionControl->clear();
  if (document) {
    m_fileTitleControl->SetFileTitle(document->GetTitle(0));
    // A document without a file of its own has a title to show but neither folder nor extension.
    if (document->HasUserFileName()) {
      const QString own = QFileInfo(document->GetFileName().qString()).suffix();
      for (const QString& extension : PossibleExtensions(*document))
        m_fileExtensionControl->addItem(extension);
      // The match ignores case, so a file ending in "WAV" selects "wav". If the name has no
      // extension nothing is selected, and the composed name gets none either.
      m_fileExtensionControl->setCurrentIndex(m_fileExtensionControl->findText(own, Qt::MatchFixedString));
      m_pathControl->SetFolder(QDir::toNativeSeparators(QDir::cleanPath(document->GetPath())));
    } else {
      m_pathControl->SetFolder(QString());
    }
  } else {
    m_fileTitleControl->clear();
    m_pathControl->SetFolder(QString());
  }
  m_fileExtensionControl->setEnabled(document && renamable && document->HasUserFileName() &&
                                     document->IsMounted());
  --m_updateDepth;
}

// Builds the full name from what the fields show. _NameChanged compares this result and
// _ApplyNameChanges renames to it, so the name tested is the name used.
QString TBackstageInfoPage::ComposeNewFileName() const
{
  TDocument* document = Document();
  if (!document)
    return QString();
  // Native separators are turned into forward slashes and a trailing one is dropped. On Windows
  // the folder "C:\Audio\" with the title "take" and the extension "wav" gives
  // "C:/Audio/take.wav".
  const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(m_pathControl->GetFolder().trimmed()));
  const QString name = WithExtension(GoodFileNameElement(m_fileTitleControl->text()),
                                     m_fileExtensionControl->currentText(), PossibleExtensions(*document));
  // With an empty folder field, or one that comes down to the current folder, the result is the
  // bare name without a path.
  return folder.isEmpty() || folder == QLatin1String(".") ? name : QDir(folder).filePath(name);
}

void TBackstageInfoPage::_NameChanged()
{
  TDocument* document = Document();
  if (m_updateDepth > 0 || !document)
    return;
  const QString current =
      document->HasUserFileName() ? document->GetFileName().qString() : document->GetTitle(0);
  // Typing the old name back disables the button again. The comparison respects case, so a change
  // from "Take" to "take" counts as a new name.
  m_rename->setEnabled(m_fileTitleControl->isEnabled() && ComposeNewFileName() != current);
}

void TBackstageInfoPage::_ApplyNameChanges()
{
  TDocument* document = Document();
  // The state of the button serves as the permission: disabled means that the name is unchanged or
  // that the document cannot be renamed from here.
  if (!document || !m_rename->isEnabled())
    return;
  const TStatus renamed = document->RenameAs(TFileName(ComposeNewFileName()));
  if (!renamed)
    ShowError(renamed.Error());
  // The fields show what the file is called now, renamed or not.
  SetupNameFields(document);
  SetupFileProperties(document);
  // The fill above kept this slot quiet, so it is called directly to bring the button in line with
  // the refreshed fields.
  _NameChanged();
  if (BackstageView())
    BackstageView()->UpdateCaption();
}

void TBackstageInfoPage::SetupFileProperties(TDocument* document)
{
  // Size, date and format are shown only for a document with a mounted file of its own; otherwise
  // they are cleared, so that nothing remains from the document shown before.
  const bool shown = document && document->HasUserFileName() && document->IsMounted();
  m_fileProperties->setEnabled(shown);
  auto* wave = AudioFileOf(document);
  // What the audio is shows for a file not saved yet too.
  m_fileAudio->setText(wave ? AudioText(*wave) : QString());
  m_fileLength->setText(wave ? LengthText(*wave) : QString());
  if (!shown) {
    m_fileSize->clear();
    m_fileDate->clear();
    m_fileFormat->clear();
    return;
  }
  // Size and date are read from the disk at each call, which is why the routine runs again after a
  // rename or a change of attributes.
  const QFileInfo file(document->GetFileName().qString());
  m_fileSize->setText(ByteSizeToStringQ(file.size()));
  // The date in the long form of the system's language, the time in its short one.
  const QLocale locale = QLocale::system();
  const QDateTime modified = file.lastModified();
  m_fileDate->setText(locale.toString(modified.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                      locale.toString(modified.time(), QLocale::ShortFormat));
  QString format = document->GetFactory() ? document->GetFactory()->DisplayName() : QString();
  if (TWave* wave = ActiveWave())
    format = wave->GetFormatText();
  m_fileFormat->setText(format);
}

void TBackstageInfoPage::SetupAudioProperties(TDocument* document)
{
  // Filling the combos makes them report changes; the raised counter keeps the slots from
  // comparing a half-filled set with the document.
  ++m_updateDepth;
  if (auto* wave = AudioFileOf(document))
    SetupWaveAudioProperties(*wave);
  else if (auto* montage = MontageOf(document))
    SetupMontageAudioProperties(*montage);
  else
    m_audioProperties->hide();
  --m_updateDepth;
}

void TBackstageInfoPage::SetupWaveAudioProperties(TWave& wave)
{
  m_audioPropertyStack->setCurrentIndex(0);
  const int rate = wave.GetSampleRate();
  // The callback runs when a rate is chosen. During this fill it returns at once, since
  // SetupAudioProperties has raised the counter.
  SetupSampleRateCombo(m_sampleRateWave, rate, [this](int) { _NewWaveProperties(); });
  SelectSampleRateInCombo(m_sampleRateWave, rate, true);
  FillChannelsCombo(m_channelsWave, false);
  // A file of more channels shows them; the combo is never editable here.
  if (wave.GetChannelCount() > 2)
    m_channelsWave->addItem(TSamplePattern::ChannelCountText(wave.GetChannelCount()), wave.GetChannelCount());
  // An audio file kept as separate mono files is looked up under -2 instead of its channel count,
  // which keeps it apart from a single file with two channels.
  const int channels = wave.GetFileCount() > 1 ? -2 : wave.GetChannelCount();
  m_channelsWave->setCurrentIndex(m_channelsWave->findData(channels));
  FillBitResolutionCombo(m_bits, true);
  // The entries carry signed bit counts as their data, the form ChosenWavePattern reads back. A
  // format that is not listed gives index -1 and leaves the combo without a selection.
  m_bits->setCurrentIndex(m_bits->findData(wave.GetSamplePattern().Format().GetSignedBits()));
  m_audioProperties->show();
  m_audioProperties->setEnabled(wave.IsMounted());
}

void TBackstageInfoPage::SetupMontageAudioProperties(TMontage& montage)
{
  m_audioPropertyStack->setCurrentIndex(1);
  const int rate = montage.GetSampleRate();
  SetupSampleRateCombo(m_sampleRateMontage, rate, [this](int) { _NewMontageProperties(); });
  SelectSampleRateInCombo(m_sampleRateMontage, rate, true);
  FillMontageChannels(montage);
  m_audioProperties->show();
  m_audioProperties->setEnabled(montage.IsMounted());
}

void TBackstageInfoPage::FillMontageChannels(TMontage& montage)
{
  // A montage mixes into stereo: the one entry says so and is not a choice.
  montage.ChannelSet().SetLayoutType(TChannelSet::kTypeStereo);
  m_channelsMontage->clear();
  m_channelsMontage->addItem(TSamplePattern::ChannelCountText(2), TChannelSet::kTypeStereo);
  m_channelsMontage->setEnabled(false);
  m_channelsMontage->setCurrentIndex(m_channelsMontage->findData(montage.ChannelSet().GetType()));
}

TSamplePattern TBackstageInfoPage::ChosenWavePattern(const TWave& wave) const
{
  // Starts from a copy of the file's own pattern, so whatever the two combos do not cover, such as
  // the channels, stays as it is. The file itself is not touched.
  TSamplePattern pattern = wave.GetSamplePattern();
  pattern.SetSampleRate(GetLastSelectedSampleRate(m_sampleRateWave));
  // Without a selection the bits are 0 and the file's own format is kept. For a 24 bit file at
  // 48000 with only the rate set to 44100, the result differs in the rate alone.
  const int bits = m_bits->currentIndex() >= 0 ? m_bits->currentData().toInt() : 0;
  if (bits != 0)
    pattern.Format().SetFromBits(bits, 1);
  return pattern;
}

void TBackstageInfoPage::_NewWaveProperties()
{
  TWave* wave = ActiveWave();
  if (m_updateDepth > 0 || !wave)
    return;
  // The channels are not the file's to change here (the combo is shown
  // disabled): only a rate or a resolution is applied.
  const TSamplePattern chosen = ChosenWavePattern(*wave);
  const TSamplePattern& own = wave->GetSamplePattern();
  // Going back to the file's own values disables the button again, as the comparison is made with
  // the file and not with the previous choice.
  m_applyWaveProperties->setEnabled(chosen.GetSampleRate() != own.GetSampleRate() ||
                                    chosen.Format().GetSignedBits() != own.Format().GetSignedBits());
}

void TBackstageInfoPage::_ApplyWaveProperties()
{
  TWave* wave = ActiveWave();
  if (!wave)
    return;
  const TSamplePattern chosen = ChosenWavePattern(*wave);
  const TSamplePattern& own = wave->GetSamplePattern();
  // The comparison is repeated here so that the file is not processed when the chosen values are
  // the ones it already has.
  if (chosen.GetSampleRate() != own.GetSampleRate() ||
      chosen.Format().GetSignedBits() != own.Format().GetSignedBits())
    TWaveProcessRules::ApplyAudioAttributes(*wave, chosen);
  // The audio and length texts depend on the rate and the resolution, so they are written again.
  // The call after it then compares the combos with the file as it is now and sets the button
  // accordingly.
  SetupFileProperties(Document());
  _NewWaveProperties();
}

void TBackstageInfoPage::_NewMontageProperties()
{
  TMontage* montage = ActiveMontage();
  if (m_updateDepth > 0 || !montage)
    return;
  const int chosen = GetLastSelectedSampleRate(m_sampleRateMontage);
  m_applyMontageProperties->setEnabled(chosen != montage->GetSampleRate() ||
                                       montage->GetOptions().montageMode != 0);
}

void TBackstageInfoPage::_ApplyMontageProperties()
{
  if (TMontage* montage = ActiveMontage()) {
    montage->ChangeSampleRate(GetLastSelectedSampleRate(m_sampleRateMontage));
    // Compares again after the change: once the montage has the chosen rate, the rate no longer
    // keeps the button enabled.
    _NewMontageProperties();
  }
}

void TBackstageInfoPage::_OnMontageMode()
{
  TMontage* montage = ActiveMontage();
  if (!montage)
    return;
  // Index -1 means that nothing is selected, and the montage keeps its mode.
  if (m_mediaMode->currentIndex() >= 0)
    montage->Options().montageMode = m_mediaMode->currentData().toInt();
  FillMontageChannels(*montage);
  _NewMontageProperties();
}

void TBackstageInfoPage::_EditModeChanged(bool on)
{
  // The name fields are refilled whether editing goes on or off, so a name typed but not yet
  // applied is dropped.
  SetupNameFields(Document());
  // The channel combos are left out, because channels cannot be changed on this page.
  if (ActiveWave()) {
    m_bits->setEnabled(on);
    m_sampleRateWave->setEnabled(on);
  } else if (ActiveMontage()) {
    m_mediaMode->setEnabled(on);
    m_sampleRateMontage->setEnabled(on);
  }
}

void TBackstageInfoPage::SetupSampleAttributes(TDocument* document)
{
  auto* wave = AudioFileOf(document);
  // Other documents have no sampler data to show, so the whole group is hidden. For an audio file
  // without such data the group stays visible with empty texts, which also removes those of the
  // file shown before.
  if (!wave) {
    m_sampleAttributes->hide();
    return;
  }
  m_sampleAttributes->setEnabled(wave->IsMounted());
  if (const std::shared_ptr<TSamplerInfo> sampler = wave->GetSamplerInfo()) {
    const TMidiNoteDisplay& notes = Midi::s_midiNoteDisplay;
    QString tune = notes.ToString(sampler->baseNote);
    // The plus sign is added by hand, while a minus comes with the number. Where the base note
    // reads "C3", a detune of 5 gives "C3 +5 cents", -5 gives "C3 -5 cents", and 0 leaves just
    // "C3".
    if (sampler->detune != 0)
      tune += PageText(" %1 cents")
                  .arg(sampler->detune > 0 ? QStringLiteral("+%1").arg(sampler->detune)
                                           : QString::number(sampler->detune));
    m_tune->setText(tune);
    m_keyRange->setText(notes.ToString(sampler->lowNote) + QStringLiteral(" / ") +
                        notes.ToString(sampler->highNote));
    m_velocityRange->setText(QStringLiteral("%1 / %2").arg(sampler->lowVelocity).arg(sampler->highVelocity));
  } else {
    m_tune->clear();
    m_keyRange->clear();
    m_velocityRange->clear();
  }
  m_sampleAttributes->show();
}

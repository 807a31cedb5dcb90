/*
 * Runs the audio side of a save dialog: which format is proposed, how the file name follows it,
 * and whether the save makes a copy. InitForWave settles m_chosen from the remembered format, the
 * selector's proposal or the source; EditFormat lets the user change it and refreshes name, title
 * and copy information in that order. ChosenPath finally writes the choice to the remembered
 * format and hands the selector a copy of its own. The remembered format is shared beyond this
 * object, so changes to it outlast the dialog.
 */
#include "gui/documentdialogs/TAudioFileSaveAsData.h"

#include "foundation/variables/TContextualVariableSet.h"
#include "framework/appkit/TFileSelector.h"
#include "gui/appkit/TDialogBase.h"
#include "gui/appkit/TFileTitleControl.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/formatdialogs/EditAudioFileFormat.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSaver.h"
#include "model/file/DocumentVariables.h"
#include "model/file/FioCapabilities.h"
#include "model/file/TFileProperties.h"
#include "model/formats/FormatRegistry.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>

namespace {
QString TrFile(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

// The text is escaped first, so characters such as an ampersand or an angle bracket in a message
// appear as themselves and not as markup.
QString Colored(const QString& text)
{
  return QStringLiteral("<span style=\"color:#000080\">") + text.toHtmlEscaped() + QStringLiteral("</span>");
}

// Called on a configuration right after it was assigned from another one, so that the copy kept
// here does not hold on to encoding or attribute links of its origin.
void Unlink(TAudioFileFormatConfig& preset)
{
  preset.LinkEncoding(nullptr);
  preset.LinkAttributes(nullptr);
}
} // namespace

TAudioFileSaveAsData::TAudioFileSaveAsData(TSaveAsWidgets* controls, TFileSelector* selector, TSaveMode* mode,
                                           const QString& requiredExtension, bool canSaveCopy)
    : TSaveAsData(controls, selector, mode, requiredExtension, canSaveCopy)
{
}

TAudioFileSaveAsData::~TAudioFileSaveAsData() = default;

// May be null, when there is no document or it is not an audio file, so callers test it before
// using it.
TWave* TAudioFileSaveAsData::Document() const
{
  return AudioFileOf(m_document.data());
}

void TAudioFileSaveAsData::InitForWave(QObject* document, TDialogBase* dialog)
{
  m_document = document;
  TWave* wave = Document();
  UpdateCopyBoxVisibility();
  m_variables = MakeDocumentVariables(EVariableUsage::kFileName, wave);

  const std::shared_ptr<TFileFormat>& proposedFormat = m_selector->GetProposedFormat();
  const auto* proposed = dynamic_cast<const TAudioFileFormatConfig*>(proposedFormat.get());
  // The user may choose the format unless the selector proposes an audio format and fixes it. A
  // proposal of some other kind fails the cast above and counts as none.
  m_formatChoice = !proposed || !m_selector->IsProposedFormatFixed();

  m_source = wave ? wave->GetSamplePattern() : TSamplePattern();
  // When a single channel is to be saved, the source is described as having one channel, so
  // formats are matched against what will be written and not against the whole document.
  if (m_mode->channel > 0)
    m_source.ChannelSet().SetChannelCount(1, -1, 0);

  // A reference, so the assignments below change the shared remembered format itself. ChosenPath
  // depends on this: with a fixed format it saves what was stored here.
  TAudioFileFormatConfig& remembered = RememberedSaveFormat();
  if (!KeepsRememberedSaveFormat() || !m_formatChoice || m_selector->ForbidsRememberedFormat()) {
    remembered = proposed ? *proposed : TAudioFileFormatConfig();
    Unlink(remembered);
    if (m_mode->channel > 0)
      remembered.SetChannelMode(3);
  }
  remembered.ConformToFileType(remembered.FileType(), remembered.Format(), &m_source, true);

  // With neither a kept format nor a proposal, m_chosen stays as it was before the call.
  if (KeepsRememberedSaveFormat())
    m_chosen = remembered;
  else if (proposed)
    m_chosen = *proposed;
  Unlink(m_chosen);
  m_chosen.RefreshFormatInfo();
  // A format that is registered but cannot be written is replaced by one derived from the source.
  // A format that is not registered at all passes through unchanged.
  if (const FIO_TFormatInfo* registered = FindFioFormat(m_chosen.Format());
      registered && !CanWrite(registered))
    m_chosen = TAudioFileFormatConfig(m_source, false);

  if (TPresetBox* box = m_controls->formatBox) {
    if (dialog)
      box->Init(dialog->Widget(), m_chosen, true);
    else
      box->InitEx(m_controls->owner, m_chosen);
    // The callback captures this object, so the box must not call it after the object is gone.
    box->SetEditCallback([this] { return EditFormat(); });
    ShowFormatTitle();
  }
  const bool keepChecked =
      m_formatChoice && KeepsRememberedSaveFormat() && !m_selector->ForbidsRememberedFormat();
  if (m_controls->keepFormat) {
    m_controls->keepFormat->setEnabled(m_formatChoice);
    m_controls->keepFormat->setChecked(keepChecked);
  }
  if (m_controls->formatBox)
    m_controls->formatBox->setEnabled(m_formatChoice);
}

// The editor works on m_chosen through the selection's pointer. The name is updated before the
// copy information, because the latter builds the target path from the name shown.
bool TAudioFileSaveAsData::EditFormat()
{
  TAudioFileFormatSelection selection(&m_chosen, false);
  if (!EditAudioFileFormat(m_controls->owner, "saveAs", selection, &m_source, 1, m_variables, 0,
                           &m_presetSaved))
    return false;
  ApplyExtensionToName();
  ShowFormatTitle();
  UpdateCopyOption();
  return true;
}

// With "wav" chosen, "take.WAV" differs in case alone and becomes "take.wav"; "take.mp3" becomes
// "take.wav" if mp3 is a known extension; "mix 1.2" becomes "mix 1.2.wav" if "2" is not one.
// Without an extension or a name field nothing changes.
void TAudioFileSaveAsData::ApplyExtensionToName()
{
  if (m_chosen.Extension().isEmpty() || !m_controls->fileTitle)
    return;
  TFileName name(m_controls->fileTitle->text());
  const QString extension = QString::fromLatin1(m_chosen.Extension());
  // A known extension is replaced; any other text keeps it and gets the format's.
  if (name.GetExtension().compare(extension, Qt::CaseInsensitive) == 0)
    name.SetExtension(extension);
  else if (IsKnownExtension(name.GetExtension()))
    name.SetExtension(extension, KnownExtensionsQ());
  else
    name = TFileName(name.qString() + QLatin1Char('.') + extension);
  m_controls->fileTitle->setText(name.qString());
  m_selector->SetChosenFileType(extension, -1);
}

void TAudioFileSaveAsData::ShowFormatTitle()
{
  if (m_controls->formatBox)
    m_controls->formatBox->SetTitle(m_chosen.GetDisplayTitle(true, true));
}

// An empty message means the document itself can be saved in the chosen format, and the copy state
// is derived from that. A format that cannot be accessed in place gets a message in both of its
// branches, so it ends as a copy that cannot be switched off.
void TAudioFileSaveAsData::UpdateCopyOption()
{
  TWave* wave = Document();
  QString message;
  const bool inPlace = m_chosen.CanAccessInPlace();
  if (inPlace) {
    if (!wave || !TWaveSaver::TakesSavedFormat(*wave, m_mode->kind, m_chosen) || m_userWantsCopy)
      message = TrFile("A copy will be saved. The active audio file will remain unchanged.");
  } else {
    const FIO_TFormatInfo* registered = FindFioFormat(m_chosen.Format());
    TFileProperties properties;
    properties.bitsPerSample = wave ? wave->GetSamplePattern().Format().GetSignedBits() : 0;
    if (wave && registered && HasRestrictedBitDepths(registered, &properties)) {
      const QString title = m_controls->fileTitle ? m_controls->fileTitle->text().trimmed() : QString();
      QString folder = ChosenFolder();
      // The separator is added just when it is missing, so the path compared below has no doubled
      // slash, and an empty folder does not turn into the root.
      if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
      const TFileName target(m_chosen.ApplyExtension(folder + title));
      if (wave->IsCachedCopy() && wave->GetFileName() == target)
        message = TrFile("The decoded audio data in the editor will remain unchanged.");
      else
        message = TrFile("The audio will be encoded in a new file; the audio data in the editor will remain "
                         "unchanged.");
    } else {
      message =
          TrFile("High-resolution audio data in the editor will remain unchanged (for further editing and "
                 "exports)");
    }
  }
  m_information =
      message.isEmpty() ? QString() : QStringLiteral("<img src=\":/icons/info 16.png\">") + Colored(message);
  if (m_controls->info)
    m_controls->info->setText(m_information);
  // A format the document cannot take over always means a copy; only a copy
  // the user asked for in place stays open to being taken back.
  m_copyChoice = message.isEmpty() ? true : inPlace ? m_userWantsCopy : false;
  // Example: a format usable in place that the document can take over, with no copy requested,
  // leaves the message empty, so the box is enabled and unchecked. Once the user asks for a copy,
  // it is enabled and checked.
  m_copyMode = !message.isEmpty() || m_userWantsCopy;
  if (m_controls->saveCopy) {
    m_controls->saveCopy->setEnabled(m_copyChoice);
    m_controls->saveCopy->setChecked(m_copyMode);
  }
  // The slot is found by its name and two bool arguments at run time, so renaming it or changing
  // its parameters in the listener still compiles but breaks the call.
  if (m_controls->copyOptionListener)
    QMetaObject::invokeMethod(m_controls->copyOptionListener, "_OnNewSaveCopyOption", Q_ARG(bool, m_copyMode),
                              Q_ARG(bool, m_copyChoice));
}

void TAudioFileSaveAsData::Begin(QObject* document)
{
  TSaveAsData::Begin(document);
  ApplyExtensionToName();
  ShowFormatTitle();
  // The information depends on the name shown, which is only known now.
  UpdateCopyOption();
  if (m_controls->fileTitle)
    m_controls->fileTitle->selectAll();
}

// An empty name returns before anything is stored, so a failed or abandoned choice leaves the
// remembered format and the selector as they were.
TFileName TAudioFileSaveAsData::ChosenPath()
{
  const TFileName name = TSaveAsData::ChosenPath();
  if (name.IsEmpty())
    return name;
  std::shared_ptr<TAudioFileFormatConfig> toSave;
  TAudioFileFormatConfig& remembered = RememberedSaveFormat();
  if (m_formatChoice) {
    // Writes the shared flag through the returned reference. Without a keep box the flag becomes
    // false.
    KeepsRememberedSaveFormat() = m_controls->keepFormat && m_controls->keepFormat->isChecked();
    remembered = m_chosen;
    Unlink(remembered);
    remembered.ConformToFileType(remembered.FileType(), remembered.Format(), &m_source, true);
    // The selector receives its own copy, so later changes to the remembered format do not alter a
    // save already under way.
    toSave = std::make_shared<TAudioFileFormatConfig>(remembered);
    if (KeepsRememberedSaveFormat()) {
      if (TWave* wave = Document()) {
        wave->SaveState().format = toSave;
        wave->SaveState().name = name;
      }
    }
  } else {
    // The format was fixed, so InitForWave has already stored the proposal in the remembered
    // format, and the keep flag is left alone.
    toSave = std::make_shared<TAudioFileFormatConfig>(remembered);
  }
  m_selector->SetFileFormat(toSave);
  return name;
}

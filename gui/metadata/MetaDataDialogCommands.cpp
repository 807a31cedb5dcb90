// The commands of the metadata dialog: Reset, the notices of slow options,
// the USID and UMID commands, the producer application, the origination
// date, the default metadata of new files.
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/MetaDataTexts.h"
#include "gui/metadata/TRiffMetaDataDialog.h"

#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/QuestionBox.h"
#include "gui/appkit/TDecimalNumberEditControl.h"
#include "gui/appkit/TLineEdit.h"
#include "gui/appkit/TPresetBox.h"
#include "gui/widgets/TTimeEditControl.h"
#include "model/formats/TPseudoConfig.h"
#include "model/metadata/riff/DefaultMetaData.h"
#include "model/metadata/riff/Umid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUuid>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TRiffMetaDataDialog", text);
}

// A UMID of 64 bytes is 128 hex digits. Reading 150 bytes leaves room for a "0x" prefix and some
// trailing text.
constexpr int kUmidFileBytes = 150;
constexpr int kUmidHexDigits = 128;
constexpr int kUmidBytes = 64;

bool IsHexText(const QByteArray& bytes)
{
  for (char c : bytes)
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return false;
  return true;
}

} // namespace

// Accepts a UMID as hex text or as raw bytes and returns 64 bytes, or an empty array when it is
// neither. "0xABCD" loses its prefix, is padded with '0' to 128 digits and yields AB CD followed
// by 62 zero bytes. 32 raw bytes are padded with zeros to 64.
QByteArray UmidOfFileBytes(QByteArray data)
{
  if (data.startsWith("0x"))
    data.remove(0, 2);
  if (data.size() > kUmidHexDigits)
    data.truncate(kUmidHexDigits);
  // Tested before the raw sizes: 32 characters that are all hex digits are read as text for 16
  // bytes, not as 32 raw bytes.
  if (IsHexText(data))
    return QByteArray::fromHex(data.leftJustified(kUmidHexDigits, '0'));
  if (data.size() == 32 || data.size() == kUmidBytes)
    return data.leftJustified(kUmidBytes, '\0');
  return QByteArray();
}

// Empties the controls of one page, and for MD5 also the stored payload. The blob stays untouched;
// the cleared state reaches the metadata when CollectMetaData reads the pages.
void TRiffMetaDataDialog::ClearPage(int tab)
{
  switch (EMetaDataTab(tab)) {
  case EMetaDataTab::kRiff:
    ClearInfoValues();
    break;
  case EMetaDataTab::kBwf:
    m_ebuDesc->clear();
    m_ebuCodingHistory->clear();
    m_ebuOriginator->clear();
    m_usidData->clear();
    m_ebuTimeRef->SetInitValueInt(0);
    // The minimum date stands for "no date": CollectBroadcastRecord then leaves date and time out.
    m_ebuDate->setDateTime(m_ebuDate->minimumDateTime());
    m_umidControl->clear();
    m_autoCreateUsid->setChecked(false);
    // Emptying the loudness range also makes CollectBroadcastRecord drop the loudness values of
    // the file.
    for (QLineEdit* field : {m_loudnessValue, m_loudnessRange, m_maxShortTermLoudness, m_maxMomentaryLoudness,
                             m_maxTruePeakLevel})
      field->clear();
    m_computeLoudness->setChecked(false);
    m_autoCreateUmid->setChecked(false);
    break;
  case EMetaDataTab::kIxml:
    m_iXML->setChecked(false);
    m_iXmlUserTextControl->clear();
    m_iXmlOriginal->clear();
    break;
  case EMetaDataTab::kAxml:
    m_aXmlTextEditor->clear();
    break;
  case EMetaDataTab::kCart:
    ClearCartFields();
    break;
  case EMetaDataTab::kExtra:
    m_generateMd5->setChecked(false);
    // CollectMetaData writes this member and not the text shown, so the checksum has to be cleared
    // here.
    m_md5Payload.clear();
    break;
  case EMetaDataTab::kId3:
    ClearId3Data();
    break;
  }
}

void TRiffMetaDataDialog::ClearAllPages()
{
  // Relies on the tab values running without a gap from kRiff to kId3.
  for (int tab = int(EMetaDataTab::kRiff); tab <= int(EMetaDataTab::kId3); ++tab)
    ClearPage(tab);
}

void TRiffMetaDataDialog::_ClearAll()
{
  const int answer =
      AskQuestion(this, Tr("Select whether to reset the settings on the active tab or on all tabs."),
                  {Tr("Active Tab"), Tr("All Tabs"), Tr("Cancel")}, 2, 2);
  // The answer is the index of the button: 0 clears the current tab, 1 all of them, and Cancel
  // changes nothing.
  if (answer == 0) {
    ClearPage(m_tabs->currentIndex());
  } else if (answer == 1) {
    _AboutToLoadPreset();
    WaveAttributes::m_presetBox->ClearTitle();
  }
}

void TRiffMetaDataDialog::_Md5Checksum(bool on)
{
  if (on)
    InfoMessage(Tr("Activating this option slows down file saving."), TMessageOption("RiffMd5"));
}

void TRiffMetaDataDialog::_ComputeLoudness(bool on)
{
  if (on)
    InfoMessage(Tr("Activating this option <b>noticeably</b> slows down file saving."),
                TMessageOption("RiffR128"));
}

void TRiffMetaDataDialog::_AutoEbuDateTime()
{
  m_ebuDate->setDateTime(QDateTime::currentDateTime());
}

void TRiffMetaDataDialog::_USID(bool on)
{
  // The mask asks for 2 letters, 3 and 12 alphanumeric characters, then 6 and 9 digits: 32
  // characters without the hyphens, the length of the originator reference. '>' makes the country
  // letters upper case and '!' ends that.
  m_usidData->setInputMask(on ? QStringLiteral(">AA-!NNN-NNNNNNNNNNNN-999999-999999999;_") : QString());
  // Switching either way empties the field, so text of one form is not squeezed into the other.
  m_usidData->setText(QString());
}

void TRiffMetaDataDialog::_GenerateUsid()
{
  m_usidData->setText(UsidText(true, true));
}

void TRiffMetaDataDialog::_GenerateUmid()
{
  StoreUmidSettings();
  QUuid material;
  // With the automatic choice off, the typed UUID is used. Text that does not parse gives a null
  // UUID and falls into the branch below, just like the automatic choice.
  if (!m_autoUuid->isChecked())
    material = QUuid::fromString(m_uuid->text());
  if (material.isNull()) {
    m_autoUuid->setChecked(true);
    material = QUuid::createUuid();
    m_uuid->setText(material.toString());
    // A new material number starts counting at instance 0, in the shared parameters as well as in
    // the field. This has to happen before MakeUmid reads the parameters.
    g_umidParameters.instance = 0;
    m_umidInstance->SetInitValueInt(0);
  }
  const QByteArray umid = MakeUmid(material, g_umidParameters);
  m_umidControl->setText(QString::fromLatin1(umid.toHex().toUpper()));
  m_umidControl->setCursorPosition(0);
}

void TRiffMetaDataDialog::_LoadUmid()
{
  const QString start = TAppSettings::GetRegisteredPath(
      QStringLiteral("UMID"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  TMessageRequest request;
  request.kind = EMessageKind::kOpenFiles;
  request.text = Tr("Load UMID");
  request.folder = start;
  request.filters = QStringList{Tr("UMID (*.*)")};
  const QStringList files = PresentMessage(request).files;
  // Cancelling leaves both the field and the remembered folder alone.
  if (files.isEmpty())
    return;
  TAppSettings::RegisterPath(QStringLiteral("UMID"), QFileInfo(files.first()).absolutePath());
  QFile file(files.first());
  const QByteArray data = file.open(QIODevice::ReadOnly) ? file.read(kUmidFileBytes) : QByteArray();
  const QByteArray umid = UmidOfFileBytes(data);
  if (umid.isEmpty())
    InfoMessage(Tr("The file is not recognized as valid UMID data."));
  else
    ShowUmid(umid);
}

void TRiffMetaDataDialog::_SetCartProducerApp()
{
  const TAppIdentity& identity = TAppIdentity::Current();
  const QString name = identity.edition.isEmpty()
                           ? identity.displayName
                           : identity.displayName + QLatin1Char(' ') + identity.edition;
  m_cartProducerId->SetText5(name);
  m_cartProducerVersion->SetText5(identity.VersionText());
}

void TRiffMetaDataDialog::_UseAsDefault()
{
  if (!OkCancel(
          Tr("On saving, the current meta-data settings will be added to all audio files (%1) that <b>do "
             "not</b> already contain any meta-data. Do you want to proceed?")
              .arg(QStringLiteral("WAV"))))
    return;
  // The preset gets the pages as they stand now. CollectMetaData has to run first, since it also
  // brings m_options up to date for the next line.
  m_preset->SetBlob(CollectMetaData());
  m_preset->Options() = *m_options;
  // The cache is emptied once the new default is really saved, so that new files do not get the
  // old one.
  if (m_preset->SaveExplicitDefault())
    EmptyDefaultMetaDataCache();
}

void TRiffMetaDataDialog::_LoadDefault()
{
  // The pages are refreshed only if a default could be loaded; otherwise they stay as they are.
  if (m_preset->LoadExplicitDefault())
    _LoadedPreset();
}

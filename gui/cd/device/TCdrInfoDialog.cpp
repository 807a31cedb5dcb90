/*
 * Opens a recorder once, asks it for its identification and speeds, and shows the answers as rows
 * of caption and value labels. The constructor builds the rows with placeholders first, registers
 * as a CD user, and only then lets Fill query the drive and overwrite the values. The row list
 * ties the parts together: Fill writes into it by position and CopiedText reads it back from the
 * labels, so the clipboard gets exactly what the rows show.
 */
#include "gui/cd/device/TCdrInfoDialog.h"

#include "engine/cd/device/CdDisplayTexts.h"
#include "engine/cd/device/CdDriveInfo.h"
#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"
#include "gui/cd/device/FormObjectNames.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <cstring>

namespace {

// Stands in a value label until Fill has an answer, and stays there when the drive cannot be
// opened.
const char* const kUnknown = "--------";

QString Tr(const char* text)
{
  return QCoreApplication::translate("CdrInfo", text);
}

} // namespace

// The order matters: BuildForm creates the labels that Fill writes to, and the CD user is acquired
// before Fill opens the drive. The height is fixed last, when the drive letter row is hidden and
// the texts are in place.
TCdrInfoDialog::TCdrInfoDialog(QWidget* parent, const TCdrEntry& entry)
    : TDialog(parent), m_entry(entry), m_info(std::make_unique<TDevoRecorderInfo>())
{
  std::memset(m_info.get(), 0, sizeof *m_info);
  BuildForm();
  SetLabelsWhatsThis();
  SetCommonButtonIcons();
  AcquireCdKitUser();
  // The letter row has no source in Fill and would show only dashes, so both of its labels are
  // hidden; the form still holds them under their object names.
  m_driveLetter->hide();
  m_driveLetterCaption->hide();
  Fill();
  SetFixedHeight();
}

// Pairs with the acquire in the constructor, one release for each dialog.
TCdrInfoDialog::~TCdrInfoDialog()
{
  ReleaseCdKitUser();
}

void TCdrInfoDialog::BuildForm()
{
  setObjectName(QStringLiteral("CdrInfo"));
  resize(306, 314);
  setSizeGripEnabled(true);
  setWindowTitle(Tr("Device Information"));
  auto* layout = Named(new QGridLayout(this), "gridLayout_3");
  auto* identification = Named(new QGroupBox(Tr("Identification"), this), "m_labeldeviceIdentification");
  auto* identificationLayout = Named(new QGridLayout(identification), "gridLayout");
  auto* speeds = Named(new QGroupBox(Tr("Possible Speeds (Depends on Media in Drive)"), this),
                       "m_labeldevicePerformances");
  auto* speedsLayout = Named(new QGridLayout(speeds), "gridLayout_2");
  // The labels are created without a parent. Adding them to the grid gives them to the group box
  // the grid belongs to, which then deletes them.
  auto addRow = [](QGridLayout* grid, int row, const char* captionName, const char* caption,
                   const char* valueName) {
    auto* label = Named(new QLabel(Tr(caption)), captionName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* value = Named(new QLabel(QString::fromLatin1(kUnknown)), valueName);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    return TRow{label, value};
  };
  // The order of these insertions is a contract with the values array in Fill, which is matched by
  // index alone. A new row needs its value at the same position there.
  m_rows.push_back(addRow(identificationLayout, 0, "m_labModel", "Model:", "m_model"));
  m_rows.push_back(addRow(identificationLayout, 1, "m_labManufacturer", "Manufacturer:", "m_manufacturer"));
  m_rows.push_back(addRow(identificationLayout, 2, "m_labFirmware", "Firmware Version:", "m_firmware"));
  // Kept out of m_rows, so it is neither filled nor copied; otherwise it would shift the values of
  // the speed rows by one.
  const TRow letter = addRow(identificationLayout, 3, "m_labDriveLetter", "Drive Letter:", "m_driveLetter");
  m_driveLetterCaption = letter.caption;
  m_driveLetter = letter.value;
  m_rows.push_back(addRow(speedsLayout, 0, "m_labSpeedWriteCdr", "Write CD-R:", "m_speedWriteCdr"));
  m_rows.push_back(addRow(speedsLayout, 1, "m_labSpeedReadCdr", "Read CD-R:", "m_speedReadCdr"));
  m_rows.push_back(addRow(speedsLayout, 2, "m_labSpeedWriteCdrw", "Write CD-RW:", "m_speedWriteCdrw"));
  m_rows.push_back(addRow(speedsLayout, 3, "m_labSpeedReadCdrw", "Read CD-RW:", "m_speedReadCdrw"));
  m_rows.push_back(addRow(speedsLayout, 4, "m_labSpeedWriteDvdr", "Write DVD-R:", "m_speedWriteDvdr"));
  m_rows.push_back(addRow(speedsLayout, 5, "m_labSpeedWriteDvdrw", "Write DVD-RW:", "m_speedWriteDvdrw"));
  layout->addWidget(identification, 0, 0, 1, 2);
  layout->addWidget(speeds, 1, 0, 1, 2);
  // The empty row 2 takes up spare height, which keeps the groups at the top and the buttons at
  // the bottom.
  layout->setRowStretch(2, 1);
  auto* copy =
      Named(new QPushButton(QIcon(QStringLiteral(":/icons/copy 16.png")), Tr("Copy to Clipboard"), this),
            "pushButton");
  connect(copy, &QPushButton::clicked, this, &TCdrInfoDialog::_Copy);
  auto* buttons = Named(new QDialogButtonBox(QDialogButtonBox::Close, this), "m_buttonBox");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(copy, 3, 0);
  layout->addWidget(buttons, 3, 1);
}

// Each query waits for the drive first. The one result object serves the open and both queries, so
// each outcome is reported before the next call reuses it.
void TCdrInfoDialog::Fill()
{
  TCdCommandResult result;
  TDevoCdr* handle = TOpenCdr::Open(m_entry, nullptr, nullptr, result);
  // Without a handle nothing can be asked, and the placeholders stay.
  if (!handle)
    return;
  WaitUntilDriveReady(handle);
  auto disc = std::make_unique<TDevoDiscInfo>();
  tk_discinfo(CdKitAccessWord(), &result, handle, disc.get(), 0);
  result.Report("tk_discinfo", true);
  WaitUntilDriveReady(handle);
  // A failed query may not leave a partly filled record, so it is zeroed again. The identification
  // rows then become empty instead of keeping their dashes.
  if (!tk_recorderinfo_ex(CdKitAccessWord(), &result, handle, m_info.get(), 0))
    std::memset(m_info.get(), 0, sizeof *m_info);
  result.Report("tk_recorderinfo_ex", true);
  const TDevoRecorderInfo& info = *m_info;
  // The fields are fixed-size arrays that may be filled to the last byte without a terminator;
  // strnlen stops at the array's end in that case.
  auto text = [](const char* field, size_t size) {
    return QString::fromLatin1(field, int(strnlen(field, size)));
  };
  // Nine values in the order of m_rows: the product goes to "Model:", the vendor to
  // "Manufacturer:". Write and read speeds alternate for CD-R and CD-RW, while the DVD families
  // have write speeds only.
  const QString values[] = {text(info.product, sizeof info.product),
                            text(info.vendor, sizeof info.vendor),
                            text(info.revision, sizeof info.revision),
                            FormatSpeedList(info.writeSpeeds[int(EDevoFamily::kCdR)]),
                            FormatSpeedList(info.readSpeeds[int(EDevoFamily::kCdR)]),
                            FormatSpeedList(info.writeSpeeds[int(EDevoFamily::kCdRw)]),
                            FormatSpeedList(info.readSpeeds[int(EDevoFamily::kCdRw)]),
                            FormatSpeedList(info.writeSpeeds[int(EDevoFamily::kDvdR)]),
                            FormatSpeedList(info.writeSpeeds[int(EDevoFamily::kDvdRw)])};
  for (size_t i = 0; i < m_rows.size(); ++i)
    m_rows[i].value->setText(values[i]);
}

// Both texts go into one arg call, so a percent sign followed by a digit in a drive's own text is
// not taken for a placeholder. Model "Sim-CD-R" gives the line "Model:Sim-CD-R"; an empty value
// still gives its caption and a line break.
QString TCdrInfoDialog::CopiedText() const
{
  QString text;
  for (const TRow& row : m_rows)
    text += QStringLiteral("%1%2\n").arg(row.caption->text(), row.value->text());
  return text;
}

void TCdrInfoDialog::_Copy()
{
  QGuiApplication::clipboard()->setText(CopiedText());
}

void ShowDeviceInfo(QWidget* parent, const TCdrEntry& entry)
{
  // Checked before the dialog is constructed, because the constructor already opens the drive.
  if (entry.Kind() != ECdrKind::kRecorder)
    return;
  TCdrInfoDialog dialog(parent, entry);
  dialog.exec();
}

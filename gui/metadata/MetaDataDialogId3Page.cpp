// The ID3 page of the metadata dialog: the ID3v1 fields, the ID3v2 frame
// table with its comment and lyrics, and the pictures.
#include "gui/metadata/MetaDataPages.h"
#include "gui/metadata/TPictureLabel.h"
#include "gui/metadata/TRiffMetaDataDialog.h"

#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/appkit/ComboBox.h"
#include "gui/appkit/TLineEdit.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/metadata/tags/Id3FramePayloads.h"
#include "model/metadata/tags/Id3FrameTables.h"
#include "model/metadata/tags/Id3FrameTexts.h"
#include "model/metadata/tags/Id3Pictures.h"
#include "model/metadata/tags/Mp4Tags.h"
#include "model/metadata/tags/TId3v1Tag.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Shows and edits the ID3 data held in m_id3v1Payload and m_id3v2Tag. PrepareId3Lists fills the
// two combo boxes, which must happen before FillId3Page selects entries in them. Edits in the
// frame table go through _Id3TextChanged, which finds the frame by the payload kept in the row and
// replaces it in the tag. Pictures are addressed by the scroll bar's value, so changes to the
// picture list are followed by UpdatePictureControls, to adjust the range, and ShowCurrentPicture.
// Controls are mostly filled with their signals blocked, so that showing data is not taken for an
// edit, and edits to the ID3v2 tag raise m_id3v2Changed.
QString Tr(const char* text)
{
  return QCoreApplication::translate("TRiffMetaDataDialog", text);
}

// A cover larger than this is refused rather than read whole into a tag.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;

// The number is the type stored in the picture frame, not the position in the list. There is no
// entry for 2, so "Cover (Front)" is third in the list but has type 3; code must go by the item
// data.
const std::pair<int, const char*> kPictureTypes[] = {
    {0, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Other")},
    {1, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "32x32 Pixels File Icon (PNG Only)")},
    {3, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Cover (Front)")},
    {4, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Cover (Back)")},
    {5, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Leaflet Page")},
    {6, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Media (e.g. Label Side of CD)")},
    {7, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Lead Artist")},
    {8, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Artist")},
    {9, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Conductor")},
    {10, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Band/Orchestra")},
    {11, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Composer")},
    {12, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Text Writer")},
    {13, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Recording Location")},
    {14, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "During Recording")},
    {15, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "During Performance")},
    {16, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Video Screen Capture")},
    {17, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Reserved")},
    {18, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Illustration")},
    {19, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Band/Artist Logo")},
    {20, QT_TRANSLATE_NOOP("TRiffMetaDataDialog", "Publisher/Studio Logo")},
};

// The MIME type of picture data by their content; only PNG and JPEG go into tags.
QByteArray PictureMimeType(const QByteArray& bytes)
{
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly))
    return QByteArray();
  // Reads the format from the data itself, so a PNG saved under a .jpg name still gets the PNG
  // type.
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (format == "png")
    return "image/png";
  if (format == "jpeg" || format == "jpg")
    return "image/jpeg";
  return QByteArray();
}

} // namespace

void TRiffMetaDataDialog::PrepareId3Lists()
{
  {
    const QSignalBlocker blocker(m_genre);
    // The blank entry stands for "no genre". It comes first, so genre 0 sits at position 1, and
    // the number has to be taken from the item data.
    m_genre->addItem(QString(), 255);
    const QStringList& genres = Id3v1GenreNames();
    for (int i = 0; i < genres.size(); ++i)
      m_genre->addItem(genres[i], i);
  }
  const QSignalBlocker blocker(m_pictureType);
  for (const auto& [type, text] : kPictureTypes)
    m_pictureType->addItem(Tr(text), type);
}

// Rebuilds the whole page from the options, the ID3v1 payload and the already parsed ID3v2 tag. It
// can be called again at any time, since it replaces the table rows rather than adding to them.
void TRiffMetaDataDialog::FillId3Page(bool resizeColumns)
{
  m_id3ReplayGain->setChecked(MetaDataProcess::IsSet(*m_options, EMetaDataOption::replayGain));
  TId3v1Tag v1;
  // The parser gets exactly 128 bytes, cut or zero-padded. An empty or rejected payload leaves a
  // cleared tag, so the fields below are still set and show nothing stale.
  if (m_id3v1Payload.isEmpty() || !v1.FromBytes(m_id3v1Payload.left(128).leftJustified(128, '\0')))
    v1.Clear();
  {
    const QSignalBlocker genre(m_genre);
    ComboBox::SelectFromInt(m_genre, v1.genre);
    const std::pair<TLineEdit*, const char*> fields[] = {
        {m_title, v1.title}, {m_artist, v1.artist}, {m_album, v1.album}, {m_comments, v1.comment}};
    for (const auto& [edit, field] : fields) {
      const QSignalBlocker blocker(edit);
      edit->setText(TId3v1Tag::FieldText(field, 30).left(30));
    }
    const QSignalBlocker year(m_year);
    m_year->setText(TId3v1Tag::FieldText(v1.year, 4).left(4));
  }
  // Shows one frame per identifier; a missing frame gives an empty text, which also clears what an
  // earlier file left in the field.
  auto firstSpecial = [this](const char* id) {
    const auto it = m_id3v2Tag.specialFrames.constFind(id);
    return it == m_id3v2Tag.specialFrames.cend() ? QString() : DecodeId3FrameText(id, it.value(), nullptr);
  };
  {
    const QSignalBlocker blocker(m_lyrics);
    m_lyrics->setPlainText(firstSpecial("USLT"));
  }
  {
    const QSignalBlocker blocker(m_id3v2Comment);
    m_id3v2Comment->setPlainText(firstSpecial("COMM"));
  }
  // An identifier can occur several times. The unique keys give the order of the groups and
  // values() gives a row for each frame, so the rows add up to knownFrames.size().
  QList<QByteArray> ids = m_id3v2Tag.knownFrames.uniqueKeys();
  std::sort(ids.begin(), ids.end(), Id3FrameOrderLess);
  {
    const QSignalBlocker blocker(m_id3v2Table);
    m_id3v2Table->setRowCount(m_id3v2Tag.knownFrames.size());
    int row = 0;
    for (const QByteArray& id : std::as_const(ids))
      for (const QByteArray& payload : m_id3v2Tag.knownFrames.values(id))
        FillId3Row(row++, id, payload);
  }
  if (resizeColumns) {
    m_id3v2Table->resizeColumnsToContents();
    // The long names of rare frames must not squeeze the values out of sight.
    m_id3v2Table->setColumnWidth(1, qMin(m_id3v2Table->columnWidth(1), 200));
  }
  UpdatePictureControls();
  // Without pictures the scroll bar's range holds no 0, so the value is left where
  // UpdatePictureControls put it.
  if (!m_id3v2Tag.pictures.isEmpty()) {
    const QSignalBlocker blocker(m_pictureScrollBar);
    m_pictureScrollBar->setValue(0);
  }
  // Called directly because the blocked scroll bar reports no change. With no pictures it clears
  // the image of the previous tag.
  _NewPicture(0);
}

// Writes one frame into an existing row. The payload goes into the item data because
// _Id3TextChanged needs it to tell frames with the same identifier apart.
void TRiffMetaDataDialog::FillId3Row(int row, const QByteArray& id, const QByteArray& payload)
{
  QString description;
  const QString text = DecodeId3FrameText(id, payload, &description);
  const bool user = IsId3UserFrame(id);
  QString code = QString::fromLatin1(id);
  // Marks frames that have an MP4 counterpart. Id3RowFrameId reads the identifier back from this
  // cell, so anything added must come after the first four characters.
  if (!Mp4AtomForId3Frame(id).isEmpty())
    code += QStringLiteral(" (i)");
  auto* codeItem = new QTableWidgetItem(code);
  codeItem->setFlags(Qt::ItemIsEnabled);
  auto* nameItem = new QTableWidgetItem(description.isEmpty() ? Id3FrameDisplayName(id) : description);
  // A user frame carries its own name, so that cell can be edited. For other frames the name is
  // fixed by the identifier and shown in bold.
  if (user) {
    nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
    nameItem->setData(Qt::UserRole, payload);
  } else {
    nameItem->setFlags(Qt::ItemIsEnabled);
    nameItem->setFont(m_boldFont);
  }
  auto* valueItem = new QTableWidgetItem(text);
  valueItem->setData(Qt::UserRole, payload);
  m_id3v2Table->setItem(row, 0, codeItem);
  m_id3v2Table->setItem(row, 1, nameItem);
  m_id3v2Table->setItem(row, 2, valueItem);
}

QByteArray TRiffMetaDataDialog::Id3RowFrameId(int row) const
{
  const QTableWidgetItem* code = m_id3v2Table->item(row, 0);
  // Drops the MP4 mark, so "TPE1 (i)" gives "TPE1". A row without a code item gives an empty
  // array, which callers treat as no frame.
  return code ? code->text().toLatin1().left(4) : QByteArray();
}

void TRiffMetaDataDialog::_EditId3Text(const QModelIndex& index)
{
  // A cell already being edited is left alone, and the identifier column is never editable.
  if (IsEditing(m_id3v2Table) || index.column() == 0)
    return;
  if (index.column() == 2 || IsId3UserFrame(Id3RowFrameId(index.row())))
    m_id3v2Table->edit(index);
}

// Turns an edited name or value into a new payload and puts it in place of the old one in the tag.
// If the row is incomplete or its old payload is not found, nothing changes.
void TRiffMetaDataDialog::_Id3TextChanged(int row, int column)
{
  // The writes below change table items themselves and would come back here. A counter is used
  // rather than a flag because KeepEmptyUserTextRow raises it again: 1, 2, 1 and back to 0.
  if (m_id3TableUpdating > 0 || column == 0)
    return;
  const QByteArray id = Id3RowFrameId(row);
  QTableWidgetItem* nameItem = m_id3v2Table->item(row, 1);
  QTableWidgetItem* valueItem = m_id3v2Table->item(row, 2);
  if (id.isEmpty() || !nameItem || !valueItem)
    return;
  const QString value = valueItem->text();
  const QByteArray oldPayload = valueItem->data(Qt::UserRole).toByteArray();
  QString shown;
  const QByteArray payload = BuildId3FramePayload(id, nameItem->text(), value, &shown);
  auto entry = m_id3v2Tag.knownFrames.find(id);
  // Frames with the same identifier lie next to each other, so the search stops at the first other
  // key. If two have equal payloads the first is taken, which makes no difference to the content.
  while (entry != m_id3v2Tag.knownFrames.end() && entry.key() == id && entry.value() != oldPayload)
    ++entry;
  if (entry == m_id3v2Tag.knownFrames.end() || entry.key() != id)
    return;
  ++m_id3TableUpdating;
  // The payload builder may have stored the value in another form; the cell then shows what is
  // really in the frame.
  if (shown != value)
    valueItem->setText(shown);
  // The tag and the row must receive the same payload, or the next edit of this row would not find
  // its frame. This also has to happen before KeepEmptyUserTextRow, whose insertion may invalidate
  // the iterator.
  entry.value() = payload;
  valueItem->setData(Qt::UserRole, payload);
  if (IsId3UserFrame(id))
    nameItem->setData(Qt::UserRole, payload);
  m_id3v2Changed = true;
  if (id == "TXXX")
    KeepEmptyUserTextRow();
  --m_id3TableUpdating;
}

// Adds a blank user text frame when TXXX rows exist and none of them has an empty name cell.
// Without any TXXX row it does nothing.
void TRiffMetaDataDialog::KeepEmptyUserTextRow()
{
  ++m_id3TableUpdating;
  int first = -1;
  bool hasEmpty = false;
  for (int row = 0; row < m_id3v2Table->rowCount(); ++row) {
    if (Id3RowFrameId(row) != "TXXX")
      continue;
    if (first < 0)
      first = row;
    const QTableWidgetItem* name = m_id3v2Table->item(row, 1);
    hasEmpty = hasEmpty || !name || name->text().isEmpty();
  }
  if (!hasEmpty && first >= 0) {
    const QByteArray payload = BuildId3FramePayload("TXXX", QString(), QString());
    // The frame goes into the tag as well as the table, so that a first edit in the new row finds
    // a payload to replace.
    m_id3v2Tag.knownFrames.insert("TXXX", payload);
    m_id3v2Table->insertRow(first);
    FillId3Row(first, "TXXX", payload);
  }
  --m_id3TableUpdating;
}

// Returns -1 when the scroll bar points at no picture, which is the case for an empty list.
int TRiffMetaDataDialog::CurrentPicture() const
{
  const int index = m_pictureScrollBar->value();
  return index >= 0 && index < m_id3v2Tag.pictures.size() ? index : -1;
}

void TRiffMetaDataDialog::UpdatePictureControls()
{
  const int count = m_id3v2Tag.pictures.size();
  {
    const QSignalBlocker blocker(m_pictureScrollBar);
    // The order matters. With no pictures the maximum becomes -1 and Qt pulls the minimum and the
    // value down to -1 too; setting the minimum to 0 first undoes that once pictures are back. A
    // value beyond the new maximum is lowered to it without a signal.
    m_pictureScrollBar->setMinimum(0);
    m_pictureScrollBar->setMaximum(count - 1);
  }
  m_pictureScrollBar->setEnabled(count > 1);
  for (QWidget* control : std::initializer_list<QWidget*>{
           m_removePicture, m_fitToWindow, m_pictureDescription, m_labPictureDescription, m_pictureType})
    control->setEnabled(count > 0);
}

void TRiffMetaDataDialog::_NewPicture(int index)
{
  ShowCurrentPicture(index);
}

// Decodes the picture at the index and shows its type and description. An index out of range, such
// as -1 after the last removal, only clears the image.
void TRiffMetaDataDialog::ShowCurrentPicture(int index)
{
  m_picture = QPixmap();
  if (index >= 0 && index < m_id3v2Tag.pictures.size()) {
    quint32 type = 0;
    QString description;
    QByteArray mime;
    m_picture = DecodeId3Picture(m_id3v2Tag.pictures[index], type, description, mime);
    // Both blockers last to the end of this block, so setting the controls does not write the
    // picture back as if the user had changed it.
    const QSignalBlocker typeBlocker(m_pictureType);
    ComboBox::SelectFromInt(m_pictureType, int(type));
    const QSignalBlocker descriptionBlocker(m_pictureDescription);
    m_pictureDescription->setText(description);
  }
  if (PageEnabled(kId3Page))
    m_pictureLabel->ShowPixmap(m_picture, FitPictureToWindow, m_pictureScrollArea);
}

// Asks for a file and stores it after the current picture if insert is true, or in place of it
// otherwise. The tag stays untouched if the dialog is cancelled or the file fails a check.
void TRiffMetaDataDialog::LoadPictureFile(bool insert)
{
  TMessageRequest request;
  request.kind = EMessageKind::kOpenFiles;
  request.text = Tr("Select a Picture");
  request.folder = TAppSettings::GetRegisteredPath(
      QStringLiteral("Picture"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  request.filters = QStringList{Tr("Pictures (*.png *.jpg *.jpeg)")};
  const QStringList files = PresentMessage(request).files;
  if (files.isEmpty())
    return;
  const QString name = files.first();
  TAppSettings::RegisterPath(QStringLiteral("Picture"), QFileInfo(name).absolutePath());
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return;
  // Checked before reading, so an oversized file never gets into memory. Exactly 16 MB is still
  // accepted.
  if (file.size() > kMaxPictureBytes) {
    InfoMessage(Tr("The picture \"%1\" is too large to be stored in the tags (more than 16 MB).").arg(name));
    return;
  }
  const QByteArray bytes = file.readAll();
  QPixmap check;
  // Data that Qt cannot decode is dropped without a message. The pixmap serves only as this test;
  // the tag receives the file's own bytes.
  if (bytes.isEmpty() || !check.loadFromData(bytes))
    return;
  const QByteArray mime = PictureMimeType(bytes);
  // A picture in another format can pass the decoding test under a .png or .jpg name, and is
  // turned away here.
  if (mime.isEmpty()) {
    InfoMessage(Tr("The picture \"%1\" is neither a PNG nor a JPEG picture.").arg(name));
    return;
  }
  // Type and description come from the controls, so a replacement keeps those of the picture it
  // replaces.
  const int type = ComboBox::GetSelectedInt(m_pictureType, 0);
  const QByteArray payload = BuildId3PicturePayload(mime, type, m_pictureDescription->text(), bytes);
  const int current = m_pictureScrollBar->value();
  if (insert) {
    // With picture 1 of three showing, the new one goes to index 2 and the old picture 2 moves to
    // 3. An empty list takes it at 0.
    const int at = m_id3v2Tag.pictures.isEmpty() ? 0 : qBound(0, current + 1, m_id3v2Tag.pictures.size());
    m_id3v2Tag.pictures.insert(at, payload);
    // The range has to grow first: going from three to four pictures, setting value 3 against the
    // old maximum of 2 would be cut back to 2.
    UpdatePictureControls();
    {
      const QSignalBlocker blocker(m_pictureScrollBar);
      m_pictureScrollBar->setValue(at);
    }
    ShowCurrentPicture(at);
    m_id3v2Changed = true;
  } else if (CurrentPicture() >= 0) {
    m_id3v2Tag.pictures[current] = payload;
    ShowCurrentPicture(current);
    m_id3v2Changed = true;
  }
}

void TRiffMetaDataDialog::_AddPicture()
{
  LoadPictureFile(true);
}

void TRiffMetaDataDialog::_SwapPicture()
{
  // With nothing to replace, the picture is inserted instead.
  LoadPictureFile(m_id3v2Tag.pictures.isEmpty());
}

void TRiffMetaDataDialog::_RemovePicture()
{
  const int current = CurrentPicture();
  if (current < 0)
    return;
  m_id3v2Tag.pictures.removeAt(current);
  UpdatePictureControls();
  // The next picture moves up into the gap. Removing index 2 of three shows index 1, and removing
  // the only one gives -1, which clears the image.
  const int shown = qMin(current, m_id3v2Tag.pictures.size() - 1);
  {
    const QSignalBlocker blocker(m_pictureScrollBar);
    m_pictureScrollBar->setValue(qMax(shown, 0));
  }
  ShowCurrentPicture(shown);
  m_id3v2Changed = true;
}

// Rebuilds the current picture's payload with the type and description from the controls. The
// decoded MIME type and image bytes are passed on unchanged, since the payload can only be
// replaced as a whole.
void TRiffMetaDataDialog::_NewPictureInfo()
{
  const int current = CurrentPicture();
  if (current < 0)
    return;
  quint32 type = 0;
  QString description;
  QByteArray mime;
  QByteArray bytes;
  m_picture = DecodeId3Picture(m_id3v2Tag.pictures[current], type, description, mime, &bytes);
  m_id3v2Tag.pictures[current] = BuildId3PicturePayload(mime, ComboBox::GetSelectedInt(m_pictureType, 0),
                                                        m_pictureDescription->text(), bytes);
  m_id3v2Changed = true;
}

void TRiffMetaDataDialog::_UpdatePixmap()
{
  // Uses the pixmap already decoded, so a change of size or fit does not read the tag again.
  if (PageEnabled(kId3Page))
    m_pictureLabel->ShowPixmap(m_picture, FitPictureToWindow, m_pictureScrollArea);
}

void TRiffMetaDataDialog::_FitToWindow(bool on)
{
  FitPictureToWindow = on;
  _UpdatePixmap();
}

// Empties both tags and switches the replay gain option off. A changed flag is raised only where
// there was a payload to remove.
void TRiffMetaDataDialog::ClearId3Data()
{
  if (!m_id3v1Payload.isEmpty()) {
    m_id3v1Payload.clear();
    m_id3v1Changed = true;
  }
  if (!m_id3v2Payload.isEmpty()) {
    m_id3v2Payload.clear();
    m_id3v2Changed = true;
  }
  MetaDataProcess::Option(*m_options, EMetaDataOption::replayGain) = 0;
  m_id3v2Tag = TId3Tag(QByteArray());
  // Comes last because it reads everything reset above. Passing false keeps the column widths,
  // which would otherwise shrink to fit an empty table.
  FillId3Page(false);
}

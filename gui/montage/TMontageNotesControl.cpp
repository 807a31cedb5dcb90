#include "gui/montage/TMontageNotesControl.h"

#include "gui/appkit/ImageLookup.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

namespace {

TContent NotesContent()
{
  const TContent content = FindTabPanelContent("NotesWindow");
  return content.IsEmpty() ? TContent("AudioMontage", "NotesWindow") : content;
}

// The notes come from the montage file, which anyone may have written: the
// editor shows their text and its format, and never reads a file or an
// address that an image, a style sheet or a link in them names.
class TNotesDocument : public QTextDocument
{
public:
  using QTextDocument::QTextDocument;

protected:
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

TMontageNotesControl::TMontageNotesControl(QWidget* parent) : TToolPanel(NotesContent(), parent)
{
  setObjectName(QStringLiteral("NotesWindow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_editor = new QTextEdit(this);
  m_editor->setDocument(new TNotesDocument(m_editor));
  m_editor->setObjectName(QStringLiteral("NotesEditor"));
  m_editor->setAcceptRichText(true);
  m_editor->setWhatsThis(tr("Notes window"));
  layout->addWidget(m_editor);
  connect(m_editor, &QTextEdit::textChanged, this, &TMontageNotesControl::_TextChanged);
  m_editor->setEnabled(false);
}

TMontageNotesControl::~TMontageNotesControl() = default;

QSize TMontageNotesControl::sizeHint() const
{
  return QSize(500, 150);
}

QSize TMontageNotesControl::minimumSizeHint() const
{
  return TToolPanel::minimumSizeHint().expandedTo(QSize(300, 120));
}

QString TMontageNotesControl::Title() const
{
  return tr("<color1>NOTES</color1>");
}

QIcon TMontageNotesControl::TabIcon() const
{
  return Icon(QStringLiteral("notes 12"));
}

void TMontageNotesControl::SetDefaultFocus()
{
  m_editor->setFocus(Qt::OtherFocusReason);
}

TMontage* TMontageNotesControl::Montage() const
{
  return m_montage.data();
}

void TMontageNotesControl::_TextChanged()
{
  m_textEdited = true;
  if (!m_montage)
    return;
  if (!m_montage->GetChangedStatus())
    m_montage->_SetChangedStatus(true);
  m_montage->Properties().notes = m_editor->toHtml();
}

void TMontageNotesControl::_OnNewFocusedDocument(TDocument*, TDocument* current)
{
  m_montage = qobject_cast<TMontage*>(current);
  if (m_montage) {
    {
      // Loading the notes is no change of them.
      const QSignalBlocker block(m_editor);
      m_editor->setHtml(m_montage->GetProperties().notes);
    }
    m_textEdited = false;
    m_editor->setEnabled(true);
    return;
  }
  // Typing without a montage changes no document.
  m_editor->setEnabled(false);
  if (!QCoreApplication::closingDown())
    m_editor->clear();
}

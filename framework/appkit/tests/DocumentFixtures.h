#pragma once

#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TSaveMode.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

// A document that writes its text to the file it is saved to.
class TTextDocument : public TDocument
{
public:
  using TDocument::TDocument;

  TStatus SaveToFile(const TFileFormat* format, const TFileName& destination, TSaveMode& mode,
                     BExitContext exitContext) override
  {
    savedModes.append(mode.kind);
    return TDocument::SaveToFile(format, destination, mode, exitContext);
  }

  QByteArray text = "data";
  bool failSaving = false;
  QList<int> savedModes;

protected:
  // A failing write leaves half the text behind.
  bool WriteDocumentFile(const QString& fileName) override
  {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(failSaving ? text.left(2) : text) == text.size() &&
           !failSaving;
  }
};

// Opens existing files as text documents; a file named "broken.txt" throws.
// While it lives, documents are shown in the views the Views fake makes
// (views without a window below the windows' layer, plain widgets in it).
template <class Views> class TTextFactoryOf : public TDocFactory
{
public:
  TTextFactoryOf(const QByteArray& type = "Wave", int docType = kDocTypeWave, const QByteArray& id = "100")
      : TDocFactory(type, docType, id)
  {
    SetNames("Text File", "Text Files");
    SetDefaultExtension("txt");
    SetFilterText("{txt}Text (*.txt;*.text)|*.txt;*.text");
    SetOptions(kEditable | kCanBeEmpty);
  }

  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento>, int, bool,
                                     const TOpenArguments*) override
  {
    if (QFileInfo(name.qString()).fileName() == "broken.txt")
      throw std::runtime_error("The file is damaged.");
    if (!QFileInfo::exists(name.qString()))
      return TError{"The file is missing."};
    auto* document = new TTextDocument(this);
    document->SetFileName(name);
    return document;
  }
  TDocument* CreateEmpty(QObject*, void*, bool, bool) override { return new TTextDocument(this); }

  Views views;
};

// Presses the button of a dialog (a question box run by the modal runner)
// that shows the text; false when it has none.
inline bool PressButton(QDialog& dialog, const QString& text)
{
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) {
      button->click();
      return true;
    }
  return false;
}

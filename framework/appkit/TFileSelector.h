#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameFilterSet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class TFileFormat;
class TFileSelector;

// A dialog of its own that chooses the file for a selector (for example a
// save dialog that also chooses the format).
class TSpecialFileSelector
{
public:
  virtual ~TSpecialFileSelector() = default;
  // Fills the selector's names; false when the user cancelled.
  virtual bool Run(TFileSelector& selector) = 0;
};

// The file selection of the program. Filters are given in the core layer's
// text form ("{wav}Wave (*.wav)|*.wav|..."); the folder shown first is the
// start name's, else the one remembered under the path key, and the chosen
// file's folder is remembered again. The selection goes through the message
// presenter, so tests answer it.
//
// A selector object carries what a caller wants chosen (one file to open,
// several, or a file to save) and what was chosen, so that a special dialog
// can take its place; the static functions serve the simple cases.
class TFileSelector
{
public:
  enum EMode
  {
    kOpen,
    kOpenMultiple,
    kSave
  };

  explicit TFileSelector(EMode mode = kOpen) : m_mode(mode) {}

  EMode Mode() const { return m_mode; }
  void SetMode(EMode mode) { m_mode = mode; }
  const QString& Caption() const { return m_caption; }
  void SetCaption(const QString& caption) { m_caption = caption; }
  const TFileNameFilterSet& Filters() const { return m_filters; }
  void SetFilters(const TFileNameFilterSet& filters) { m_filters = filters; }
  int SelectedFilter() const { return m_selectedFilter; }
  void SetSelectedFilter(int index) { m_selectedFilter = index; }
  const TFileName& StartName() const { return m_startName; }
  void SetStartName(const TFileName& name) { m_startName = name; }
  const QString& PathKey() const { return m_pathKey; }
  void SetPathKey(const QString& key) { m_pathKey = key; }
  // The extension a saved name gets when it has none.
  const QString& DefaultExtension() const { return m_defaultExtension; }
  void SetDefaultExtension(const QString& ext) { m_defaultExtension = ext; }
  // The format chosen with the name, for selectors whose dialog chooses one.
  const std::shared_ptr<TFileFormat>& GetFileFormat() const { return m_format; }
  void SetFileFormat(std::shared_ptr<TFileFormat> format) { m_format = std::move(format); }
  // The format the document proposes for this save; a fixed one may not be
  // changed by the user.
  const std::shared_ptr<TFileFormat>& GetProposedFormat() const { return m_proposedFormat; }
  bool IsProposedFormatFixed() const { return m_proposedFormatFixed; }
  void SetProposedFormat(std::shared_ptr<TFileFormat> format, bool fixed = false)
  {
    m_proposedFormat = std::move(format);
    m_proposedFormatFixed = fixed;
  }
  // Set when a special dialog must not propose the format it remembers.
  bool ForbidsRememberedFormat() const { return m_forbidRememberedFormat; }
  void SetForbidsRememberedFormat(bool forbid) { m_forbidRememberedFormat = forbid; }
  // The document being saved, for special dialogs.
  QObject* GetDocument() const { return m_document; }
  void SetDocument(QObject* document) { m_document = document; }
  // The file type a special dialog chose (an extension as text, or an index
  // into the filters; -1 when given as text).
  const QString& ChosenFileTypeText() const { return m_chosenTypeText; }
  int ChosenFileTypeIndex() const { return m_chosenTypeIndex; }
  void SetChosenFileType(const QString& text, int index)
  {
    m_chosenTypeText = text;
    m_chosenTypeIndex = index;
  }

  // Runs the special dialog when given, else the file dialog; true when
  // names were chosen.
  bool Select(TSpecialFileSelector* special = nullptr);

  TFileName GetFileName() const { return m_names.value(0); }
  const QList<TFileName>& GetFileNames() const { return m_names; }
  void SetFileNames(const QList<TFileName>& names) { m_names = names; }

  // The folder to start in: the start name's folder, else the folder
  // remembered under the path key, else the home folder.
  QString StartFolder() const;

  static QString GetOpenFileName(const QString& caption, const QString& pathKey, const QString& filters);
  static QStringList GetOpenFileNames(const QString& caption, const QString& pathKey, const QString& filters);
  // The default name is shown in the remembered folder.
  static QString GetSaveFileName(const QString& caption, const QString& pathKey, const QString& filters,
                                 const QString& defaultName = QString());

private:
  EMode m_mode;
  QString m_caption;
  TFileNameFilterSet m_filters;
  int m_selectedFilter = 0;
  TFileName m_startName;
  QString m_pathKey;
  QString m_defaultExtension;
  std::shared_ptr<TFileFormat> m_format;
  std::shared_ptr<TFileFormat> m_proposedFormat;
  bool m_proposedFormatFixed = false;
  bool m_forbidRememberedFormat = false;
  QPointer<QObject> m_document;
  QString m_chosenTypeText;
  int m_chosenTypeIndex = 0;
  QList<TFileName> m_names;
};

#pragma once

#include "gui/appkit/TAbstractTabPanel.h"

#include <QPointer>

class TDocument;
class TFileBrowser;
class TTaggedInputStream;
class TTaggedOutputStream;

// The "File browser" tool window: a tool panel whose only content is a file
// browser of its own, for opening files of every editable document type.
// The accepted files go to the receiver (the main window). The window's
// state is the browser's arrangement, kept under "Ds".
//
// The start-up makes every tool window, shown or not; the browser itself is
// made when the window is first shown (or asked for it), since its folder
// models list and watch folders on threads of their own.
class TFileBrowserControl : public TToolPanel
{
  Q_OBJECT
public:
  static constexpr const char* kRegistryName = "FileBrowserControlRegistry";
  static constexpr const char* kMenuReference = "MenuBarFileBrowser";
  static constexpr int kMenuReferenceValue = 16;
  static constexpr int kDockFeatures = 0x01 | 0x08 | 0x10 | 0x40;

  TFileBrowserControl(QWidget* parent, QObject* wantedFilesReceiver);

  TFileBrowser* Browser();
  bool HasBrowser() const { return !m_browser.isNull(); }
  QString Title() const override;
  QIcon TabIcon() const override;
  QSize sizeHint() const override;
  QSize SmartSizeHint() const override;
  QSize minimumSizeHint() const override;
  void SetDefaultFocus() override;
  // The browser's arrangement as the window layouts keep it.
  QByteArray CaptureState() const override;
  void RestoreState(const QByteArray& state) override;
  void WriteState(TTaggedOutputStream& stream, const char* tag, int index) const;
  // False, changing nothing, when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* tag, int index);

  // The minimum size of a window whose base asks for `base`.
  static QSize WidenedMinimumSize(const QSize& base);

public slots:
  // The browser of this window does not follow the focused document.
  void _OnNewFocusedDocument(TDocument* oldDoc, TDocument* doc) {}

protected:
  void showEvent(QShowEvent* event) override;

private:
  QPointer<TFileBrowser> m_browser;
  QObject* m_receiver;
  // The arrangement restored before the browser was made.
  QByteArray m_pendingState;
};

#pragma once

#include <QTreeWidget>

// The tree of the montage colours dialog: a scheme dragged onto another is
// copied onto it (colours, condition and all, but the target's name), once
// the user confirms. Main thread.
class TMontageTreeColors : public QTreeWidget
{
  Q_OBJECT
public:
  static constexpr const char* kMimeType = "application/Sonmira-MontageColors";

  explicit TMontageTreeColors(QWidget* parent = nullptr);

  QStringList mimeTypes() const override;
  Qt::DropActions supportedDropActions() const override;
  // Copies the source scheme onto the item's; refused on anything but
  // another scheme item, or when not confirmed.
  bool DropScheme(QTreeWidgetItem* target, int source);

signals:
  // A scheme took another's colours.
  void SignalSchemeCopied();

protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*> items) const override;
  bool dropMimeData(QTreeWidgetItem* parent, int index, const QMimeData* data,
                    Qt::DropAction action) override;
};

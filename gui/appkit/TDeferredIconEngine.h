#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

#include <functional>
#include <optional>

// An icon whose image is read when it is first drawn, measured or changed.
// A command carries its small picture from the moment it is made, but most
// commands are made at start for menus, keys and the remote control that
// nobody opens then: reading each picture there cost the start more than
// anything the user sees. Until the image is read the icon says it is not
// null, so make one only where the image is known to exist. Once read, it
// answers exactly as an icon made from the image itself.
class TDeferredIconEngine final : public QIconEngine
{
public:
  using TLoader = std::function<QPixmap()>;

  explicit TDeferredIconEngine(TLoader loader);

  bool IsLoaded() const { return m_icon.has_value(); }

  // QIconEngine
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QString key() const override;
  QIconEngine* clone() const override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
  QString iconName() const override;
  void virtual_hook(int id, void* data) override;

private:
  // The icon of the image, read on the first call.
  QIcon& Loaded() const;

  TLoader m_loader;
  mutable std::optional<QIcon> m_icon;
};

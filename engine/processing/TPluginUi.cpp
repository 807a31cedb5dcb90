#include "engine/processing/TPluginUi.h"

#include "engine/processing/TPlugin.h"

TPluginUi::TPluginUi(QObject* parent) : QObject(parent) {}

TPluginUi::~TPluginUi() = default;

void TPluginUi::KeepHandle(std::unique_ptr<TPlugin> handle)
{
  if (handle)
    handle->SetEditor(this);
  m_ownHandle = std::move(handle);
}

void TPluginUi::_DestroyUi(bool closeWindow, bool later)
{
  if (later)
    deleteLater();
  else
    delete this;
}

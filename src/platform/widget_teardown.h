#pragma once

#include <QObject>

// A window's own widgets still signal while QWidget's destructor takes them down: a line
// edit that loses its focus says its editing finished, a list empties its model. By then
// the window's own part is gone. Called in the window's destructor, this cuts every
// connection from its descendants to it.
inline void DisconnectChildrenFrom(QObject* window) {
  for (QObject* child : window->findChildren<QObject*>())
    QObject::disconnect(child, nullptr, window, nullptr);
}

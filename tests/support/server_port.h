#pragma once

#include <QProcess>
#include <QString>

// Waits up to 15 s for a test server started in `server` to print "PORT <n>" on its
// standard output; the port, or 0 with the server's error output in `error`.
int ReadServerPort(QProcess& server, QString* error);

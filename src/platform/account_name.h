#pragma once

#include <QString>

// The name of the user running the program: the full name from the password database,
// else the login name.
QString AccountFullName();

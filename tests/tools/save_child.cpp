// Saves a page the way the editor does, in a process of its own with a single thread, so
// that a test can kill it or fail its system calls at any point of the save.
// Usage: save_child PAGE NEW-BYTES-FILE. Exit 0 saved, 1 failed (the message on stderr).
#include <QFile>
#include <cstdio>

#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QByteArray bytes;
  QString error;
  if (!ReadWholeFile(QFile::decodeName(argv[2]), &bytes, &error)) return 2;
  if (WriteFileAtomically(QFile::decodeName(argv[1]), bytes, &error)) return 0;
  std::fprintf(stderr, "%s\n", qPrintable(error));
  return 1;
}

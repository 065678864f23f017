// Table definitions: what the reader keeps is written back byte for byte and read again
// unchanged, and every cell it kept can be rewritten from what it reads.
#include <QByteArray>

#include "core/table_model.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const TableDefinition read = ReadTableDefinition(bytes);
  if (!read.Valid) return 0;
  FUZZ_CHECK(TableLine(read.Settings) == read.Lines[0]);
  const QByteArray written = TableDefinitionBytes(read.Lines, read.Encoding);
  const TableDefinition again = ReadTableDefinition(written);
  FUZZ_CHECK(again.Valid && again.SkippedLines.isEmpty());
  FUZZ_CHECK(again.Lines == read.Lines);
  FUZZ_CHECK(TableDefinitionBytes(again.Lines, again.Encoding) == written);

  TableModel model;
  model.Load(read.Lines);
  for (int i = 2; i < model.Lines().size(); ++i) {
    if (!model.IsCell(i)) continue;
    const TableCell cell = model.Cell(i);
    model.SetCell(i, cell);
    FUZZ_CHECK(model.IsCell(i) && model.Cell(i) == cell);
  }
  const int cells = model.CellCounter();
  if (model.Lines().size() > 3 && model.IsCell(3)) {
    model.AddRow(3, true, QString());
    model.AddCell(3 + 3, false, QString());
    FUZZ_CHECK(model.CellCounter() == cells + 2);
    model.DeleteCell(3 + 3);
  }
  model.ToView(true);
  model.ToDesign();
  return 0;
}

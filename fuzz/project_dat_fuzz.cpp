// project.dat: the tree read back from what it writes is the same tree.
#include <QByteArray>

#include "core/project_tree_model.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  ProjectTreeModel::LoadResult read = ProjectTreeModel::Read(bytes);
  ProjectTreeModel& tree = read.Tree;
  // Items are numbered from 1 to ItemCount inclusive. Each accessor runs only to show it takes any
  // item; its result is ignored.
  for (int n = 1; n <= tree.ItemCount(); ++n) {
    tree.Parent(n);
    tree.ProjectOf(n);
    tree.IsVisible(n);
    EntryDescription(tree.Text(n));
    EntryTarget(tree.Text(n));
  }
  // The first write, in the encoding the read found, may differ from the input. Read back, it must
  // have no bad line, and it must then write to the same bytes.
  const QByteArray written = tree.Write(read.Encoding);
  const ProjectTreeModel::LoadResult again = ProjectTreeModel::Read(written);
  FUZZ_CHECK(again.BadLine == 0);
  FUZZ_CHECK(again.Tree.Write(again.Encoding) == written);
  return 0;
}

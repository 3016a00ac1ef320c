// Loads hostile bytes as a SEQ-ZFF frame block with the block editor and
// changes it: grows the index, adds, resizes and removes entries and writes
// the index back.
//
// A loaded block has at most 100 slots and ends inside the stream. Every
// change either fails or leaves a block that loads again with the same byte
// order, whose data end is where its entries and index end.

#include "core/file/seq/ZffBlockEditor.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CZFFBlockEditor;
  if (size < 2)
    return 0;
  // The first byte chooses the block's offset, the second the edits.
  const uint64_t base = data[0] % 64;
  const uint8_t edits = data[1];
  qor::CMemFile file;
  if (size > 2)
    file.WriteBytes(data + 2, static_cast<uint32_t>(size - 2));
  CZFFBlockEditor editor;
  if (!editor.Load(file, base))
    return 0;
  Check(editor.GetSlotCount() <= CZFFBlockEditor::MaxCapacity);
  Check(base + editor.GetDataEnd() <= file.GetSize());
  const bool bigEndian = editor.IsBigEndian();

  bool ok = true;
  if ((edits & 1) != 0 && !editor.HasEmptySlot())
    ok = editor.Grow(file, CZFFBlockEditor::NextPowerOfTwoAbove(editor.GetCapacity()));
  if (ok && (edits & 2) != 0) {
    const std::vector<uint8_t> bytes(40 + (edits >> 4), 0x5A);
    ok = editor.InsertAtEnd(file, static_cast<uint32_t>(bytes.size()));
    const int slot = ok ? editor.AddEntry(3845, 0, 100, static_cast<uint32_t>(bytes.size())) : -1;
    ok = ok && slot >= 0 && editor.WriteIndex(file) &&
         editor.WriteEntryData(file, slot, bytes.data(), static_cast<uint32_t>(bytes.size()));
  }
  if (ok && (edits & 4) != 0 && editor.GetSlotCount() != 0 && editor.GetSlot(0).IsUsed())
    ok = editor.ResizeEntry(file, 0, editor.GetSlot(0).size / 2 + (edits >> 5)) && editor.WriteIndex(file);
  if (ok && (edits & 8) != 0 && editor.GetSlotCount() > 1 && editor.GetSlot(1).IsUsed())
    ok = editor.RemoveEntry(file, 1);
  if (!ok)
    return 0;
  CZFFBlockEditor again;
  Check(again.Load(file, base));
  Check(again.IsBigEndian() == bigEndian);
  Check(again.GetDataEnd() == editor.GetDataEnd());
  Check(again.GetSlotCount() == editor.GetSlotCount());
  return 0;
}

/*
 * Parses a movie into a tree of RIFF chunks and compares the numbers stored in its headers and
 * indexes with the positions and sizes found by walking the tree. It goes from the segments to the
 * header lists, then through the super index and the standard index of each segment, and last to
 * the legacy index and the frame counts. A missing chunk is reported and ends the check early with
 * what was gathered so far; a wrong number is reported and the walk goes on.
 */
#pragma once

// The movie check of the AVI tests: every size, count, index and offset of
// a written file walked against the layout, with the frames as its indexes
// give them.

#include "qorir/tests/export/RiffWalker.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

namespace qor::ir::test {

// The bytes of a file; empty when it cannot be read.
inline std::vector<uint8_t> ReadAll(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// After an early return the counts may still be 0 and the frames incomplete. The frames are copies
// and cover all segments, not just the first.
struct SAvi
{
  uint32_t segments = 0;
  uint32_t firstSegmentFrames = 0;
  std::vector<std::vector<uint8_t>> frames; // in index order
};

// Walks a written movie and checks every size, count, index and offset
// against the layout; gives the frames through the standard indexes.
inline SAvi CheckAvi(const std::vector<uint8_t>& f, uint32_t w, uint32_t h, float rate, uint64_t limit)
{
  SAvi avi;
  // Rows are padded to 4 bytes: a width of 5 has 15 bytes and takes 16.
  const uint32_t stride = (w * 3 + 3) / 4 * 4;
  const uint32_t frameBytes = stride * h;
  std::vector<SChunk> top;
  if (!test::WalkChunks(f, 0, f.size(), top) || top.empty()) {
    ADD_FAILURE() << "not a RIFF file";
    return avi;
  }
  for (std::size_t s = 0; s < top.size(); ++s) {
    EXPECT_EQ(top[s].id, "RIFF");
    EXPECT_EQ(top[s].type, s == 0 ? "AVI " : "AVIX");
    // A chunk size leaves out its own 8-byte header, while the limit applies to the whole segment.
    EXPECT_LE(uint64_t(top[s].size) + 8, limit) << "segment " << s;
  }
  const SChunk& riff = top[0];
  // These pointers lead into the tree in top, which must not change while they are in use.
  const SChunk* hdrl = riff.Find("hdrl");
  const SChunk* movi = riff.Find("movi");
  const SChunk* idx1 = riff.Find("idx1");
  if (!hdrl || !movi || !idx1) {
    ADD_FAILURE() << "first segment incomplete";
    return avi;
  }
  EXPECT_EQ(riff.children.size(), 3u);
  const SChunk* avih = hdrl->Find("avih");
  const SChunk* strl = hdrl->Find("strl");
  const SChunk* odml = hdrl->Find("odml");
  if (!avih || !strl || !odml || !strl->Find("strh") || !strl->Find("strf") || !strl->Find("indx") ||
      !odml->Find("dmlh")) {
    ADD_FAILURE() << "header lists incomplete";
    return avi;
  }
  const SChunk& strh = *strl->Find("strh");
  const SChunk& strf = *strl->Find("strf");
  const SChunk& indx = *strl->Find("indx");
  const SChunk& dmlh = *odml->Find("dmlh");
  // The RIFF header and the hdrl list header take 12 bytes each.
  EXPECT_EQ(avih->pos, 24u);
  EXPECT_EQ(avih->size, 56u);
  EXPECT_EQ(strh.size, 56u);
  EXPECT_EQ(strf.size, 40u);
  EXPECT_EQ(dmlh.size, 248u);
  EXPECT_EQ(odml->size, 260u);
  // The parts are 4 for the list code, 64 for avih, 124 for strl without its index, and 268 for
  // odml.
  EXPECT_EQ(hdrl->size, 460u + indx.size + 8);
  // Here 4 for the list code, 64 for strh and 48 for strf make 116.
  EXPECT_EQ(strl->size, 116u + indx.size + 8);

  // Segments: frames, then the standard index, last in each movi list.
  std::vector<const SChunk*> movis{movi};
  for (std::size_t s = 1; s < top.size(); ++s) {
    EXPECT_EQ(top[s].children.size(), 1u);
    movis.push_back(top[s].Find("movi"));
    if (!movis.back()) {
      ADD_FAILURE() << "segment " << s << " without movi";
      return avi;
    }
  }
  const uint32_t superInUse = U32At(f, indx.DataPos() + 4);
  EXPECT_EQ(U16At(f, indx.DataPos()), 4u);
  EXPECT_EQ(f[indx.DataPos() + 2], 0u);
  EXPECT_EQ(f[indx.DataPos() + 3], 0u);
  EXPECT_EQ(CodeAt(f, indx.DataPos() + 8), "00db");
  EXPECT_EQ(superInUse, movis.size());
  // The 8-byte chunk header and 24 bytes of index fields come before the entries, which take 16
  // bytes each.
  EXPECT_EQ((indx.size + 8 - 32) % 16, 0u);
  const uint32_t superSlots = (indx.size + 8 - 32) / 16;
  EXPECT_GE(superSlots, superInUse);
  // Slots reserved but not used must be zero in both 8-byte halves.
  for (uint32_t e = superInUse; e < superSlots; ++e)
    EXPECT_EQ(U64At(f, indx.pos + 32 + 16 * e) | U64At(f, indx.pos + 40 + 16 * e), 0u);

  uint32_t total = 0;
  for (std::size_t s = 0; s < movis.size(); ++s) {
    const SChunk& m = *movis[s];
    if (m.children.empty() || m.children.back().id != "ix00") {
      ADD_FAILURE() << "segment " << s << " ends without ix00";
      return avi;
    }
    const SChunk& ix = m.children.back();
    // The index is the last child, so the children before it are the frames.
    const uint32_t n = uint32_t(m.children.size() - 1);
    for (std::size_t c = 0; c < n; ++c) {
      EXPECT_EQ(m.children[c].id, "00db");
      EXPECT_EQ(m.children[c].size, frameBytes);
    }
    EXPECT_EQ(ix.size, 24 + 8 * n);
    EXPECT_EQ(U16At(f, ix.DataPos()), 2u);
    EXPECT_EQ(f[ix.DataPos() + 3], 1u);
    EXPECT_EQ(U32At(f, ix.DataPos() + 4), n);
    EXPECT_EQ(CodeAt(f, ix.DataPos() + 8), "00db");
    const uint64_t base = U64At(f, ix.DataPos() + 12);
    EXPECT_EQ(base, m.pos + 8); // the "movi" code
    for (uint32_t k = 0; k < n; ++k) {
      // The 32-bit offset leads to the frame data, past the chunk header: for the first frame it
      // is 4 + 8 = 12. The 64-bit base lets segments lie beyond 4 GiB.
      const uint64_t data = base + U32At(f, ix.DataPos() + 24 + 8 * k);
      EXPECT_EQ(data, m.children[k].DataPos());
      EXPECT_EQ(U32At(f, ix.DataPos() + 28 + 8 * k), frameBytes);
      // A failed expectation does not stop the loop, so the range is tested again before copying.
      if (data + frameBytes <= f.size())
        avi.frames.emplace_back(f.begin() + int64_t(data), f.begin() + int64_t(data + frameBytes));
    }
    // Its super index entry.
    const uint64_t entry = indx.pos + 32 + 16 * s;
    // The super index points at the chunk header of the standard index and counts those 8 bytes in
    // the size, followed by the number of frames.
    EXPECT_EQ(U64At(f, entry), ix.pos);
    EXPECT_EQ(U32At(f, entry + 8), ix.size + 8);
    EXPECT_EQ(U32At(f, entry + 12), n);
    total += n;
    if (s == 0)
      avi.firstSegmentFrames = n;
  }
  avi.segments = uint32_t(movis.size());

  // The legacy index of the first segment.
  EXPECT_EQ(idx1->size, 16 * avi.firstSegmentFrames);
  for (uint32_t k = 0; k < avi.firstSegmentFrames && 16 * k < idx1->size; ++k) {
    const uint64_t e = idx1->DataPos() + 16 * k;
    EXPECT_EQ(CodeAt(f, e), "00db");
    EXPECT_EQ(U32At(f, e + 4), 0x10u);
    // Legacy offsets also start at the "movi" code but lead to the chunk header, so the first is 4
    // where the standard index has 12.
    EXPECT_EQ(movi->pos + 8 + U32At(f, e + 8), movi->children[k].pos);
    EXPECT_EQ(U32At(f, e + 12), frameBytes);
  }

  // Headers: the main header counts the first segment, the others all.
  const uint64_t a = avih->DataPos();
  // Microseconds per frame are cut, not rounded: a rate of 30 gives 33333.
  EXPECT_EQ(U32At(f, a), uint32_t(std::trunc(1e6 / double(rate))));
  EXPECT_EQ(U32At(f, a + 4), uint32_t(float(frameBytes) * rate));
  EXPECT_EQ(U32At(f, a + 12), 0x10u);
  EXPECT_EQ(U32At(f, a + 16), avi.firstSegmentFrames);
  EXPECT_EQ(U32At(f, a + 24), 1u);
  EXPECT_EQ(U32At(f, a + 28), frameBytes);
  EXPECT_EQ(U32At(f, a + 32), w);
  EXPECT_EQ(U32At(f, a + 36), h);
  const uint64_t sh = strh.DataPos();
  EXPECT_EQ(CodeAt(f, sh), "vids");
  EXPECT_EQ(U32At(f, sh + 20), 1000u);
  // The rate is stored as a fraction over the 1000 above: 12.5 frames per second is 12500 / 1000.
  EXPECT_EQ(U32At(f, sh + 24), uint32_t(rate * 1000.0f));
  EXPECT_EQ(U32At(f, sh + 32), total);
  EXPECT_EQ(U32At(f, sh + 36), frameBytes);
  EXPECT_EQ(U16At(f, sh + 52), uint16_t(w));
  EXPECT_EQ(U16At(f, sh + 54), uint16_t(h));
  const uint64_t sf = strf.DataPos();
  EXPECT_EQ(U32At(f, sf), 40u);
  EXPECT_EQ(U32At(f, sf + 4), w);
  // A positive height in a bitmap header means that rows are stored bottom up.
  EXPECT_EQ(U32At(f, sf + 8), h);
  EXPECT_EQ(U16At(f, sf + 12), 1u);
  EXPECT_EQ(U16At(f, sf + 14), 24u);
  EXPECT_EQ(U32At(f, sf + 16), 0u);
  EXPECT_EQ(U32At(f, sf + 20), frameBytes);
  EXPECT_EQ(U32At(f, dmlh.DataPos()), total);
  return avi;
}

} // namespace qor::ir::test

/*
 * Checks entity coding, parsing, writing and file handling of XML documents against fixed expected
 * results. Parser tests load a text, flatten the resulting tree with Dump and compare one string,
 * so a wrong link, type or attribute shows up as a text difference. Writer tests go the other way:
 * SampleDocument builds a tree by hand and kSampleText holds the exact bytes it must produce, so
 * the two have to be changed together. CTestStream simulates short reads, refused writes and false
 * sizes, and CTextFileSystem builds its in-memory files on it. The XmlFiles fixture repeats saving
 * and loading on disk inside a temporary directory.
 */
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using qor::CMemFile;
using qor::CXmlDocument;
using qor::CXmlNode;
using qor::EXmlNodeType;

namespace {

// The whole tree: "?" before an instruction, "!" before a comment, then the
// name, {name=value,...}, 'text' and [children].
std::string Dump(const CXmlNode* first)
{
  std::string out;
  // Siblings are walked in this loop and only children recurse, so the call depth follows the
  // nesting of the tree, not its width.
  for (const CXmlNode* node = first; node; node = node->m_pNext) {
    if (!out.empty())
      out += ",";
    if (node->m_eType == EXmlNodeType::ProcessingInstruction)
      out += "?";
    else if (node->m_eType == EXmlNodeType::Comment)
      out += "!";
    out += node->m_strName;
    // Empty parts print nothing, so an element without attributes, text or children is just its
    // name. For example, <b x="1"><c/></b> becomes b{x=1}[c].
    if (!node->m_attributes.empty()) {
      out += "{";
      bool firstPair = true;
      for (const auto& pair : node->m_attributes) {
        out += (firstPair ? "" : ",") + pair.name + "=" + pair.value;
        firstPair = false;
      }
      out += "}";
    }
    if (!node->m_strText.empty())
      out += "'" + node->m_strText + "'";
    if (node->m_pFirstChild)
      out += "[" + Dump(node->m_pFirstChild) + "]";
  }
  return out;
}

// Builds `depth` elements, each inside the one before. Nested(2) gives <n><n></n></n>, so the
// argument equals the number of levels including the outermost.
std::string Nested(int depth)
{
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += "<n>";
  for (int i = 0; i < depth; ++i)
    text += "</n>";
  return text;
}

// A stream over a fixed text that hands out at most `chunk` bytes per read and
// accepts at most `writeLimit` bytes in all; it may claim a size of its own.
class CTestStream : public qor::IFile
{
public:
  std::string data;
  uint64_t position = 0;
  // The default is the largest 32-bit value, so it never shortens a read unless a test lowers it.
  uint32_t chunk = 0xFFFFFFFF;
  uint64_t writeLimit = UINT64_MAX;
  // Zero means no claim, and GetSize then reports the real length of the data.
  uint64_t claimedSize = 0;
  // Counts each call of Read, including those that return nothing, so a test can prove that no
  // read was attempted.
  int reads = 0;

  uint32_t Write(const void* bytes, uint32_t count) override
  {
    // The comparison comes first because the subtraction is unsigned and would wrap once data is
    // longer than the limit. With a limit of 10 and 8 bytes stored, a write of 5 finds room for 2
    // and returns 2.
    const uint64_t room = writeLimit > data.size() ? writeLimit - data.size() : 0;
    const auto n = static_cast<uint32_t>(std::min<uint64_t>(count, room));
    // Writes go to the end of data whatever the position is, so this stream does not model
    // overwriting.
    data.append(static_cast<const char*>(bytes), n);
    return n;
  }
  uint32_t Read(void* bytes, uint32_t count) override
  {
    ++reads;
    // Must precede the subtraction below, which would wrap to a huge count if the position had
    // been moved beyond the end.
    if (position >= data.size())
      return 0;
    const auto n = static_cast<uint32_t>(std::min<uint64_t>({count, chunk, data.size() - position}));
    std::memcpy(bytes, data.data() + position, n);
    position += n;
    return n;
  }
  uint64_t GetSize() const override { return claimedSize ? claimedSize : data.size(); }
  int64_t Tell() const override { return static_cast<int64_t>(position); }
  int64_t Seek(int64_t offset, int origin) override
  {
    // Only seeking from the beginning moves the position. Other origins leave it alone and return
    // the current value.
    if (origin == SeekBegin)
      position = static_cast<uint64_t>(offset);
    return static_cast<int64_t>(position);
  }
  bool SetSize(uint64_t) override { return false; }
  void Flush() override {}
  void Close() override {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return true; }
};

// --- Entity coding ---------------------------------------------------------

TEST(XmlEntities, Unescape)
{
  struct SCase
  {
    std::string in;
    std::string out;
  };
  // Inputs with a zero byte are built with an explicit length, since a plain literal would be cut
  // at that byte before reaching the function under test.
  const SCase cases[] = {
      {"plain", "plain"},
      {"&quot;&apos;&lt;&gt;&amp;&#13;&#10;", "\"'<>&\r\n"},
      {"&QUOT;&Apos;&LT;&gT;&AMP;", "\"'<>&"}, // names compare without case
      {"&#9;", "&#9;"},                        // other numeric references stay
      {"&#x3C;", "&#x3C;"},
      {"&foo;", "&foo;"},
      {"a & b", "a & b"},
      {"&", "&"},
      {"&amp", "&amp"},                            // no ';' before the end
      {"&&amp;", "&&amp;"},                        // the collected bytes are copied as they are
      {"&aaaaaaaaaaaaaa&lt;", "&aaaaaaaaaaaaaa<"}, // 15 bytes collected, then copying resumes
      {"&aaaaaaaaaaaa;x", "&aaaaaaaaaaaa;x"},
      {std::string("a\0&lt;b", 7), "a"}, // the result ends at the first zero byte
      {std::string("&l\0t;b", 6), "&l"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(qor::XmlUnescape(test.in), test.out) << test.in;
}

// The two modes differ in three characters: text mode also encodes the apostrophe but leaves CR
// and LF alone, while attribute mode encodes CR and LF but keeps the apostrophe. Double quotes,
// angle brackets and ampersands are encoded in both.
TEST(XmlEntities, Escape)
{
  struct SCase
  {
    std::string in;
    bool attributeMode;
    std::string out;
  };
  const SCase cases[] = {
      {"x\"y'z", false, "x&quot;y&apos;z"},       {"x\"y'z", true, "x&quot;y'z"},  {"a\r\nb", false, "a\r\nb"},
      {"a\r\nb", true, "a&#13;&#10;b"},           {"<&>", false, "&lt;&amp;&gt;"}, {"<&>", true, "&lt;&amp;&gt;"},
      {"\t\x01\xC3\xA9", true, "\t\x01\xC3\xA9"}, // tabs, controls and UTF-8 pass through
      {std::string("ab\0<", 4), false, "ab"},     // up to the first zero byte
  };
  for (const auto& test : cases)
    EXPECT_EQ(qor::XmlEscape(test.in, test.attributeMode), test.out) << test.in;
}

// --- Parser ----------------------------------------------------------------

TEST(XmlParser, AcceptedDocuments)
{
  struct SCase
  {
    std::string text;
    std::string tree;
    // Name of the current node after loading, which is the last top-level node. A comment has no
    // name, so an empty string here stands for a comment as well as for an empty document.
    std::string current;
  };
  // Blanks are dropped at the start of each run of text but kept at its end, and the runs of one
  // element are joined: in <a> x <b/> y </a> the runs give "x " and "y ", stored as "x y ". A
  // closing tag is matched after entities are decoded, which is why a&amp;b is closed by a&AMP;b.
  // In the comment ending with five dashes and '>', the last two dashes belong to the end mark and
  // three stay in the text.
  const SCase cases[] = {
      {"", "", ""},
      {"\xEF\xBB\xBF \r\n\t", "", ""},
      {"\xEF\xBB\xBF<r/>", "r", "r"},
      {"<root/>\r\n", "root", "root"},
      {"<!-- c --><root/>", "!' c ',root", "root"},
      {"<root/><!--c-->", "root,!'c'", ""},
      {"<root/>\r\n<?pi ?>", "root,?pi", "pi"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<root></root>", "?xml{version=1.0,encoding=UTF-8},root", "root"},
      {"<?xml version=\"1.0\"?><r/>", "?xml{version=1.0},r", "r"},
      {"<a x='1' y=2 z=\"3\"/>", "a{x=1,y=2,z=3}", "a"},
      {"<a x=\"1\" x=\"2\"/>", "a{x=1,x=2}", "a"},
      {"<a v = \"1\"\t/>", "a{v=1}", "a"},
      {"<a v=\"it's\" w='say \"hi\"'/>", "a{v=it's,w=say \"hi\"}", "a"},
      {"<a v=\"<&gt;\r\n\"/>", "a{v=<>\r\n}", "a"},
      {"<a v=\"abc/>", "a{v=\"abc}", "a"}, // no closing quote: an unquoted token
      {"<a v=/>", "a{v=}", "a"},
      {"<a &lt;n&gt;=\"&amp;\"/>", "a{<n>=&}", "a"},
      {"<a>  one &lt;two&gt; &AMP; &#9; &foo;  </a>", "a'one <two> & &#9; &foo;  '", "a"},
      {"<a><!-- note --><b/>text</a>", "a'text'[!' note ',b]", "a"},
      {"<a> x <b/> y </a>", "a'x y '[b]", "a"},
      {"<a>a&#13;&#10;b</a>", "a'a\r\nb'", "a"},
      {"<a&amp;b>t</a&AMP;b>", "a&b't'", "a&b"},
      {"<a >t</a>\r\n\r\n", "a't'", "a"},
      {"<!--a-b--c----->", "!'a-b--c---'", ""},
      {"<!---->", "!", ""},
      {"<!--<a>&amp;-->", "!'<a>&amp;'", ""},
      {"<?pi a=\"1\"?><r/>", "?pi{a=1},r", "r"},
      {"<?pi/>", "?pi", "pi"},
      {"<?pi>t</pi>", "?pi't'", "pi"},
      {"<r><a/><b x=\"1\"><c/></b></r>", "r[a,b{x=1}[c]]", "r"},
      {"<r>\xC3\xA9</r>", "r'\xC3\xA9'", "r"},
  };
  for (const auto& test : cases) {
    CXmlDocument doc;
    EXPECT_TRUE(doc.LoadFromString(test.text)) << test.text;
    EXPECT_EQ(Dump(doc.GetFirstNode()), test.tree) << test.text;
    EXPECT_EQ(doc.GetCurrentNodeOrEmpty()->m_strName, test.current) << test.text;
    // Loading must leave the cursor at the top level, even when the last node has children.
    EXPECT_FALSE(doc.IsInside());
  }
}

TEST(XmlParser, RejectedDocuments)
{
  const std::string cases[] = {
      "text<a/>",
      ">",
      "</a>",
      "<a>b > c</a>",         // character data carries '>' as an entity
      "<?pi some text?><a/>", // an instruction holds attribute pairs only
      "<a></b>",
      "<a></a >",
      "<a></A>",
      "<!DOCTYPE x><a/>",
      "<![CDATA[x]]>",
      "<a><![CDATA[x]]></a>",
      "<!- x -->",
      "<a x/>",
      "<a x \"1\"/>",
      "<a x=\"1\" y/>",
      "<a/>>",
      "<a/>text",
      "<?xml?>",                               // "xml?" is the name, and the content never ends
      "<?/>",                                  // an instruction without a name
      std::string("<\0a x=\"1\">t</\0a>", 16), // a name that decodes to nothing
      Nested(static_cast<int>(qor::kXmlMaxDepth) + 1),
      Nested(100000),
  };
  for (const auto& text : cases) {
    CXmlDocument doc;
    // Loading a valid document first makes the checks below meaningful: a failed load must discard
    // the old tree instead of leaving it in place.
    ASSERT_TRUE(doc.LoadFromString("<previous/>"));
    // The message is cut to 60 characters because the deepest case is 700000 bytes long.
    EXPECT_FALSE(doc.LoadFromString(text)) << text.substr(0, 60);
    EXPECT_EQ(doc.GetFirstNode(), nullptr) << text.substr(0, 60);
    EXPECT_FALSE(doc.HasCurrentNode());
  }
}

// Exactly kXmlMaxDepth levels load, while RejectedDocuments covers one level more. The second
// check shows that a comment standing before the root does not use up a level.
TEST(XmlParser, DepthLimitIsInclusive)
{
  CXmlDocument doc;
  EXPECT_TRUE(doc.LoadFromString(Nested(static_cast<int>(qor::kXmlMaxDepth))));
  EXPECT_TRUE(doc.LoadFromString("<!--c-->" + Nested(static_cast<int>(qor::kXmlMaxDepth))));
}

TEST(XmlParser, EveryTruncationFails)
{
  const std::string text = "<?xml version=\"1.0\" ?>\r\n<root a=\"1\" b='2'>\r\n\t<!-- c -->\r\n"
                           "\t<x y=z>t &amp; u</x>\r\n\t<e />\r\n</root>";
  const std::size_t rootStart = text.find("<root");
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(text));
  // Starts at 1 because an empty text is a valid document. The declaration takes 22 bytes and its
  // line break 2, so rootStart is 24 and only the lengths 22, 23 and 24 are expected to load. The
  // same document object is reused, so a failed load must not disturb the next one.
  for (std::size_t length = 1; length < text.size(); ++length) {
    // Cutting inside the declaration or inside the root element fails; cutting
    // right after the declaration leaves a complete document.
    const bool complete = length >= rootStart - 2 && length <= rootStart;
    EXPECT_EQ(doc.LoadFromString(text.substr(0, length)), complete) << length;
  }
}

// --- Loading from a stream -------------------------------------------------

TEST(XmlLoad, ReadsFromTheCurrentPositionToTheEnd)
{
  std::string bytes = "junk<r a=\"1\"/>";
  CMemFile file;
  file.Attach(bytes.data(), bytes.size(), false);
  // Skips the four bytes of "junk", which would otherwise be rejected as text outside an element.
  file.Seek(4, qor::IFile::SeekBegin);
  CXmlDocument doc;
  ASSERT_TRUE(doc.Load(&file));
  EXPECT_EQ(Dump(doc.GetFirstNode()), "r{a=1}");
  EXPECT_EQ(file.Tell(), static_cast<int64_t>(bytes.size()));

  file.Seek(100, qor::IFile::SeekBegin); // beyond the end: nothing to read
  // An empty rest counts as success, and the tree from the first load is replaced by an empty one.
  ASSERT_TRUE(doc.Load(&file));
  EXPECT_EQ(doc.GetFirstNode(), nullptr);

  // The cast picks the stream overload, since Load also accepts a path.
  EXPECT_FALSE(doc.Load(static_cast<qor::IFile*>(nullptr)));
}

TEST(XmlLoad, ShortReadsAreContinued)
{
  CTestStream stream;
  stream.data = "<r>\r\n\t<c>text</c>\r\n</r>\r\n";
  // One byte per read: a loader that took a short read for the end of the stream would see only
  // the first '<'.
  stream.chunk = 1;
  CXmlDocument doc;
  ASSERT_TRUE(doc.Load(&stream));
  EXPECT_EQ(Dump(doc.GetFirstNode()), "r[c'text']");
}

TEST(XmlLoad, OversizedStreamIsRefusedBeforeReading)
{
  CTestStream stream;
  stream.data = "<r/>";
  stream.claimedSize = qor::kXmlMaxDocumentSize + 1;
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString("<previous/>"));
  EXPECT_FALSE(doc.Load(&stream));
  // No read at all shows that the refusal rests on the reported size alone, although the stream
  // really holds just four bytes.
  EXPECT_EQ(stream.reads, 0);
  EXPECT_EQ(doc.GetFirstNode(), nullptr);

  // A stream that delivers less than it claims is parsed as far as it goes.
  stream.claimedSize = 1000;
  EXPECT_TRUE(doc.Load(&stream));
  EXPECT_EQ(Dump(doc.GetFirstNode()), "r");
}

// --- Writer ----------------------------------------------------------------

CXmlDocument SampleDocument()
{
  CXmlDocument doc;
  doc.InsertNode(new CXmlNode(EXmlNodeType::ProcessingInstruction, "xml", {{"version", "1.0"}, {"encoding", "UTF-8"}}));
  doc.InsertNode(new CXmlNode(EXmlNodeType::Comment, " settings "));
  // Built separately because its text is set after construction, next to children that are passed
  // to the constructor.
  auto* mixed = new CXmlNode("mixed", {{"a", "1"}}, {new CXmlNode("inner"), new CXmlNode(EXmlNodeType::Comment, "x")});
  mixed->m_strText = "mixed text";
  doc.InsertNode(new CXmlNode("root", {{"version", "2"}, {"note", "x\"y'z\r\n<>&"}},
                              {
                                  new CXmlNode("c"),
                                  new CXmlNode("c", "t"),
                                  new CXmlNode("text", "x\"y'z\r\n<>&"),
                                  mixed,
                                  new CXmlNode(EXmlNodeType::ProcessingInstruction, "pi", {{"k", "v"}}),
                              }));
  return doc;
}

// The expected layout of SampleDocument. Text mixed with children goes on its own line at the
// indent of its element, one tab here, while the children are one tab deeper. The same special
// characters appear in the note attribute and in the text element to show the two escaping modes
// side by side.
const char* const kSampleText = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                                "<!-- settings -->\r\n"
                                "<root version=\"2\" note=\"x&quot;y'z&#13;&#10;&lt;&gt;&amp;\">\r\n"
                                "\t<c />\r\n"
                                "\t<c>t</c>\r\n"
                                "\t<text>x&quot;y&apos;z\r\n&lt;&gt;&amp;</text>\r\n"
                                "\t<mixed a=\"1\">\r\n"
                                "\tmixed text\r\n"
                                "\t\t<inner />\r\n"
                                "\t\t<!--x-->\r\n"
                                "\t</mixed>\r\n"
                                "\t<?pi k=\"v\" ?>\r\n"
                                "</root>\r\n";

TEST(XmlWriter, GoldenLayout)
{
  const CXmlDocument doc = SampleDocument();
  EXPECT_EQ(doc.SaveToString(), kSampleText);

  CMemFile file;
  ASSERT_TRUE(doc.Save(&file));
  // The length is passed explicitly, so the comparison covers all bytes of the file and does not
  // depend on a terminating zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()), kSampleText);

  // One element with a text-only child.
  CXmlDocument small;
  small.InsertNode(new CXmlNode("root", {new CXmlNode("c", "t")}));
  EXPECT_EQ(small.SaveToString(), "<root>\r\n\t<c>t</c>\r\n</root>\r\n");
}

TEST(XmlWriter, WriteNodeIndentsByDepth)
{
  CXmlNode node("n", {new CXmlNode("c")});
  CMemFile file;
  // The last argument is the number of tabs before the node itself, so depth 2 puts its tags after
  // two tabs and its child after three.
  ASSERT_TRUE(CXmlDocument::WriteNode(&file, &node, 2));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize()),
            "\t\t<n>\r\n\t\t\t<c />\r\n\t\t</n>\r\n");
  EXPECT_FALSE(CXmlDocument::WriteNode(nullptr, &node, 0));
  EXPECT_FALSE(CXmlDocument::WriteNode(&file, nullptr, 0));
}

TEST(XmlWriter, FailedWritesAreReported)
{
  const CXmlDocument doc = SampleDocument();
  const std::size_t full = std::strlen(kSampleText);
  // The limits stop the output at the first byte, inside the declaration and at the very last
  // byte, so a failure must be noticed at any point, including the final write.
  for (uint64_t limit : {uint64_t{0}, uint64_t{10}, uint64_t(full - 1)}) {
    CTestStream stream;
    stream.writeLimit = limit;
    EXPECT_FALSE(doc.Save(&stream)) << limit;
  }
  // A limit equal to the full length must succeed, which shows that the failures above come from
  // the missing bytes alone.
  CTestStream exact;
  exact.writeLimit = full;
  EXPECT_TRUE(doc.Save(&exact));

  // A document larger than one output piece fails even when the first pieces went through.
  CXmlDocument big;
  auto* root = new CXmlNode("root");
  // Each item takes at least 21 bytes on its line, so 20000 of them exceed 420000 bytes, well
  // beyond the 150000 accepted by the partial stream.
  for (int i = 0; i < 20000; ++i)
    root->AppendChild(new CXmlNode("item", {{"index", std::to_string(i)}}));
  big.InsertNode(root);
  const std::string bigText = big.SaveToString();
  ASSERT_GT(bigText.size(), 200000u);
  CTestStream partial;
  partial.writeLimit = 150000;
  EXPECT_FALSE(big.Save(&partial));
  CTestStream whole;
  EXPECT_TRUE(big.Save(&whole));
  // The pieces joined together must equal the string form, so none is lost, repeated or reordered.
  EXPECT_EQ(whole.data, bigText);

  // A memory file that cannot grow takes only what fits.
  std::string buffer(16, ' ');
  CMemFile fixed;
  fixed.Attach(buffer.data(), buffer.size(), false);
  // Without this the memory file could grow past its 16 bytes, as the default one in GoldenLayout
  // does, and the save would not fail.
  fixed.SetGrowable(false);
  EXPECT_FALSE(doc.Save(&fixed));
  EXPECT_FALSE(doc.Save(static_cast<qor::IFile*>(nullptr)));
}

TEST(XmlWriter, TreeDeeperThanTheReaderAcceptsIsRefused)
{
  auto build = [](int depth) {
    auto* root = new CXmlNode("n");
    CXmlNode* tip = root;
    // Counting starts at 1 because the root is already the first level: a depth of 3 appends two
    // children, each below the last.
    for (int i = 1; i < depth; ++i) {
      auto* child = new CXmlNode("n");
      tip->AppendChild(child);
      tip = child;
    }
    return root;
  };
  CXmlDocument atLimit;
  atLimit.InsertNode(build(static_cast<int>(qor::kXmlMaxDepth)));
  const std::string text = atLimit.SaveToString();
  CXmlDocument reread;
  EXPECT_TRUE(reread.LoadFromString(text));

  CXmlDocument tooDeep;
  tooDeep.InsertNode(build(static_cast<int>(qor::kXmlMaxDepth) + 1));
  CMemFile file;
  EXPECT_FALSE(tooDeep.Save(&file));
  // SaveToString has no separate error result, so a refused tree shows up as an empty string.
  EXPECT_EQ(tooDeep.SaveToString(), "");
}

// --- Round trips -----------------------------------------------------------

TEST(XmlRoundTrip, SavedDocumentLoadsBackIntoTheSameTree)
{
  const CXmlDocument doc = SampleDocument();
  CXmlDocument reread;
  ASSERT_TRUE(reread.LoadFromString(doc.SaveToString()));
  // The text mixed with children gains the line break and tabs written after it.
  EXPECT_EQ(Dump(reread.GetFirstNode()),
            "?xml{version=1.0,encoding=UTF-8},!' settings ',root{version=2,note=x\"y'z\r\n<>&}"
            "[c,c't',text'x\"y'z\r\n<>&',mixed{a=1}'mixed text\r\n\t\t'[inner,!'x'],?pi{k=v}]");
  // The four extra characters are the CR, the LF and the two tabs written between the mixed text
  // and its first child. They become trailing blanks of that text, which the parser keeps.
  EXPECT_EQ(Dump(reread.GetFirstNode()).size(), Dump(doc.GetFirstNode()).size() + 4);

  // Without mixed content the text form is a fixed point.
  CXmlDocument plain;
  ASSERT_TRUE(plain.LoadFromString(kSampleText));
  // Loading leaves the cursor on root already, so it is cleared before root is searched for.
  plain.SetCurrentNode(nullptr);
  ASSERT_TRUE(plain.FindElem("root"));
  ASSERT_TRUE(plain.FindChildElem("mixed"));
  // The mixed text would gain another line break and tabs at each load, so it has to go before two
  // saves can be compared for equality.
  plain.GetCurrentNode()->m_strText.clear();
  const std::string once = plain.SaveToString();
  CXmlDocument again;
  ASSERT_TRUE(again.LoadFromString(once));
  EXPECT_EQ(again.SaveToString(), once);
}

TEST(XmlRoundTrip, LeadingWhitespaceOfTextIsDropped)
{
  CXmlDocument doc;
  doc.InsertNode(new CXmlNode("a", "  \r\n spaced  "));
  CXmlDocument reread;
  ASSERT_TRUE(reread.LoadFromString(doc.SaveToString()));
  // The blanks are written out as they are and lost on reading: the spaces and line break before
  // "spaced" disappear, while the two spaces after it stay.
  EXPECT_EQ(reread.GetText(), "spaced  ");
}

TEST(XmlRoundTrip, NamesWithLineBreaksReadBack)
{
  // Only entities can put a line break into a name; the writer keeps them as
  // entities so that the file reads back.
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString("<a&#10;b c&#13;d=\"1\">t</a&#10;b>"));
  EXPECT_EQ(Dump(doc.GetFirstNode()), "a\nb{c\rd=1}'t'");
  const std::string text = doc.SaveToString();
  EXPECT_EQ(text, "<a&#10;b c&#13;d=\"1\">t</a&#10;b>\r\n");
  CXmlDocument reread;
  ASSERT_TRUE(reread.LoadFromString(text));
  EXPECT_EQ(Dump(reread.GetFirstNode()), Dump(doc.GetFirstNode()));
}

TEST(XmlRoundTrip, ElementNamesThatLookLikeMarkupReadBack)
{
  // Blanks after '<' are skipped, so an element may be named "!x" or "?x".
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString("<\n!x a=\"1\"><\t?y/></!x>"));
  EXPECT_EQ(Dump(doc.GetFirstNode()), "!x{a=1}[?y]");
  // Dump prints an element named "!x" just like a comment named "x", so the type has to be checked
  // separately.
  EXPECT_EQ(doc.GetFirstNode()->m_eType, EXmlNodeType::Element);
  const std::string text = doc.SaveToString();
  // The writer puts a space after '<' so that the name is not taken for the start of a comment or
  // an instruction. The closing tag needs none, because the slash already separates the name from
  // '<'.
  EXPECT_EQ(text, "< !x a=\"1\">\r\n\t< ?y />\r\n</!x>\r\n");
  CXmlDocument reread;
  ASSERT_TRUE(reread.LoadFromString(text));
  EXPECT_EQ(Dump(reread.GetFirstNode()), Dump(doc.GetFirstNode()));
  EXPECT_EQ(reread.GetFirstNode()->m_pFirstChild->m_eType, EXmlNodeType::Element);
}

TEST(XmlRoundTrip, CommentBytesPassThroughUnchanged)
{
  // The length of 23 is given because of the zero byte inside. The three dashes followed by '>' do
  // not close this comment; they stay in its text, and the later end mark closes it.
  const std::string text("<!--a\0b & <c> --->-->\r\n", 23);
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(text));
  EXPECT_EQ(doc.GetCurrentNode()->m_strText, std::string("a\0b & <c> --->", 14));
  EXPECT_EQ(doc.SaveToString(), text); // the whole text, the zero byte included
}

TEST(XmlRoundTrip, StreamAndStringAgree)
{
  const CXmlDocument doc = SampleDocument();
  CMemFile file;
  ASSERT_TRUE(doc.Save(&file));
  // Saving leaves the position behind the written bytes and Load starts at the current position,
  // so without rewinding it would read nothing and still report success.
  file.Rewind();
  CXmlDocument fromStream;
  ASSERT_TRUE(fromStream.Load(&file));
  CXmlDocument fromString;
  ASSERT_TRUE(fromString.LoadFromString(doc.SaveToString()));
  EXPECT_EQ(Dump(fromStream.GetFirstNode()), Dump(fromString.GetFirstNode()));
}

// --- Loading and saving by path -------------------------------------------

std::string ReadWholeFile(const std::wstring& path)
{
  // Binary mode keeps CR LF pairs as they are on platforms that translate line ends. A file that
  // cannot be opened yields an empty string.
  std::ifstream in(qor::CFileSystem::ToNativePath(path), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CXmlDocument TooDeepDocument()
{
  auto* root = new CXmlNode("n");
  CXmlNode* tip = root;
  // Counting from 0 appends kXmlMaxDepth children below the root, which makes one level more than
  // the writer accepts. The parser refuses such a depth too, so the tree has to be built by hand.
  for (uint32_t i = 0; i < qor::kXmlMaxDepth; ++i) {
    auto* child = new CXmlNode("n");
    tip->AppendChild(child);
    tip = child;
  }
  CXmlDocument doc;
  doc.InsertNode(root);
  return doc;
}

// Gives each test its own temporary directory, so the entry counts include only what that test
// wrote.
class XmlFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_dir = m_fs.CreateTempDirectory();
    ASSERT_FALSE(m_dir.empty());
  }
  void TearDown() override { m_fs.RemoveDirectory(m_dir, true); }
  std::wstring PathOf(const std::wstring& name) const { return m_dir + L"/" + name; }
  // Counts whatever is in the directory, not just the expected file, so a leftover from saving is
  // noticed.
  std::size_t EntryCount() { return m_fs.Enumerate(m_dir, L"").entries.size(); }

  qor::CFileSystem m_fs;
  std::wstring m_dir;
};

TEST_F(XmlFiles, SaveAndLoadByPath)
{
  const CXmlDocument doc = SampleDocument();
  const std::wstring path = PathOf(L"settings.xml");
  ASSERT_TRUE(doc.Save(path));
  EXPECT_EQ(ReadWholeFile(path), kSampleText);
  // Only the target may remain, so any helper file used while saving must be gone by now.
  EXPECT_EQ(EntryCount(), 1u);

  CXmlDocument loaded;
  ASSERT_TRUE(loaded.Load(path));
  CXmlDocument expected;
  ASSERT_TRUE(expected.LoadFromString(kSampleText));
  EXPECT_EQ(Dump(loaded.GetFirstNode()), Dump(expected.GetFirstNode()));

  CXmlDocument throughSystem;
  ASSERT_TRUE(throughSystem.Load(&m_fs, path));
  EXPECT_EQ(Dump(throughSystem.GetFirstNode()), Dump(expected.GetFirstNode()));

  // Saving again replaces the content as a whole.
  CXmlDocument small;
  small.InsertNode(new CXmlNode("r"));
  ASSERT_TRUE(small.Save(&m_fs, path));
  // The new text is 7 bytes, much shorter than the sample before it, so an overwrite without
  // truncation would leave old content behind it.
  EXPECT_EQ(ReadWholeFile(path), "<r />\r\n");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(XmlFiles, FailedSaveLeavesThePreviousFile)
{
  const std::wstring path = PathOf(L"settings.xml");
  // A good file is saved first so that the failed save has something it could damage.
  ASSERT_TRUE(SampleDocument().Save(path));
  EXPECT_FALSE(TooDeepDocument().Save(path));
  EXPECT_EQ(ReadWholeFile(path), kSampleText);
  EXPECT_EQ(EntryCount(), 1u); // no temporary file left behind
}

TEST_F(XmlFiles, MissingPaths)
{
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString("<previous/>"));
  EXPECT_FALSE(doc.Load(PathOf(L"missing.xml")));
  EXPECT_EQ(doc.GetFirstNode(), nullptr);
  // The parent folders do not exist, and saving must not create them, as the entry count of zero
  // at the end confirms.
  EXPECT_FALSE(SampleDocument().Save(PathOf(L"no/such/folder.xml")));
  EXPECT_FALSE(doc.Load(static_cast<qor::IFileSystem*>(nullptr), PathOf(L"x.xml")));
  EXPECT_FALSE(doc.Save(static_cast<qor::IFileSystem*>(nullptr), PathOf(L"x.xml")));
  EXPECT_EQ(EntryCount(), 0u);
}

// A file system of named texts in memory whose files accept a limited number
// of bytes, for the save path of file systems that cannot rename.
class CTextFileSystem : public qor::IFileSystem
{
public:
  std::map<std::wstring, std::string> files;
  uint64_t writeLimit = UINT64_MAX;

  // An open file of this system. It works on its own copy of the text, and a writable one stores
  // the result in the map only when it is destroyed, so a save must release the file before its
  // content can be seen there.
  class CTextFile : public CTestStream
  {
  public:
    CTextFile(std::string* target) : m_target(target) {}
    ~CTextFile() override
    {
      if (m_target)
        *m_target = data;
    }

  private:
    // Points to a value inside the map, or is null for a file opened for reading. Inserting other
    // entries into a std::map does not move existing values, so the pointer stays valid while more
    // files are opened.
    std::string* m_target;
  };

  std::unique_ptr<qor::IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    if (openFlags & qor::AccessWrite) {
      // Creates the entry or empties an existing one at the moment of opening, before anything is
      // written. The test below relies on this to detect a save that opens the file too early.
      files[path].clear();
      auto file = std::make_unique<CTextFile>(&files[path]);
      // The limit is copied at opening, so changing it later affects only files opened afterwards.
      file->writeLimit = writeLimit;
      return file;
    }
    // Uses find rather than the index operator, which would add an empty file under a missing name
    // and let the load succeed.
    auto found = files.find(path);
    if (found == files.end())
      return nullptr;
    auto file = std::make_unique<CTextFile>(nullptr);
    file->data = found->second;
    return file;
  }
  // The remaining operations do nothing and report failure or empty results, so a save can only
  // succeed here through OpenFile and the file it returns.
  qor::SDirectoryListing Enumerate(const std::wstring&, const std::wstring&) override { return {}; }
  qor::SDirectoryEntry GetInfo(const std::wstring&) override { return {}; }
  bool DeleteFile(const std::wstring&) override { return false; }
  bool CreateDirectory(const std::wstring&, bool) override { return false; }
  bool RemoveDirectory(const std::wstring&, bool) override { return false; }
  bool SetCurrentDirectory(const std::wstring&) override { return false; }
  std::wstring GetCurrentDirectory() override { return {}; }
  std::wstring GetFullPath(const std::wstring& path) override { return path; }
};

TEST(XmlOtherFileSystem, SaveChecksTheWritesAndRefusesBeforeOpening)
{
  CTextFileSystem fs;
  const CXmlDocument doc = SampleDocument();
  ASSERT_TRUE(doc.Save(&fs, L"a.xml"));
  EXPECT_EQ(fs.files[L"a.xml"], kSampleText);
  CXmlDocument loaded;
  ASSERT_TRUE(loaded.Load(&fs, L"a.xml"));
  EXPECT_EQ(loaded.GetCurrentNode()->m_strName, "root");
  EXPECT_FALSE(loaded.Load(&fs, L"missing.xml"));

  // A document that cannot be written never opens (and so never truncates) the file.
  EXPECT_FALSE(TooDeepDocument().Save(&fs, L"a.xml"));
  // Opening for writing would have emptied the entry at once, so unchanged text proves that the
  // depth was checked before the file was opened.
  EXPECT_EQ(fs.files[L"a.xml"], kSampleText);

  // Twenty bytes end inside the 39-byte declaration, so the save has to fail on its writes
  // although opening the file succeeded.
  fs.writeLimit = 20;
  EXPECT_FALSE(doc.Save(&fs, L"b.xml"));
}

} // namespace

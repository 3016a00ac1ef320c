/*
 * Exercises the XML node tree and the cursor-driven document with GoogleTest. Many tests build or
 * load a small tree, edit it or move through it, then flatten it with Shape and compare the
 * string, while ExpectLinksConsistent checks the pointers that such a string cannot show. Cursor
 * tests feed rows of steps through RunStep into a fresh document and look at the return value,
 * current node and inside flag after every step. Nodes created with new belong to the parent or
 * document they are linked into; a detached node, or a clone that was not inserted, has to be
 * deleted by the test. The tests share nothing but constant fixture text, so their order does not
 * matter.
 */
#include "core/markup/Xml.h"
#include "core/base/ValueText.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using qor::CXmlDocument;
using qor::CXmlNode;
using qor::EXmlNodeType;

namespace {

// Checks that every link of the sibling list starting at `first` agrees with
// its neighbours and with `parent`, recursively.
void ExpectLinksConsistent(const CXmlNode* first, const CXmlNode* parent)
{
  // Starting from null demands that the first node has no previous sibling. Called with a
  // standalone root and a null parent, the walk therefore also proves that the root has no links
  // to anything outside itself.
  const CXmlNode* prev = nullptr;
  for (const CXmlNode* node = first; node; node = node->m_pNext) {
    EXPECT_EQ(node->m_pPrev, prev) << node->m_strName;
    EXPECT_EQ(node->m_pParent, parent) << node->m_strName;
    if (node->m_pFirstChild) {
      EXPECT_EQ(node->m_pFirstChild->m_pPrev, nullptr);
      EXPECT_EQ(node->m_pLastChild->m_pNext, nullptr);
    } else {
      EXPECT_EQ(node->m_pLastChild, nullptr);
    }
    // Runs for childless nodes too: the loop is then skipped and the final check compares
    // m_pLastChild with null. The recursion goes one call deeper per tree level, so this helper
    // suits small trees only.
    ExpectLinksConsistent(node->m_pFirstChild, node);
    prev = node;
  }
  // After the loop prev is the last node reached through m_pNext, so this catches an edit that
  // extended the sibling chain but left the parent's last link on the old node. Top-level lists
  // have no parent to check.
  if (parent) {
    EXPECT_EQ(parent->m_pLastChild, prev);
  }
}

// Node label: the name, '#' and the id attribute when there is one; "!" for a
// comment; "-" for no node.
std::string Label(const CXmlNode* node)
{
  if (!node)
    return "-";
  // Returns before any attribute is looked at, so comments all look alike in a shape string,
  // whatever their text.
  if (node->m_eType == EXmlNodeType::Comment)
    return "!";
  // Processing instructions get a leading question mark, which keeps the declaration "?xml" apart
  // from an element named xml.
  std::string label = node->m_eType == EXmlNodeType::ProcessingInstruction ? "?" + node->m_strName : node->m_strName;
  // Tests the optional and not the string, so an id that is present but empty still adds a bare
  // '#'.
  if (auto id = node->TryGetAttribute("id"))
    label += "#" + *id;
  return label;
}

// The tree as labels: a,b[c,d] (children in brackets).
std::string Shape(const CXmlNode* first)
{
  // Follows m_pNext from the given node, so passing a standalone root prints that root with its
  // subtree, while passing a document's first node prints the whole top level. Text and attributes
  // other than id do not appear; tests that care about them compare them separately.
  std::string out;
  for (const CXmlNode* node = first; node; node = node->m_pNext) {
    if (!out.empty())
      out += ",";
    out += Label(node);
    if (node->m_pFirstChild)
      out += "[" + Shape(node->m_pFirstChild) + "]";
  }
  return out;
}

// Has two elements named a, told apart by id, so that first-match and next-match searches give
// different answers. It covers a childless element with an id (b), one without (c), and a nested
// level under the first a.
const char* const kFixture = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                             "<root>\r\n"
                             "\t<a id=\"1\">\r\n"
                             "\t\t<x k=\"v\">tx</x>\r\n"
                             "\t\t<y />\r\n"
                             "\t</a>\r\n"
                             "\t<b id=\"2\" />\r\n"
                             "\t<a id=\"3\" />\r\n"
                             "\t<c />\r\n"
                             "</root>\r\n";

// Line breaks and tabs between the tags must not show up as nodes here. Any change to the fixture
// has to be repeated in this string and in the expected shapes of the cursor cases.
const char* const kFixtureShape = "?xml,root[a#1[x,y],b#2,a#3,c]";

// --- Construction ----------------------------------------------------------

TEST(XmlNode, ConstructorAttributePairsOverwriteInPlace)
{
  // The repeated key must not add a third pair: a=1, b=2, a=3 ends as a=3, b=2, with a keeping its
  // original first position.
  CXmlNode node("n", {{"a", "1"}, {"b", "2"}, {"a", "3"}});
  ASSERT_EQ(node.m_attributes.size(), 2u);
  EXPECT_EQ(node.m_attributes.At(0), qor::STextPair("a", "3"));
  EXPECT_EQ(node.m_attributes.At(1), qor::STextPair("b", "2"));

  // The vector overload has to treat duplicates exactly like the braced list, and the whole
  // attribute lists are compared, order included.
  CXmlNode fromVector("n", std::vector<qor::STextPair>{{"a", "1"}, {"b", "2"}, {"a", "3"}}, "text");
  EXPECT_EQ(fromVector.m_attributes, node.m_attributes);
  EXPECT_EQ(fromVector.m_strText, "text");
}

TEST(XmlNode, ConstructorsSetTypeNameTextAndChildren)
{
  CXmlNode declaration(EXmlNodeType::ProcessingInstruction, "xml", {{"version", "1.0"}, {"encoding", "UTF-8"}});
  EXPECT_EQ(declaration.m_eType, EXmlNodeType::ProcessingInstruction);
  EXPECT_EQ(declaration.m_strName, "xml");
  EXPECT_EQ(declaration.m_attributes.size(), 2u);

  CXmlNode comment(EXmlNodeType::Comment, " note ");
  EXPECT_EQ(comment.m_eType, EXmlNodeType::Comment);
  EXPECT_TRUE(comment.m_strName.empty());
  EXPECT_EQ(comment.m_strText, " note ");

  // The children are never deleted here, because the parent takes them over. They have to come
  // from new for that reason.
  CXmlNode listed("p", {new CXmlNode("c1"), new CXmlNode("c2", "t")});
  EXPECT_EQ(Shape(&listed), "p[c1,c2]");
  EXPECT_EQ(listed.m_pLastChild->m_strText, "t");
  ExpectLinksConsistent(&listed, nullptr);

  std::vector<CXmlNode*> children{new CXmlNode("c1"), new CXmlNode("c2")};
  CXmlNode consumed("p", std::move(children));
  // The emptied vector shows that the caller is left with no pointers to nodes the parent now
  // owns.
  EXPECT_TRUE(children.empty());
  EXPECT_EQ(Shape(&consumed), "p[c1,c2]");

  // Attributes and children are passed together, and one label proves both: the id becomes "#7"
  // and the child appears in the brackets.
  CXmlNode both("p", {{"id", "7"}}, {new CXmlNode("c")});
  EXPECT_EQ(Shape(&both), "p#7[c]");
  CXmlNode bothVectors("p", std::vector<qor::STextPair>{{"id", "8"}}, std::vector<CXmlNode*>{new CXmlNode("c")});
  EXPECT_EQ(Shape(&bothVectors), "p#8[c]");
}

// --- Queries ---------------------------------------------------------------

TEST(XmlNode, SiblingAndChildSearches)
{
  // The order a, b, A, b, c gives a repeated name and a pair differing only in case, so exact
  // matching, first match and forward-only search can be told apart.
  CXmlNode root("root",
                {new CXmlNode("a"), new CXmlNode("b"), new CXmlNode("A"), new CXmlNode("b"), new CXmlNode("c")});
  CXmlNode* a = root.m_pFirstChild;
  CXmlNode* b1 = a->m_pNext;
  CXmlNode* upperA = b1->m_pNext;
  CXmlNode* b2 = upperA->m_pNext;
  CXmlNode* c = b2->m_pNext;

  struct SCase
  {
    const char* what;
    const CXmlNode* found;
    const CXmlNode* expected;
  };
  // Every search runs while this table is being built, before the first comparison. That works
  // because none of these calls changes the tree.
  const SCase cases[] = {
      {"FindChild exact", root.FindChild("b"), b1},
      {"FindChild case matters", root.FindChild("B"), nullptr},
      {"FindChild missing", root.FindChild("z"), nullptr},
      {"FindNextSibling skips itself", b1->FindNextSibling("b"), b2},
      {"FindNextSibling none after", b2->FindNextSibling("b"), nullptr},
      {"FindSiblingFrom includes itself", b1->FindSiblingFrom("b"), b1},
      {"FindSiblingFrom forward only", c->FindSiblingFrom("a"), nullptr},
      {"FindFirstSibling from the end", c->FindFirstSibling("b"), b1},
      {"FindFirstSibling exact case", c->FindFirstSibling("A"), upperA},
      {"GetLastSibling", a->GetLastSibling(), c},
      {"GetRoot of child", b2->GetRoot(), &root},
      {"GetRoot of root", root.GetRoot(), &root},
  };
  for (const auto& test : cases)
    EXPECT_EQ(test.found, test.expected) << test.what;

  EXPECT_EQ(root.GetChildCount(), 5u);
  EXPECT_EQ(root.GetChildCount("a"), 2u); // the one case-insensitive name compare
  EXPECT_EQ(root.GetChildCount("B"), 2u);
  EXPECT_EQ(root.GetChildCount("z"), 0u);
  // The sibling count includes the node itself: 5 for any child here, and 1 for the root, which
  // stands alone.
  EXPECT_EQ(b2->GetSiblingCount(), 5u);
  EXPECT_EQ(root.GetSiblingCount(), 1u);
  EXPECT_TRUE(root.HasChildren());
  EXPECT_FALSE(a->HasChildren());

  // Unparented siblings (top-level nodes) are searched through their links.
  CXmlDocument doc;
  // Loading leaves the cursor on the last top-level node, here the p with id 2. FindFirstSibling
  // must therefore go back over q to the first p, with no parent to start from.
  ASSERT_TRUE(doc.LoadFromString("<p/><q/><p id=\"2\"/>"));
  EXPECT_EQ(doc.GetCurrentNode()->FindFirstSibling("p"), doc.GetFirstNode());
  EXPECT_EQ(doc.GetFirstNode()->GetLastSibling(), doc.GetCurrentNode());
  EXPECT_EQ(doc.GetCurrentNode()->GetSiblingCount(), 3u);
}

TEST(XmlNode, AttributeAccessors)
{
  CXmlNode node("n", {{"a", "1"}, {"b", "2"}});
  // Append does not look for an existing key, unlike the constructor, so the list becomes a=1,
  // b=2, a=dup. This is how the test gets a duplicate name to read and remove.
  node.m_attributes.Append("a", "dup");

  EXPECT_EQ(node.GetAttributeOr("a", "d"), "1"); // first pair wins
  EXPECT_EQ(node.GetAttributeOr("z", "d"), "d");
  EXPECT_EQ(node.TryGetAttribute("b"), std::optional<std::string>("2"));
  EXPECT_EQ(node.TryGetAttribute("z"), std::nullopt);
  EXPECT_TRUE(node.m_attributes.Has("b"));
  EXPECT_FALSE(node.m_attributes.Has("B"));
  EXPECT_EQ(node.m_attributes.size(), 3u); // the non-mutating reads added nothing

  // GetAttribute on a node that may change appends the missing pair.
  EXPECT_EQ(node.GetAttribute("z"), "");
  ASSERT_EQ(node.m_attributes.size(), 4u);
  EXPECT_EQ(node.m_attributes.At(3), qor::STextPair("z", ""));
  // Through a const reference it never does.
  const CXmlNode& constNode = node;
  // Overload choice depends on the constness of the reference: the same missing-name read that
  // appended z above must leave the count at 4 here.
  EXPECT_EQ(constNode.GetAttribute("y"), "");
  EXPECT_EQ(constNode.GetAttribute("b"), "2");
  EXPECT_EQ(node.m_attributes.size(), 4u);

  // Indexing overwrites the value of a key that exists and appends one that does not, so b stays
  // in place and new goes to the end.
  node.m_attributes["b"] = "changed";
  node.m_attributes["new"] = "v";
  node.m_attributes.Remove("a"); // removes both pairs named a
  // Before the removal the list is a=1, b=changed, a=dup, z="", new=v. Dropping both a pairs must
  // keep the others in their order.
  std::vector<qor::STextPair> expected{{"b", "changed"}, {"z", ""}, {"new", "v"}};
  EXPECT_EQ(std::vector<qor::STextPair>(node.m_attributes.begin(), node.m_attributes.end()), expected);
}

TEST(XmlNode, TypedValuesThroughTheValueConverters)
{
  CXmlNode node("palette");
  node.m_attributes["count"] = qor::Int32ToString(-42);
  // The value is compared with == after the round trip, so the text form must carry enough digits
  // to parse back to the very same double.
  node.m_attributes["gamma"] = qor::DoubleToString(0.1);
  node.m_attributes["visible"] = qor::BoolToString(true);

  CXmlDocument doc;
  // A clone is inserted because the document deletes its nodes, and the original lives on the
  // stack.
  doc.InsertNode(node.Clone());
  CXmlDocument reread;
  ASSERT_TRUE(reread.LoadFromString(doc.SaveToString()));
  const CXmlNode* loaded = reread.GetCurrentNodeOrEmpty();
  EXPECT_EQ(qor::ParseInt32(loaded->GetAttributeOr("count", "0")), -42);
  EXPECT_EQ(qor::ParseDouble(loaded->GetAttributeOr("gamma", "0")), 0.1);
  EXPECT_TRUE(qor::ParseBool(loaded->GetAttributeOr("visible", "false")));
  // The attribute does not exist, so the fallback text "7" is what gets parsed.
  EXPECT_EQ(qor::ParseInt32(loaded->GetAttributeOr("missing", "7")), 7);
}

TEST(XmlDocument, EmptyNodeIsSharedAndImmutable)
{
  // The document expression is non-const on purpose: even then the result must point to const.
  // Otherwise a caller could pick the non-const GetAttribute and append pairs to the node that all
  // documents share.
  static_assert(std::is_same_v<decltype(std::declval<CXmlDocument&>().GetCurrentNodeOrEmpty()), const CXmlNode*>);
  CXmlDocument empty;
  const CXmlNode* shared = empty.GetCurrentNodeOrEmpty();
  EXPECT_EQ(shared->GetAttribute("x"), ""); // const read: appends nothing
  EXPECT_EQ(shared->GetAttributeOr("x", "d"), "d");
  EXPECT_TRUE(shared->m_attributes.empty());
  // A different document without a current node must hand out the same address, which proves that
  // the node does not belong to one document.
  EXPECT_EQ(CXmlDocument().GetCurrentNodeOrEmpty(), shared);

  // The document-level accessors without a current node give empty results.
  EXPECT_EQ(empty.GetAttribute("x"), "");
  EXPECT_EQ(empty.GetAttributeOr("x", "d"), "d");
  EXPECT_EQ(empty.GetText(), "");
  // Repeated after the document-level reads, since those could have reached the shared node and
  // added x to it.
  EXPECT_TRUE(shared->m_attributes.empty());

  ASSERT_TRUE(empty.LoadFromString("<r t=\"1\">text</r>"));
  // Once there is a current node, the fallback must step aside and both accessors return the same
  // pointer.
  EXPECT_EQ(empty.GetCurrentNodeOrEmpty(), empty.GetCurrentNode());
  EXPECT_EQ(empty.GetText(), "text");
  EXPECT_EQ(empty.GetAttribute("t"), "1");
  EXPECT_EQ(empty.GetAttribute("u"), ""); // the real node gains the pair
  EXPECT_TRUE(empty.GetCurrentNode()->m_attributes.Has("u"));
}

// --- Edits -----------------------------------------------------------------

TEST(XmlNode, InsertAndDetachRepairLinks)
{
  struct SCase
  {
    const char* what;
    // The lambdas in the table capture nothing, which is what lets them convert to this plain
    // function pointer.
    void (*edit)(CXmlNode& root);
    const char* shape;
  };
  const SCase cases[] = {
      {"AddChild at front", [](CXmlNode& r) { r.AddChild(new CXmlNode("n"), true); }, "r[n,a,b,c]"},
      {"AppendChild", [](CXmlNode& r) { r.AppendChild(new CXmlNode("n")); }, "r[a,b,c,n]"},
      {"PrependChild", [](CXmlNode& r) { r.PrependChild(new CXmlNode("n")); }, "r[n,a,b,c]"},
      {"InsertAfter last", [](CXmlNode& r) { r.m_pLastChild->InsertAfter(new CXmlNode("n")); }, "r[a,b,c,n]"},
      {"InsertAfter middle", [](CXmlNode& r) { r.m_pFirstChild->InsertAfter(new CXmlNode("n")); }, "r[a,n,b,c]"},
      {"InsertBefore first", [](CXmlNode& r) { r.m_pFirstChild->InsertBefore(new CXmlNode("n")); }, "r[n,a,b,c]"},
      {"InsertBefore last", [](CXmlNode& r) { r.m_pLastChild->InsertBefore(new CXmlNode("n")); }, "r[a,b,n,c]"},
      {"Detach first",
       [](CXmlNode& r) {
         // The pointer is saved first because Detach moves r.m_pFirstChild on to b. After Detach
         // the tree no longer owns the node, so the case deletes it.
         CXmlNode* n = r.m_pFirstChild;
         n->Detach();
         delete n;
       },
       "r[b,c]"},
      {"Detach middle",
       [](CXmlNode& r) {
         CXmlNode* n = r.m_pFirstChild->m_pNext;
         n->Detach();
         delete n;
       },
       "r[a,c]"},
      {"Detach last",
       [](CXmlNode& r) {
         CXmlNode* n = r.m_pLastChild;
         n->Detach();
         delete n;
       },
       "r[a,b]"},
      {"RemoveAllChildren", [](CXmlNode& r) { r.RemoveAllChildren(); }, "r"},
  };
  for (const auto& test : cases) {
    // Each case gets its own a, b, c tree, so an edit cannot influence the next row.
    CXmlNode root("r", {new CXmlNode("a"), new CXmlNode("b"), new CXmlNode("c")});
    test.edit(root);
    EXPECT_EQ(Shape(&root), test.shape) << test.what;
    // A matching shape only proves the forward links; this also covers the previous, parent and
    // last-child pointers around the edited spot.
    ExpectLinksConsistent(&root, nullptr);
  }
}

TEST(XmlNode, DetachedNodeHoldsNoLinksIntoItsOldTree)
{
  auto* only = new CXmlNode("only");
  CXmlNode* detached = nullptr;
  {
    // The inner scope destroys the root with a and c while the detached node lives on. A link left
    // pointing at either neighbour or the parent would dangle from then on, and GetRoot below
    // would follow a stale parent.
    CXmlNode root("r", {new CXmlNode("a"), only, new CXmlNode("c")});
    only->Detach();
    detached = only;
    EXPECT_EQ(Shape(&root), "r[a,c]");
  }
  // The old tree is gone; the detached node stands alone.
  EXPECT_EQ(detached->m_pParent, nullptr);
  EXPECT_EQ(detached->m_pNext, nullptr);
  EXPECT_EQ(detached->m_pPrev, nullptr);
  EXPECT_EQ(detached->GetRoot(), detached);
  delete detached;

  // Detaching an only child is the case where both end pointers of the parent change at once, and
  // both must become null.
  CXmlNode parent("p", {new CXmlNode("single")});
  CXmlNode* single = parent.m_pFirstChild;
  single->Detach();
  EXPECT_EQ(parent.m_pFirstChild, nullptr);
  EXPECT_EQ(parent.m_pLastChild, nullptr);
  delete single;
}

TEST(XmlNode, CloneIsDeepAndIndependent)
{
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(kFixture));
  CXmlNode* root = doc.GetCurrentNode();
  // Gives the root text as well as children, so the copy has to carry both.
  root->m_strText = "root text";
  CXmlNode* copy = root->Clone();
  EXPECT_EQ(copy->m_pParent, nullptr);
  EXPECT_EQ(copy->m_pNext, nullptr);
  EXPECT_EQ(Shape(copy), "root[a#1[x,y],b#2,a#3,c]");
  EXPECT_EQ(copy->m_strText, "root text");
  EXPECT_EQ(copy->FindChild("a")->FindChild("x")->m_strText, "tx");
  // Also covers the previous link: the original root follows the declaration, but its copy must
  // have no previous sibling.
  ExpectLinksConsistent(copy, nullptr);

  // Changing the id in the copy and still reading "1" from the original shows that attributes are
  // not shared between the trees.
  copy->FindChild("a")->m_attributes["id"] = "changed";
  EXPECT_EQ(root->FindChild("a")->GetAttributeOr("id", ""), "1");

  // A node without children clones to a single node; type is kept.
  CXmlNode comment(EXmlNodeType::Comment, "c");
  CXmlNode* commentCopy = comment.Clone();
  EXPECT_EQ(commentCopy->m_eType, EXmlNodeType::Comment);
  EXPECT_EQ(commentCopy->m_strText, "c");
  delete commentCopy;
  delete copy;
}

TEST(XmlNode, VeryDeepTreeIsClonedAndDestroyedWithoutRecursion)
{
  // One nesting level per node: a clone or destructor that called itself per level would need
  // 200000 stack frames, which overflows a usual thread stack. Shape and ExpectLinksConsistent are
  // recursive and must not be used on this tree.
  constexpr int kDepth = 200000;
  auto* root = new CXmlNode("d");
  CXmlNode* tip = root;
  for (int i = 0; i < kDepth; ++i) {
    auto* child = new CXmlNode("d");
    tip->AppendChild(child);
    // Moving the tip down makes each new node the child of the previous one, giving a chain and
    // not a wide level.
    tip = child;
  }
  CXmlNode* copy = root->Clone();
  EXPECT_EQ(copy->m_pFirstChild->m_pFirstChild->m_strName, "d");
  // Destroys one chain directly through its root; the copy below goes through the document's
  // Clear, so both ways of freeing are tried.
  delete root;
  CXmlDocument doc;
  doc.InsertNode(copy);
  doc.Clear();
}

// --- Cursor ----------------------------------------------------------------

enum class EOp
{
  FindElem,
  FindChildElem,
  FindNextElem,
  IntoElem,
  IntoElemAllowEmpty,
  OutOfElem,
  MoveNext,
  MoveLast,
  ResetPos,
  SetCurrentNull,
  InsertAfter,
  InsertBefore,
  AddChildFront,
  AddChildBack,
  DeleteCurrent,
  DetachCurrent,
};

// One cursor operation with the state expected right after it. Operations that take no name ignore
// arg, and the tables pass an empty string for them. "-" as current means that no node is current.
struct SStep
{
  EOp op;
  const char* arg;
  bool result;
  const char* current; // label of the current node after the step
  bool inside;
};

struct SCursorCase
{
  const char* what;
  const char* document;
  std::vector<SStep> steps;
  // Null stands for kFixtureShape, so it fits only cases that load kFixture and leave the tree as
  // it was. An empty string means that no nodes remain.
  const char* shape; // tree after the steps; null: unchanged
};

// Maps a table row to the document call and passes on its result, so expected failures can be
// listed as steps too. Insert steps create their node here and hand it to the document.
bool RunStep(CXmlDocument& doc, const SStep& step)
{
  switch (step.op) {
  case EOp::FindElem:
    return doc.FindElem(step.arg);
  case EOp::FindChildElem:
    return doc.FindChildElem(step.arg);
  case EOp::FindNextElem:
    return doc.FindNextElem(step.arg);
  case EOp::IntoElem:
    return doc.IntoElem(false);
  case EOp::IntoElemAllowEmpty:
    return doc.IntoElem(true);
  case EOp::OutOfElem:
    return doc.OutOfElem();
  case EOp::MoveNext:
    return doc.MoveNext();
  case EOp::MoveLast:
    return doc.MoveLast();
  case EOp::ResetPos:
    return doc.ResetPos();
  case EOp::SetCurrentNull:
    doc.SetCurrentNode(nullptr);
    // The setter's outcome is read back through HasCurrentNode: true when the cursor fell back to
    // a top-level node, false in an empty document.
    return doc.HasCurrentNode();
  case EOp::InsertAfter:
    return doc.InsertNode(new CXmlNode(step.arg), true);
  case EOp::InsertBefore:
    return doc.InsertNode(new CXmlNode(step.arg), false);
  case EOp::AddChildFront:
    return doc.AddChildNode(new CXmlNode(step.arg), true);
  case EOp::AddChildBack:
    return doc.AddChildNode(new CXmlNode(step.arg), false);
  case EOp::DeleteCurrent:
    return doc.DeleteCurrent();
  // The detached node belongs to the caller, so it is checked and deleted here. A refused detach
  // returns null, which gives false, and deleting null does nothing.
  case EOp::DetachCurrent: {
    CXmlNode* node = doc.DetachCurrent();
    const bool ok = node != nullptr && node->m_pParent == nullptr && node->m_pNext == nullptr;
    delete node;
    return ok;
  }
  }
  // Not reached for the listed operations, since every case returns; it gives the function a
  // result on all paths.
  return false;
}

// The inside flag means that the cursor stands in a node that has no children, while that node
// stays current. IntoElem(true) sets it on a childless node. The next insertion then creates the
// first child and clears the flag, and OutOfElem clears the flag first and climbs to the parent
// only on a second call.
TEST(XmlDocument, CursorOperations)
{
  using enum EOp;
  // Deletion prefers the next sibling, then the previous one, then the parent with the flag set.
  // Under a#1[x,y], deleting x selects y; deleting y leaves a#1 current with inside true, so
  // InsertAfter puts z into a#1 and not behind it. Failed searches also move the cursor: looking
  // for a second time after a#3 returns false and ends on c. FindChildElem is different, since a
  // miss leaves the parent current.
  const SCursorCase cases[] = {
      {"load leaves the cursor on the last top-level node", kFixture, {}, nullptr},
      {"FindElem on the root level", kFixture, {{FindElem, "root", true, "root", false}}, nullptr},
      {"FindElem missing leaves the cursor on the level's last node",
       kFixture,
       {{ResetPos, "", true, "?xml", false}, {FindElem, "zz", false, "root", false}},
       nullptr},
      {"FindChildElem finds and misses",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false},
        {OutOfElem, "", true, "root", false},
        {FindChildElem, "zz", false, "root", false}},
       nullptr},
      {"FindChildElem without children changes nothing",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false}, {FindChildElem, "x", false, "b#2", false}},
       nullptr},
      {"FindElem rewinds to the first sibling",
       kFixture,
       {{FindChildElem, "c", true, "c", false}, {FindElem, "a", true, "a#1", false}},
       nullptr},
      {"FindNextElem skips the current node and stops on the last",
       kFixture,
       {{FindChildElem, "a", true, "a#1", false},
        {FindNextElem, "a", true, "a#3", false},
        {FindNextElem, "a", false, "c", false}},
       nullptr},
      {"IntoElem and OutOfElem",
       kFixture,
       {{IntoElem, "", true, "a#1", false},
        {IntoElem, "", true, "x", false},
        {IntoElem, "", false, "x", false},
        {OutOfElem, "", true, "a#1", false},
        {OutOfElem, "", true, "root", false},
        {OutOfElem, "", false, "root", false}},
       nullptr},
      {"IntoElem allowEmpty then OutOfElem only clears the flag",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false},
        {IntoElemAllowEmpty, "", true, "b#2", true},
        {OutOfElem, "", true, "b#2", false},
        {OutOfElem, "", true, "root", false}},
       nullptr},
      {"insertion after IntoElem allowEmpty makes the first child",
       kFixture,
       {{FindChildElem, "c", true, "c", false},
        {IntoElemAllowEmpty, "", true, "c", true},
        {InsertAfter, "n", true, "n", false},
        {InsertAfter, "m", true, "m", false}},
       "?xml,root[a#1[x,y],b#2,a#3,c[n,m]]"},
      {"MoveNext and MoveLast",
       kFixture,
       {{IntoElem, "", true, "a#1", false},
        {MoveNext, "", true, "b#2", false},
        {MoveLast, "", true, "c", false},
        {MoveNext, "", false, "c", false}},
       nullptr},
      {"SetCurrentNode(null) goes to the declaration; FindElem then finds the root",
       kFixture,
       {{IntoElem, "", true, "a#1", false},
        {SetCurrentNull, "", true, "?xml", false},
        {FindElem, "root", true, "root", false}},
       nullptr},
      {"DeleteCurrent moves to the next sibling",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false}, {DeleteCurrent, "", true, "a#3", false}},
       "?xml,root[a#1[x,y],a#3,c]"},
      {"DeleteCurrent on the last moves to the previous sibling",
       kFixture,
       {{FindChildElem, "c", true, "c", false}, {DeleteCurrent, "", true, "a#3", false}},
       "?xml,root[a#1[x,y],b#2,a#3]"},
      {"DeleteCurrent on the only child leaves the parent with the inside flag",
       kFixture,
       {{FindChildElem, "a", true, "a#1", false},
        {IntoElem, "", true, "x", false},
        {DeleteCurrent, "", true, "y", false},
        {DeleteCurrent, "", true, "a#1", true},
        {InsertAfter, "z", true, "z", false}},
       "?xml,root[a#1[z],b#2,a#3,c]"},
      {"DeleteCurrent on the first top-level node",
       kFixture,
       {{ResetPos, "", true, "?xml", false}, {DeleteCurrent, "", true, "root", false}},
       "root[a#1[x,y],b#2,a#3,c]"},
      {"DeleteCurrent on the last top-level node",
       kFixture,
       {{DeleteCurrent, "", true, "?xml", false},
        {DeleteCurrent, "", true, "-", false},
        {DeleteCurrent, "", false, "-", false}},
       ""},
      {"InsertNode before the first top-level node makes a new first",
       kFixture,
       {{ResetPos, "", true, "?xml", false}, {InsertBefore, "n", true, "n", false}},
       "n,?xml,root[a#1[x,y],b#2,a#3,c]"},
      {"InsertNode after and before inside a level",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false},
        {InsertAfter, "n", true, "n", false},
        {InsertBefore, "m", true, "m", false}},
       "?xml,root[a#1[x,y],b#2,m,n,a#3,c]"},
      {"InsertNode after the last child repairs the parent's last link",
       kFixture,
       {{FindChildElem, "c", true, "c", false}, {InsertAfter, "n", true, "n", false}},
       "?xml,root[a#1[x,y],b#2,a#3,c,n]"},
      {"AddChildNode at front and back",
       kFixture,
       {{AddChildFront, "f", true, "f", false},
        {OutOfElem, "", true, "root", false},
        {AddChildBack, "l", true, "l", false}},
       "?xml,root[f,a#1[x,y],b#2,a#3,c,l]"},
      {"AddChildNode clears the inside flag",
       kFixture,
       {{FindChildElem, "c", true, "c", false},
        {IntoElemAllowEmpty, "", true, "c", true},
        {AddChildBack, "n", true, "n", false}},
       "?xml,root[a#1[x,y],b#2,a#3,c[n]]"},
      {"DetachCurrent unlinks; refused while inside",
       kFixture,
       {{FindChildElem, "b", true, "b#2", false},
        {IntoElemAllowEmpty, "", true, "b#2", true},
        {DetachCurrent, "", false, "b#2", true},
        {OutOfElem, "", true, "b#2", false},
        {DetachCurrent, "", true, "a#3", false}},
       "?xml,root[a#1[x,y],a#3,c]"},
      {"empty document",
       "",
       {{FindElem, "a", false, "-", false},
        {FindChildElem, "a", false, "-", false},
        {FindNextElem, "a", false, "-", false},
        {IntoElemAllowEmpty, "", false, "-", false},
        {OutOfElem, "", false, "-", false},
        {MoveNext, "", false, "-", false},
        {MoveLast, "", false, "-", false},
        {ResetPos, "", false, "-", false},
        {SetCurrentNull, "", false, "-", false},
        {DeleteCurrent, "", false, "-", false},
        {DetachCurrent, "", false, "-", false}},
       ""},
      {"insertion into an empty document",
       "",
       {{InsertBefore, "a", true, "a", false}, {AddChildBack, "b", true, "b", false}},
       "a[b]"},
      {"AddChildNode into an empty document",
       "",
       {{AddChildFront, "a", true, "a", false}, {InsertAfter, "b", true, "b", false}},
       "a,b"},
  };
  for (const auto& test : cases) {
    CXmlDocument doc;
    // Some cases load an empty string, so this also requires that empty input counts as a
    // successful load.
    ASSERT_TRUE(doc.LoadFromString(test.document)) << test.what;
    int index = 0;
    for (const auto& step : test.steps) {
      // The step has to run before the two checks below, which read the state it leaves behind.
      // The index identifies the failing row, as steps have no names.
      EXPECT_EQ(RunStep(doc, step), step.result) << test.what << ", step " << index;
      EXPECT_EQ(Label(doc.GetCurrentNode()), step.current) << test.what << ", step " << index;
      EXPECT_EQ(doc.IsInside(), step.inside) << test.what << ", step " << index;
      ++index;
    }
    // Shape returns a std::string, so the comparison with either C string is by content and not by
    // address.
    EXPECT_EQ(Shape(doc.GetFirstNode()), test.shape ? test.shape : kFixtureShape) << test.what;
    ExpectLinksConsistent(doc.GetFirstNode(), nullptr);
  }
}

TEST(XmlDocument, CurrentNodeQueries)
{
  CXmlDocument doc;
  EXPECT_FALSE(doc.CurrentHasChildren());
  EXPECT_EQ(doc.GetSiblingCount(), 0u);
  ASSERT_TRUE(doc.LoadFromString(kFixture));
  EXPECT_TRUE(doc.CurrentHasChildren());
  // Counts the top level, where the cursor is after loading: the declaration and root. Under root
  // the later count is 4, for a, b, a and c.
  EXPECT_EQ(doc.GetSiblingCount(), 2u);
  ASSERT_TRUE(doc.FindChildElem("b"));
  EXPECT_FALSE(doc.CurrentHasChildren());
  EXPECT_EQ(doc.GetSiblingCount(), 4u);
  doc.Clear();
  EXPECT_FALSE(doc.HasCurrentNode());
  EXPECT_EQ(doc.GetFirstNode(), nullptr);
  EXPECT_FALSE(doc.IsInside());
}

TEST(XmlDocument, MoveTransfersTheTree)
{
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(kFixture));
  CXmlDocument moved(std::move(doc));
  // Reading the moved-from document is deliberate: it must be empty, or two documents would free
  // the same nodes.
  EXPECT_EQ(doc.GetFirstNode(), nullptr);
  EXPECT_EQ(Shape(moved.GetFirstNode()), kFixtureShape);
  CXmlDocument target;
  // The target starts with a tree of its own, so the assignment has to replace existing content
  // and not just fill an empty document.
  ASSERT_TRUE(target.LoadFromString("<old/>"));
  target = std::move(moved);
  EXPECT_EQ(Shape(target.GetFirstNode()), kFixtureShape);
  // The cursor travels with the tree through both moves and still stands on root, where loading
  // had put it.
  EXPECT_EQ(Label(target.GetCurrentNode()), "root");
}

// --- Path query ------------------------------------------------------------

TEST(XmlDocument, GetValuePaths)
{
  CXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString("<root>rt<a id=\"1\"><b id=\"b1\">bt</b><b id=\"b2\"/></a><a id=\"2\"/></root>"));
  const CXmlNode* root = doc.GetCurrentNode();
  // Starts two levels below root, so that paths relative to the node and paths restarting at the
  // root give different results.
  const CXmlNode* deep = root->FindChild("a")->FindChild("b");

  struct SCase
  {
    const CXmlNode* node;
    const char* path;
    const char* expected;
  };
  // Names are followed through the first matching child, so "a@id" yields 1 and not 2. An empty
  // segment restarts at the root: "a//a/b" goes to a, back to root, then to a/b and gives "bt",
  // while "a/b/" ends on root and gives "rt". A bare "@id" reads the start node itself. A missing
  // node or attribute gives the fallback, but an existing element without text gives an empty
  // string.
  const SCase cases[] = {
      {root, "a/b@id", "b1"},    {root, "a/b", "bt"},     {root, "a@id", "1"},    {root, "a/b@missing", "dflt"},
      {root, "a/zz@id", "dflt"}, {root, "zz/b", "dflt"},  {root, "a", ""},        {root, "@id", "dflt"},
      {deep, "", "rt"},          {deep, "/a/b@id", "b1"}, {deep, "/a@id", "1"},   {deep, "@id", "b1"},
      {deep, "/", "rt"},         {nullptr, "a", "dflt"},  {root, "a//a/b", "bt"}, {root, "a/b/", "rt"},
  };
  for (const auto& test : cases)
    EXPECT_EQ(CXmlDocument::GetValue(test.node, test.path, "dflt"), test.expected) << test.path;

  // The query never changes the tree.
  EXPECT_EQ(doc.SaveToString(), "<root>\r\n"
                                "rt\r\n"
                                "\t<a id=\"1\">\r\n"
                                "\t\t<b id=\"b1\">bt</b>\r\n"
                                "\t\t<b id=\"b2\" />\r\n"
                                "\t</a>\r\n"
                                "\t<a id=\"2\" />\r\n"
                                "</root>\r\n");
}

} // namespace

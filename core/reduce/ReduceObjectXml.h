#pragma once

#include "core/reduce/IReduceObject.h"

namespace qor {
class CXmlDocument;
class CXmlNode;
} // namespace qor

namespace qor::reduce {

class CReduceObjectSet;

// The XML form of a reduce object is its own element wrapped in a
// "reduceObject" envelope that carries the base fields:
//   <reduceObject valid="true" preset="-1" stream="0"
//                 frame="18446744073709551615" typeId="{...}" name="FOV"
//                 version="0x00000000"> <fovReduceObject .../> </reduceObject>
// The "version" attribute is always "0x00000000", whatever the object's
// binary version.

// The envelope with `content` as its only child; takes ownership of
// `content` and returns the new unlinked envelope.
CXmlNode* MakeReduceObjectEnvelope(const IReduceObject& object, CXmlNode* content);
// Builds the envelope and appends it as the last child of the document's
// current node (as its only node when the document is empty). The cursor
// does not move. False, `content` freed, when there is nowhere to append.
bool AppendReduceObjectEnvelope(CXmlDocument& document, const IReduceObject& object, CXmlNode* content);

// With the cursor on a "reduceObject" envelope: gets or creates the object of
// the envelope's type, stream and preset in the set, sets its `valid` and
// `frame` from the envelope and lets it read its own element. Missing
// attributes read as valid "true", preset -1, stream 0 and no frame. False for
// another element, a type the factory does not know or an object that
// refuses its element. The cursor is back on the envelope afterwards.
bool LoadReduceObjectEnvelope(CXmlDocument& document, CReduceObjectSet& set);
// Loads every "reduceObject" child of the current element in document order;
// the first failure ends the load with false. The cursor is back on the
// element afterwards.
bool LoadReduceObjectEnvelopes(CXmlDocument& document, CReduceObjectSet& set);

} // namespace qor::reduce

// SceneLoader: builds node trees from scene files, through readers registered by name, and
// makes timelines from the same files.
//
// Per entry, in this order: the reader registered under (custom class or class) + "Reader"
// creates the node (a game reader runs N::create(), so the node's creation step sees no name,
// size or children) and applies the entry's properties; null skips the entry with a log
// line. Then the children are built in file order and added, the node's "Click" callback is
// asked of the nearest CallbackHandler above it (in this file or an enclosing one), the
// layout pass runs on its children, and the caller adds it to its parent. The root is created
// first, so its creation step may still register the readers of classes nested below it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/RefCounted.h"
#include "scenefile/CallbackHandler.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/Timeline.h"

namespace pf {

class Node;
class NodeReader;

class SceneLoader final {
public:
    using ReaderFactory = RefCounted* (*)();
    // Builds an engine class (Sprite, Button …) from an entry: an auto-released node with the
    // entry's properties applied, or null.
    using Builder = std::function<Node*(const SceneEntry&)>;
    // Attaches a click handler to a node that can take one; false when the node cannot.
    using ClickBinder = std::function<bool(Node* node, CallbackHandler::ClickFn fn)>;
    // Applies an entry's "layout" settings to a node; the layout pass re-places children.
    using LayoutApplier = std::function<void(Node* node, const ValueDict& layout)>;
    using LayoutPass = std::function<void(Node* node)>;

    // The same name with the same factory again changes nothing; another factory replaces the
    // old one with a warning. The factory's reader is borrowed per entry: never retained.
    static void registerReader(const std::string& name, ReaderFactory factory);
    static bool hasReader(const std::string& name);
    // Tests: forgets the game's registrations (the engine's classes stay).
    static void clearReaders();

    // The engine's own classes, registered by the platform under "<class>Reader".
    static void registerBuilder(const std::string& cls, Builder builder);
    static void setClickBinder(ClickBinder binder);
    static void setLayout(LayoutApplier applier, LayoutPass pass);
    // Through the installed applier; nothing without one.
    static void applyLayout(Node* node, const ValueDict& layout);

    // The root of the file's tree, auto-released; null (with a warning naming the file and
    // the entry) when the file is missing or malformed, or its root entry was skipped.
    static Node* load(const std::string& path);
    // A timeline over the file's timeline data, without building its nodes; auto-released,
    // null when the file is missing or malformed. Run it on the loaded root.
    static Timeline* loadTimeline(const std::string& path);
    // The parsed file (cached by path while the file is unchanged; looked for at most once per
    // frame step while nothing changed through the file service); null with *error set.
    static std::shared_ptr<const SceneDocument> document(const std::string& path, std::string* error = nullptr);
    // The message of the last failed load ("" after a good one).
    static const std::string& lastError();
    static void clearCache();
};

}  // namespace pf

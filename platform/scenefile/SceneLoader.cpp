/*
 * Turns a parsed scene document into a tree of nodes and hands out its timeline data. A load gets
 * its document from a two-level cache, then builds depth first: each entry's reader key picks a
 * reader, the reader makes the node, and the children are built and added before the click handler
 * is bound and the layout pass runs. Entries that name another file build that file's root in
 * their place. Readers, caches and hooks sit in one process-wide state with no locking. An entry
 * that cannot be built is skipped with its subtree, and only a missing root fails the load.
 */
#include "scenefile/SceneLoader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Trace.h"
#include "files/Files.h"
#include "scene/Node.h"
#include "scenefile/EngineBuilders.h"
#include "scenefile/NodeReader.h"
#include "time/Clock.h"

namespace pf {

namespace {

// Builds an engine class through its builder function.
class BuilderReader final : public NodeReader {
public:
    explicit BuilderReader(SceneLoader::Builder builder) : builder_(std::move(builder)) {}
    Node* createNodeWithEntry(const SceneEntry& entry) override { return builder_(entry); }

private:
    // Private, so an instance can only live on the heap and ends through its reference count.
    ~BuilderReader() override = default;
    SceneLoader::Builder builder_;
};

// Holds either a game factory or a builtin, never both: registerReader resets the builtin when it
// sets a factory, and registerBuilder leaves an entry that has a factory alone.
struct Registration {
    SceneLoader::ReaderFactory factory = nullptr;
    Ref<NodeReader> builtin;
};

struct CachedDocument {
    FileStamp stamp;
    std::shared_ptr<const SceneDocument> doc;
};

// What a load found in the current frame step, while nothing changed through the file
// service: the same file is not looked for again until the next step.
struct RecentDocument {
    uint64_t frame = 0;
    uint64_t changes = 0;
    std::shared_ptr<const SceneDocument> doc;
};

// Reader names are looked up by the entries' views, without making a string of each.
struct NameHash {
    using is_transparent = void;
    // Hashes a string and a view of the same characters alike. Lookup by view needs this together
    // with the transparent std::equal_to<>.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct LoaderState {
    std::unordered_map<std::string, Registration, NameHash, std::equal_to<>> readers;
    std::unordered_map<std::string, CachedDocument> cache;   // by full path
    std::unordered_map<std::string, RecentDocument> recent;  // by the path asked for
    SceneLoader::ClickBinder clickBinder;
    SceneLoader::LayoutApplier layoutApplier;
    SceneLoader::LayoutPass layoutPass;
    std::string lastError;
    bool builtinsDone = false;
};

LoaderState& state() {
    static LoaderState* s = new LoaderState();  // lives to the end of the process
    return *s;
}

void ensureBuiltins() {
    LoaderState& s = state();
    if (s.builtinsDone) return;
    // Set before the call, so that a registration that comes back here returns at once instead of
    // recursing.
    s.builtinsDone = true;
    detail::registerEngineBuilders();
}

// Counts the loaded file itself: with 16 files in the chain, a further embedded one is refused.
constexpr size_t kMaxFileDepth = 16;

// Lives for one load and is shared with embedded files, so a button in an embedded file can find
// its handler among the nodes of the file around it. The raw ancestor pointers stay valid because
// each build() call holds a Ref to its node.
struct BuildContext {
    std::vector<Node*> ancestors;    // nodes being built, outermost first
    std::vector<std::string> files;  // embedding chain, for cycles
    // Files embedded in this load, looked up once each (a screen embeds one file many times).
    std::unordered_map<std::string, std::shared_ptr<const SceneDocument>, NameHash, std::equal_to<>> embedded;
};

bool sameStamp(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.size == b.size && a.mtimeNs == b.mtimeNs && a.writes == b.writes;
}

std::string where(const std::string& file, const SceneEntry& entry) {
    return file + ": " + std::string(entry.path);
}

// A builtin is one shared reader, while a game factory is called anew for each entry. A factory
// result that is not a NodeReader ends as null, which build() reports like an unknown key.
NodeReader* readerFor(std::string_view key) {
    LoaderState& s = state();
    auto it = s.readers.find(key);
    if (it == s.readers.end()) return nullptr;
    if (it->second.builtin) return it->second.builtin.get();
    RefCounted* obj = it->second.factory ? it->second.factory() : nullptr;
    return dynamic_cast<NodeReader*>(obj);
}

void bindClick(Node* node, const SceneEntry& entry, const std::string& file, const BuildContext& ctx) {
    if (entry.callbackName.empty() || entry.callbackType != "Click") return;
    CallbackHandler* handler = nullptr;
    // Searches from the nearest ancestor outwards and stops at the first handler, even if that one
    // does not know the name. With A holding B holding a button, B is asked before A. The node
    // itself is not asked, since build() has already popped it.
    for (auto it = ctx.ancestors.rbegin(); it != ctx.ancestors.rend() && !handler; ++it)
        handler = dynamic_cast<CallbackHandler*>(*it);
    if (!handler) return;
    CallbackHandler::ClickFn fn = handler->onLocateClickCallback(std::string(entry.callbackName));
    if (!fn) return;  // a name the handler does not know leaves the widget silent
    const auto& binder = state().clickBinder;
    if (!binder || !binder(node, std::move(fn)))
        warn("callback_unbound", where(file, entry) + ": " + node->className() + " takes no click handler for \"" +
                                     std::string(entry.callbackName) + "\"");
}

Node* build(const SceneEntry& entry, const std::string& file, BuildContext& ctx);

Node* buildEmbedded(const SceneEntry& entry, const std::string& file, BuildContext& ctx) {
    std::string stem(entry.file);
    const std::string ext = ".csb";
    if (stem.size() > ext.size() && stem.compare(stem.size() - ext.size(), ext.size(), ext) == 0)
        stem.resize(stem.size() - ext.size());
    // Checked without the extension because the name rule allows no dot: "ui/panel.csb" passes as
    // "ui/panel", while "ui/panel.json" keeps its dot and is refused.
    if (!isSafeResourceName(stem)) {
        warn("scene_file", where(file, entry) + ": embedded file name \"" + std::string(entry.file) +
                               "\" is not a plain resource name; entry skipped");
        return nullptr;
    }
    // Only the current chain counts, so two sibling entries may embed the same file, but A
    // embedding B embedding A stops at the second A.
    if (std::find(ctx.files.begin(), ctx.files.end(), entry.file) != ctx.files.end() ||
        ctx.files.size() >= kMaxFileDepth) {
        warn("scene_file", where(file, entry) + ": \"" + std::string(entry.file) + "\" embeds itself; entry skipped");
        return nullptr;
    }
    std::shared_ptr<const SceneDocument> doc;
    auto known = ctx.embedded.find(entry.file);
    if (known != ctx.embedded.end()) {
        doc = known->second;
    } else {
        std::string error;
        doc = SceneLoader::document(std::string(entry.file), &error);
        if (!doc) {
            warn("scene_file", where(file, entry) + ": embedded " + error + "; entry skipped");
            return nullptr;
        }
        // Only successes are kept. The map also keeps the document alive for the rest of the load,
        // as its entries are views into it.
        ctx.embedded.emplace(std::string(entry.file), doc);
    }
    ctx.files.emplace_back(entry.file);
    Node* node = build(doc->root, doc->file, ctx);
    ctx.files.pop_back();
    if (!node) return nullptr;
    // The File entry places the embedded root in this file; the embedded nodes keep their own
    // names and action tags.
    NodeReader::applyEntryProperties(node, entry);
    // The embedded root may already have been bound by its own entry inside build(); this second
    // call is for the callback named on the File entry.
    bindClick(node, entry, file, ctx);
    return node;
}

Node* build(const SceneEntry& entry, const std::string& file, BuildContext& ctx) {
    // A File entry that names a custom class goes to that class's reader instead.
    if (entry.cls.size() == 4 && entry.cls == "File" && entry.customClass.empty())
        return buildEmbedded(entry, file, ctx);
    const std::string_view key = entry.readerKey;
    NodeReader* reader = readerFor(key);
    if (!reader) {
        warn("reader_missing",
             where(file, entry) + ": no reader registered as \"" + std::string(key) + "\"; entry skipped");
        return nullptr;
    }
    Node* node = reader->createNodeWithEntry(entry);
    if (!node) {
        log(LogLevel::Info, "scenefile",
            where(file, entry) + ": \"" + std::string(key) + "\" created no node; entry skipped");
        return nullptr;
    }
    // The node stays alive through the children's creation steps, whatever they do.
    Ref<Node> keep(node);
    ctx.ancestors.push_back(node);
    for (const SceneEntry& childEntry : entry.children) {
        Node* child = build(childEntry, file, ctx);
        if (child) node->addChild(child, childEntry.z);
    }
    ctx.ancestors.pop_back();
    bindClick(node, entry, file, ctx);
    // Runs once the children are attached, so inner containers are laid out before the ones around
    // them.
    if (!entry.children.empty() && state().layoutPass) state().layoutPass(node);
    return node;
}

}  // namespace

void SceneLoader::registerReader(const std::string& name, ReaderFactory factory) {
    ensureBuiltins();
    if (!factory) {
        warn("reader_register", "null factory for \"" + name + "\"");
        return;
    }
    // Creates the entry if it is new; the null check above keeps an empty registration out of the
    // map.
    Registration& r = state().readers[name];
    if (r.factory == factory) return;
    if (r.factory || r.builtin) warn("reader_replaced", "\"" + name + "\" now has another reader");
    // Needed for the new factory to take effect, because readerFor() prefers a builtin.
    r.builtin.reset();
    r.factory = factory;
}

bool SceneLoader::hasReader(const std::string& name) {
    ensureBuiltins();
    return state().readers.count(name) != 0;
}

void SceneLoader::clearReaders() {
    LoaderState& s = state();
    for (auto it = s.readers.begin(); it != s.readers.end();) {
        if (it->second.builtin)
            ++it;
        else
            it = s.readers.erase(it);
    }
    // An engine class the game had replaced comes back.
    s.builtinsDone = false;
    // Registers every engine builder again; builtins that stayed in the map are simply replaced by
    // fresh ones.
    ensureBuiltins();
}

void SceneLoader::registerBuilder(const std::string& cls, Builder builder) {
    // Must match the entries' reader key: class "Button" is stored as "ButtonReader".
    Registration& r = state().readers[cls + "Reader"];
    if (r.factory) return;  // the game's own reader of that name stays
    r.builtin = Ref<NodeReader>(new BuilderReader(std::move(builder)));
    r.builtin->release();  // Ref holds the only reference
}

void SceneLoader::setClickBinder(ClickBinder binder) {
    state().clickBinder = std::move(binder);
}

void SceneLoader::setLayout(LayoutApplier applier, LayoutPass pass) {
    state().layoutApplier = std::move(applier);
    state().layoutPass = std::move(pass);
}

void SceneLoader::applyLayout(Node* node, const ValueDict& layout) {
    if (state().layoutApplier) state().layoutApplier(node, layout);
}

// Tries the recent result for this path, then the cached parse if the file's stamp is unchanged,
// and only then reads and parses. Failures are not cached, so the next call looks again. The
// caller shares ownership, so a document outlives its replacement in the cache.
std::shared_ptr<const SceneDocument> SceneLoader::document(const std::string& path, std::string* error) {
    auto failWith = [&](const std::string& msg) -> std::shared_ptr<const SceneDocument> {
        if (error) *error = msg;
        return nullptr;
    };
    LoaderState& s = state();
    const uint64_t frame = Clock::instance().frame();
    const uint64_t changes = Files::instance().ownChangeCount();
    auto recent = s.recent.find(path);
    if (recent != s.recent.end() && recent->second.frame == frame && recent->second.changes == changes)
        return recent->second.doc;
    const std::string full = Files::instance().resolve(path);
    if (full.empty()) return failWith(path + ": file not found");
    // Taken before the read: if the file changes in between, the cached stamp is the older one and
    // a later check parses again.
    FileStamp stamp = Files::instance().stamp(full);
    auto it = s.cache.find(full);
    if (it != s.cache.end() && sameStamp(it->second.stamp, stamp)) {
        s.recent[path] = RecentDocument{frame, changes, it->second.doc};
        return it->second.doc;
    }
    std::string text;
    if (Files::instance().readFile(full, text) != ReadStatus::Ok) return failWith(path + ": file cannot be read");
    auto doc = std::make_shared<SceneDocument>();
    std::string message;
    // Moving the text picks the overload that parses it where it lies; text must not be used
    // afterwards.
    if (!SceneDocument::parse(std::move(text), path, *doc, message)) return failWith(message);
    s.cache[full] = CachedDocument{stamp, doc};
    s.recent[path] = RecentDocument{frame, changes, doc};
    return doc;
}

Node* SceneLoader::load(const std::string& path) {
    ensureBuiltins();
    LoaderState& s = state();
    std::string error;
    auto doc = document(path, &error);
    if (!doc) {
        s.lastError = error;
        // The category depends on the wording document() uses for an unresolved path, so a change
        // to that message must be made here and in loadTimeline() too.
        warn(error.find("not found") != std::string::npos ? "res_missing" : "scene_file", error);
        return nullptr;
    }
    BuildContext ctx;
    ctx.files.push_back(path);
    Node* root = build(doc->root, doc->file, ctx);
    if (!root) {
        s.lastError = path + ": the root entry built no node";
        warn("scene_file", s.lastError);
        return nullptr;
    }
    // Skipped entries further down only warn, so a load that returns a root leaves no error
    // behind.
    s.lastError.clear();
    Trace::instance().record("scenefile.load", path);
    return root;
}

Timeline* SceneLoader::loadTimeline(const std::string& path) {
    std::string error;
    auto doc = document(path, &error);
    if (!doc) {
        state().lastError = error;
        warn(error.find("not found") != std::string::npos ? "res_missing" : "scene_file", error);
        return nullptr;
    }
    // The timeline pointer is set even for a file without one, so such a file passes on empty data
    // rather than null.
    return Timeline::create(doc->timeline);
}

const std::string& SceneLoader::lastError() {
    return state().lastError;
}

// Both maps must go: the recent one is asked first and would still answer within the same frame
// step. Documents held elsewhere live on.
void SceneLoader::clearCache() {
    state().cache.clear();
    state().recent.clear();
}

}  // namespace pf

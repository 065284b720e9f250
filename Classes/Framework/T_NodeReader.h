// T_NodeReader: the scene-file reader of one game node class N. The reader class R derives
// from T_NodeReader<R, N> and is registered under N's name followed by "Reader", with
// T_NodeReader<R, N>::getInstance as its factory.
#pragma once

#include <initializer_list>

#include "scene/Node.h"
#include "scenefile/NodeReader.h"
#include "scenefile/SceneDocument.h"
#include "scenefile/SceneLoader.h"

template <class R, class N>
class T_NodeReader : public pf::NodeReader {
public:
    // The one reader of this class, made on the first call. It is not handed to the release
    // pool: nothing releases it but purge().
    static pf::RefCounted* getInstance() {
        if (_m_instance == nullptr) _m_instance = new R();
        return _m_instance;
    }

    // Destroys the reader; a later getInstance() makes a fresh one, and the loader's
    // registration stays valid because it holds the factory, not the object.
    static void purge() {
        if (_m_instance != nullptr) delete _m_instance;
        _m_instance = nullptr;
    }

    // N::create() runs N's constructor and creation step before anything of the entry is
    // known to the node; the entry's properties come after.
    pf::Node* createNodeWithEntry(const pf::SceneEntry& entry) override {
        N* node = N::create();
        if (node == nullptr) return nullptr;
        applyCommonProperties(node, entry);
        return node;
    }

protected:
    T_NodeReader() = default;
    ~T_NodeReader() override = default;

private:
    static inline R* _m_instance = nullptr;
};

// One registration: the name a scene file gives the class and the reader's factory
// (`<Class>Reader::getInstance`).
struct NodeReaderEntry {
    const char* name;
    pf::SceneLoader::ReaderFactory factory;
};

// Registers the readers in the order listed; a name registered again takes the later factory.
inline void registerNodeReaders(std::initializer_list<NodeReaderEntry> readers) {
    for (const NodeReaderEntry& r : readers) pf::SceneLoader::registerReader(r.name, r.factory);
}

/*
 * Registers the footer and header readers with the scene loader, each only if its header exists at
 * compile time. Otherwise the function remains as an empty body, so callers need no condition of
 * their own.
 */
#include "Framework/SharedReaders.h"

#include "Framework/T_NodeReader.h"
#include "base/Trace.h"
#include "scenefile/SceneLoader.h"

#if __has_include("Framework/FooterNode.h")
#include "Framework/FooterNode.h"
#define ARDELANE_HAS_FOOTER 1
#endif
#if __has_include("Framework/HeaderLayer.h")
#include "Framework/HeaderLayer.h"
#define ARDELANE_HAS_HEADER 1
#endif

void registerFooterNodeReader() {
#ifdef ARDELANE_HAS_FOOTER
    // The getInstance function itself is passed, not called, so registering creates no reader
    // here.
    pf::SceneLoader::registerReader("FooterNodeReader", T_NodeReader<FooterNodeReader, FooterNode>::getInstance);
#endif
}

void registerHeaderLayerReader() {
#ifdef ARDELANE_HAS_HEADER
    pf::SceneLoader::registerReader("HeaderLayerReader", T_NodeReader<HeaderLayerReader, HeaderLayer>::getInstance);
#endif
}

// Reading and rewriting a 500-entry integer array as a property list, against
// reading and atomically rewriting the same bytes as plain text.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchHome.h"
#include "BenchRatio.h"
#include "base/Home.h"
#include "files/Files.h"

namespace {

// Directories made by setUp, one for each run of a benchmark function; the library may run a
// function several times while it settles on an iteration count. main removes them after the
// report.
std::vector<std::string> gHomes;

std::string setUp() {
    const std::string dir = bench_home::makeTempDir("plist");
    if (!dir.empty()) gHomes.push_back(dir);
    pf::setHomeDirectory(dir.empty() ? "/tmp" : dir);
    std::string path = pf::Files::instance().writablePath() + "deck.plist";
    pf::ValueList list;
    for (int i = 0; i < 500; ++i) list.push_back(pf::Value(i * 37));
    pf::Files::instance().writePlist(path, list);
    return path;
}

void BM_TextReadRewrite(benchmark::State& state) {
    std::string path = setUp();
    auto& files = pf::Files::instance();
    for (auto _ : state) {
        std::string text = files.readText(path);
        benchmark::DoNotOptimize(text);
        files.writeText(path, text);
    }
}

void BM_PlistReadRewrite500Ints(benchmark::State& state) {
    std::string path = setUp();
    auto& files = pf::Files::instance();
    for (auto _ : state) {
        pf::ValueList list = files.readPlistList(path);
        if (list.size() != 500) state.SkipWithError("plist lost entries");
        list[0] = pf::Value(list[0].toInt() + 1);
        files.writePlist(path, list);
    }
}

void BM_PlistParse500Ints(benchmark::State& state) {
    std::string path = setUp();
    std::string text = pf::Files::instance().readText(path);
    for (auto _ : state) {
        pf::Value v;
        pf::Files::parsePlist(text, v);
        benchmark::DoNotOptimize(v);
    }
}

}  // namespace

BENCHMARK(BM_TextReadRewrite);
BENCHMARK(BM_PlistReadRewrite500Ints);
BENCHMARK(BM_PlistParse500Ints);

int main(int argc, char** argv) {
    int rc = benchratio::runAndReport(
        argc, argv,
        {{"BM_PlistReadRewrite500Ints", "BM_TextReadRewrite", 0}, {"BM_PlistParse500Ints", "BM_TextReadRewrite", 0}});
    for (const auto& h : gHomes) std::system(("rm -rf '" + h + "'").c_str());
    return rc;
}

// Measuring 1,000 Japanese labels (a wrapped dialog box each) against a bare FreeType
// measurement of the same texts in the same run: the ratio shows what the label layer
// (layout, line breaking, letters' cells, node creation) costs over the glyph advances.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "BenchRatio.h"
#include "base/RefCounted.h"
#include "scene/FontLibrary.h"
#include "scene/Label.h"
#include "scene/TextLayout.h"

using namespace pf;

namespace {

const char* kFont = "bench_regular.ttf";  // unmapped: the default Japanese face

std::vector<std::string> texts() {
    static const char* parts[] = {"ステージ", "クリア", "おめでとう", "ございます！", "生命力",
                                  "が",       "回復",   "しました。", "次の",         "敵",
                                  "が現れた", "\n",     "LV",         "UP",           "経験値"};
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) {
        std::string t;
        for (int k = 0; k < 12; ++k) t += parts[(i * 7 + k * 3) % 15];
        out.push_back(t);
    }
    return out;
}

void BM_Labels1000(benchmark::State& state) {
    std::vector<std::string> all = texts();
    // Warm the face and the glyph cache once, as a running game has.
    Label::create(all[0], kFont, 28, Size(600, 0))->retain();
    for (auto _ : state) {
        float h = 0;
        for (const std::string& t : all) {
            Label* l = Label::create(t, kFont, 28, Size(600, 0));
            h += l->contentSize().height;
        }
        benchmark::DoNotOptimize(h);
        ReleasePool::drain();
    }
    state.counters["labels"] = 1000;
}
BENCHMARK(BM_Labels1000)->Unit(benchmark::kMillisecond);

void BM_BareFreeType1000(benchmark::State& state) {
    std::vector<std::vector<uint32_t>> all;
    for (const std::string& t : texts()) all.push_back(TextLayout::decode(t));
    std::string file, error;
    int index = 0;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (!FontLibrary::instance().locate(kFont, &file, &index, &error) || FT_Init_FreeType(&lib) != 0 ||
        FT_New_Face(lib, file.c_str(), index, &face) != 0) {
        state.SkipWithError(error.empty() ? "FreeType failed" : error.c_str());
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, 28);
    for (auto _ : state) {
        float w = 0;
        for (const auto& cps : all)
            for (uint32_t cp : cps) {
                FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_DEFAULT);
                w += static_cast<float>(face->glyph->advance.x) / 64.f;
            }
        benchmark::DoNotOptimize(w);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(BM_BareFreeType1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::runAndReport(argc, argv, {{"BM_Labels1000", "BM_BareFreeType1000", 0}});
}

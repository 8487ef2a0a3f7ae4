// The layout reader on a 300-widget layout: parsing and building cold (cache cleared every time), and
// building from the parsed-file cache (what a screen opened again pays).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"
#include "host/ui/LayoutReader.h"

namespace {

// Times LayoutReader::load on a generated layout, once with the reader's cache cleared before each
// load and once with it filled beforehand. A Fixture first writes the layout, its sprite sheet
// description and a stub image under qmCache/ in the writable path, at the same relative paths
// that the loads and the layout's "atlas" entries use. Both benchmarks need it alive for as long
// as they load, since its destructor empties the caches and deletes the files.
constexpr const char* kPath = "Image/Bench/BenchUI.ExportJson";

// Gives the first 24 bytes of a PNG: signature, length and name of the IHDR chunk, width and
// height. The explicit length 16 is needed because the literal holds zero bytes, at which the
// string would otherwise end.
std::string pngHeader(unsigned w, unsigned h) {
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores sizes with the high byte first, so 512 becomes 00 00 02 00.
    for (unsigned v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xFF);
    return b;
}

// 30 rows, each a panel holding a button, a label, an image, a bar, a number label and a check box
// among others: 300 widgets with the root.
std::string benchLayout() {
    std::string rows;
    for (int r = 0; r < 30; ++r) {
        // Children append one digit to the row's tag as text, which keeps tags unique: row 0 is
        // 1000 with children 10001 to 10009, row 1 is 1010 with 10101 to 10109. A tenth child
        // would need another scheme.
        std::string t = std::to_string(1000 + r * 10);
        if (r) rows += ",";
        rows += R"({"type": "Panel", "tag": )" + t + R"(, "size": [900, 60], "position": [0, )" +
                std::to_string(r * 62) + R"(], "atlas": "Image/Bench/bench.plist", "backgroundImage": "row.png",
          "scale9": true, "capInsets": [8, 8, 16, 16], "children": [
          {"type": "Button", "tag": )" +
                t + R"(1, "position": [80, 30], "normal": "btn.png", "pressed": "btn2.png",
           "title": "领取", "titleFontSize": 22},
          {"type": "Text", "tag": )" +
                t + R"(2, "position": [250, 30], "text": "第)" + std::to_string(r) +
                R"(关 奖励", "fontSize": 20, "colour": [255, 220, 0]},
          {"type": "ImageView", "tag": )" +
                t + R"(3, "position": [400, 30], "image": "icon.png"},
          {"type": "LoadingBar", "tag": )" +
                t + R"(4, "position": [560, 30], "image": "bar.png", "percent": 40},
          {"type": "Text", "tag": )" +
                t + R"(5, "position": [700, 30], "text": "40/100", "fontSize": 18},
          {"type": "CheckBox", "tag": )" +
                t + R"(6, "position": [800, 30], "background": "box.png", "cross": "tick.png"},
          {"type": "ImageView", "tag": )" +
                t + R"(7, "position": [850, 30], "image": "star.png", "scale": 0.8},
          {"type": "Text", "tag": )" +
                t + R"(8, "position": [450, 50], "text": "说明", "fontSize": 14, "areaSize": [200, 0]},
          {"type": "Button", "tag": )" +
                t + R"(9, "position": [880, 30], "normal": "btn.png", "title": "前往"}]})";
    }
    return R"({"version": 1, "root": {"type": "Panel", "tag": 1, "size": [960, 1900], "children": [)" + rows + "]}}";
}

struct Fixture {
    std::string dir;
    Fixture() {
        host::Director::getInstance().reset();
        host::Director::getInstance().setDesignResolutionSize(1136, 640);
        std::string tmpl = (std::filesystem::temp_directory_path() / "client-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data()) ? tmpl + "/" : "/tmp/";
        auto& fu = host::FileUtils::getInstance();
        fu.setWritablePath(dir);
        std::string cache = dir + "qmCache/";
        host::FileUtils::writeStringToFile(benchLayout(), cache + kPath);
        std::string frames;
        const char* names[] = {"row.png", "btn.png", "btn2.png", "icon.png",
                               "bar.png", "box.png", "tick.png", "star.png"};
        // Frames sit 64 apart and are 60 wide, so the eighth ends at 7 * 64 + 60 = 508, inside the
        // 512 by 64 sheet. Every image name in benchLayout has to be listed here.
        for (int i = 0; i < 8; ++i)
            frames += std::string(i ? "," : "") + "\"" + names[i] + R"(": {"x": )" + std::to_string(i * 64) +
                      R"(, "y": 0, "w": 60, "h": 40})";
        host::FileUtils::writeStringToFile(R"({"texture": "bench.png", "frames": {)" + frames + "}}",
                                           cache + "Image/Bench/bench.plist");
        // There is no pixel data behind the header, so only the size can be read from this image;
        // decoding it would fail.
        host::FileUtils::writeStringToFile(pngHeader(512, 64), cache + "Image/Bench/bench.png");
    }
    ~Fixture() {
        // These caches are shared by the whole process, so entries from this fixture would
        // otherwise reach the next benchmark.
        host::ui::LayoutReader::clearCache();
        host::SpriteFrameCache::getInstance().reset();
        host::TextureCache::getInstance().reset();
        host::FileUtils::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Walks the whole tree: a node that is no widget adds nothing itself, but its children are still
// visited.
std::size_t countWidgets(const host::Node& n) {
    std::size_t c = dynamic_cast<const host::ui::Widget*>(&n) ? 1 : 0;
    for (auto& ch : n.getChildren()) c += countWidgets(*ch);
    return c;
}

void BM_LayoutParseAndBuildCold(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Clearing is part of the measured time. The loop does not reset the sprite frame and
        // texture caches, so "cold" speaks of the layout file alone.
        host::ui::LayoutReader::clearCache();
        auto root = host::ui::LayoutReader::load(kPath);
        benchmark::DoNotOptimize(root.get());
    }
    // Loaded once more after the timing, just to count; the temporary root lives until the end of
    // this statement, so the reference into it stays valid.
    state.counters["widgets"] = static_cast<double>(countWidgets(*host::ui::LayoutReader::load(kPath)));
}
BENCHMARK(BM_LayoutParseAndBuildCold)->Unit(benchmark::kMicrosecond);

void BM_LayoutBuildFromCache(benchmark::State& state) {
    Fixture f;
    // Fills the parsed-file cache before timing; without it the first iteration would pay for the
    // parse.
    host::ui::LayoutReader::load(kPath);
    for (auto _ : state) {
        auto root = host::ui::LayoutReader::load(kPath);
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(BM_LayoutBuildFromCache)->Unit(benchmark::kMicrosecond);

}  // namespace

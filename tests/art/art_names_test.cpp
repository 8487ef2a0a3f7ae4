// Every image the client can name is there to load: the images of the layouts, of every table cell, of
// the frame-animation descriptions and of the game code, the sprite sheets the scenes and animations
// load, the frames the tiles compose from a quality, and the fighters' textures. A name with a folder
// is a file on the search paths; a bare name is a frame of the sheets the scenes load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/FileUtils.h"
#include "host/ParticleSystem.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRes = fs::path(CLIENT_TEST_DIR) / ".." / "res";
const fs::path kSrc = fs::path(CLIENT_TEST_DIR) / ".." / "src" / "game";

bool isImage(const std::string& s) {
    auto ends = [&](const char* e) { return s.size() > 4 && s.compare(s.size() - 4, 4, e) == 0; };
    return ends(".png") || ends(".jpg");
}

nlohmann::json readJson(const fs::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

bool generated(const fs::path& p) { return p.string().find("/res/generated/") != std::string::npos; }

// A particle description (a shipped ".plist" of the emitter format): no sprite sheet, but its texture
// is an image the client names.
bool isParticleFile(const std::string& name) {
    auto doc = readJson(kRes / name);
    return doc.is_object() && doc.contains("totalParticles") && !doc.contains("frames");
}

// Image names in a value: texts (comma-joined lists too), inside arrays and objects.
void imagesIn(const nlohmann::json& v, std::set<std::string>& out) {
    if (v.is_string()) {
        std::stringstream parts(v.get<std::string>());
        for (std::string part; std::getline(parts, part, ',');)
            if (isImage(part)) out.insert(part);
    } else if (v.is_array() || v.is_object()) {
        for (auto& x : v) imagesIn(x, out);
    }
}

struct Names {
    std::set<std::string> files, frames, sheets;
    void add(const std::string& n) { (n.find('/') == std::string::npos ? frames : files).insert(n); }
};

Names everyName() {
    Names n;
    std::set<std::string> found;
    for (auto& e : fs::recursive_directory_iterator(kRes)) {
        if (!e.is_regular_file() || generated(e.path())) continue;
        auto ext = e.path().extension().string();
        if (ext == ".ExportJson" || (ext == ".json" && e.path().string().find("/Scripts/data/") != std::string::npos) ||
            (ext == ".plist" && e.path().string().find("_config.plist") != std::string::npos))
            imagesIn(readJson(e.path()), found);
    }
    for (auto& e : fs::recursive_directory_iterator(kSrc)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        static const std::regex literal("\"([^\"\\s]+\\.(png|jpg|plist))\"");
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1];
            if (name.ends_with(".plist") && isParticleFile(name))
                imagesIn(readJson(kRes / name)["texture"], found);
            else if (name.ends_with(".plist"))
                n.sheets.insert(name);
            else
                found.insert(name);
        }
    }
    // Names the tiles compose: hero frames by evolution quality, item frames by item quality (5 is the
    // selection frame), and the glow behind each chapter's picture.
    auto column = [](const nlohmann::json& table, const char* key) {
        std::vector<nlohmann::json> out;
        std::size_t c = 0;
        while (c < table["keys"].size() && table["keys"][c] != key) ++c;
        for (auto& row : table["rows"]) out.push_back(row[c]);
        return out;
    };
    for (auto& q : column(readJson(kRes / "Scripts/data/DB_evolution.json"), "quality"))
        found.insert("ui_txk_" + std::to_string(q.get<int>()) + ".png");
    for (int q = 0; q <= 5; ++q) found.insert("ui_bagk_" + std::to_string(q) + ".png");
    for (auto& icon : column(readJson(kRes / "Scripts/data/DB_dungeon_resouse.json"), "dungeon_icon"))
        found.insert("f_" + icon.get<std::string>());
    for (auto& name : found) n.add(name);
    // The sheets every scene type and every frame animation loads.
    auto resInfo = readJson(kRes / "Scripts/data/DB_ResInfo.json");
    for (auto& row : resInfo["ResInfo"])
        for (auto& s : row["ResPath"]) n.sheets.insert(s.get<std::string>());
    auto anims = readJson(kRes / "Scripts/data/DB_AnimationList.json");
    std::size_t resPath = 0;
    for (std::size_t i = 0; i < anims["keys"].size(); ++i)
        if (anims["keys"][i] == "resPath") resPath = i;
    for (auto& row : anims["rows"])
        for (auto& s : row[resPath])
            if (s.get<std::string>().ends_with(".plist")) n.sheets.insert(s.get<std::string>());
    return n;
}

class ArtNames : public ::testing::Test {
protected:
    void SetUp() override {
        host::FileUtils::getInstance().reset();
        host::TextureCache::getInstance().reset();
        host::SpriteFrameCache::getInstance().reset();
    }
    void TearDown() override { SetUp(); }
};

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (auto& n : names) out += "  " + n + "\n";
    return out;
}

TEST_F(ArtNames, EveryNamedFileSheetAndFrameExists) {
    Names names = everyName();
    ASSERT_GT(names.files.size(), 500u) << "the walk found the tables' and layouts' images";
    ASSERT_GT(names.frames.size(), 500u);

    auto& files = host::FileUtils::getInstance();
    std::set<std::string> missingFiles, missingSheets, missingFrames;
    for (auto& f : names.files)
        if (!host::TextureCache::getInstance().addImage(f)) missingFiles.insert(f);
    auto& frames = host::SpriteFrameCache::getInstance();
    for (auto& s : names.sheets) {
        if (files.fullPathForFilename(s).empty() || !frames.addSpriteFramesWithFile(s)) missingSheets.insert(s);
    }
    for (auto& f : names.frames)
        if (!frames.getSpriteFrameByName(f)) missingFrames.insert(f);
    EXPECT_TRUE(missingFiles.empty()) << missingFiles.size() << " files missing:\n" << listed(missingFiles);
    EXPECT_TRUE(missingSheets.empty()) << missingSheets.size() << " sheets missing:\n" << listed(missingSheets);
    EXPECT_TRUE(missingFrames.empty()) << missingFrames.size() << " frames missing from " << names.sheets.size()
                                       << " sheets:\n"
                                       << listed(missingFrames);
    // Every sheet's texture is there too: nothing was reported missing while they loaded.
    EXPECT_TRUE(host::TextureCache::getInstance().getMissingImages().empty())
        << listed(host::TextureCache::getInstance().getMissingImages());
}

// Each fighter's skeleton has its texture beside it, at the skeleton's own size.
TEST_F(ArtNames, EveryFighterTextureHasItsSkeletonsSize) {
    auto looks = readJson(kRes / "Scripts/data/DB_career_resouse.json");
    std::map<std::string, std::size_t> col;
    for (std::size_t i = 0; i < looks["keys"].size(); ++i) col[looks["keys"][i]] = i;
    int checked = 0;
    for (auto& row : looks["rows"]) {
        for (auto [png, desc] : {std::pair{"res_png_path", "res_json_path"}, {"res_tpng_path", "res_tjson_path"}}) {
            std::string texture = row[col[png]], skeleton = row[col[desc]];
            if (!isImage(texture)) continue;
            auto tex = host::TextureCache::getInstance().addImage(texture);
            ASSERT_TRUE(tex) << texture;
            auto doc = readJson(kRes / skeleton);
            ASSERT_TRUE(doc.contains("size")) << skeleton;
            EXPECT_EQ(tex->getPixelsWide(), doc["size"][0].get<int>()) << texture;
            EXPECT_EQ(tex->getPixelsHigh(), doc["size"][1].get<int>()) << texture;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

// Every particle piece a battle background names is an emitter description with its texture.
TEST_F(ArtNames, EveryBattleBackgroundParticleHasItsDescriptionAndTexture) {
    int checked = 0;
    auto backgrounds = readJson(kRes / "Scripts/data/DB_BGConfig.json");
    for (auto& row : backgrounds["BGList"]) {
        for (auto& piece : row["layers"]) {
            if (piece.value("Type", 0) != 1) continue;
            std::string file = piece["ResPath"];
            SCOPED_TRACE(file);
            auto particles = host::ParticleSystem::create(file);
            ASSERT_FALSE(particles->isFileMissing());
            EXPECT_TRUE(particles->getTexture()) << particles->getConfig().texture;
            EXPECT_NE(particles->getConfig().duration, 0);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

// An image put by hand at its own path under the resource root is found before the drawn one, which
// still serves every name nobody replaced; the writable directory's packages come before both.
TEST_F(ArtNames, AnImagePutByHandTakesThePlaceOfTheGeneratedOne) {
    auto root = fs::temp_directory_path() / ("art_order_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto put = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        return p.string();
    };
    auto& files = host::FileUtils::getInstance();
    files.setResourceRoot(root / "res");
    files.setWritablePath((root / "writable").string());
    std::string drawn = put(root / "res" / host::kGeneratedDir / "Image/a.png");
    put(root / "res" / host::kGeneratedDir / "Image/b.png");
    std::string byHand = put(root / "res/Image/b.png");
    std::string packaged = put(root / "writable/qmCache/Image/c.png");
    put(root / "res" / host::kGeneratedDir / "Image/c.png");
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), drawn);
    EXPECT_EQ(files.fullPathForFilename("Image/b.png"), byHand);
    EXPECT_EQ(files.fullPathForFilename("Image/c.png"), packaged);
    EXPECT_EQ(files.fullPathForFilename("Image/d.png"), "");
    fs::remove_all(root);
}

}  // namespace

#include "game/ui/Fellow/FellowTiles.h"

#include <string>

#include "game/base/player.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "host/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace fellowTiles {
namespace {
using host::ui::TextureResType;
constexpr int kLevelTag = 2, kDotTag = 3, kFlagTag = 4, kPortraitTag = 7, kStarBase = 10;
constexpr float kTile = 104;

host::ui::ImageView* image(host::ui::Widget& w) { return dynamic_cast<host::ui::ImageView*>(&w); }

int qualityOf(int evoLevel) {
    auto row = DB_evolution::getDataById(evoLevel);
    return row ? int((*row)["quality"].integer()) : 1;
}
}  // namespace

host::ui::WidgetPtr heroTile(std::int64_t careerId, int kind, bool hide) {
    auto tile = host::ui::ImageView::create();
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize({kTile, kTile});
    tile->setTag(int(careerId));
    auto owned = kind == kKindFellow ? player::getFellowByFellowId(careerId) : nullptr;
    if (kind == kKindFellow && !owned) return tile;
    auto look = owned ? owned->resouseData : DB_career_resouse::getDataById(careerId);
    if (!look) return tile;
    tile->loadTexture("ui_txk_" + std::to_string(owned ? qualityOf(owned->evoLevel) : 1) + ".png",
                      TextureResType::PLIST);
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize({kTile, kTile});
    auto portrait = host::Sprite::createWithSpriteFrameName((*look)["icon_character_path"].toText());
    if (portrait) {
        host::Size ps = portrait->getContentSize();
        if (ps.width > 0 && ps.height > 0)
            portrait->setScale(std::min((kTile - 10) / ps.width, (kTile - 10) / ps.height));
        portrait->setPosition(kTile / 2, kTile / 2);
        tile->addChild(portrait, 0, kPortraitTag);
    }
    if (!hide) {
        if (owned) {
            setLevel(*tile, owned->level);
            setStars(*tile, owned->starLevel);
        } else if (auto career = DB_career::getDataById(careerId)) {
            setStars(*tile, int((*career)["init_star"].integer()));
        }
    }
    return tile;
}

host::Size heroTileSize() { return {kTile, kTile}; }

void setLevel(host::ui::Widget& tile, int level) {
    auto label = std::dynamic_pointer_cast<host::ui::Text>(tile.getChildByTag(kLevelTag));
    if (!label) {
        auto plate = host::ui::ImageView::create("ui_txk_suzditu.png", TextureResType::PLIST);
        plate->setAnchorPoint({0, 0});
        plate->setPosition({2, 3});
        tile.addChild(plate, 2);
        label = host::ui::Text::create("", "", 20);
        label->setPosition({24, 16});
        tile.addChild(label, 3, kLevelTag);
    }
    label->setString(std::to_string(level));
}

void setStars(host::ui::Widget& tile, int stars) {
    for (int i = 1; i <= g_Max_Fellow_Star; ++i) tile.removeChildByTag(kStarBase + i);
    for (int i = 1; i <= stars && i <= g_Max_Fellow_Star; ++i) {
        auto star = host::Sprite::createWithSpriteFrameName("ui_txk_xxx.png");
        if (!star) continue;
        star->setAnchorPoint({1, 0});
        star->setPosition(kTile - 2 - float(i - 1) * 10, 5);
        tile.addChild(star, stars - i + 4, kStarBase + i);
    }
}

void setQuality(host::ui::Widget& tile, int quality) {
    if (auto* img = image(tile)) {
        img->loadTexture("ui_txk_" + std::to_string(quality) + ".png", TextureResType::PLIST);
        img->ignoreContentAdaptWithSize(false);
        img->setContentSize({kTile, kTile});
    }
}

void setFormationFlag(host::ui::Widget& tile, bool shown) {
    auto flag = tile.getChildByTag(kFlagTag);
    if (!flag && !shown) return;
    if (!flag) {
        auto f = host::Sprite::createWithSpriteFrameName("ui_txk_sz.png");
        if (!f) return;
        f->setAnchorPoint({0, 1});
        f->setPosition(1, kTile - 1);
        tile.addChild(f, 5, kFlagTag);
        flag = f;
    }
    flag->setVisible(shown);
}

void setTipDot(host::ui::Widget& tile, bool shown) {
    auto dot = tile.getChildByTag(kDotTag);
    if (!dot && !shown) return;
    if (!dot) {
        auto d = host::Sprite::createWithSpriteFrameName("ui_txk_ksj.png");
        if (!d) return;
        d->setAnchorPoint({1, 1});
        d->setPosition(kTile, kTile);
        tile.addChild(d, 6, kDotTag);
        dot = d;
    }
    dot->setVisible(shown);
}

void gray(host::ui::Widget& tile) {
    for (const auto& child : tile.getChildren())
        if (auto* s = dynamic_cast<host::Sprite*>(child.get())) tool::spriteToGray(s);
}

host::ui::WidgetPtr skillTile(const tables::Cell& skillId, const FellowPtr& hero) {
    auto tile = host::ui::ImageView::create("ui_bagk_0.png", TextureResType::PLIST);
    auto row = DB_skill::getDataById(skillId);
    if (!row) return tile;
    auto icon = host::ui::ImageView::create((*row)["icon"].toText(), TextureResType::PLIST);
    host::Size s = tile->getContentSize();
    icon->setPosition({s.width / 2, s.height / 2});
    tile->addChild(icon);
    std::weak_ptr<fellow> weakHero = hero;
    tile->addTouchEventListener([id = skillId, weakHero](host::ui::Widget* w, host::ui::TouchEventType type) {
        if (type == host::ui::TouchEventType::BEGAN) {
            smgr::openScreen(g_common_ui_itemInfo, g_ItemInfo_Type_Skill,
                             int(tables::parseCanonicalInteger(id.toText()).value_or(0)), weakHero.lock());
            if (auto tip = smgr::getUILayerByLayerId(g_common_ui_itemInfo)) tip->setPosition(w->getWorldCenter());
        } else if (type != host::ui::TouchEventType::MOVED) {
            smgr::removeLayerByTag(g_common_ui_itemInfo);
        }
    });
    return tile;
}

void setSkillTooltip(host::ui::Widget& tile, bool on) { tile.setTouchEnabled(on); }

}  // namespace fellowTiles

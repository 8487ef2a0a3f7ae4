#include "game/ui/PopEffect/UnlockPopLayer.h"

#include <limits>

#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/guideManager.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace {

// A cell as an int; a damaged cell (not a number, or out of the int range) reads as 0.
int cellInt(const tables::RowPtr& row, const DB_unlock::Column& column) {
    if (!row) return 0;
    auto n = (*row)[column].toNumber();
    if (!n || !(*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(*n);
}

// The row with the smallest level limit above `level`; the lowest id among equal levels.
tables::RowPtr nextUnlockRow(int level) {
    tables::RowPtr best;
    for (int id = 1; id <= 99; ++id) {
        auto row = DB_unlock::getDataById(id);
        if (!row) break;
        int limit = cellInt(row, DB_unlock::col::lvl_limit);
        if (limit > level && (!best || limit < cellInt(best, DB_unlock::col::lvl_limit))) best = row;
    }
    return best;
}

// A holder of light rays turning for ever, `degreesPerSecond` clockwise (negative: the other way).
host::NodePtr turningRay(float degreesPerSecond) {
    auto ray = host::Sprite::createWithSpriteFrameName("ui_xgnkq_dt01.png");
    ray->runAction(host::RepeatForever::create(host::RotateBy::create(1.0f, degreesPerSecond)));
    return ray;
}

}  // namespace

unlockLayer::unlockLayer(int funcId) : funcId_(funcId) {
    setName("unlockLayer");
    auto row = DB_unlock::getDataById(funcId);
    host::Size vis = kit::visibleArea().size;
    host::Vec2 centre{vis.width / 2, vis.height / 2};

    kit::addDim(*this, kShadeAlpha);

    group_ = host::ui::TouchGroup::create(LayerPriority::NOMAL_POPUI_PRIORITY);
    addChild(group_, 1);

    auto pair = host::Node::create();
    pair->setPosition(centre);
    pair->setScaleX(1.5f);
    pair->addChild(turningRay(18));
    pair->addChild(turningRay(-22));
    group_->addChild(pair, 0);

    auto single = host::Node::create();
    single->setPosition(centre);
    single->setScale(2.3f, 1.5f);
    single->addChild(turningRay(35));
    group_->addChild(single, 0);

    auto base = host::Sprite::createWithSpriteFrameName("ui_xgnkq_db.png");
    base->setPosition(centre);
    group_->addChild(base, 1);
    host::Size baseSize = base->getContentSize();

    std::string titleImg = row ? (*row)[DB_unlock::col::title_img].toText() : "nil";
    if (!titleImg.empty() && titleImg != "nil") {
        auto title = host::Sprite::createWithSpriteFrameName(titleImg);
        title->setPosition(baseSize.width / 2, baseSize.height / 2);
        base->addChild(title, 1);
        title_ = title;
    }

    if (row) {
        if (auto next = nextUnlockRow(cellInt(row, DB_unlock::col::lvl_limit))) {
            std::string text = (*next)[DB_unlock::col::name].toText() + "将在" +
                               std::to_string(cellInt(next, DB_unlock::col::lvl_limit)) + "级开启";
            nextLine_ = host::Label::createWithSystemFont(text, "", kNextLineFontSize);
            nextLine_->setAnchorPoint({0.5f, 1});
            nextLine_->setPosition(baseSize.width / 2, baseSize.height / 2 - 40);
            base->addChild(nextLine_, 2);
        }
    }

    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY);
}

void unlockLayer::onEnter() {
    host::Layer::onEnter();
    group_->setScale(0.5f);
    group_->runAction(host::ScaleTo::create(0.2f, 1.0f));
}

// Only the player's close shows the next step: a removal by the account switch or a scene
// replacement must not put a guide overlay on the scene being torn down.
void unlockLayer::onClosed() { guideMgr::doLayerGuide(guideMgr::getCurGuideId()); }

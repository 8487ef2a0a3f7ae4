/*
 * Builds the stage choice of the chapter that the dungeon manager holds and keeps it in step with
 * the player's level and wins. The constructor loads the sprite sheets, builds the widgets and
 * selects stage 1; from then on a tap leads through tapStage to select, which redraws the detail
 * panel and tells the manager the stage. The refresh event, heard between onEnter and onExit,
 * redraws locks and count but leaves the selection alone. The fight button asks checkFight before
 * it opens the team configuration.
 */
#include "game/ui/Dungeon/SDungeonDifficulty.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Dungeon/SDungeonDifficultyView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {

using host::ui::TextureResType;
constexpr const char* kBackground = "Image/Game/Dungeon/dungeonBg.jpg";
constexpr const char* kNumberFont = "fonts/dungeonNum.fnt";
constexpr const char* kLockedName = "ui_tsfb_gkwz_jkq.png";
constexpr const char* kSheets[] = {
    "Image/Game/Special/OutputShilianUI.plist", "Image/Game/Dungeon/OutputFubenUI_01.plist",
    "Image/Icon/Icon/OutputIconHead_02.plist",  "Image/Icon/Icon/OutputIconItem_01.plist",
    "Image/Icon/Icon/OutputIconItem_02.plist",  "Image/Game/Fellow/OutputJueseUI_01.plist",
    "Image/Game/Bag/OutputBeibaoUI.plist"};
constexpr host::Color3B kGray{120, 120, 120}, kColour{255, 255, 255};
constexpr float kNameW = 84, kNameH = 28, kNameY = 22;
// The count stands on the detail panel, which takes the room of the stage list's chest panel.
constexpr float kPanelWidth = 1076, kCountX = 920;

}  // namespace

SDungenDifficultyLayer::SDungenDifficultyLayer() {
    setName("SDungenDifficultyLayer");
    dungeonMgr::setDungeonType(g_Dungeon_Type_Special);
    // The widgets built next name their pictures as frames of these sheets, so the sheets have to
    // be loaded before buildTree.
    for (const char* s : kSheets) rmgr::loadSpriteFramesWithFile(s, false);
    buildTree();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void SDungenDifficultyLayer::buildTree() {
    showFullScreen(kLayoutFile, kBackground, LayerPriority::NORMAL_UI_PRIORITY);
    strip_ = widget<host::ui::ScrollView>(kStripTag);
    panel_ = widget(kPanelTag);
    fight_ = widget(kFightTag);
    if (!strip_ || !panel_ || !fight_) {
        Log::error("SDungenDifficultyLayer: layout lacks its strip, panel or fight button", kLayoutFile);
        // Blank widgets take the place of missing ones so that the code below can use all three
        // pointers without testing them; they are not attached to the layer here, so what is drawn
        // on them stays unseen.
        if (!strip_) strip_ = host::ui::ScrollView::create();
        if (!panel_) panel_ = host::ui::Widget::create();
        if (!fight_) fight_ = host::ui::Button::create();
    }
    for (int tag : kHidden)
        if (auto w = widget(tag)) kit::setShown(w, false);
    panel_->setContentSize({kPanelWidth, panel_->getContentSize().height});
    kit::pressable(fight_, [this] { fight(); });
    if (auto icon = widget<host::ui::ImageView>(kPowerIconTag)) {
        icon->loadTexture("ui_zcj_zy_mb.png", TextureResType::PLIST);
        icon->ignoreContentAdaptWithSize(false);
        icon->setContentSize({30, 30});
    }
    if (auto title = widget<host::ui::ImageView>(kTitleTag)) {
        auto res = DB_dungeon_specoal_res::getArrDataByField(DB_dungeon_specoal_res::col::dungeon_id,
                                                             dungeonMgr::getSDungeonChapterId());
        // The picture is replaced only when exactly one row matches the chapter; with none or
        // several, the layout's own title stays.
        if (res.size() == 1)
            kit::loadCaption(*title, (*res.front())[DB_dungeon_specoal_res::col::dungeon_word].toText(),
                             TextureResType::PLIST);
    }
    auto caption = host::ui::Text::create("今日剩余次数", "", 24);
    caption->setTag(kCountCaptionTag);
    caption->setColor({255, 214, 120});
    caption->setPosition(kCountX, 190);
    panel_->addChild(caption);
    auto count = host::ui::TextBMFont::create("", kNumberFont);
    count->setTag(kCountTag);
    count->setScale(1.5f);
    count->setPosition(kCountX, 130);
    panel_->addChild(count);
    buildButtons();
    // Comes after buildButtons, because select looks up the button's frame in the strip. It
    // bypasses the lock test of tapStage, so stage 1 fills the panel on opening whatever the
    // player's level.
    select(1);
    drawCount();
}

// Fills the strip anew with one button per stage. Names are created blank here, and applyLocks at
// the end gives them their caption, colour and place, so that the locked and open looks are
// decided in one method.
void SDungenDifficultyLayer::buildButtons() {
    strip_->removeAllChildren();
    auto list = sdungeonStages::stages();
    strip_->setInnerContainerSize({float(list.size()) * sdungeonStages::kButtonStride, sdungeonStages::kStripHeight});
    for (const auto& st : list) {
        auto row = dungeonMgr::getSDungeonInfoBySectionIdx(st.index);
        auto button =
            host::ui::Button::create("ui_fb_xgk_dt.png", "ui_fb_xgk_dt.png", "ui_fb_xgk_dt.png", TextureResType::PLIST);
        button->setScale9Enabled(true);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({kButtonW, kButtonH});
        // select computes this tag as kButtonTagBase + index - 1 while applyLocks asks the stage
        // for it, so the two must stay in agreement.
        button->setTag(st.tag());
        button->setPosition({st.x(), 75});
        auto picture = host::ui::ImageView::create(row ? (*row)[DB_dungeon_special::col::smallraid_icon].toText() : "",
                                                   TextureResType::PLIST);
        picture->setTag(kStagePictureTag);
        picture->ignoreContentAdaptWithSize(false);
        picture->setContentSize({96, 80});
        picture->setPosition(kButtonW / 2, 80);
        button->addChild(picture);
        auto name = host::ui::ImageView::create("", TextureResType::PLIST);
        name->setTag(kNameTag);
        name->setPosition(kButtonW / 2, kNameY);
        button->addChild(name, 2);
        auto frame = host::ui::ImageView::create("ui_fb_xgk_fg.png", TextureResType::PLIST);
        frame->setTag(kFrameTag);
        frame->ignoreContentAdaptWithSize(false);
        frame->setContentSize({kButtonW + 10, kButtonH + 10});
        frame->setPosition(kButtonW / 2, kButtonH / 2);
        frame->setVisible(false);
        button->addChild(frame, 3);
        kit::readableCaptions(button);
        // Copied, because st refers into the local list, which is gone by the time the button is
        // tapped.
        int idx = st.index;
        kit::pressable(
            button, [this, idx] { tapStage(idx); }, nullptr);
        strip_->addChild(button);
    }
    applyLocks();
}

// Runs after building and again on each refresh, so each branch below has to undo what the other
// one set: a stage that opens while the screen is up loses its gray and its level number.
void SDungenDifficultyLayer::applyLocks() {
    for (const auto& st : sdungeonStages::stages()) {
        auto button = strip_->getChildByTag(st.tag());
        if (!button) continue;
        button->setColor(st.locked ? kGray : kColour);
        if (auto picture = button->getChildByTag(kStagePictureTag)) picture->setColor(st.locked ? kGray : kColour);
        auto name = std::dynamic_pointer_cast<host::ui::ImageView>(button->getChildByTag(kNameTag));
        if (!name) continue;
        auto row = dungeonMgr::getSDungeonInfoBySectionIdx(st.index);
        kit::loadCaption(*name, st.locked ? kLockedName
                                : row     ? (*row)[DB_dungeon_special::col::smallraid_name].toText()
                                          : "");
        auto level = name->getChildByTag(kLevelTag);
        if (st.locked) {
            // "<level>级开启" reads as one: the caption at its own size with the level just before its
            // words, the two centred on the button.
            name->ignoreContentAdaptWithSize(true);
            if (!level) {
                auto made = host::ui::TextBMFont::create("", kNumberFont);
                made->setTag(kLevelTag);
                // Anchored at its right edge, so that x 0 puts the number directly against the
                // left edge of the caption, however many digits it has.
                made->setAnchorPoint({1, 0.5f});
                name->addChild(made);
                level = made;
            }
            if (auto bm = std::dynamic_pointer_cast<host::ui::TextBMFont>(level))
                bm->setString(std::to_string(st.openLevel));
            host::Size caption = name->getContentSize();
            level->setPosition(0, caption.height / 2);
            level->setVisible(true);
            // Moving the caption right by half the number's width centres the pair: with a number
            // 20 wide and a caption 60 wide, the caption's centre goes from 65 to 75, so the
            // number covers 25 to 45 and the caption 45 to 105, with the middle at 65.
            name->setPosition(kButtonW / 2 + level->getContentSize().width / 2, kNameY);
        } else {
            // Leaves the own-size mode of the locked look; it must precede setContentSize for the
            // fixed 84 × 28 to hold.
            name->ignoreContentAdaptWithSize(false);
            name->setContentSize({kNameW, kNameH});
            name->setPosition(kButtonW / 2, kNameY);
            if (level) level->setVisible(false);
        }
    }
}

void SDungenDifficultyLayer::tapStage(int stageIdx) {
    // Asks for the player's level afresh instead of trusting the drawn lock, so a level gained
    // since the last refresh already counts.
    if (!sdungeonStages::maySelect(stageIdx)) return smgr::OpenPopBar("关卡未开启");
    select(stageIdx);
}

void SDungenDifficultyLayer::select(int stageIdx) {
    // The old frame has to be hidden while selectedTag_ still names the old button.
    if (auto before = strip_->getChildByTag(selectedTag_))
        if (auto f = before->getChildByTag(kFrameTag)) f->setVisible(false);
    selectedTag_ = sdungeonStages::kButtonTagBase + stageIdx - 1;
    if (auto now = strip_->getChildByTag(selectedTag_))
        if (auto f = now->getChildByTag(kFrameTag)) f->setVisible(true);
    drawEnemies(stageIdx);
    drawDrops(stageIdx);
    drawCost(stageIdx);
    // fight() passes no stage along, so the manager must learn the choice here.
    dungeonMgr::setCurSDungeonSectionId(stageIdx);
}

void SDungenDifficultyLayer::drawEnemies(int stageIdx) {
    // All six slots are cleared first, because the previous stage may have had more enemies than
    // this one.
    for (int i = 1; i <= 6; ++i) panel_->removeChildByTag(kEnemyBase + i);
    auto monsters = sdungeonStages::stageMonsters(stageIdx);
    for (std::size_t i = 0; i < monsters.size() && i < 6; ++i) {
        auto tile = fellowGrid::create(monsters[i], g_Role_Type_Monster);
        tile->setTag(kEnemyBase + int(i) + 1);
        tile->setScale(0.85f);
        tile->setPosition(170 + float(i) * 92, 180);
        tile->addClickEvent();
        panel_->addChild(tile);
    }
}

void SDungenDifficultyLayer::drawDrops(int stageIdx) {
    for (int i = 1; i <= 6; ++i) panel_->removeChildByTag(kDropBase + i);
    auto drops = dungeonMgr::getSDungeonDropBySectionIdx(stageIdx);
    // Drops beyond the sixth are not shown; the tiles get tags 451 to 456, the range cleared
    // above.
    for (std::size_t i = 0; i < drops.size() && i < 6; ++i) {
        auto tile = bagGrid::create(DB_item::getDataById(drops[i]));
        tile->setTag(kDropBase + int(i) + 1);
        tile->setScale(0.9f);
        tile->setPosition(170 + float(i) * 96, 62);
        tile->addClickEvent();
        panel_->addChild(tile);
    }
}

void SDungenDifficultyLayer::drawCost(int stageIdx) {
    auto label = std::dynamic_pointer_cast<host::ui::TextBMFont>(fight_->getChildByTag(kCostTag));
    // The label is made on the first selection and found by its tag afterwards, so later stages
    // only change its text.
    if (!label) {
        label = host::ui::TextBMFont::create("", kNumberFont);
        label->setTag(kCostTag);
        label->setScale(1.8f);
        label->setPosition(156, fight_->getContentSize().height / 2);
        fight_->addChild(label, 2);
    }
    label->setString(std::to_string(dungeonMgr::getSDungeonPowerCostBySectionIdx(stageIdx)));
}

void SDungenDifficultyLayer::drawCount() {
    if (auto count = std::dynamic_pointer_cast<host::ui::TextBMFont>(panel_->getChildByTag(kCountTag)))
        count->setString(sdungeonStages::countText());
}

void SDungenDifficultyLayer::fight() {
    switch (sdungeonStages::checkFight()) {
        case sdungeonStages::Fight::Refused: return;  // its toast is shown
        case sdungeonStages::Fight::NoWinsLeft: return smgr::OpenPopBar("今天的挑战次数已经用完");
        case sdungeonStages::Fight::Go: return smgr::openScreen(g_common_ui_team_config);
    }
}

void SDungenDifficultyLayer::refresh() {
    // onExit clears root_, so a refresh that still arrives afterwards does nothing.
    if (!root_) return;
    applyLocks();
    drawCount();
}

void SDungenDifficultyLayer::onEnter() {
    host::Layer::onEnter();
    // Registered under this, the key onExit uses to remove it; the handler captures the layer, so
    // the two calls must stay paired.
    eventmgr::registerEvent(g_Event_Refresh_SpecialDungeonDifficulty, this, [this](const EventArgs&) { refresh(); });
    doGuide();
}

void SDungenDifficultyLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeonDifficulty, this);
    eventmgr::dispatchEvent(g_Event_Refresh_ItemGainPath, 0);
    player::setFormationType(g_Formation_Type_Normal);
    root_ = nullptr;
    host::Layer::onExit();
}

void SDungenDifficultyLayer::doGuide() {
    widgetGuide::showForCurrentStep(*this, root_.get(), &SDungenDifficultyLayer::guideCallback);
}

void SDungenDifficultyLayer::guideCallback() {
    // Acts on guide id 214 alone, and opens the team configuration directly, without checkFight,
    // so the level, strength and win tests do not apply on this path.
    if (guideMgr::getCurGuideId() != 214) return;
    guideMgr::modifyCurGuideId(1);
    smgr::openScreen(g_common_ui_team_config);
}
